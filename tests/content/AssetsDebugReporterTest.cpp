/*
 * Checks the text of the asset debug report, both as built from given maps and as saved to disk.
 * Two tests go through Save and the shared bundle manager, and look at the file and the console
 * log. The others call BuildReport, one with hand-made units whose output is compared byte for
 * byte, one with a manager filled from real bundles. The manager is a singleton, so tests that use
 * it reset it before or after their work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AssetContentFixture.h"
#include "content/AssetsDebugReporter.h"
#include "core/PathHelper.h"
#include "core/TypeUtil.h"

namespace {

using namespace vaskor;
using content::AssetBundleUnit;
using content::AssetsDebugReporter;
using content::AssetUnit;
using content::EUnitStatus;

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison depends
// on. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sets the reference count and status directly, so a report can show states that no real load has
// produced. The path under /dev/null cannot hold a file, so these units are for reporting only.
AssetBundleUnit::Ptr Bundle(const std::string& name, int refs, EUnitStatus status) {
    auto u = std::make_shared<AssetBundleUnit>();
    u->Create(name, "/dev/null/" + name, 0);
    u->ReferenceCount = refs;
    u->Status = status;
    return u;
}

class AssetsDebugReporterTest : public test::AssetContentTest {};

TEST_F(AssetsDebugReporterTest, NoUnitsGiveTwoEmptySectionsAndTheSaveIsLogged) {
    content::AssetBundleManager::Instance().Reset();
    const std::string path = core::PathHelper::DataPath() + "/AssetsReport.xml";
    // The folder must exist before the old report is written, because ofstream does not create
    // folders and would fail silently.
    std::filesystem::create_directories(core::PathHelper::DataPath());
    { std::ofstream(path) << "an earlier, longer report that must go"; }
    console_->Clear();
    ASSERT_TRUE(AssetsDebugReporter::Save());
    // Comparing the whole file also proves that the old text was replaced: a leftover tail after
    // the closing tag would break equality.
    EXPECT_EQ(ReadAll(path),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Reporter>\n  <AssetBundles Count=\"0\" />\n"
              "  <AssetUnits Count=\"0\" />\n</Reporter>");
    EXPECT_TRUE(console_->Contains("AssetsReportSaveTo " + path));
}

TEST_F(AssetsDebugReporterTest, SmallReportHasExactBytesWithEveryNameEscaped) {
    // A downloaded manifest may name anything: the names must not change the document.
    auto dep = Bundle("dep\".motor3d.bytes", 0, EUnitStatus::Unload);
    auto main = Bundle("a<b>&'c.motor3d.bytes", 2, EUnitStatus::Finish);
    // Gives main one dependency, so one bundle shows a filled Deps element and the other the
    // self-closed form.
    main->Init({dep});
    AssetsDebugReporter::BundleMap bundles{{main->BundleName, main}, {dep->BundleName, dep}};
    auto asset = std::make_shared<AssetUnit>();
    asset->Init("x/\"quoted\"&<tag>.prefab", {}, main);
    asset->ReferenceCount = 1;
    asset->Status = EUnitStatus::Loading;
    AssetsDebugReporter::AssetMap assets{{asset->Path, asset}};

    // All five XML special characters occur in the names, and they must be escaped in attributes
    // and in element text alike. The asset has no loaded object, so its line carries neither Type
    // nor GameObjectName.
    EXPECT_EQ(AssetsDebugReporter::BuildReport(bundles, assets),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Reporter>\n"
              "  <AssetBundles Count=\"1\">\n"
              "    <Bundle Path=\"a&lt;b&gt;&amp;&apos;c.motor3d.bytes\" Status=\"Finish\" Ref=\"2\">\n"
              "      <Deps>\n"
              "        <Path>dep&quot;.motor3d.bytes</Path>\n"
              "      </Deps>\n"
              "    </Bundle>\n"
              "    <Bundle Path=\"dep&quot;.motor3d.bytes\" Status=\"Unload\" Ref=\"0\">\n"
              "      <Deps />\n"
              "    </Bundle>\n"
              "  </AssetBundles>\n"
              "  <AssetUnits Count=\"1\">\n"
              "    <AssetUnit Path=\"x/&quot;quoted&quot;&amp;&lt;tag&gt;.prefab\" Status=\"Loading\" Ref=\"1\" "
              "Bundle=\"a&lt;b&gt;&amp;&apos;c.motor3d.bytes\" />\n"
              "  </AssetUnits>\n"
              "</Reporter>");
}

TEST_F(AssetsDebugReporterTest, LoadedTemplateHasTypeAndNameAndAnUnloadedAssetHasNeither) {
    WriteStandardSet();
    ASSERT_TRUE(Build());
    auto& abm = content::AssetBundleManager::Instance();
    abm.Init();
    auto panel = abm.GetAssetUnitByAssetPath("ui/Panel.prefab", core::TypeUtil::TypeGameObject);
    auto other = abm.GetAssetUnitByAssetPath("ui/Other.prefab");
    ASSERT_TRUE(panel && other);
    // Only panel is loaded. The other unit stays at status None, yet already shows Ref 1 from
    // being fetched.
    ASSERT_TRUE(abm.LoadAssetSync(panel));
    const std::string doc = AssetsDebugReporter::BuildReport(abm);
    EXPECT_NE(doc.find("<AssetUnit Path=\"ui/Other.prefab\" Status=\"None\" Ref=\"1\" Bundle=\"ui.motor3d.bytes\" />"),
              std::string::npos)
        << doc;
    const std::string loaded = "<AssetUnit Path=\"ui/Panel.prefab\" Status=\"Finish\" Ref=\"1\" Type=\"Engine.Prefab\" "
                               "GameObjectName=\"" + panel->Asset->name() + "\" Bundle=\"ui.motor3d.bytes\" />";
    EXPECT_NE(doc.find(loaded), std::string::npos) << doc;
    EXPECT_NE(doc.find("<AssetUnits Count=\"2\">"), std::string::npos);
    EXPECT_NE(doc.find("<Bundle Path=\"common.motor3d.bytes\""), std::string::npos);
    abm.Reset();
}

TEST_F(AssetsDebugReporterTest, AReportThatCannotBeWrittenIsLoggedAndAnsweredFalse) {
    content::AssetBundleManager::Instance().Reset();
    const std::string dir = core::PathHelper::DataPath() + "/AssetsReport.xml";
    std::filesystem::create_directories(dir);  // a folder where the file should go
    console_->Clear();
    EXPECT_FALSE(AssetsDebugReporter::Save());
    EXPECT_TRUE(console_->Contains("AssetsReport cannot be written to " + dir));
}

}  // namespace
