/*
 * Turns the manager's two unit maps into one XML text and writes it to a file. BuildReport walks
 * each map in key order, collects the elements of both sections in separate strings while counting
 * the referenced units, and then wraps them in their section tags. Attribute values pass through
 * Attr, which escapes them with AppendEscaped. Save builds the whole text before it opens the
 * file.
 */
#include "content/AssetsDebugReporter.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "content/AssetBundleManager.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"

namespace vaskor::content {

namespace {

const char* StatusName(EUnitStatus s) {
    switch (s) {
        case EUnitStatus::None: return "None";
        case EUnitStatus::Loading: return "Loading";
        case EUnitStatus::LoadingDepend: return "LoadingDepend";
        case EUnitStatus::Finish: return "Finish";
        case EUnitStatus::Unload: return "Unload";
    }
    return "None";
}

// Returns pointers to the map's own entries, so neither keys nor unit pointers are copied. They
// hold only as long as the map keeps those entries.
template <class Map>
std::vector<typename Map::const_pointer> SortedByKey(const Map& map) {
    std::vector<typename Map::const_pointer> out;
    out.reserve(map.size());
    for (const auto& e : map) out.push_back(&e);
    std::sort(out.begin(), out.end(), [](auto a, auto b) { return a->first < b->first; });
    return out;
}

// Starts with the separating space, so calls can follow an element name or one another directly.
// Only the value is escaped; the name must already be valid XML.
void Attr(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    AssetsDebugReporter::AppendEscaped(out, value);
    out += '"';
}

}  // namespace

void AssetsDebugReporter::AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            case '\t': out += "&#x9;"; break;
            case '\n': out += "&#xA;"; break;
            case '\r': out += "&#xD;"; break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xE4 would be -28
                // there, fall below 0x20 and turn into '?'.
                if (static_cast<unsigned char>(c) < 0x20) out += '?';
                else out += c;
        }
    }
}

std::string AssetsDebugReporter::BuildReport(const AssetBundleManager& manager) {
    return BuildReport(manager.ABUnitMap(), manager.AssetUnitMap());
}

std::string AssetsDebugReporter::BuildReport(const BundleMap& bundleUnits, const AssetMap& assetUnits) {
    std::string bundles, assets;
    int bundleCount = 0, assetCount = 0;
    for (const auto* e : SortedByKey(bundleUnits)) {
        const AssetBundleUnit* u = e->second.get();
        if (!u) continue;
        // Units without references are still listed, only not counted: references of 2, 0 and 1
        // give three elements and a count of 2.
        if (u->ReferenceCount > 0) ++bundleCount;
        bundles += "    <Bundle";
        Attr(bundles, "Path", e->first);
        Attr(bundles, "Status", StatusName(u->Status));
        Attr(bundles, "Ref", std::to_string(u->ReferenceCount));
        bundles += ">\n";
        if (u->Dependencies.empty()) {
            bundles += "      <Deps />\n";
        } else {
            bundles += "      <Deps>\n";
            for (const auto& d : u->Dependencies) {
                bundles += "        <Path>";
                // An empty dependency pointer still gets its Path element, with no text, so the
                // number of elements matches the dependency list.
                if (d) AppendEscaped(bundles, d->BundleName);
                bundles += "</Path>\n";
            }
            bundles += "      </Deps>\n";
        }
        bundles += "    </Bundle>\n";
    }
    for (const auto* e : SortedByKey(assetUnits)) {
        const AssetUnit* u = e->second.get();
        if (!u) continue;
        if (u->ReferenceCount > 0) ++assetCount;
        assets += "    <AssetUnit";
        Attr(assets, "Path", e->first);
        Attr(assets, "Status", StatusName(u->Status));
        Attr(assets, "Ref", std::to_string(u->ReferenceCount));
        if (engine::Object* obj = u->Asset.get()) {
            Attr(assets, "Type", obj->ClassName());
            if (dynamic_cast<engine::Prefab*>(obj) || dynamic_cast<engine::GameObject*>(obj)) Attr(assets, "GameObjectName", obj->name());
        }
        if (u->BundleUnit) Attr(assets, "Bundle", u->BundleUnit->BundleName);
        assets += " />\n";
    }

    std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Reporter>\n";
    // Takes a finished body because the count stands in the opening tag, ahead of the elements it
    // was counted from. An empty body gives a self-closed tag, such as <AssetUnits Count="0" />.
    auto section = [&doc](const char* name, int count, const std::string& body) {
        doc += "  <";
        doc += name;
        doc += " Count=\"" + std::to_string(count) + "\"";
        if (body.empty()) {
            doc += " />\n";
            return;
        }
        doc += ">\n" + body + "  </" + name + ">\n";
    };
    section("AssetBundles", bundleCount, bundles);
    section("AssetUnits", assetCount, assets);
    doc += "</Reporter>";
    return doc;
}

bool AssetsDebugReporter::Save() {
    return Save(AssetBundleManager::Instance(), core::PathHelper::DataPath() + "/" + std::string(FileName));
}

bool AssetsDebugReporter::Save(const AssetBundleManager& manager, const std::string& path) {
    const std::string doc = BuildReport(manager);
    core::Logman::Log("AssetsReportSaveTo " + path);
    // Binary mode keeps the "\n" line ends as they are on platforms whose text mode would rewrite
    // them.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(doc.data(), static_cast<std::streamsize>(doc.size()));
    // Flushed before the last test because written data may still sit in the stream's buffer; an
    // error that came up only in the destructor would go unreported.
    if (out) out.flush();
    if (!out) {
        core::Logman::LogError("AssetsReport cannot be written to " + path);
        return false;
    }
    return true;
}

}  // namespace vaskor::content
