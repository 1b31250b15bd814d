/*
 * Reads a project's JSON settings and makes from them two hooks for the bundle build: one that
 * names the bundle of an asset, and one that writes the version manifest. ReadProjectSettings
 * checks the file and fills a ProjectSettings; ProjectNamer takes its name prefixes,
 * VersionInfosWriter the version, platform, kinds, flags and rules. Each hook keeps its own copy
 * of what it needs, so it may outlive the settings object.
 */
#include "contentpack/ProjectContent.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "content/VersionInfos.h"
#include "core/PathHelper.h"

namespace vaskor::contentpack {

using nlohmann::json;

namespace {

// On failure `out` may already hold the texts before the bad entry, so a caller has to discard it.
bool Strings(const json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    out.clear();
    for (auto& v : j) {
        if (!v.is_string()) return false;
        out.push_back(v.get<std::string>());
    }
    return true;
}

// Accepts 0 to 2147483647. Reading as 64 bits first means 2147483648 is refused and does not turn
// negative.
bool Flags(const json& j, int32_t& out) {
    if (!j.is_number_integer()) return false;
    const int64_t v = j.get<int64_t>();
    if (v < 0 || v > 0x7fffffff) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

// Fills a local copy and moves it out at the very end, so `out` is unchanged on failure. A missing
// key keeps the default of ProjectSettings.
bool ReadProjectSettings(const std::string& file, ProjectSettings& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = file + ": " + why;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot read");
    std::stringstream ss;
    ss << in.rdbuf();
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    ProjectSettings s;
    if (auto it = j.find("version"); it != j.end()) {
        if (!it->is_string()) return fail("\"version\" is not a text");
        s.version = it->get<std::string>();
    }
    if (auto it = j.find("platform"); it != j.end()) {
        if (!it->is_string()) return fail("\"platform\" is not a text");
        s.platform = it->get<std::string>();
    }
    if (auto it = j.find("kinds"); it != j.end() && !Strings(*it, s.kinds)) return fail("\"kinds\" is not a list of texts");
    if (auto it = j.find("flags"); it != j.end() && !Flags(*it, s.flags)) return fail("\"flags\" is not a flag set");
    if (auto it = j.find("names"); it != j.end()) {
        if (!it->is_object()) return fail("\"names\" is not an object");
        for (auto& [prefix, name] : it->items()) {
            if (!name.is_string()) return fail("\"names\" values must be texts");
            s.names.push_back({prefix, name.get<std::string>()});
        }
        // Longest prefix first, so a deeper folder's name wins.
        std::stable_sort(s.names.begin(), s.names.end(),
                         [](auto& a, auto& b) { return a.first.size() > b.first.size(); });
    }
    // Rules stay in file order, which matters because the manifest writer stops at the first
    // match.
    if (auto it = j.find("rules"); it != j.end()) {
        if (!it->is_array()) return fail("\"rules\" is not a list");
        for (auto& r : *it) {
            if (!r.is_object()) return fail("a rule is not an object");
            ManifestRule rule;
            auto b = r.find("bundle");
            if (b == r.end() || !b->is_string()) return fail("a rule has no \"bundle\" text");
            rule.bundlePrefix = b->get<std::string>();
            if (auto k = r.find("kinds"); k != r.end()) {
                if (!Strings(*k, rule.kinds)) return fail("a rule's \"kinds\" is not a list of texts");
                // Records that the key was present, so a rule with an empty list still replaces
                // the project's kinds.
                rule.hasKinds = true;
            }
            if (auto f = r.find("flags"); f != r.end()) {
                if (!Flags(*f, rule.flags)) return fail("a rule's \"flags\" is not a flag set");
                rule.hasFlags = true;
            }
            s.rules.push_back(std::move(rule));
        }
    }
    out = std::move(s);
    return true;
}

// Dropping the prefix first gives "Assets/ui/a.png" and "ui/a.png" the same bundle name.
std::string ProjectBundleName(std::string_view assetPath) {
    return core::PathHelper::GetBundleNameByAssetPath(LoaderPath(assetPath), true);
}

// Relies on the longest-first order set by ReadProjectSettings; the names are not sorted again
// here.
BundleNamer ProjectNamer(const ProjectSettings& settings) {
    return [names = settings.names](std::string_view assetPath) {
        const std::string p = LoaderPath(assetPath);
        // A plain text match: "ui" also catches "uikit/a.png", while "ui/" does not. An empty
        // prefix matches every path and, being shortest, is tried last.
        for (auto& [prefix, name] : names)
            if (p.compare(0, prefix.size(), prefix) == 0) return name;
        return ProjectBundleName(p);
    };
}

ManifestWriter VersionInfosWriter(ProjectSettings settings, std::string manifestFile) {
    return [settings = std::move(settings), manifestFile = std::move(manifestFile)](
               const std::vector<BundleFileInfo>& bundles, std::string* error) {
        // The pointers refer to the caller's list and are used only during this call.
        std::map<std::string, const BundleFileInfo*> byName;
        for (auto& b : bundles) byName[b.name] = &b;
        // Hashes in dependency order; a cycle uses the MD5 alone where it closes.
        std::map<std::string, std::string> hashes;
        // Marks the bundles on the current recursion path; without it a dependency cycle would
        // recurse forever.
        std::map<std::string, bool> visiting;
        // A bundle's hash covers its own MD5 and the hashes of its dependencies, so a change deep
        // down reaches every bundle above it. If a needs b, hash(b) = Md5Hex(md5 of b) and hash(a)
        // = Md5Hex(md5 of a + "\n" + hash(b)). If b also needs a and a is asked first, b uses a's
        // bare MD5 and that result is kept, so in a cycle the hashes depend on the order of
        // `bundles`.
        std::function<std::string(const std::string&)> hashOf = [&](const std::string& name) -> std::string {
            if (auto it = hashes.find(name); it != hashes.end()) return it->second;
            auto b = byName.find(name);
            // A dependency not in the list adds only its line break to the text.
            if (b == byName.end()) return {};
            if (visiting[name]) return b->second->md5;
            visiting[name] = true;
            std::string text = b->second->md5;
            for (auto& d : b->second->dependencies) text += "\n" + hashOf(d);
            visiting[name] = false;
            return hashes[name] = Md5Hex(text);
        };
        content::VersionInfos vi;
        vi.m_Version = settings.version;
        vi.m_Platform = settings.platform;
        for (auto& b : bundles) {
            auto record = content::MakeRecord(b.name, hashOf(b.name), b.md5, static_cast<int64_t>(b.size), settings.kinds);
            int32_t flags = settings.flags;
            // The main bundle takes a fixed state; neither the rules nor the project's flags apply
            // to it.
            if (b.isMain) {
                flags = content::ToInt(content::ABInPackageState::InPackage);
                record->m_AssetKinds = settings.kinds;
            } else {
                // The first rule whose prefix fits ends the search, even if it sets only kinds or
                // only flags; what it leaves out keeps the project's value. A narrow prefix must
                // therefore stand before a wider one in the settings.
                for (auto& rule : settings.rules) {
                    if (b.name.compare(0, rule.bundlePrefix.size(), rule.bundlePrefix) != 0) continue;
                    if (rule.hasKinds) record->m_AssetKinds = rule.kinds;
                    if (rule.hasFlags) flags = rule.flags;
                    break;
                }
            }
            record->m_InPackage = static_cast<content::ABInPackageState>(flags);
            vi.AddABRecord(record, true, b.isMain);
        }
        // Taken after the loop, once every record has been added, and before the file is written.
        vi.m_ABRecords = vi.PathMap.Values();
        vi.m_Dirty = false;
        if (!vi.OutputVersionInfos(manifestFile)) {
            if (error) *error = "cannot write " + manifestFile;
            return false;
        }
        return true;
    };
}

}  // namespace vaskor::contentpack
