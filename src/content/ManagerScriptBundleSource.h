#pragma once
// Script bundles through the content pipeline's asset-bundle manager: a
// bundle and its dependencies are loaded by the manager (from the persistent
// folder, the package or an asset pack), and each script read takes one more
// reference that is never given back, so script bundles stay loaded for the
// life of the process. This is the client's source; EngineScriptBundleSource
// serves hosts without the manager (tools, the host's own tests).
//
// A script bundle that cannot be read is a fault of the content, not of the
// scripts: not on the device, not loadable, or holding an asset that fails
// its check (a damaged file of the persistent folder is deleted, so that the
// next content update fetches it again). Each fault names the bundle in
// Faults() until ClearFaults(); the launcher's start step reads them to tell
// a damaged content from a failing script.

#include <string>
#include <vector>

#include "script/IScriptBundleSource.h"

namespace vaskor::content {

class ManagerScriptBundleSource final : public script::IScriptBundleSource {
public:
    bool AcquireBundle(const std::string& bundleName) override;
    std::optional<std::string> LoadTextAsset(const std::string& bundleName, const std::string& assetPath) override;

    // The script bundles that could not be read since the last ClearFaults,
    // each once, in the order they failed. Main thread.
    static const std::vector<std::string>& Faults();
    static void ClearFaults();

private:
    static void Fault(const std::string& bundleName);
};

}  // namespace vaskor::content
