/*
 * Runs the step that clears out old bundles against real files in the test's data folder. Each
 * test sets the stored base version, writes manifests or a download log, and then looks at which
 * files survive. A base version equal to the application's gives a normal start, while an older
 * one gives an install over an old version, where the saved records are compared with the shipped
 * manifest. For that second case VersionControl has to be initialised after the manifests are
 * written and before the step's Init.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/VFileCache.h"
#include "content/VersionControl.h"
#include "content/VersionInfos.h"
#include "core/CommTools.h"
#include "core/PathHelper.h"
#include "engine/PlayerPrefs.h"
#include "launcher/DeleteObsoleteAsset.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using namespace vaskor::content;
using launcher::DeleteObsoleteAsset;
using Op = launcher::LauncherOperation;
namespace fs = std::filesystem;

class DeleteObsoleteAssetTest : public test::EngineTest {
protected:
    // The stored version state and the file cache outlive a single test, so both are dropped
    // before the first use.
    void SetUp() override {
        EngineTest::SetUp();
        core::CommTools::Reset();
        VFileCache::DestroyInstance();
    }
    void TearDown() override {
        VFileCache::DestroyInstance();
        EngineTest::TearDown();
    }
    std::string Bundles() const { return core::PathHelper::DataPath() + "/AssetBundles"; }
    void Touch(const std::string& rel) {
        fs::create_directories(fs::path(Bundles() + "/" + rel).parent_path());
        std::ofstream(Bundles() + "/" + rel) << "x";
    }
    bool Exists(const std::string& rel) const { return fs::exists(Bundles() + "/" + rel); }
    static void WriteManifest(const std::string& path, const std::vector<ABRecordPtr>& recs) {
        VersionInfos v;
        for (auto& r : recs) v.AddABRecord(r);
        // The main bundle goes into every manifest written here, which is why it also shows up in
        // the totals below.
        v.AddABRecord(MakeRecord("AssetBundles", "mainhash", "mainmd5", 10, {}), true, true);
        fs::create_directories(fs::path(path).parent_path());
        // A fatal assertion in a helper leaves only the helper; the calling test runs on and fails
        // again at its own checks.
        ASSERT_TRUE(v.OutputVersionInfos(path));
    }
    std::string PersistentManifest() const { return core::PathHelper::DataPath() + "/VersionInfos.vis"; }
};

TEST_F(DeleteObsoleteAssetTest, ANormalStartMergesTheDownloadedFileLog) {
    // Equal versions select the normal start, in which the log is merged and nothing is deleted.
    core::CommTools::SetAppBaseVersion(engine::Application::version());
    WriteManifest(PersistentManifest(), {MakeRecord("ui/a.motor3d.bytes", "h1", "m1", 5, {"Default"})});
    fs::create_directories(core::PathHelper::DataPath());
    // One log line holds one downloaded file, with the path as its first field. After the merge
    // the record is in the manifest and the log is gone, so the next start cannot merge it twice.
    std::ofstream(VFileLocalInfo::LOCAL_FILE_PATH()) << "ui/b.motor3d.bytes,h2,m2,1,Default,7,4\n";
    DeleteObsoleteAsset step;
    EXPECT_EQ(step.Init(false), Op::NextStep);
    EXPECT_FALSE(fs::exists(VFileLocalInfo::LOCAL_FILE_PATH()));
    auto merged = VersionInfos::GetVersionInfos(PersistentManifest(), true);
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->PathMap.Find("ui/b.motor3d.bytes"));
    EXPECT_TRUE(merged->PathMap.Find("ui/a.motor3d.bytes"));
}

TEST_F(DeleteObsoleteAssetTest, AnInstallOverAnOlderVersionDeletesObsoleteBundlesInBatchesAndRestartsOnce) {
    core::CommTools::SetAppBaseVersion("0.9.0");
    std::vector<ABRecordPtr> old, shipped;
    for (int i = 0; i < 120; ++i) {
        const std::string p = "ui/b" + std::to_string(i) + ".motor3d.bytes";
        old.push_back(MakeRecord(p, "old", "m", 5, {"Default"}));
        // Same path but another hash makes the copy on disk obsolete; the bundle added after the
        // loop has equal hashes and must stay.
        shipped.push_back(MakeRecord(p, "new", "m", 5, {"Default"}));
        Touch(p);
    }
    old.push_back(MakeRecord("ui/same.motor3d.bytes", "h", "m", 5, {"Default"}));
    shipped.push_back(MakeRecord("ui/same.motor3d.bytes", "h", "m", 5, {"Default"}));
    Touch("ui/same.motor3d.bytes");
    Touch("AssetBundles");
    WriteManifest(PersistentManifest(), old);
    WriteManifest(streaming() + "/VersionInfos.vis", shipped);
    VersionControl::Instance()->Initialize(true);

    DeleteObsoleteAsset step;
    ASSERT_EQ(step.Init(false), Op::UpdateProgressUI);
    EXPECT_EQ(step.Total(), 121) << "120 changed bundles and the main bundle";
    std::vector<int64_t> progress;
    Op op;
    while ((op = step.Update(0, 0.03f)) == Op::UpdateProgressUI) progress.push_back(step.Current());
    // Work is done 50 files per Update: 50, 100, then the remaining 21. Only the call after that
    // answers Reboot.
    EXPECT_EQ(progress, (std::vector<int64_t>{50, 100, 121}));
    EXPECT_EQ(op, Op::Reboot);
    EXPECT_FALSE(Exists("ui/b0.motor3d.bytes"));
    EXPECT_FALSE(Exists("AssetBundles"));
    EXPECT_TRUE(Exists("ui/same.motor3d.bytes"));
    EXPECT_FALSE(fs::exists(PersistentManifest()));
    // Raising the stored base version is what stops the restarted launcher from seeing an old
    // install again and rebooting forever.
    EXPECT_EQ(core::CommTools::AppBaseVersion(), engine::Application::version());
    step.FinishStep();
    DeleteObsoleteAsset again;
    EXPECT_EQ(again.Init(false), Op::NextStep) << "the restarted launcher finds nothing obsolete";
}

TEST_F(DeleteObsoleteAssetTest, AnOldVersionKeyWipesTheBundleFolderOnlyBelow0Point9) {
    core::CommTools::SetAppBaseVersion(engine::Application::version());
    struct {
        const char* version;
        bool wiped;
    } cases[] = {{"0.8.3", true}, {"0.9.0", false}, {"1.0.0", false}};
    for (auto& c : cases) {
        // Written anew in each round, since the round before may have deleted it.
        Touch("ui/x.motor3d.bytes");
        engine::PlayerPrefs::SetString("VersionKey", c.version);
        DeleteObsoleteAsset step;
        step.Init(false);
        EXPECT_EQ(!Exists("ui/x.motor3d.bytes"), c.wiped) << c.version;
        // The key is removed whatever version it holds, so this check runs once per device.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("VersionKey")) << c.version;
    }
}

TEST_F(DeleteObsoleteAssetTest, RecordsThatWouldLeaveTheBundleFolderAreNeverDeleted) {
    core::CommTools::SetAppBaseVersion("0.9.0");
    fs::create_directories(persistent());
    std::ofstream(persistent() + "/outside.motor3d.bytes") << "keep";
    Touch("ui/in.motor3d.bytes");
    // A log line naming a path above the bundle folder (a hostile download record).
    std::ofstream(VFileLocalInfo::LOCAL_FILE_PATH()) << "../outside.motor3d.bytes,h,m,0,5,4\nui/in.motor3d.bytes,h,m,0,5,4\n";
    // With no bundles shipped, neither log record has a match, so both become candidates for
    // deletion.
    WriteManifest(streaming() + "/VersionInfos.vis", {});
    VersionControl::Instance()->Initialize(true);
    DeleteObsoleteAsset step;
    step.Init(false);
    while (step.Update(0, 0.03f) == Op::UpdateProgressUI) {
    }
    EXPECT_TRUE(fs::exists(persistent() + "/outside.motor3d.bytes"));
    // Shows that the deletion really ran; without this check, a step that deleted nothing would
    // pass as well.
    EXPECT_FALSE(Exists("ui/in.motor3d.bytes"));
}

}  // namespace
