#pragma once
// The script-file reader of the process: every file the Lua state runs or
// resolves for `require` is a text asset of a script bundle.
//
// Names and assets:
//   ReadFile("ZandorStart.lua")  -> asset "Assets/Lua/ZandorStart.lua.bytes"
//   ReadFile("a/b")  (require "a.b", dots already turned into "/")
//                               -> asset "Assets/Lua/a/b.lua.bytes"
// ReadFile appends ".lua" to a name without it; ReadZipFile replaces the
// name's last extension with ".lua.bytes" (or appends it). A 32-bit process
// reads from "Lua32/" instead of "Lua/". The bundle is that of the asset's
// folder by the bundle-naming rule (PathHelper::GetBundleNameByAssetPath):
// "Lua/a/b.lua.bytes" lives in "lua/a.motor3d.bytes". Case is kept in the
// asset path. Nothing falls back to the file system: a name that the rule
// refuses ("..", absolute) or a missing bundle or asset reads as none.
//
// Creating the loader installs it as the runtime's process-wide reader; it
// uninstalls itself when destroyed. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/lua/LuaState.h"
#include "script/IScriptBundleSource.h"

namespace vaskor::host {

class LuaLoader final : public engine::lua::ScriptReader {
public:
    // The prefix of asset paths inside a bundle.
    static constexpr std::string_view LuaPathFormat = "Assets/";

    // `pointerSize` is the process's pointer width in bytes (4 reads Lua32).
    explicit LuaLoader(std::shared_ptr<script::IScriptBundleSource> bundles, int pointerSize = static_cast<int>(sizeof(void*)));
    ~LuaLoader() override;
    LuaLoader(const LuaLoader&) = delete;
    LuaLoader& operator=(const LuaLoader&) = delete;

    std::optional<std::string> ReadFile(const std::string& fileName) override;
    std::optional<std::string> ReadZipFile(const std::string& fileName);

    // The asset path under the bundles ("Lua/a/b.lua.bytes") for a name.
    std::string AssetPathOf(const std::string& fileName) const;
    script::IScriptBundleSource* bundles() const { return bundles_.get(); }

private:
    std::shared_ptr<script::IScriptBundleSource> bundles_;
    int pointerSize_;
};

}  // namespace vaskor::host
