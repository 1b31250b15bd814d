// contentpack: builds asset bundles from a folder of source assets, and packs
// built bundles into an asset-pack file.
//
//   contentpack build <source folder> <output folder> [--settings FILE]
//                     [--manifest FILE] [--folder-rule]
//   contentpack pack <bundle folder> <pack file> [bundle name ...]
//
// build names bundles by the client's rule (ProjectContent.h) unless
// --folder-rule asks for the tool's own folder rule; --settings reads the
// project settings (fixed names, manifest version, kinds and flags);
// --manifest writes the bundle manifest "VersionInfos.vis" there.

#include <cstdio>
#include <string>
#include <vector>

#include "contentpack/ContentPack.h"
#include "contentpack/ProjectContent.h"

namespace cp = vaskor::contentpack;

static int Usage() {
    std::fprintf(stderr,
                 "usage: contentpack build <source folder> <output folder> [--settings FILE] [--manifest FILE] [--folder-rule]\n"
                 "       contentpack pack <bundle folder> <pack file> [bundle name ...]\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "build") {
        cp::BuildOptions o;
        o.sourceDir = argv[2];
        o.outputDir = argv[3];
        std::string settingsFile, manifestFile;
        bool folderRule = false;
        for (int i = 4; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--settings" && i + 1 < argc) settingsFile = argv[++i];
            else if (a == "--manifest" && i + 1 < argc) manifestFile = argv[++i];
            else if (a == "--folder-rule") folderRule = true;
            else return Usage();
        }
        cp::ProjectSettings settings;
        std::string error;
        if (!settingsFile.empty() && !cp::ReadProjectSettings(settingsFile, settings, &error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        o.namer = folderRule ? cp::BundleNamer(cp::FolderBundleName) : cp::ProjectNamer(settings);
        if (!manifestFile.empty()) o.writeManifest = cp::VersionInfosWriter(settings, manifestFile);
        cp::BuildResult r = cp::Build(o);
        for (auto& e : r.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
        if (!r.ok) return 1;
        for (auto& b : r.bundles)
            std::printf("%s %llu %s (%zu assets)\n", b.name.c_str(), static_cast<unsigned long long>(b.size), b.md5.c_str(),
                        b.assetPaths.size());
        std::printf("%zu assets in %zu bundles\n", r.assets.size(), r.bundles.size() - 1);
        return 0;
    }
    if (cmd == "pack") {
        std::vector<std::string> names(argv + 4, argv + argc);
        std::string error;
        if (!cp::PackBundles(argv[2], names, argv[3], &error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        std::printf("wrote %s\n", argv[3]);
        return 0;
    }
    return Usage();
}
