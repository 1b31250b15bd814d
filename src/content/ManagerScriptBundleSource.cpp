#include "content/ManagerScriptBundleSource.h"

#include <algorithm>

#include "content/AssetBundleManager.h"
#include "core/Logman.h"
#include "engine/Assets.h"

namespace vaskor::content {

using content::AssetBundleManager;

namespace {
std::vector<std::string>& FaultList() {
    static std::vector<std::string> faults;
    return faults;
}
}  // namespace

const std::vector<std::string>& ManagerScriptBundleSource::Faults() { return FaultList(); }
void ManagerScriptBundleSource::ClearFaults() { FaultList().clear(); }

void ManagerScriptBundleSource::Fault(const std::string& bundleName) {
    auto& faults = FaultList();
    if (std::find(faults.begin(), faults.end(), bundleName) == faults.end()) faults.push_back(bundleName);
}

bool ManagerScriptBundleSource::AcquireBundle(const std::string& bundleName) {
    auto unit = AssetBundleManager::Instance().GetABUnitByBundleName(bundleName, true);
    if (unit && unit->Bundle) return true;
    // Missing, or unreadable (a damaged download was deleted on the way).
    core::Logman::LogError("[AB] script bundle cannot be read: " + bundleName);
    Fault(bundleName);
    return false;
}

std::optional<std::string> ManagerScriptBundleSource::LoadTextAsset(const std::string& bundleName, const std::string& assetPath) {
    const auto& units = AssetBundleManager::Instance().ABUnitMap();
    auto it = units.find(bundleName);
    if (it == units.end() || !it->second || !it->second->Bundle) return std::nullopt;
    auto* text = it->second->Bundle->LoadAsset<engine::TextAsset>(assetPath);
    if (!text) {
        // An asset that failed its CRC-32: the file is damaged, not the script.
        if (it->second->DropIfDamaged()) Fault(bundleName);
        return std::nullopt;
    }
    std::string bytes(text->text());
    // The bytes are copied; the asset object goes at once.
    engine::Object::DestroyImmediate(text);
    return bytes;
}

}  // namespace vaskor::content
