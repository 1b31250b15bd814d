#pragma once
// The fixed names of the content system: folders, extensions, manifest file
// names, the main and shader bundles and the asset-pack kinds.

#include <array>
#include <string>
#include <string_view>

namespace vaskor::core {

class SearchHelper {
public:
    // Folders whose files get one bundle each, tested in this order (in any
    // letter case) by the bundle naming rule of PathHelper.
    static constexpr std::array<std::string_view, 3> AssetBundleByFile = {
        "DynamicResource/ResourceDownload/FileAB", "Lua/config/dataConfig", "Lua32/config/dataConfig"};
    static constexpr std::string_view MetaFileExt = ".meta";
    static constexpr std::string_view ManifestExt = ".manifest";
    static constexpr std::string_view SceneFileExt = ".motor";
    static constexpr std::string_view ShaderBundleName = "shader";
    static constexpr std::string_view WildCard = "*.*";
    static constexpr std::string_view WildPatternWhitExtFormat = "*{0}";
    static constexpr std::string_view AssetBundleFolder = "AssetBundles";
    static constexpr std::string_view MainAssetBundleName = "AssetBundles";
    static constexpr std::string_view VersionInfosPath = "VersionInfos.vis";
    static constexpr std::string_view HotfixVersionInfosPath = "HotfixVersionInfos.vis";
    static constexpr std::string_view FetchAssetTaskKey = "ZNRQ_FetchAssetTask";
    static constexpr std::string_view VersionFilePath = "android.v";
    static constexpr std::string_view AssetsRootPath = "Assets";
    static constexpr std::string_view ScenesFolder = "Scenes/";
    static constexpr std::string_view LuaExt = ".lua";
    static constexpr std::string_view LuaFilePattern = "*.lua";
    static constexpr std::string_view LuaFileExtInProject = ".lua.bytes";
    static constexpr std::string_view LuaDirInProject = "Assets/Lua";
    static constexpr std::string_view RuntimeReadTextLuaDir = "LuaText";
    static constexpr std::string_view OnDemand = "Ondemand";
    static constexpr std::string_view InstallTime = "InstallTime";
    // The engine's data path + "/../LuaProj/LuaScripts" (development only).
    static std::string LuaDir();
};

class AppConst {
public:
    static constexpr std::string_view AssetBundleExtName = ".motor3d.bytes";
    static constexpr std::string_view ExtName = ".bytes";
    static constexpr std::string_view ShaderBundleName = "shader";
};

}  // namespace vaskor::core
