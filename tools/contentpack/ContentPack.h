#pragma once
// Content-pack tool: turns a folder of source assets into asset bundles, the
// main bundle "AssetBundles" with its manifest, and (optionally) an asset
// pack file holding bundles at byte offsets.
//
// Source folder
//   Every regular file below the folder is one asset, visited in byte order of
//   its relative path; names starting with '.' (files and folders) are
//   skipped, and so are symbolic links. The asset path is the relative path
//   with '/' separators (what loaders ask for, e.g. "ui/Panel.prefab"); inside
//   its bundle the asset is stored as "Assets/" + that path.
//   - "<name>.m3d": a JSON object describing one structured asset; its asset
//     path is the file's path without ".m3d". Keys:
//       "kind": "template" | "scene" | "sprite" | "texture" | "mesh" |
//               "material" | "shader" | "font" | "audio" | "data" |
//               "animation-bounds" | "attach-manifest" (the animation
//               area's bake data, animation/AnimationAssetKinds.h) |
//               "animator-controller" (clips with their events and float
//               parameters, engine/animator/AnimatorController.h; checked
//               at build time like templates) |
//               "hypertext-styles" (a hypertext labels' style sheet,
//               engine/ui/HyperTextStyles.h)
//       "$file": optional, the path (relative to the .m3d file's folder, never
//                leaving the source folder) of a file whose bytes become the
//                asset's blob (texture pixels, font or audio bytes)
//       every other key is the asset's metadata as the bundle layout
//       describes it (engine/AssetBundle.h); a template's keys are those of
//       its root scene object (engine/Assets.h), e.g.
//         {"kind": "template", "name": "Panel",
//          "components": [{"type": "Vaskor.UI.Panel", "data": {"title": "Hi",
//                          "icon": {"$asset": "ui/icon.png"}}}],
//          "children": [{"name": "Close", "active": false}]}
//   - a ".m3d" of kind "bone-texture": a GPU-skinned unit's bone texture,
//     baked from a small description of bones and clips (BoneBake.h).
//   - "<name>.blob": raw bytes used only through "$file"; not an asset itself.
//   - "<name>.mapdata.json": a world-map data asset from its readable source
//     (MapDataSource.h); the asset "<name>" is a text asset holding the
//     MS-NRBF stream.
//   - any other file: a text/bytes asset (TextAsset) with its bytes as they are.
//
// References and dependencies
//   {"$asset": path} anywhere in a structured asset's metadata names another
//   asset, by loader path or "Assets/" path; the tool writes it as the
//   "Assets/" path. A reference to an asset that is not in the source folder
//   fails the build. A bundle depends on every other bundle holding an asset
//   that one of its assets references; dependencies are listed sorted by name.
//
// Output folder
//   One file per bundle, at "<output>/<bundle name>" (a bundle name may hold
//   '/' folders); the main bundle at "<output>/AssetBundles", holding the
//   "AssetBundleManifest" with every bundle (sorted by name) and its direct
//   dependencies. Bundle names come from the naming function; a name that is
//   empty, absolute, has "." or ".." segments, backslashes, ':' or control
//   characters, or is the main bundle's name, fails the build — names never
//   write outside the output folder. Other files already in the output
//   folder are left as they are (a clean build starts from an empty folder).
//
// The manifest-writer hook is called once, after every bundle file is
// written, with each bundle's name, file size and MD5 (hex, lower case), the
// main bundle last; the content manifest is written there.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AssetBundle.h"

namespace vaskor::contentpack {

inline constexpr std::string_view kMainBundleName = "AssetBundles";
inline constexpr std::string_view kBundleExtension = ".motor3d.bytes";
inline constexpr std::string_view kStructuredExtension = ".m3d";
inline constexpr std::string_view kBlobExtension = ".blob";
// Caps on what one source folder may hold.
inline constexpr size_t kMaxSourceFiles = 1'000'000;
inline constexpr uint64_t kMaxSourceFileSize = 1ull << 30;  // 1 GiB

// Asset path ("ui/Panel.prefab") -> bundle name; empty: the asset cannot be
// placed (a build error).
using BundleNamer = std::function<std::string(std::string_view assetPath)>;

// The folder rule: the asset path's folder, lower-cased, + ".motor3d.bytes";
// empty for an asset at the top of the source folder.
std::string FolderBundleName(std::string_view assetPath);
// Whether a bundle name is safe to join to the output folder.
bool IsSafeBundleName(std::string_view name);
std::string Md5Hex(std::string_view bytes);
// Optional "Assets/" prefix removed.
std::string LoaderPath(std::string_view path);

struct SourceAsset {
    std::string assetPath;   // loader form, "ui/a.png"
    std::string sourceFile;  // absolute source file
    engine::AssetKind kind = engine::AssetKind::Text;
    std::string metadata;    // JSON text written into the bundle (empty for text)
    std::string blob;
    std::vector<std::string> references;  // loader paths, sorted, unique
    std::string bundle;      // assigned by the build
};

struct BundleFileInfo {
    std::string name;        // "ui.motor3d.bytes", or "AssetBundles"
    std::string file;        // written file
    uint64_t size = 0;
    std::string md5;
    bool isMain = false;
    std::vector<std::string> assetPaths;     // loader paths, in bundle order
    std::vector<std::string> dependencies;   // direct, sorted
};

struct BuildResult {
    bool ok = false;
    std::vector<std::string> errors;
    std::vector<SourceAsset> assets;
    std::vector<BundleFileInfo> bundles;  // sorted by name, the main bundle last
};

using ManifestWriter = std::function<bool(const std::vector<BundleFileInfo>& bundles, std::string* error)>;

struct BuildOptions {
    std::string sourceDir;
    std::string outputDir;
    BundleNamer namer = FolderBundleName;
    ManifestWriter writeManifest;  // optional
};

// Reads the source folder (no output). Errors are appended; false on any.
bool ScanSources(const std::string& sourceDir, std::vector<SourceAsset>& out, std::vector<std::string>& errors);
// Scans, groups, writes every bundle and the main bundle, then calls the hook.
BuildResult Build(const BuildOptions& options);

// Writes an asset pack file holding the named bundle files of `bundleDir`
// (every file of the folder, recursively, when `bundleNames` is empty), each
// at "AssetBundles/<bundle name>" inside the pack.
bool PackBundles(const std::string& bundleDir, const std::vector<std::string>& bundleNames, const std::string& packFile,
                 std::string* error);

}  // namespace vaskor::contentpack
