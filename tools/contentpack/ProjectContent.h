#pragma once
// The project's rules for the content-pack tool: bundle names by the client's
// own naming rule (core::PathHelper::GetBundleNameByAssetPath, by folder,
// with its one-bundle-per-file folders), and the bundle manifest
// "VersionInfos.vis" (content::VersionInfos) written beside the bundles'
// folder with each bundle's hash, MD5, size, kinds and location flags.
//
// Settings file (JSON object; every key optional):
//   {"version": "1.0.0",                 manifest "m_Version" (three integers)
//    "platform": "",                     manifest "m_Platform"
//    "kinds": ["Default"],               kinds of a bundle no rule names
//    "flags": 2,                         "m_InPackage" of a bundle no rule names
//                                        (2 = in the package's streaming folder)
//    "names": {"Shaders/": "shader"},    asset-path prefix -> fixed bundle name
//                                        (the first, longest prefix wins)
//    "rules": [{"bundle": "dynload/launcher", "kinds": ["Launcher"], "flags": 2}]}
//                                        bundle-name prefix -> kinds and/or
//                                        flags; the first matching rule wins
// The main bundle's record is "AssetBundles" with flags 2; it is the
// manifest's "m_MainAssetBundle" and not one of "m_ABRecords".
//
// m_Hash: MD5 over the bundle's MD5 and the hashes of the bundles it depends
// on (so a bundle whose dependency changed reads as changed too).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "contentpack/ContentPack.h"

namespace vaskor::contentpack {

struct ManifestRule {
    std::string bundlePrefix;
    bool hasKinds = false;
    std::vector<std::string> kinds;
    bool hasFlags = false;
    int32_t flags = 0;
};

struct ProjectSettings {
    std::string version = "1.0.0";
    std::string platform;
    std::vector<std::string> kinds{"Default"};
    int32_t flags = 2;
    std::vector<std::pair<std::string, std::string>> names;  // asset prefix -> bundle
    std::vector<ManifestRule> rules;
};

// Reads a settings file; false with an error text when it does not parse or
// a value has the wrong type. A missing file is an error too.
bool ReadProjectSettings(const std::string& file, ProjectSettings& out, std::string* error);

// The client's rule, after the settings' fixed names.
std::string ProjectBundleName(std::string_view assetPath);
BundleNamer ProjectNamer(const ProjectSettings& settings);

// Writes the manifest of the built bundles to `manifestFile`.
ManifestWriter VersionInfosWriter(ProjectSettings settings, std::string manifestFile);

}  // namespace vaskor::contentpack
