#pragma once
// Where content files live on the device, and the rule that turns an asset
// path into the name and file of the bundle that holds it.
//
// Roots (no trailing separator):
//   DataPath           persistent data folder; "/data/data/<package id>/files"
//                      when the engine reports none
//   StreamingPath      streaming-assets folder of the installed package
//   S_AssetBundlePath  StreamingPath + "/AssetBundles"   (bundles in the package)
//   S_AssetPackPath    StreamingPath + "/assetpack/AssetBundles"
//   P_AssetBundlePath  DataPath + "/AssetBundles"        (downloaded bundles)
//   DownloadTempPath   DataPath + "/DownloadTemp"
//   LuaDirPath         engine data path + "/../LuaProj/LuaScripts" (development only)
// They are derived from the engine's folder roots, which are fixed for the
// life of an engine run, so any thread may read them.
//
// Bundle naming (GetBundleNameByAssetPath): the path is lower-cased; a path
// under one of SearchHelper::AssetBundleByFile (in any letter case) has a
// bundle of its own: the path with its extension replaced by ".motor3d.bytes";
// any other asset shares the bundle of its folder: folder + ".motor3d.bytes".
//
// Paths from scripts and downloaded manifests are outside input: a name that
// is absolute, has a drive prefix, a ".." element or a NUL (or, for bundle
// names, a backslash) is refused before any file path is built from it.

#include <optional>
#include <string>
#include <string_view>

namespace vaskor::core {

class PathHelper {
public:
    static constexpr std::string_view Separator = "/";
    static constexpr std::string_view BackSlash = "\\";
    static constexpr std::string_view LuaRootDir = "Lua/";
    static constexpr std::string_view PlatformDir = "android";
    static constexpr std::string_view InternationalLuaDirPath = "config/data/language";
    static constexpr std::string_view LuaDirPathInProject = "Assets/Lua";
    static constexpr std::string_view LuaDirPathInProject32 = "Assets/Lua32";

    static std::string DataPath();
    static std::string StreamingPath();
    static std::string S_AssetBundlePath();
    static std::string S_AssetPackPath();
    static std::string P_AssetBundlePath();
    static std::string DownloadTempPath();
    static std::string LuaDirPath();

    // The bundle name of an asset; empty for an empty path, a bare file name
    // (with byFolder) and a refused path.
    static std::string GetBundleNameByAssetPath(std::string_view assetPath, bool byFolder = true);
    // The file to load for a bundle: the downloaded copy (unless this is a
    // cover install), else the package copy of an in-package bundle that is
    // not in the install-time pack, when it is the copy the current manifest
    // names (IBundleManifest::PackageCopyIsNamed), else empty.
    static std::string GetBundlePathByBundleName(std::string_view assetBundleName, bool errorLog = true);
    static bool IsInPackage(std::string_view assetBundleName, bool errorLog = true);
    static bool IsInInstallTime(std::string_view assetBundleName, bool errorLog = true);
    static std::string GetMotorPath(std::string_view path, bool includeAssets);
    static std::string ReplaceBackSlash(std::string_view origin);
    // Joins with exactly one "/" (removing at most one from each side).
    static std::string Combine(std::string_view a, std::string_view b);
    // RFC 3986 percent-encoding of every byte but the unreserved ones (and
    // '/' with keepSlash). Every URL built from a bundle path encodes the
    // path with this, once, keeping its slashes.
    static std::string PercentEncode(std::string_view text, bool keepSlash = false);

    // nullopt when `path` is a safe path relative to a content folder: not
    // empty, not absolute, no drive prefix, no ".." element, no NUL and no
    // backslash. Otherwise the reason it is refused.
    static std::optional<std::string> CheckRelativePath(std::string_view path);
    static bool IsSafeRelativePath(std::string_view path) { return !CheckRelativePath(path).has_value(); }

    // Lower case as the en-US culture does it for the scripts of asset paths
    // (ASCII, Latin-1, Greek and Cyrillic letters; other text unchanged).
    static std::string ToLowerInvariant(std::string_view text);
};

}  // namespace vaskor::core
