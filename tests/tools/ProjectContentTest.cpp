/*
 * Runs the project content build on small source trees in a temporary folder and compares the
 * manifest it writes with the bundles on disk. Settings are read from JSON and give both the
 * function that names bundles and the one that writes the manifest. The rule test calls the naming
 * function alone, without building. The fixture keeps the last build result, so a test can rebuild
 * after changing a source and compare the records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/VersionInfos.h"
#include "contentpack/ProjectContent.h"
#include "support/EngineFixture.h"

namespace {

namespace cp = vaskor::contentpack;
namespace fs = std::filesystem;
using vaskor::content::ABInPackageState;
using vaskor::content::VersionInfos;

class ProjectContent : public ::testing::Test {
protected:
    // Creates the parent folders and replaces a file that is already there, which is how a test
    // changes a source between two builds. Binary mode keeps the bytes as given.
    void Write(const std::string& rel, const std::string& bytes) {
        auto p = dir_.path() / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Builds `src` into `out/AssetBundles` and loads the manifest back from disk, so the tests see
    // what a reader of the file would see. Build errors become test failures, and a failed build
    // gives null.
    std::shared_ptr<VersionInfos> Build(const cp::ProjectSettings& s) {
        cp::BuildOptions o;
        o.sourceDir = (dir_.path() / "src").string();
        o.outputDir = (dir_.path() / "out" / "AssetBundles").string();
        o.namer = cp::ProjectNamer(s);
        o.writeManifest = cp::VersionInfosWriter(s, manifest());
        // Replaced by each build, so `result_.bundles` belongs to the latest one.
        result_ = cp::Build(o);
        for (auto& e : result_.errors) ADD_FAILURE() << e;
        return result_.ok ? VersionInfos::GetVersionInfos(manifest()) : nullptr;
    }
    std::string manifest() const { return (dir_.path() / "out" / "VersionInfos.vis").string(); }
    vaskor::test::TempDir dir_;
    cp::BuildResult result_;
};

TEST(ProjectContentRules, BundleNamesFollowTheClientRule) {
    struct Case { const char* path; const char* bundle; };
    // The usual name is the folder in lower case plus the suffix, with a leading "Assets/"
    // dropped. Files under Lua/config and ResourceDownload/FileAB get a bundle of their own, named
    // after the file without its last extension: Hero.lua.bytes becomes hero.lua. A file outside
    // any folder, or a path that leaves the source tree, has no bundle and gives an empty name.
    const Case cases[] = {
        {"Prefabs/ui/start/Canvas.prefab", "prefabs/ui/start.motor3d.bytes"},
        {"Assets/Lua/ZandorStart.lua.bytes", "lua.motor3d.bytes"},
        {"Lua/config/dataConfig/Hero.lua.bytes", "lua/config/dataconfig/hero.lua.motor3d.bytes"},
        {"DynamicResource/ResourceDownload/FileAB/x/Big.png", "dynamicresource/resourcedownload/fileab/x/big.motor3d.bytes"},
        {"Shaders/Water.shader", "shader"},
        {"Shaders/Deep/Grass.shader", "shader"},
        {"top.txt", ""},
        {"../out/x.txt", ""},
    };
    cp::ProjectSettings s;
    // An entry of `names` covers the folders below its prefix too, and its value is the full
    // bundle name, with no suffix added.
    s.names = {{"Shaders/", "shader"}};
    auto namer = cp::ProjectNamer(s);
    for (auto& c : cases) EXPECT_EQ(namer(c.path), c.bundle) << c.path;
}

TEST_F(ProjectContent, ManifestMatchesTheBuiltBundles) {
    // The $asset reference makes the ui bundle depend on the launcher bundle. The rebuild at the
    // end of the test relies on that.
    Write("src/ui/Panel.prefab.m3d", R"({"kind":"template","components":[{"type":"X","data":{"t":{"$asset":"DynLoad/Launcher/L.json"}}}]})");
    Write("src/DynLoad/Launcher/L.json", "[]");
    Write("src/Shaders/s.shader.m3d", R"({"kind":"shader","name":"vaskor/Water"})");
    Write("src/packed/p.txt", "p");
    Write("settings.json", R"({"version":"1.2.3","kinds":["Default"],"names":{"Shaders/":"shader"},
        "rules":[{"bundle":"dynload/launcher","kinds":["Launcher"]},{"bundle":"packed","flags":64}]})");
    cp::ProjectSettings s;
    std::string error;
    ASSERT_TRUE(cp::ReadProjectSettings((dir_.path() / "settings.json").string(), s, &error)) << error;
    auto vi = Build(s);
    ASSERT_TRUE(vi);
    EXPECT_EQ(vi->m_Version, "1.2.3");
    ASSERT_TRUE(vi->m_MainAssetBundle);
    EXPECT_EQ(vi->m_MainAssetBundle->m_ABPath, "AssetBundles");
    EXPECT_EQ(vi->m_MainAssetBundle->m_InPackage, ABInPackageState::InPackage);
    // The four are ui, dynload/launcher, shader and packed. The main bundle has a record of its
    // own and is not counted here.
    EXPECT_EQ(vi->m_ABRecords.size(), 4u);
    for (auto& b : result_.bundles) {
        auto r = b.isMain ? vi->m_MainAssetBundle : vi->PathMap.Find(b.name);
        ASSERT_TRUE(r) << b.name;
        // The digest is taken afresh from the built file, so the manifest is compared with what
        // lies on disk.
        EXPECT_EQ(r->m_MD5, cp::Md5Hex([&] {
            std::ifstream in(b.file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }())) << b.name;
        EXPECT_EQ(r->m_BundleSize, static_cast<int64_t>(fs::file_size(b.file))) << b.name;
        EXPECT_EQ(r->m_Hash.size(), 32u);
    }
    // The kinds of a rule replace the project's default list rather than add to it. The shader
    // bundle has no rule and keeps "Default".
    EXPECT_EQ(vi->PathMap.Find("dynload/launcher.motor3d.bytes")->m_AssetKinds, std::vector<std::string>{"Launcher"});
    EXPECT_EQ(vi->PathMap.Find("shader")->m_AssetKinds, std::vector<std::string>{"Default"});
    EXPECT_EQ(vi->PathMap.Find("shader")->m_InPackage, ABInPackageState::InPackage);
    // This bundle's rule carries flags 64, and the record shows it as InstallTime, where the
    // shader bundle without a rule is InPackage.
    EXPECT_EQ(vi->PathMap.Find("packed.motor3d.bytes")->m_InPackage, ABInPackageState::InstallTime);

    // A changed dependency changes the hash of the bundle that uses it, not its MD5.
    const auto before = *vi->PathMap.Find("ui.motor3d.bytes");
    Write("src/DynLoad/Launcher/L.json", "[1]");
    auto vi2 = Build(s);
    ASSERT_TRUE(vi2);
    const auto after = *vi2->PathMap.Find("ui.motor3d.bytes");
    // The ui bundle's own bytes are the same, hence the equal MD5. Its hash also takes in what it
    // depends on, so a reader that compares hashes notices the change in L.json.
    EXPECT_EQ(after.m_MD5, before.m_MD5);
    EXPECT_NE(after.m_Hash, before.m_Hash);
}

TEST_F(ProjectContent, SettingsWithWrongTypesAreRefused) {
    // Each text has one fault: a root that is no object, a numeric version, kinds as a string,
    // negative flags, a numeric bundle name, a rule without a bundle, flags as a string, and JSON
    // that breaks off.
    const char* bad[] = {
        "[1]", R"({"version":1})", R"({"kinds":"Default"})", R"({"flags":-1})", R"({"names":{"a/":1}})",
        R"({"rules":[{"kinds":["x"]}]})", R"({"rules":[{"bundle":"a","flags":"2"}]})", "{",
    };
    for (const char* text : bad) {
        Write("s.json", text);
        cp::ProjectSettings s;
        std::string error;
        EXPECT_FALSE(cp::ReadProjectSettings((dir_.path() / "s.json").string(), s, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    cp::ProjectSettings s;
    std::string error;
    EXPECT_FALSE(cp::ReadProjectSettings((dir_.path() / "none.json").string(), s, &error));
}

}  // namespace
