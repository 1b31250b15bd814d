/*
 * Looks the manifest up afresh on each query and keeps no state.
 */
#include "content/ABDepReslover.h"

#include "content/AssetBundleManager.h"

namespace vaskor::content {

std::vector<std::string> ABDepReslover::Resolver(const std::string& bundlePath) {
    engine::AssetBundleManifest* manifest = AssetBundleManager::Instance().ABManifest();
    // Callers cannot tell this empty list from that of a bundle without dependencies.
    if (!manifest) return {};
    return manifest->GetAllDependencies(bundlePath);
}

}  // namespace vaskor::content
