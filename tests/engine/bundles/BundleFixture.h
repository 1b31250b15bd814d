#pragma once
// Shared by the bundle tests: a source folder written by the test and built
// with the content-pack tool into an output folder.

#include <filesystem>
#include <fstream>
#include <string>

#include "contentpack/ContentPack.h"
#include "engine/AssetBundle.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class BundleTest : public EngineTest {
protected:
    std::filesystem::path src() const { return dir_.path() / "src"; }
    std::filesystem::path out() const { return dir_.path() / "out"; }
    std::string bundleFile(const std::string& name) const { return (out() / name).string(); }

    void Write(const std::string& rel, const std::string& bytes) const {
        auto p = src() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    contentpack::BuildResult BuildAll(contentpack::BuildOptions o = {}) const {
        o.sourceDir = src().string();
        o.outputDir = out().string();
        return contentpack::Build(o);
    }
    // Builds and fails the test on any build error.
    contentpack::BuildResult BuildOk(contentpack::BuildOptions o = {}) const {
        auto r = BuildAll(std::move(o));
        std::string all;
        for (auto& e : r.errors) all += e + "\n";
        EXPECT_TRUE(r.ok) << all;
        return r;
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vaskor::test
