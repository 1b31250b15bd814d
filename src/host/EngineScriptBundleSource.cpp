/*
 * Opens script bundles on demand and keeps a unit per bundle name with its pointer and counters.
 * AcquireBundle reads the manifest from the main bundle, opens the dependencies, then the bundle
 * itself, and only then counts references. LoadTextAsset opens nothing, so a successful
 * AcquireBundle for the same name has to come first.
 */
#include "host/EngineScriptBundleSource.h"

#include <algorithm>

#include "core/PathHelper.h"
#include "core/SearchHelper.h"
#include "engine/Assets.h"
#include "engine/Console.h"

namespace vaskor::host {

namespace {
const std::string kMainBundle(core::SearchHelper::MainAssetBundleName);

// A bundle pointer stays valid only while the engine keeps the bundle open
// (engine shutdown and tests close every bundle behind our back).
bool StillOpen(engine::AssetBundle* b) {
    if (!b) return false;
    auto all = engine::AssetBundle::GetAllLoadedAssetBundles();
    return std::find(all.begin(), all.end(), b) != all.end();
}
}  // namespace

EngineScriptBundleSource::EngineScriptBundleSource(Locator locate) : locate_(std::move(locate)) {
    if (!locate_) locate_ = [](const std::string& name) { return core::PathHelper::GetBundlePathByBundleName(name); };
}

// Reuses the cached pointer only while the engine still lists it. If the bundle was closed
// meanwhile, the file is opened again into the same unit: opens goes from 1 to 2 and the
// references stay as they were.
engine::AssetBundle* EngineScriptBundleSource::Open(const std::string& bundleName) {
    auto it = units_.find(bundleName);
    if (it != units_.end() && StillOpen(it->second.bundle)) return it->second.bundle;
    std::string file = locate_(bundleName);
    if (file.empty()) {
        engine::Debug::LogError("[AB] script bundle not on the device: " + bundleName);
        return nullptr;
    }
    engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(file);
    if (!bundle) return nullptr;
    // Only bundles that opened get a unit: names from scripts that lead
    // nowhere leave nothing behind.
    Unit& u = units_[bundleName];
    u.bundle = bundle;
    ++u.opens;
    return bundle;
}

const engine::AssetBundleManifest* EngineScriptBundleSource::Manifest() {
    if (auto* m = manifest_.get()) return m;
    engine::AssetBundle* main = Open(kMainBundle);
    if (!main) return nullptr;
    auto* m = main->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    // A failed load stores null, so the next call tries again.
    manifest_ = engine::Ref<engine::AssetBundleManifest>(m);
    return m;
}

bool EngineScriptBundleSource::AcquireBundle(const std::string& bundleName) {
    if (bundleName.empty() || bundleName == kMainBundle) return false;
    const engine::AssetBundleManifest* manifest = Manifest();
    if (!manifest) {
        engine::Debug::LogError("[AB] no bundle manifest, cannot load " + bundleName);
        return false;
    }
    // A dependency that fails to open ends the call before any reference is counted; bundles
    // opened up to then stay open.
    for (const std::string& dep : manifest->GetAllDependencies(bundleName))
        if (!Open(dep)) return false;
    if (!Open(bundleName)) return false;
    ++units_[bundleName].references;
    // Only direct dependencies are counted. If A needs B and B needs C, acquiring A opens all
    // three but adds a reference to A and B, not C.
    for (const std::string& dep : manifest->GetDirectDependencies(bundleName)) ++units_[dep].references;
    return true;
}

std::optional<std::string> EngineScriptBundleSource::LoadTextAsset(const std::string& bundleName,
                                                                   const std::string& assetPath) {
    auto it = units_.find(bundleName);
    if (it == units_.end() || !StillOpen(it->second.bundle)) return std::nullopt;
    auto* text = it->second.bundle->LoadAsset<engine::TextAsset>(assetPath);
    if (!text) return std::nullopt;
    // The text is copied into its own string first, because the asset is destroyed on the next
    // line.
    std::string bytes(text->text());
    engine::Object::DestroyImmediate(text);
    return bytes;
}

int EngineScriptBundleSource::References(const std::string& bundleName) const {
    // Uses find rather than operator[], so asking about an unknown name creates no unit.
    auto it = units_.find(bundleName);
    return it == units_.end() ? 0 : it->second.references;
}

int EngineScriptBundleSource::Opens(const std::string& bundleName) const {
    auto it = units_.find(bundleName);
    return it == units_.end() ? 0 : it->second.opens;
}

}  // namespace vaskor::host
