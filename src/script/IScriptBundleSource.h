#pragma once
// Where the script reader takes script bundles from. The content pipeline's
// bundle manager is one source; EngineScriptBundleSource opens bundle files
// with the engine directly.

#include <optional>
#include <string>

namespace vaskor::script {

class IScriptBundleSource {
public:
    virtual ~IScriptBundleSource() = default;
    // Makes the bundle and every bundle it depends on loaded (synchronously,
    // each once) and counts one more reference on the bundle and on each of
    // its direct dependencies. False when the bundle or a dependency cannot
    // be loaded.
    virtual bool AcquireBundle(const std::string& bundleName) = 0;
    // The bytes of the text asset at `assetPath` ("Assets/...") of an
    // acquired bundle, loaded synchronously; the asset object is unloaded
    // once its bytes are copied. nullopt when the bundle or asset is missing.
    virtual std::optional<std::string> LoadTextAsset(const std::string& bundleName, const std::string& assetPath) = 0;
};

}  // namespace vaskor::script
