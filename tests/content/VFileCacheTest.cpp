/*
 * Checks the cache of bundle files: the state each file gets at Init from the manifest, the
 * package flag and the device, the overlay of a newer hotfix manifest, the log of files that
 * became local, and the lists by kind. A test writes manifests and bundle files first and calls
 * Init afterwards, because Init is what reads them. The cache is a single instance with a static
 * version source, so SetUp starts with a new one and points the source at `newest`, and TearDown
 * clears the source, as it refers to the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/VFileCache.h"
#include "content/VersionInfos.h"
#include "core/CommTools.h"
#include "core/PathHelper.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::content;
namespace fs = std::filesystem;
using State = VFile::State;

class MapResolver : public IDepReslover {
public:
    std::map<std::string, std::vector<std::string>> deps;
    // operator[] gives a bundle without an entry an empty list, so a test names only the
    // dependencies it needs.
    std::vector<std::string> Resolver(const std::string& p) override { return deps[p]; }
};

class VFileCacheTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        VFileCache::DestroyInstance();
        vaskor::core::CommTools::Reset();
        // The version that `newest` has to beat before the hotfix manifest is used.
        vaskor::core::CommTools::SetAppBaseVersion("1.2.9");
        VFileCache::SetNewestVersionSource([this] { return newest; });
        resolver = std::make_shared<MapResolver>();
    }
    void TearDown() override {
        VFileCache::SetNewestVersionSource(nullptr);
        VFileCache::DestroyInstance();
        EngineTest::TearDown();
    }
    static ABRecordPtr Rec(const std::string& path, const std::string& md5, int64_t size = 10,
                           ABInPackageState flags = ABInPackageState::None, std::vector<std::string> kinds = {"Default"}) {
        // The hash is built from the MD5, so a record with a changed MD5 differs in both fields.
        auto r = MakeRecord(path, "h-" + md5, md5, size, std::move(kinds));
        r->m_InPackage = flags;
        return r;
    }
    void WriteManifest(const std::string& file, const std::vector<ABRecordPtr>& recs, const std::string& version = "1.2.9") {
        VersionInfos v;
        v.m_Version = version;
        for (auto& r : recs) v.AddABRecord(r);
        fs::create_directories(persistent());
        ASSERT_TRUE(v.OutputVersionInfos(persistent() + "/" + file));
    }
    // The file holds one byte while the records say 10, so the state Init gives depends on the
    // file being there and not on its size.
    void Touch(const std::string& bundle) {
        const std::string p = vaskor::core::PathHelper::P_AssetBundlePath() + "/" + bundle;
        fs::create_directories(fs::path(p).parent_path());
        std::ofstream(p) << "x";
    }
    std::string Log() {
        std::ifstream in(VFileLocalInfo::LOCAL_FILE_PATH());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    VFileCache& cache() { return VFileCache::Instance(); }

    std::string newest;
    std::shared_ptr<MapResolver> resolver;
};

TEST_F(VFileCacheTest, StatesFromTheDeviceAndDependenciesDecideLocality) {
    WriteManifest("VersionInfos.vis", {Rec("ui/a.motor3d.bytes", "m1"), Rec("ui/b.motor3d.bytes", "m2"),
                                       Rec("pkg/c.motor3d.bytes", "m3", 10, ABInPackageState::InPackage)});
    Touch("ui/a.motor3d.bytes");
    resolver->deps["ui/a.motor3d.bytes"] = {"ui/b.motor3d.bytes"};
    cache().Init(resolver);
    // a has a file and b has none; c has no file either, but counts as local through its package
    // flag.
    auto a = cache().GetVFile("ui/a.motor3d.bytes");
    auto b = cache().GetVFile("ui/b.motor3d.bytes");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FileState(), State::InLocal);
    EXPECT_EQ(b->FileState(), State::None);
    EXPECT_EQ(cache().GetVFile("pkg/c.motor3d.bytes")->FileState(), State::InLocal);
    EXPECT_EQ(a->DownloadPath(), "android/1.2.9/AssetBundles/ui/a.motor3d.bytes");
    // The state of a is InLocal, but IsInLocal asks for the dependencies too. b is at None here
    // and at InLocalTemp next, and neither counts; only InLocal does.
    EXPECT_FALSE(cache().IsInLocal("ui/a.motor3d.bytes"));
    b->SetFileState(State::InLocalTemp);
    EXPECT_FALSE(cache().IsInLocal("ui/a.motor3d.bytes"));
    b->SetFileState(State::InLocal);
    EXPECT_TRUE(cache().IsInLocal("ui/a.motor3d.bytes"));
    EXPECT_FALSE(cache().IsInLocal("nope"));
    EXPECT_TRUE(console_->Contains("[VFileCache] Not Foundnope"));
}

TEST_F(VFileCacheTest, StateEventsFireOnceAndInLocalWritesOneLogLine) {
    WriteManifest("VersionInfos.vis", {Rec("x/a.motor3d.bytes", "m1", 900, static_cast<ABInPackageState>(0), {"Default", "Launcher"})});
    cache().Init(resolver);
    std::vector<std::string> seen;
    // The callback gets the old state beside a file that is already in its new one, which gives
    // texts such as "None>InQueue".
    uint64_t id = cache().Subscribe([&](VFile& f, State old) { seen.push_back(std::string(VFileStateName(old)) + ">" + VFileStateName(f.FileState())); });
    auto f = cache().GetVFile("x/a.motor3d.bytes");
    f->SetFileState(State::None);  // same state: nothing
    f->SetFileState(State::InQueue);
    f->SetFileState(State::InLocal);
    cache().Unsubscribe(id);
    // The file is already InLocal, so this writes no second log line.
    f->SetFileState(State::InLocal);
    EXPECT_EQ(seen, (std::vector<std::string>{"None>InQueue", "InQueue>InLocal"}));
    // Path, hash, MD5, the count 2 with its two kinds, the size 900, and the flags, which were 0
    // when the record was made.
    EXPECT_EQ(Log(), "x/a.motor3d.bytes,h-m1,m1,2,Default,Launcher,900,4\n");
    EXPECT_TRUE(HasFlag(f->Record()->m_InPackage, ABInPackageState::Change));
    auto list = cache().LocalInfo().GetRecordList();
    ASSERT_TRUE(list && list->size() == 1);
    EXPECT_EQ((*list)[0]->m_ABPath, "x/a.motor3d.bytes");
    EXPECT_EQ((*list)[0]->m_AssetKinds, (std::vector<std::string>{"Default", "Launcher"}));
}

TEST_F(VFileCacheTest, BrokenLogLinesAreSkipped) {
    fs::create_directories(persistent());
    // The second line announces three kinds but has only one field left and is dropped. The third
    // announces none, so its size follows the count directly.
    std::ofstream(VFileLocalInfo::LOCAL_FILE_PATH()) << "a,h,m,1,K,10,4\nb,h,m,3,K\nc,h,m,0,20,4\n";
    auto list = VFileLocalInfo().GetRecordList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->m_ABPath, "c");
    EXPECT_EQ((*list)[1]->m_BundleSize, 20);
}

TEST_F(VFileCacheTest, HotOverlayOnlyWhenTheNewVersionIsHigher) {
    struct Case {
        const char* newest;
        // The parts compare as numbers, so 1.2.10 is above 1.2.9 although it sorts lower as text.
        // A version with two parts, an empty one and one with a letter do not turn the overlay on.
        bool overlay;
    } cases[] = {{"1.2.10", true}, {"1.2.9", false}, {"1.3", false}, {"", false}, {"1.x.3", false}};
    for (auto& c : cases) {
        newest = c.newest;
        EXPECT_EQ(VFileCache::NewVersionGTLocalVersion(), c.overlay) << c.newest;
    }
}

TEST_F(VFileCacheTest, HotRecordsReplaceChangeOrJoinTheBase) {
    // Above the base version 1.2.9, so Init lays the hotfix manifest over the base one.
    newest = "1.2.10";
    WriteManifest("VersionInfos.vis", {Rec("s/same.motor3d.bytes", "m1"), Rec("s/changed.motor3d.bytes", "m2"),
                                       Rec("p/inpkg.motor3d.bytes", "m3", 10, ABInPackageState::InPackage),
                                       Rec("s/neg.motor3d.bytes", "m4")});
    WriteManifest("HotfixVersionInfos.vis",
                  {Rec("s/same.motor3d.bytes", "m1"), Rec("s/changed.motor3d.bytes", "NEW"), Rec("p/inpkg.motor3d.bytes", "NEW3"),
                   Rec("s/neg.motor3d.bytes", "NEW4", -1), Rec("s/added.motor3d.bytes", "m5")},
                  "1.2.10");
    Touch("s/same.motor3d.bytes");
    // Both files exist, but only this one gets a new MD5: its old file is deleted and it must be
    // downloaded again. The other keeps its file and just takes the folder of the new version.
    Touch("s/changed.motor3d.bytes");
    cache().Init(resolver);
    auto same = cache().GetVFile("s/same.motor3d.bytes");
    EXPECT_EQ(same->FileState(), State::InLocal);
    EXPECT_EQ(same->DownloadPath(), "android/1.2.10/AssetBundles/s/same.motor3d.bytes");
    EXPECT_EQ(cache().GetVFile("s/changed.motor3d.bytes")->FileState(), State::None);
    EXPECT_FALSE(fs::exists(vaskor::core::PathHelper::P_AssetBundlePath() + "/s/changed.motor3d.bytes"));
    // A packaged bundle stays local even though the hot record has another MD5 and no package
    // flag.
    EXPECT_EQ(cache().GetVFile("p/inpkg.motor3d.bytes")->FileState(), State::InLocal);
    EXPECT_EQ(cache().GetVFile("s/neg.motor3d.bytes")->Md5(), "m4") << "a negative size leaves the base in force";
    EXPECT_EQ(cache().GetVFile("s/added.motor3d.bytes")->FileState(), State::None);
    // New records are put behind those of the base, so the added bundle is the last one.
    EXPECT_EQ(cache().AllVFiles().back()->Path(), "s/added.motor3d.bytes");
}

TEST_F(VFileCacheTest, KindListsFollowInitOrder) {
    WriteManifest("VersionInfos.vis", {Rec("k/c.motor3d.bytes", "1", 1, ABInPackageState::None, {"C"}),
                                       Rec("k/bc.motor3d.bytes", "2", 1, ABInPackageState::None, {"B", "C"}),
                                       Rec("k/empty.motor3d.bytes", "3", 1, ABInPackageState::None, {})});
    cache().Init(resolver);
    // Exclusive means files with none of the listed kinds. bc is left out because B is one of its
    // two kinds, and a file without any kind is taken. The order is that of the manifest.
    auto ex = cache().GetVFileListExclusive({"A", "B"});
    std::vector<std::string> paths;
    for (auto& f : ex) paths.push_back(f->Path());
    EXPECT_EQ(paths, (std::vector<std::string>{"k/c.motor3d.bytes", "k/empty.motor3d.bytes"}));
    EXPECT_EQ(cache().GetVFileListByKind("C").size(), 2u);
}

}  // namespace
