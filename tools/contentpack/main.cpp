// contentpack: builds asset bundles from a folder of source assets, and packs
// built bundles into an asset-pack file.
//
//   contentpack build <source folder> <output folder>
//   contentpack pack <bundle folder> <pack file> [bundle name ...]

#include <cstdio>
#include <string>
#include <vector>

#include "contentpack/ContentPack.h"

namespace cp = vaskor::contentpack;

static int Usage() {
    std::fprintf(stderr,
                 "usage: contentpack build <source folder> <output folder>\n"
                 "       contentpack pack <bundle folder> <pack file> [bundle name ...]\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "build" && argc == 4) {
        cp::BuildOptions o;
        o.sourceDir = argv[2];
        o.outputDir = argv[3];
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
