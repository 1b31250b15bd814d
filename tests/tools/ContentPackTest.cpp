/*
 * Builds small source trees into bundles and checks how assets are grouped, which sources and
 * names are refused, and how finished bundles are joined into one pack. The fixture writes sources
 * under src and builds into out, both inside a temporary folder, so tests can also look beside the
 * output for files that escaped it. Results are read back through the engine's own bundle and pack
 * readers, which ties the tool's output to what the engine accepts. Tests that index into the
 * bundle list depend on its order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "contentpack/ContentPack.h"
#include "engine/AssetPackDelivery.h"
#include "support/EngineFixture.h"

namespace {

namespace cp = vaskor::contentpack;
namespace fs = std::filesystem;
using vaskor::test::TempDir;

class ContentPack : public ::testing::Test {
protected:
    void Write(const std::string& rel, const std::string& bytes) {
        auto p = dir_.path() / "src" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Builds everything written so far. The namer maps an asset path to its bundle name, and a
    // test can pass its own to replace the folder rule.
    cp::BuildResult Run(cp::BundleNamer namer = cp::FolderBundleName) {
        cp::BuildOptions o;
        o.sourceDir = (dir_.path() / "src").string();
        o.outputDir = (dir_.path() / "out").string();
        o.namer = std::move(namer);
        return cp::Build(o);
    }
    // Looks through all errors, since a build can report several and their order is not what these
    // tests check.
    bool HasError(const cp::BuildResult& r, std::string_view needle) {
        for (auto& e : r.errors)
            if (e.find(needle) != std::string::npos) return true;
        return false;
    }
    TempDir dir_;
};

TEST(ContentPackRules, FolderRuleAndSafeNames) {
    struct Case { const char* path; const char* bundle; };
    // The folder, lower-cased and without a leading "Assets/", names the bundle. A file at the top
    // has no folder and yields "", which the build later rejects.
    const Case cases[] = {
        {"UI/Main/Panel.prefab", "ui/main.motor3d.bytes"},
        {"Assets/DynLoad/Launcher/a.json", "dynload/launcher.motor3d.bytes"},
        {"ui/a.png", "ui.motor3d.bytes"},
        {"top.txt", ""},
    };
    for (auto& c : cases) EXPECT_EQ(cp::FolderBundleName(c.path), c.bundle) << c.path;
    for (const char* ok : {"ui.motor3d.bytes", "a/b/c.motor3d.bytes", "shader"}) EXPECT_TRUE(cp::IsSafeBundleName(ok)) << ok;
    // "AssetBundles" is refused although it is a harmless path, because the build writes a bundle
    // of that name itself.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a//b", "./a", "a\\b", "c:x", "a/", "AssetBundles", "a\nb"})
        EXPECT_FALSE(cp::IsSafeBundleName(bad)) << bad;
}

TEST_F(ContentPack, GroupsByTheNamingFunctionAndSkipsHiddenAndBlobFiles) {
    Write("ui/a.txt", "a");
    Write("ui/b.txt", "b");
    Write("ui/.hidden", "no");
    Write(".git/config", "no");
    Write("ui/pixels.blob", "raw");
    // "$file" is resolved against the folder of the .m3d source, so this means ui/pixels.blob. The
    // blob's bytes go into the texture and the blob is no asset of its own.
    Write("ui/t.png.m3d", R"({"kind":"texture","width":1,"height":1,"$file":"pixels.blob"})");
    Write("fx/Special.txt", "own bundle");
    // A custom rule: one asset has a bundle of its own.
    auto r = Run([](std::string_view p) {
        return p == "fx/Special.txt" ? std::string("fx/special.motor3d.bytes") : cp::FolderBundleName(p);
    });
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    std::vector<std::string> names;
    for (auto& b : r.bundles) names.push_back(b.name);
    // The content bundles come in name order with "AssetBundles" last, so index 1 below is the ui
    // bundle.
    EXPECT_EQ(names, (std::vector<std::string>{"fx/special.motor3d.bytes", "ui.motor3d.bytes", "AssetBundles"}));
    EXPECT_EQ(r.bundles[1].assetPaths, (std::vector<std::string>{"ui/a.txt", "ui/b.txt", "ui/t.png"}));
    EXPECT_TRUE(fs::exists(dir_.path() / "out" / "fx" / "special.motor3d.bytes"));
    std::string error;
    // Parses the file's bytes directly, without registering a loaded bundle that would need
    // unloading afterwards.
    auto parsed = engine::AssetBundle::Parse(
        [&] { std::ifstream in(r.bundles[1].file, std::ios::binary); return std::string(std::istreambuf_iterator<char>(in), {}); }(),
        &error);
    ASSERT_NE(parsed, nullptr) << error;
    EXPECT_TRUE(parsed->Contains("Assets/ui/t.png"));
    EXPECT_FALSE(parsed->Contains("Assets/ui/pixels.blob"));
}

TEST_F(ContentPack, BadSourcesFailTheBuildWithoutWritingOutsideTheOutput) {
    struct Case { const char* file; const char* body; const char* error; };
    const Case cases[] = {
        {"ui/x.m3d", "{not json", "not a JSON object"},
        {"ui/x.m3d", R"({"kind":"hologram"})", "\"kind\" must be"},
        {"ui/x.m3d", R"({"kind":"texture","$file":"../../secret.blob"})", "leaves the source folder"},
        {"ui/x.m3d", R"({"kind":"texture","$file":"/etc/hostname"})", "leaves the source folder"},
        {"ui/x.m3d", R"({"kind":"texture","$file":"nothere.blob"})", "is not a file"},
        {"ui/x.m3d", R"({"kind":"material","properties":{"_T":{"$asset":"ui/none.png"}}})", "not in the source folder"},
        {"ui/x.m3d", R"({"kind":"template","layer":40})", "layer"},
        {"top.txt", "at the top", "gives no bundle"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Start from an empty source folder, or the previous case's bad file would fail this build
        // as well. The valid ui/ok.txt leaves the case's own file as the only reason to fail.
        fs::remove_all(dir_.path() / "src");
        Write("ui/ok.txt", "fine");
        Write(c.file, c.body);
        auto r = Run();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(HasError(r, c.error)) << (r.errors.empty() ? "no error" : r.errors[0]);
    }
    // A link inside the source folder pointing out of it is not followed.
    fs::remove_all(dir_.path() / "src");
    Write("ui/ok.txt", "fine");
    // The target lies beside src, so it exists and is readable: the build has to fail because of
    // where the link leads, not because a file is absent.
    fs::create_directories(dir_.path() / "outside");
    std::ofstream(dir_.path() / "outside" / "secret.blob") << "secret";
    fs::create_directory_symlink(dir_.path() / "outside", dir_.path() / "src" / "ui" / "link");
    // The text of this path has no ".." and is not absolute, so only resolving the link reveals
    // that it leaves the folder.
    Write("ui/x.m3d", R"({"kind":"texture","$file":"link/secret.blob"})");
    auto linked = Run();
    EXPECT_FALSE(linked.ok);
    EXPECT_TRUE(HasError(linked, "leaves the source folder"));
    // A naming rule answering an unsafe name is refused.
    fs::remove_all(dir_.path() / "src");
    Write("ui/ok.txt", "fine");
    // From out, two steps up land in the parent of the temporary folder; both that place and the
    // temporary folder itself are checked below.
    auto r = Run([](std::string_view) { return std::string("../../escape.motor3d.bytes"); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(HasError(r, "unusable bundle name"));
    EXPECT_FALSE(fs::exists(dir_.path() / "escape.motor3d.bytes"));
    EXPECT_FALSE(fs::exists(dir_.path().parent_path() / "escape.motor3d.bytes"));
}

TEST_F(ContentPack, PackHoldsEveryBundleAtItsOffset) {
    Write("ui/a.txt", "a");
    Write("maps/m.txt", "m");
    auto r = Run();
    ASSERT_TRUE(r.ok);
    const std::string pack = (dir_.path() / "p.pack").string();
    std::string error;
    // Only two of the three built bundles are listed; the maps bundle stays out of the pack.
    ASSERT_TRUE(cp::PackBundles((dir_.path() / "out").string(), {"ui.motor3d.bytes", "AssetBundles"}, pack, &error)) << error;
    auto index = engine::AssetPackFile::Open(pack, &error);
    ASSERT_TRUE(index.has_value()) << error;
    // Entries gain the "AssetBundles/" prefix and come back sorted, not in the order they were
    // passed.
    EXPECT_EQ(index->Paths(), (std::vector<std::string>{"AssetBundles/AssetBundles", "AssetBundles/ui.motor3d.bytes"}));
    auto loc = index->Find("AssetBundles/ui.motor3d.bytes");
    ASSERT_TRUE(loc.has_value());
    std::ifstream in(pack, std::ios::binary);
    std::string all(std::istreambuf_iterator<char>(in), {});
    std::ifstream bf(r.bundles[1].file, std::ios::binary);
    std::string bundle(std::istreambuf_iterator<char>(bf), {});
    // The bundle list is maps, ui, AssetBundles, so index 1 is the ui file. Its bytes must appear
    // unchanged at the recorded offset.
    EXPECT_EQ(all.substr(loc->offset, loc->size), bundle);

    // "../p.pack" names the pack just written, so the file exists and the refusal is about the
    // name. The second call has a usable name but no file.
    EXPECT_FALSE(cp::PackBundles((dir_.path() / "out").string(), {"../p.pack"}, pack + "2", &error));
    EXPECT_FALSE(cp::PackBundles((dir_.path() / "out").string(), {"absent.motor3d.bytes"}, pack + "3", &error));
    // A pack cut short is refused when opened.
    std::ofstream(pack + "4", std::ios::binary) << all.substr(0, all.size() - 1);
    EXPECT_FALSE(engine::AssetPackFile::Open(pack + "4", &error).has_value());
}

}  // namespace
