#include "content/ManagerScriptBundleSource.h"

#include "content/AssetBundleManager.h"
#include "engine/Assets.h"

namespace vaskor::content {

using content::AssetBundleManager;

bool ManagerScriptBundleSource::AcquireBundle(const std::string& bundleName) {
    auto unit = AssetBundleManager::Instance().GetABUnitByBundleName(bundleName, true);
    return unit && unit->Bundle;
}

std::optional<std::string> ManagerScriptBundleSource::LoadTextAsset(const std::string& bundleName, const std::string& assetPath) {
    const auto& units = AssetBundleManager::Instance().ABUnitMap();
    auto it = units.find(bundleName);
    if (it == units.end() || !it->second || !it->second->Bundle) return std::nullopt;
    auto* text = it->second->Bundle->LoadAsset<engine::TextAsset>(assetPath);
    if (!text) return std::nullopt;
    std::string bytes(text->text());
    // The bytes are copied; the asset object goes at once.
    engine::Object::DestroyImmediate(text);
    return bytes;
}

}  // namespace vaskor::content
