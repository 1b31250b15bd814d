#pragma once
// Script bundles through the content pipeline's asset-bundle manager: a
// bundle and its dependencies are loaded by the manager (from the persistent
// folder, the package or an asset pack), and each script read takes one more
// reference that is never given back, so script bundles stay loaded for the
// life of the process. This is the client's source; EngineScriptBundleSource
// serves hosts without the manager (tools, the host's own tests).

#include "script/IScriptBundleSource.h"

namespace vaskor::content {

class ManagerScriptBundleSource final : public script::IScriptBundleSource {
public:
    bool AcquireBundle(const std::string& bundleName) override;
    std::optional<std::string> LoadTextAsset(const std::string& bundleName, const std::string& assetPath) override;
};

}  // namespace vaskor::content
