#pragma once
// Script bundles opened with the engine's bundle API: the main bundle
// "AssetBundles" gives the dependencies (its AssetBundleManifest), a locator
// gives each bundle's file. Bundles stay open for the life of the source;
// references are counted, never given back (script bundles stay loaded).
// A cached bundle is checked against the engine's open bundles before use
// (O(open bundles), once per script file read, never per frame). Main
// thread only.

#include <functional>
#include <map>
#include <string>

#include "engine/AssetBundle.h"
#include "engine/Object.h"
#include "script/IScriptBundleSource.h"

namespace vaskor::host {

class EngineScriptBundleSource final : public script::IScriptBundleSource {
public:
    // Bundle name -> the file to open; empty when the bundle is not on the
    // device. The default asks PathHelper (downloaded copy, else package).
    using Locator = std::function<std::string(const std::string& bundleName)>;

    explicit EngineScriptBundleSource(Locator locate = {});

    bool AcquireBundle(const std::string& bundleName) override;
    std::optional<std::string> LoadTextAsset(const std::string& bundleName, const std::string& assetPath) override;

    // Counters for callers and tests: references taken on a bundle, and how
    // many times its file was opened.
    int References(const std::string& bundleName) const;
    int Opens(const std::string& bundleName) const;

private:
    struct Unit {
        engine::AssetBundle* bundle = nullptr;
        int references = 0;
        int opens = 0;
    };
    // The open bundle, opening its file when needed; nullptr on failure.
    engine::AssetBundle* Open(const std::string& bundleName);
    const engine::AssetBundleManifest* Manifest();

    Locator locate_;
    std::map<std::string, Unit, std::less<>> units_;
    engine::Ref<engine::AssetBundleManifest> manifest_;
};

}  // namespace vaskor::host
