/*
 * Maps a script name to an asset path, the path to a bundle name, and reads the asset's bytes
 * through the bundle source. ReadFile only completes the name and passes it to ReadZipFile, which
 * does the lookup and logs a failure.
 */
#include "host/LuaLoader.h"

#include "core/PathHelper.h"
#include "core/StringExpansion.h"
#include "engine/Console.h"

namespace vaskor::host {

using core::StringExpansion;

LuaLoader::LuaLoader(std::shared_ptr<script::IScriptBundleSource> bundles, int pointerSize)
    : bundles_(std::move(bundles)), pointerSize_(pointerSize) {
    engine::lua::SetScriptReader(this);
}

LuaLoader::~LuaLoader() {
    // A loader created later may have taken over as reader; destroying this one must not uninstall
    // it.
    if (engine::lua::GetScriptReader() == this) engine::lua::SetScriptReader(nullptr);
}

std::optional<std::string> LuaLoader::ReadFile(const std::string& fileName) {
    if (fileName.empty()) {
        engine::Debug::LogError("Lua文件名为空");
        return std::nullopt;
    }
    std::string name = fileName;
    if (!StringExpansion::BetterEndsWith(name, ".lua")) name += ".lua";
    // Bundle mode: the runtime's own reader step is the bundle read.
    return ReadZipFile(name);
}

std::string LuaLoader::AssetPathOf(const std::string& fileName) const {
    std::string name = fileName;
    // The last extension of the file-name part only: a folder may hold dots.
    size_t slash = name.find_last_of('/');
    // In "a.b/c" the last dot lies before the slash, so nothing is cut and the result is
    // "Lua/a.b/c.lua.bytes".
    size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) name.erase(dot);
    name += ".lua.bytes";
    return (pointerSize_ == 4 ? std::string("Lua32/") : std::string("Lua/")) + name;
}

std::optional<std::string> LuaLoader::ReadZipFile(const std::string& fileName) {
    if (fileName.empty()) {
        engine::Debug::LogError("Lua文件名为空");
        return std::nullopt;
    }
    const std::string path = AssetPathOf(fileName);
    // Empty for a refused path: names come from scripts.
    const std::string bundleName = core::PathHelper::GetBundleNameByAssetPath(path, true);
    std::optional<std::string> bytes;
    // The order of the tests matters: the source reads only from bundles it has already opened.
    // The bundle name is derived from the path without "Assets/", while the asset is loaded with
    // it.
    if (bundles_ && !bundleName.empty() && bundles_->AcquireBundle(bundleName))
        bytes = bundles_->LoadTextAsset(bundleName, std::string(LuaPathFormat) + path);
    if (!bytes) engine::Debug::LogError("无法加载" + fileName);
    return bytes;
}

}  // namespace vaskor::host
