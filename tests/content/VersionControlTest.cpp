// The hot update driven frame by frame against the loopback update service
// and content server.

#include <array>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "net/http/HttpFixture.h"
#include "content/HotUpdateCommit.h"
#include "content/VFileCache.h"
#include "content/VersionControl.h"
#include "core/DiskWrite.h"
#include "core/PathHelper.h"
#include "engine/Application.h"

namespace {

using namespace vaskor::content;
using vaskor::core::AssemblyLinker;
using vaskor::core::MessageDefine;
using vaskor::core::MessageParams;
using vaskor::test::HttpFault;
using vaskor::test::HttpReply;
namespace fs = std::filesystem;
using Next = VersionVerdict::Next;

// Each row is a server, a content and an app base version with three switches, and the verdict
// wanted for them. The patch decides on a hotfix when major and minor agree, and the base decides
// separately whether a manifest is fetched: for 1.2.7 over 1.2.5, base 1.2.3 leads to
// FetchManifest, while 1.2.7 and 1.2.8 go straight to CheckAssets, with the hotfix wanted in all
// three.
TEST(VersionCompareTest, TableOfVersions) {
    struct Row {
        const char* server;
        const char* content;
        const char* base;
        // is32 counts when the server is behind the content: 1.2.9 against 1.3.0 goes on to
        // CheckAssets with it and ends in Finish without it.
        bool launcher, hotUpdate, is32;
        Next next;
        bool hotfix;
        // Empty unless next is VersionError. The two texts tell a part that is no number from a
        // differing count of parts: 1.2.7/x still has three parts and fails on the last, while
        // 1.2.7/../x splits at its dots into five.
        const char* error;
    } rows[] = {
        {"1.2.7", "1.2.5", "1.2.3", true, true, false, Next::FetchManifest, true, ""},
        {"1.2.7", "1.2.5", "1.2.8", true, true, false, Next::CheckAssets, true, ""},
        {"1.2.7", "1.2.5", "1.2.7", true, true, false, Next::CheckAssets, true, ""},
        {"1.3.0", "1.2.5", "1.2.3", true, true, false, Next::AppUpdate, false, ""},
        {"2.0.0", "1.9.9", "1.9.9", true, true, false, Next::AppUpdate, false, ""},
        {"1.2.9", "1.3.0", "1.3.0", true, true, true, Next::CheckAssets, false, ""},
        {"1.2.9", "1.3.0", "1.3.0", true, true, false, Next::Finish, false, ""},
        // Major or minor decide alone: the patch is not read.
        {"1.3.x", "1.2.5", "1.2.3", true, true, false, Next::AppUpdate, false, ""},
        {"1.1.x", "1.2.5", "1.2.3", true, true, true, Next::CheckAssets, false, ""},
        {"1.x.0", "1.2.5", "1.2.3", true, true, false, Next::VersionError, false, "版本号异常"},
        {"1.3.0", "y.2.5", "1.2.3", true, true, false, Next::VersionError, false, "版本号异常"},
        {"1.2", "1.2.5", "1.2.3", true, true, false, Next::VersionError, false, "服务器和客户端的版本号长度不一致"},
        {"1.2.x", "1.2.5", "1.2.3", true, true, false, Next::VersionError, false, "版本号异常"},
        {"1.2.5", "1.2.y", "1.2.3", true, true, false, Next::VersionError, false, "版本号异常"},
        {"1.2.7/x", "1.2.5", "1.2.3", true, true, false, Next::VersionError, false, "版本号异常"},
        {"1.2.7/../x", "1.2.5", "1.2.3", true, true, false, Next::VersionError, false, "服务器和客户端的版本号长度不一致"},
        // Hot update switched off: the manifest is still fetched, no hotfix.
        {"1.2.7", "1.2.5", "1.2.3", true, false, false, Next::FetchManifest, false, ""},
        // A repair run never hotfixes.
        {"1.2.7", "1.2.5", "1.2.3", false, true, false, Next::FetchManifest, false, ""},
        // Same patch as the content: fetched when the base is older, no hotfix.
        {"1.2.5", "1.2.5", "1.2.3", true, true, false, Next::FetchManifest, false, ""},
        {"1.2.5", "1.2.5", "1.2.5", true, true, false, Next::CheckAssets, false, ""},
        // An unreadable base patch fetches.
        {"1.2.5", "1.2.5", "1.2", true, true, false, Next::FetchManifest, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.server) + " vs " + r.content + " base " + r.base);
        const auto v = VersionControl::CompareVersions(r.server, r.content, r.base, r.launcher, r.hotUpdate, r.is32);
        EXPECT_EQ(v.next, r.next);
        EXPECT_EQ(v.needHotfix, r.hotfix);
        EXPECT_EQ(v.error, r.error);
    }
}

TEST(VersionCompareTest, BasesAndQueryBody) {
    // An SDK list replaces the server's, and each host gets /gorv/, the group id and a closing
    // slash. The server's bases are used as they stand when there is no SDK list.
    std::optional<std::vector<std::string>> sdk = std::vector<std::string>{"https://a.cdn", "https://b.cdn"};
    EXPECT_EQ(VersionControl::BuildBases(sdk, "7", {"http://ignored/"}),
              (std::vector<std::string>{"https://a.cdn/gorv/7/", "https://b.cdn/gorv/7/"}));
    EXPECT_EQ(VersionControl::BuildBases(std::nullopt, "7", {"http://c1/", "http://c2/"}),
              (std::vector<std::string>{"http://c1/", "http://c2/"}));
    // The channel is percent-encoded, so a & or = inside it cannot begin another field: the space
    // becomes %20, & becomes %26 and = becomes %3D.
    EXPECT_EQ(VersionControl::BuildQueryBody("ch 1&x=y", "7", "1.0.0"), "channelId=ch%201%26x%3Dy&groupId=7&AppVersion=1.0.0");
}

TEST(VersionAnswerTest, ReadsVersionAndTextBasesOfAnObject) {
    struct Row {
        std::string content;
        // False when the text is not a whole JSON object: an array, a cut-off object or nothing. A
        // field of the wrong type does not refuse the answer; a numeric version reads as empty,
        // and entries of cdnlist that are not text are passed over.
        bool read;
        const char* version;
        std::vector<std::string> cdn;
    } rows[] = {
        {R"({"op":0,"err":"","version":"1.2.7","cdnlist":["http://c1/","http://c2/"]})", true, "1.2.7",
         {"http://c1/", "http://c2/"}},
        {R"({"version":127,"cdnlist":"http://c1/"})", true, "", {}},
        {R"({"version":"1.2.7","cdnlist":[1,null,"http://c1/",{"u":"x"}]})", true, "1.2.7", {"http://c1/"}},
        {R"(["1.2.7"])", false, "", {}},
        {R"({"version":"1.2.7")", false, "", {}},
        {"", false, "", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.content);
        const auto a = VersionAnswer::Parse(r.content);
        ASSERT_EQ(a.has_value(), r.read);
        if (!a) continue;
        EXPECT_EQ(a->version, r.version);
        EXPECT_EQ(a->cdnlist, r.cdn);
    }
}

TEST(VersionAnswerTest, KeepsOnlyTheFirstBasesOfALongList) {
    nlohmann::json j = {{"version", "1.2.7"}, {"cdnlist", nlohmann::json::array()}};
    for (int i = 0; i < 1000; ++i) j["cdnlist"].push_back("http://c" + std::to_string(i) + "/");
    const auto a = VersionAnswer::Parse(j.dump());
    ASSERT_TRUE(a);
    // Of the 1000 bases the first ones are kept in their order, c0 to c63, which makes 64.
    ASSERT_EQ(a->cdnlist.size(), VersionAnswer::kMaxCdnEntries);
    EXPECT_EQ(a->cdnlist.front(), "http://c0/");
    EXPECT_EQ(a->cdnlist.back(), "http://c63/");
}

class VersionControlTest : public vaskor::test::HttpFixture {
protected:
    // One OpenUI message with its texts and callbacks. A test presses a button by calling okCb or
    // cancelCb.
    struct Dialog {
        std::string content, ok, cancel, title;
        int32_t panel = 0;
        std::function<void()> okCb, cancelCb;
    };

    void SetUp() override {
        HttpFixture::SetUp();
        // The sources are static, so one set by an earlier test would still be in force. Without a
        // text source the dialogs show the bare text ids, which most checks compare with.
        VersionControl::SetTextSource(nullptr);
        VersionControl::SetLanguageSource(nullptr);
        // Dialogs and tracking points reach the tests through this listener alone.
        AssemblyLinker::AddListener(vaskor::core::AssemblyMessage(this, &VersionControlTest::OnMessage));
        WriteConfig(R"({"HotUpdateURL":")" + server.Base() + R"(/version","GroupId":"7","ChannelId":"ch 1&x","HotUpdate":true})");
        vaskor::core::CommTools::SetAppBaseVersion("1.2.3");
        cdn = {server.Base() + "/cdn/"};
        // The answer is built from serverVersion and cdn at the time of each request, so a test
        // can change both between two runs.
        server.OnPost("/version", [this](const std::string&) {
            std::lock_guard l(answerLock);
            nlohmann::json j = {{"op", 1}, {"err", 0}, {"version", serverVersion}, {"cdnlist", cdn}};
            return HttpReply{200, j.dump(), "application/json"};
        });
    }
    void TearDown() override {
        // The observer and the hooks are static. One left in place would act in the next test, and
        // the disk hook refers to this fixture.
        HotUpdateCommit::SetMoveObserver(nullptr);
        vaskor::core::DiskWrite::SetFaultHook(nullptr);
        VersionControl::SetTextSource(nullptr);
        HttpFixture::TearDown();
    }

    void OnMessage(MessageDefine id, const MessageParams& p) {
        switch (id) {
            case MessageDefine::OpenUI:
                dialogs.push_back({AssemblyLinker::GetText(p, "content"), AssemblyLinker::GetText(p, "ok"),
                                   AssemblyLinker::GetText(p, "cancel"), AssemblyLinker::GetText(p, "txtTitle"),
                                   AssemblyLinker::GetInt(p, "PanelId"), AssemblyLinker::GetCallback(p, "okCallBack"),
                                   AssemblyLinker::GetCallback(p, "cancelCallBack")});
                break;
            case MessageDefine::RecordPoint:
                // The two texts are joined with a slash, so a point without an extra message ends
                // in one, as in "Game_Start_Update/".
                points.push_back(AssemblyLinker::GetText(p, "param") + "/" + AssemblyLinker::GetText(p, "extraMsg"));
                break;
            case MessageDefine::RecordUpdatePoint:
                // The event comes first. For a failure the other three are the address, the
                // server's IP and then the error code or, for a rejected file, the expected MD5.
                updatePoints.push_back({AssemblyLinker::GetText(p, "param"), AssemblyLinker::GetText(p, "extraMsg1"),
                                        AssemblyLinker::GetText(p, "extraMsg2"), AssemblyLinker::GetText(p, "extraMsg3")});
                break;
            case MessageDefine::SetUpdateAPPVersion: appUpdate.push_back(AssemblyLinker::GetText(p, "isUpdate")); break;
            default: break;
        }
    }
    bool HasPoint(const std::string& p) const { return std::find(points.begin(), points.end(), p) != points.end(); }

    // ---- content
    struct Bundle {
        std::string path;
        std::string bytes;  // empty with size 0: removed in that version
        std::vector<std::string> kinds = {"Default"};
        // InPackage makes WritePackaged write the bytes into the package as well; without it the
        // packaged manifest names a bundle that has no file there.
        ABInPackageState flags = ABInPackageState::None;
    };
    // MD5 and size are taken from the bytes, so a manifest made here agrees with the files that
    // Serve puts up. Empty bytes give an empty MD5 and size 0, the form in which a version lists a
    // removed bundle.
    static ABRecordPtr Rec(const Bundle& b) {
        auto r = MakeRecord(b.path, "h" + Md5(b.bytes), b.bytes.empty() ? "" : Md5(b.bytes),
                            static_cast<int64_t>(b.bytes.size()), b.kinds);
        r->m_InPackage = b.flags;
        return r;
    }
    static std::string ManifestText(const std::string& version, const std::vector<Bundle>& bundles, const Bundle& main) {
        VersionInfos v;
        v.m_Version = version;
        v.m_Platform = "Android";
        for (const auto& b : bundles) v.m_ABRecords.push_back(Rec(b));
        // The main bundle has a field of its own beside the records, so checks read it from
        // m_MainAssetBundle and not through PathMap.
        v.m_MainAssetBundle = Rec(main);
        return v.ToJson();
    }
    // The main bundle is only named in the manifest; no file is written for it.
    void WritePackaged(const std::string& version, const std::vector<Bundle>& bundles, const Bundle& main) {
        WriteFile(streaming() + "/VersionInfos.vis", ManifestText(version, bundles, main));
        for (const auto& b : bundles)
            if (HasFlag(b.flags, ABInPackageState::InPackage)) WriteFile(streaming() + "/AssetBundles/" + b.path, b.bytes);
    }
    // With main null no manifest is served, only the bundle files, which is how a second version
    // folder is filled. Removed bundles have no bytes and get no file.
    void Serve(const std::string& base, const std::string& version, const std::vector<Bundle>& bundles,
               const Bundle* main) {
        if (main) server.Put(base + "android/" + version + "/VersionInfos.vis", ManifestText(version, bundles, *main));
        for (const auto& b : bundles)
            if (!b.bytes.empty()) server.Put(base + "android/" + version + "/AssetBundles/" + b.path, b.bytes);
        if (main) server.Put(base + "android/" + version + "/AssetBundles/" + main->path, main->bytes);
    }
    std::string Bundles() const { return persistent() + "/AssetBundles/"; }

    // Version 1.2.5 everywhere, with n bundles ("ui/<stem><i>.motor3d.bytes",
    // 1000 + i bytes) that are neither in the package nor on the device yet;
    // served from kDir125.
    static constexpr const char* kDir125 = "/cdn/android/1.2.5/AssetBundles/";
    // Base, packaged and server version are equal, so the run wants no hotfix and only finds the n
    // bundles missing. The sizes differ by one byte each, so a total tells which files it covers:
    // files 1 and 3 give 1001 + 1003.
    std::vector<Bundle> MissingBundles(int n, const std::string& stem) {
        vaskor::core::CommTools::SetAppBaseVersion("1.2.5");
        std::vector<Bundle> out;
        for (int i = 0; i < n; ++i) {
            const std::string name = stem + std::to_string(i);
            out.push_back({"ui/" + name + ".motor3d.bytes", Bytes(name, 1000 + i)});
        }
        const Bundle main{"AssetBundles", Bytes("main"), {}, ABInPackageState::InPackage};
        WritePackaged("1.2.5", out, main);
        serverVersion = "1.2.5";
        Serve("/cdn/", "1.2.5", out, &main);
        return out;
    }

    // Initialize comes before Run, since it sets up the local manifest the run compares with. A
    // second Start in the same test follows a Reset, as a Run is refused while another is under
    // way.
    void Start(ERunType type = ERunType::Launcher) {
        vc = VersionControl::Instance();
        vc->Initialize(false);
        vc->Run(type);
    }
    bool StepIs(EStep s) { return vc->CurrentStep() == s; }
    // The step is looked at between frames, so one that begins and ends within a single frame can
    // be missed. The tests wait for steps at which a run rests, such as Reboot and Finish.
    bool PumpToStep(EStep s) {
        return PumpUntil([&] { return vc->CurrentStep() == s; });
    }
    // n counts from the beginning of the test, because dialogs keeps its entries over a Reset
    // unless the test clears it.
    bool PumpToDialog(size_t n) {
        return PumpUntil([&] { return dialogs.size() >= n; });
    }

    // Version A (content 1.2.5, packaged) to B (1.2.7, served).
    void SetUpAtoB() {
        // In A the bundles a and b are packaged and e is on the device, while c and g are listed
        // but exist in neither place.
        const Bundle main{"AssetBundles", Bytes("mainA"), {}, ABInPackageState::InPackage};
        a = {"ui/a.motor3d.bytes", Bytes("aA"), {"Default"}, ABInPackageState::InPackage};
        const Bundle b{"ui/b.motor3d.bytes", Bytes("bA"), {"Default"}, ABInPackageState::InPackage};
        const Bundle c{"lua/c.motor3d.bytes", Bytes("cA"), {"Lua64", "Lua32"}};
        const Bundle e{"ui/e.motor3d.bytes", Bytes("eA")};
        g = {"ui/g.motor3d.bytes", Bytes("gA")};
        WritePackaged("1.2.5", {a, b, c, e, g}, main);
        WriteFile(Bundles() + e.path, e.bytes);  // downloaded by an earlier version

        mainB = {"AssetBundles", Bytes("mainB"), {}, ABInPackageState::InPackage};
        // 4000 bytes where the other bundles have 3000, so that a can be told apart in the totals.
        aB = {a.path, Bytes("aB", 4000), {"Default"}, ABInPackageState::InPackage};
        d = {"ui/d.motor3d.bytes", Bytes("dB")};
        const Bundle eGone{e.path, "", {"Default"}};
        const Bundle x{"map/x.motor3d.bytes", Bytes("xB"), {"OndemandMap"}};
        // Seen from A, a is changed, b and c are the same, d is new, e is removed and x is new but
        // of an on-demand kind. g is not in B's list at all, so B's folder has no file for it.
        newest = {aB, b, c, d, eGone, x};
        Serve("/cdn/", "1.2.7", newest, &mainB);
        Serve("/cdn/", "1.2.3", {g}, nullptr);  // the app base version's folder
        serverVersion = "1.2.7";
    }
    void ExpectContentB() {
        EXPECT_EQ(ReadFile(Bundles() + "ui/a.motor3d.bytes"), aB.bytes);
        EXPECT_EQ(ReadFile(Bundles() + "lua/c.motor3d.bytes"), Bytes("cA"));
        EXPECT_EQ(ReadFile(Bundles() + "ui/d.motor3d.bytes"), d.bytes);
        EXPECT_EQ(ReadFile(Bundles() + "AssetBundles"), mainB.bytes);
        // B does not list g, yet A's record for it stays in force, so the file has to have come
        // too.
        EXPECT_EQ(ReadFile(Bundles() + "ui/g.motor3d.bytes"), g.bytes);
        EXPECT_FALSE(fs::exists(Bundles() + "ui/e.motor3d.bytes"));
        EXPECT_FALSE(fs::exists(Bundles() + "map/x.motor3d.bytes"));
        // Downloads wait in this folder under their MD5 names until they are moved; a completed
        // update leaves no folder behind.
        EXPECT_FALSE(fs::exists(HotUpdateCommit::TempDir()));
        auto onDisk = VersionInfos::GetVersionInfosFromPersistentData(true);
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->m_Version, "1.2.7");
        EXPECT_EQ(onDisk->PathMap.Find(a.path)->m_MD5, Md5(aB.bytes));
        EXPECT_TRUE(onDisk->PathMap.Find(d.path));
        // The removed bundle keeps its record, now flagged Delete, while its file is gone.
        EXPECT_TRUE(HasFlag(onDisk->PathMap.Find("ui/e.motor3d.bytes")->m_InPackage, ABInPackageState::Delete));
        EXPECT_EQ(onDisk->m_MainAssetBundle->m_MD5, Md5(mainB.bytes));
        // Every bundle the manifest lists as downloaded is the one it names.
        for (const auto& r : onDisk->m_ABRecords) {
            // Bundles that only the package holds, and the removed one, have no file here and are
            // passed over below.
            const std::string file = Bundles() + r->m_ABPath;
            if (r->m_BundleSize > 0 && fs::exists(file))
                EXPECT_EQ(Md5(ReadFile(file)), r->m_MD5) << r->m_ABPath;
        }
    }

    // A new process start finds the journal and completes the update to B.
    void ExpectTheNextStartCompletesTheUpdate() {
        Restart();
        // The version and the config are static as well and would otherwise survive the restart,
        // which a real process start does not allow.
        vaskor::core::CommTools::Reset();
        vaskor::core::Config::Destroy();
        vc = VersionControl::Instance();
        // Initialize alone brings the moves to their end; no Run follows and the server is not
        // needed.
        vc->Initialize(false);
        EXPECT_TRUE(console_->Contains("完成上次中断的资源移动"));
        ASSERT_TRUE(vc->CurrentVersionInfos());
        EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.7");
        ExpectContentB();
    }

    VersionControl* vc = nullptr;
    // The /version handler reads serverVersion and cdn under this lock, so a test that changes
    // them while a request may be under way has to hold it too.
    std::mutex answerLock;
    std::string serverVersion = "1.2.5";
    std::vector<std::string> cdn;
    std::vector<Dialog> dialogs;
    std::vector<std::string> points;
    std::vector<std::array<std::string, 4>> updatePoints;
    std::vector<std::string> appUpdate;
    Bundle a, aB, d, g, mainB;
    std::vector<Bundle> newest;
};

// The whole way of an update in one test: the query, the manifest, the question to the player, the
// download, the move and the restart, followed by a second run that has nothing to do.
TEST_F(VersionControlTest, UpdatesFromAToBFrameByFrameAndAsksForAReboot) {
    SetUpAtoB();
    VersionControl::SetTextSource([](std::string_view id) -> std::string {
        if (id == "DOWNLOAD_TIPS") return "dl {0} {1}";
        return std::string(id);
    });
    // On mobile data the dialog puts CELLULAR_NETWORK in the place of {0}.
    engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Start();
    // Sent within Start, before any frame has run: 0 takes back an app update asked for earlier,
    // and a 1 follows only if the comparison calls for one.
    EXPECT_EQ(appUpdate, (std::vector<std::string>{"0"}));
    EXPECT_EQ(vc->CurrentStep(), EStep::GetVersion);

    ASSERT_TRUE(PumpToDialog(1));
    // AppVersion is 1.0.0 although the app base version is 1.2.3: they are separate values.
    EXPECT_EQ(server.LastPostBody("/version"), "channelId=ch%201%26x&groupId=7&AppVersion=1.0.0");
    EXPECT_TRUE(vc->IsNeedHotfix());
    EXPECT_EQ(vc->NewVersion(), "1.2.7");
    EXPECT_EQ(vc->CDNList(), cdn);
    EXPECT_EQ(vc->CurrentStep(), EStep::Download);
    EXPECT_TRUE(fs::exists(persistent() + "/HotfixVersionInfos.vis"));
    // a, c (missing and changed: fetched once, as changed), d, e (removed), main
    ASSERT_TRUE(vc->IncreasedAssets());
    // e has no bytes to fetch but is counted here, as the move has to delete its file.
    EXPECT_EQ(vc->IncreasedAssets()->size(), 5u);
    ASSERT_TRUE(vc->MissingAssets());
    ASSERT_EQ(vc->MissingAssets()->size(), 1u);
    EXPECT_EQ((*vc->MissingAssets())[0]->m_ABPath, g.path);
    // 4000 + 9000 + 3000 = 16000 bytes. The removed e adds nothing and the on-demand x is left
    // out.
    const int64_t total = 4000 + 3 * 3000 + 3000;  // a, c, d, main, g
    EXPECT_EQ(vc->AssetsTotalSize(), total);
    EXPECT_EQ(vc->Total(), total);
    EXPECT_EQ(dialogs[0].content, "dl CELLULAR_NETWORK " + vaskor::core::CommTools::CountSize(total));
    EXPECT_EQ(dialogs[0].ok, "UPDATE");
    EXPECT_EQ(dialogs[0].panel, 1);
    EXPECT_EQ(dialogs[0].title, "SYSTEMTIP_TITLE");
    // The two hits are the version query and the manifest.
    EXPECT_EQ(server.TotalHits(), 2) << "nothing is downloaded before the player agrees";

    dialogs[0].okCb();
    ASSERT_TRUE(PumpToStep(EStep::Reboot));
    ExpectContentB();
    // g comes from the folder of the app base version, 1.2.3, because the newest manifest does not
    // list it. x is on demand and is not asked for during the update.
    EXPECT_EQ(server.Hits("/cdn/android/1.2.3/AssetBundles/ui/g.motor3d.bytes"), 1);
    EXPECT_EQ(server.Hits("/cdn/android/1.2.7/AssetBundles/map/x.motor3d.bytes"), 0);
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.7");
    ASSERT_TRUE(vaskor::core::CurrentManifest::Get());
    EXPECT_EQ(vaskor::core::CurrentManifest::Get()->Version(), "1.2.7");
    EXPECT_TRUE(VFileCache::NewVersionGTLocalVersion()) << "the cache reads the newest version from here";
    EXPECT_TRUE(HasPoint("Game_Start_Update/"));
    EXPECT_TRUE(HasPoint("Game_End_Update/"));
    ASSERT_FALSE(updatePoints.empty());
    EXPECT_EQ(updatePoints.front()[0], "resource-update-start");
    EXPECT_EQ(updatePoints.back()[0], "resource-update-success");

    // The launcher reboots: the next run finds nothing to do.
    vc->Reset();
    // The server counts over the whole test, so the second run is measured as a difference.
    const int hits = server.TotalHits();
    Start();
    ASSERT_TRUE(PumpToStep(EStep::Finish));
    EXPECT_EQ(server.TotalHits(), hits + 2) << "the query and the manifest only";
    // Still the dialog of the first run; the second one asked nothing.
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(VersionControlTest, ACrashBetweenMovesLeavesTheOldManifestAndTheNextStartCompletesTheMove) {
    SetUpAtoB();
    // A download of an earlier run that did not reach the move, and a file
    // that got an MD5 name without its check (a crash in between).
    WriteFile(HotUpdateCommit::TempDir() + Md5(aB.bytes), aB.bytes);
    WriteFile(HotUpdateCommit::TempDir() + Md5(d.bytes), "torn");
    // Thrown after two moves, so some files are in place and the others still wait in the
    // temporary folder. The observer is taken away before the next start, or its second move would
    // throw as well.
    HotUpdateCommit::SetMoveObserver([](size_t done) {
        if (done == 2) throw std::runtime_error("power lost");
    });
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    // c, d, the main bundle and g at 3000 bytes each make 12000. Files found under an MD5 name are
    // checked against it: a fits and needs no download, d does not and is fetched again.
    EXPECT_EQ(vc->AssetsTotalSize(), 3 * 3000 + 3000) << "a is already there; the torn d is not counted as there";
    dialogs[0].okCb();
    ASSERT_TRUE(PumpUntil([&] { return console_->Contains("power lost"); }));
    EXPECT_EQ(server.Hits("/cdn/android/1.2.7/AssetBundles/ui/a.motor3d.bytes"), 0);
    EXPECT_EQ(server.Hits("/cdn/android/1.2.7/AssetBundles/ui/d.motor3d.bytes"), 1);

    // What a crash leaves: the old manifest (here: none beside the packaged
    // one) and the journal with the remaining downloads.
    EXPECT_FALSE(fs::exists(persistent() + "/VersionInfos.vis"));
    // The journal outlives the interrupted move, and from it the next start knows which files are
    // still to be moved.
    EXPECT_TRUE(fs::exists(HotUpdateCommit::JournalPath()));

    // A new process start.
    HotUpdateCommit::SetMoveObserver(nullptr);
    ExpectTheNextStartCompletesTheUpdate();
}

TEST_F(VersionControlTest, AFailedManifestWriteKeepsTheJournalForTheNextStart) {
    SetUpAtoB();
    // The manifest's place is taken by a folder: the final write fails.
    const std::string manifest = persistent() + "/VersionInfos.vis";
    // Writing the blocker makes VersionInfos.vis a folder that is not empty, which a file cannot
    // replace.
    WriteFile(manifest + "/blocker", "x");
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    dialogs[0].okCb();
    // The failed write is the move's failure: the retry/quit dialog, not a
    // restart into content that no manifest names.
    ASSERT_TRUE(PumpToDialog(2));
    EXPECT_EQ(dialogs[1].content, "MOVE_FAILED_TIPS");
    EXPECT_FALSE(StepIs(EStep::Reboot));
    EXPECT_TRUE(fs::is_directory(manifest));
    EXPECT_TRUE(fs::exists(HotUpdateCommit::JournalPath())) << "the journal is all that names the new content";

    // With the folder gone the manifest can be written. Nothing is downloaded again, since the
    // bundles were moved before the write failed.
    fs::remove_all(manifest);
    ExpectTheNextStartCompletesTheUpdate();
}

// The update from A to B on a device that is full, while `full` holds, for
// the files whose path holds `part`, up to the dialog after the player's OK.
class VersionControlFullDeviceTest : public VersionControlTest {
protected:
    // Returns false when one of the two dialogs does not come. `part` picks the moment of the
    // failure: the journal, the final manifest or the partial downloads.
    bool UpdateUntilTheSecondDialog(const std::string& part) {
        SetUpAtoB();
        // The hook gets the path being written and answers with an error number: ENOSPC fails the
        // write as a full disk would, 0 lets it through. `part` is captured by value because the
        // hook stays in place after this method returns.
        vaskor::core::DiskWrite::SetFaultHook([this, part](const std::string& path, size_t) {
            return full.load() && path.find(part) != std::string::npos ? ENOSPC : 0;
        });
        Start();
        if (!PumpToDialog(1)) return false;
        dialogs[0].okCb();
        // The first dialog asks for the download. A second one means a failure, since an update
        // that goes well reaches Reboot without asking again.
        return PumpToDialog(2);
    }
    // Atomic, as downloads write on other threads and so may call the hook while the test clears
    // the flag.
    std::atomic<bool> full{true};
};

TEST_F(VersionControlFullDeviceTest, AJournalThatCannotBeWrittenMovesNothingAndTheRetryCompletesTheUpdate) {
    // The journal is written before the first move, so a failure at this point leaves version A
    // whole.
    ASSERT_TRUE(UpdateUntilTheSecondDialog("PendingVersionInfos.vis"));
    EXPECT_EQ(dialogs[1].content, "MOVE_FAILED_TIPS");
    EXPECT_EQ(dialogs[1].ok, "RETRY");
    EXPECT_EQ(dialogs[1].cancel, "QUIT");
    EXPECT_TRUE(StepIs(EStep::MoveFile));
    EXPECT_FALSE(HasPoint("Game_End_Update/"));
    // Nothing moved: the bundles and the version in force are still A's.
    EXPECT_EQ(ReadFile(Bundles() + "ui/e.motor3d.bytes"), Bytes("eA"));
    EXPECT_FALSE(fs::exists(Bundles() + "ui/d.motor3d.bytes"));
    EXPECT_FALSE(fs::exists(Bundles() + "ui/a.motor3d.bytes"));
    EXPECT_FALSE(fs::exists(persistent() + "/VersionInfos.vis"));
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.5");
    // The finished downloads keep their MD5 names in the temporary folder, so the retry has only
    // the move left.
    EXPECT_TRUE(fs::exists(HotUpdateCommit::TempDir() + Md5(d.bytes)));

    full = false;
    // No frame runs between this call and the check of the step: the retry writes the journal,
    // moves the files and reaches Reboot inside the callback.
    dialogs[1].okCb();
    EXPECT_TRUE(StepIs(EStep::Reboot));
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.7");
    ExpectContentB();
}

TEST_F(VersionControlFullDeviceTest, AManifestThatCannotBeWrittenAfterTheMovesIsCompletedFromTheJournalAtTheNextStart) {
    // The slash before the name matters: PendingVersionInfos.vis and HotfixVersionInfos.vis end in
    // the same words, and without it their writes would fail too.
    ASSERT_TRUE(UpdateUntilTheSecondDialog(persistent() + "/VersionInfos.vis"));
    EXPECT_EQ(dialogs[1].content, "MOVE_FAILED_TIPS");
    EXPECT_TRUE(fs::exists(HotUpdateCommit::JournalPath()));
    EXPECT_FALSE(fs::exists(persistent() + "/VersionInfos.vis"));

    // The player quits; the device is still full at the next start: the
    // bundles are B's, and so is the version reported.
    auto newStart = [&] {
        // The steps of a new process start without the checks for a completed update, because the
        // first of the two starts below still cannot complete it.
        Restart();
        vaskor::core::CommTools::Reset();
        vaskor::core::Config::Destroy();
        vc = VersionControl::Instance();
        vc->Initialize(false);
    };
    newStart();
    ASSERT_TRUE(vc->CurrentVersionInfos());
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.7");
    // Kept for as long as the manifest cannot be written, so that every later start can try again.
    EXPECT_TRUE(fs::exists(HotUpdateCommit::JournalPath()));
    EXPECT_EQ(ReadFile(Bundles() + "ui/d.motor3d.bytes"), d.bytes);

    full = false;
    // The same start once more, now with room on the device: the manifest is written and the
    // journal has done its work.
    newStart();
    EXPECT_TRUE(console_->Contains("完成上次中断的资源移动"));
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.7");
    ExpectContentB();
}

TEST_F(VersionControlFullDeviceTest, AFullDeviceWhileDownloadingSaysSoDeletesThePartialFilesAndRetriesOnRequest) {
    // Only the partial files under HttpDownTmp fail here, so the run stops in the download, before
    // a journal is written or a file is moved.
    ASSERT_TRUE(UpdateUntilTheSecondDialog("HttpDownTmp"));
    EXPECT_EQ(dialogs[1].content, "DISK_FULL_TIPS") << "not the network's re-download text";
    EXPECT_EQ(dialogs[1].ok, "RETRY");
    EXPECT_TRUE(console_->Contains("设备存储空间不足"));
    EXPECT_TRUE(StepIs(EStep::Download));
    EXPECT_EQ(server.Hits("/cdn/android/1.2.7/AssetBundles/ui/d.motor3d.bytes"), 1) << "a full device is not retried";
    // The overload with an error code does not throw if the folder cannot be read.
    std::error_code ec;
    EXPECT_TRUE(fs::is_empty(persistent() + "/HttpDownTmp", ec)) << "no partial download stays";
    // Neither place that a finished download could go to holds anything: not the temporary folder
    // for the changed d, and not the bundle folder for the missing g.
    EXPECT_FALSE(fs::exists(HotUpdateCommit::TempDir() + Md5(d.bytes)));
    EXPECT_FALSE(fs::exists(Bundles() + g.path));
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.5");

    full = false;
    dialogs[1].okCb();
    ASSERT_TRUE(PumpToStep(EStep::Reboot));
    ExpectContentB();
}

TEST_F(VersionControlTest, ABundleNamedWithASpaceAndUrlCharactersIsFetchedAndMoved) {
    SetUpAtoB();
    // In a URL an unescaped # would cut the path short and a bare % would begin an escape, so the
    // request has to encode them, while the file on disk keeps the plain name.
    const Bundle odd{"standard assets/a b#1%.motor3d.bytes", Bytes("oddB")};
    newest.push_back(odd);
    // Served again because the manifest from SetUpAtoB was made before this bundle joined the
    // list.
    Serve("/cdn/", "1.2.7", newest, &mainB);
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToStep(EStep::Reboot));
    EXPECT_EQ(server.Hits("/cdn/android/1.2.7/AssetBundles/" + odd.path), 1);
    EXPECT_EQ(ReadFile(Bundles() + odd.path), odd.bytes);
    ExpectContentB();
    EXPECT_TRUE(vc->CurrentVersionInfos()->PathMap.Find(odd.path));
}

TEST_F(VersionControlTest, AManifestMissingOnEveryBaseShowsCode214047AndRetryFetchesAgain) {
    SetUpAtoB();
    // Neither folder has any content yet, so each base in turn gets three requests for the
    // manifest and fails them all.
    cdn = {server.Base() + "/cdn1/", server.Base() + "/cdn2/"};
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    EXPECT_EQ(dialogs[0].content, "GET_VERSIONINFOS_FAILED\n214047");
    EXPECT_EQ(dialogs[0].cancel, "QUIT");
    EXPECT_EQ(server.Hits("/cdn1/android/1.2.7/VersionInfos.vis"), 3);
    EXPECT_EQ(server.Hits("/cdn2/android/1.2.7/VersionInfos.vis"), 3);
    ASSERT_FALSE(updatePoints.empty());
    EXPECT_EQ(updatePoints.back()[0], "resource-update-fail");
    // The report names the last address that was tried, the server's IP and the code that the
    // dialog shows.
    EXPECT_EQ(updatePoints.back()[1], server.Base() + "/cdn2/android/1.2.7/VersionInfos.vis");
    EXPECT_EQ(updatePoints.back()[2], "127.0.0.1");
    EXPECT_EQ(updatePoints.back()[3], "214047");
    EXPECT_TRUE(HasPoint("Game_Check_Update/GetVersionInfoFailed"));
    // The run stays at the step that failed, and the retry goes on from there.
    EXPECT_EQ(vc->CurrentStep(), EStep::GetUpdateInfos);

    // Only the second base gets the files, so the retry cannot succeed on the first.
    Serve("/cdn2/", "1.2.7", newest, &mainB);
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToDialog(2));
    EXPECT_EQ(vc->CurrentStep(), EStep::Download);
    EXPECT_TRUE(console_->Contains("用户重试"));
}

TEST_F(VersionControlTest, SdkHostsReplaceTheServersListAndAreTriedInOrder) {
    SetUpAtoB();
    // Only sdkB is filled, below /gorv/ and the group id 7 of the config. sdkA uses up its three
    // tries first, and the base from the version answer is left alone.
    Serve("/sdkB/gorv/7/", "1.2.7", newest, &mainB);
    vc = VersionControl::Instance();
    // The hosts come as one text separated by commas. They are set before Run, so the bases are
    // already built from them when the version answer arrives.
    vc->SetCDNList(server.Base() + "/sdkA," + server.Base() + "/sdkB");
    vc->Initialize(false);
    vc->Run(ERunType::Launcher);
    ASSERT_TRUE(PumpToDialog(1));
    EXPECT_EQ(vc->CDNList(),
              (std::vector<std::string>{server.Base() + "/sdkA/gorv/7/", server.Base() + "/sdkB/gorv/7/"}));
    EXPECT_EQ(server.Hits("/sdkA/gorv/7/android/1.2.7/VersionInfos.vis"), 3);
    EXPECT_EQ(server.Hits("/sdkB/gorv/7/android/1.2.7/VersionInfos.vis"), 1);
    EXPECT_EQ(server.Hits("/cdn/android/1.2.7/VersionInfos.vis"), 0);
    // Under five characters means no SDK hosts.
    vc->SetCDNList("a,b");
    vc->Reset();
    vc->Run(ERunType::Launcher);
    // The list changes only once the next version answer has been read, hence the wait.
    ASSERT_TRUE(PumpUntil([&] { return vc->CDNList() == cdn; }));
}

TEST_F(VersionControlTest, NoContentServerIsARetryDialogNotAStall) {
    SetUpAtoB();
    // The version answer itself is readable, but it names no base to fetch from, and that fails
    // the version step.
    cdn.clear();
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    EXPECT_EQ(dialogs[0].content, "GET_VERSION_FAILED\n");
    EXPECT_EQ(vc->CurrentStep(), EStep::GetVersion);
    EXPECT_TRUE(console_->Contains("没有可用的资源服务器地址"));
    {
        std::lock_guard l(answerLock);
        cdn = {server.Base() + "/cdn/"};
    }
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToDialog(2));
    EXPECT_EQ(vc->CurrentStep(), EStep::Download);
    // The retry asks for the version again, which is how the refilled list gets in.
    EXPECT_EQ(server.Hits("/version"), 2);
}

TEST_F(VersionControlTest, AnUnreadableLocalManifestIsARetryDialogThenThePackagedOneIsUsed) {
    // The persistent manifest cannot be parsed and no packaged one has been written yet, so there
    // is none to run with.
    WriteFile(persistent() + "/VersionInfos.vis", "{not a manifest");
    Start();
    // Checked without pumping a frame: the local manifest is read inside Start, before any request
    // goes out.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].content, "GET_VERSIONINFOS_FAILED\n200003");
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_FALSE(vc->CurrentVersionInfos());

    WritePackaged("1.2.5", {{"ui/a.motor3d.bytes", Bytes("a"), {"Default"}, ABInPackageState::InPackage}},
                  {"AssetBundles", Bytes("m"), {}, ABInPackageState::InPackage});
    // Now base, content and server are all at 1.2.5 and the only bundle is packaged, so the run
    // passes through to Finish without a question.
    vaskor::core::CommTools::SetAppBaseVersion("1.2.5");
    dialogs[0].okCb();
    ASSERT_TRUE(vc->CurrentVersionInfos());
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.5");
    ASSERT_TRUE(PumpToStep(EStep::Finish));
    EXPECT_EQ(server.Hits("/version"), 1);
}

TEST_F(VersionControlTest, FailedDownloadsAreOfferedAgainAndOnlyTheyAreFetched) {
    const auto five = MissingBundles(5, "m");
    const std::string dir = kDir125;
    // One file is missing on the server and the other breaks off halfway. Both count as failed,
    // and the remaining three are not held up by them.
    server.Fault(dir + five[1].path, HttpFault::NotFound);
    server.Fault(dir + five[3].path, HttpFault::DropMidBody);
    VersionControl::SetTextSource([](std::string_view id) -> std::string {
        return id == "REDOWNLOAD_TIPS" ? "again {0} {1}" : std::string(id);
    });
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    EXPECT_EQ(vc->IncreasedAssets(), std::nullopt) << "no hotfix: nothing changed";
    ASSERT_TRUE(vc->MissingAssets());
    EXPECT_EQ(vc->MissingAssets()->size(), 5u);
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToDialog(2));
    // {0} is the number of failed files and {1} their size together, here files 1 and 3 with 1001
    // + 1003 = 2004 bytes.
    EXPECT_EQ(dialogs[1].content, "again 2 " + vaskor::core::CommTools::CountSize(1001 + 1003));
    EXPECT_EQ(vc->FailTaskCells().size(), 2u);
    EXPECT_FALSE(fs::exists(Bundles() + five[3].path)) << "no partial file in place";
    EXPECT_FALSE(fs::exists(Bundles() + five[1].path));

    server.ClearFaults();
    dialogs[1].okCb();
    ASSERT_TRUE(PumpToStep(EStep::Finish));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ReadFile(Bundles() + five[i].path), five[i].bytes) << i;
        // Two tries in the first round and one in the second make 3 for the files that failed.
        // Those that arrived at once stay at 1, so the retry did not ask for them again.
        EXPECT_EQ(server.Hits(dir + five[i].path), (i == 1 || i == 3) ? 3 : 1) << i;
    }
}

TEST_F(VersionControlTest, AFileThatNeverMatchesItsListSaysSoAfterTheRetriesNotANetworkFailure) {
    const auto three = MissingBundles(3, "w");
    const std::string dir = kDir125;
    // This file arrives complete but does not fit its MD5, while the next one does not arrive at
    // all.
    server.Fault(dir + three[1].path, HttpFault::WrongBytes);
    server.Fault(dir + three[2].path, HttpFault::NotFound);
    VersionControl::SetTextSource([](std::string_view id) -> std::string {
        // Which text is shown depends on the kinds of failure. A single mismatch takes precedence
        // over any network failure, and the count and size then cover the mismatched files only.
        if (id == "FILE_MISMATCH_TIPS") return "mismatch {0} {1}";
        if (id == "REDOWNLOAD_TIPS") return "again {0} {1}";
        return std::string(id);
    });
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToDialog(2));
    // The server's file, not the network: named with its count and size.
    EXPECT_EQ(dialogs[1].content, "mismatch 1 " + vaskor::core::CommTools::CountSize(1001));
    EXPECT_EQ(dialogs[1].ok, "RETRY");
    EXPECT_EQ(dialogs[1].cancel, "QUIT");
    EXPECT_EQ(server.Hits(dir + three[1].path), 2) << "the list's attempts";
    EXPECT_EQ(vc->FailTaskCells().size(), 2u) << "the retry still takes both";
    EXPECT_FALSE(fs::exists(Bundles() + three[1].path));
    // Reported as a rejected file (no address, the expected MD5), the lost
    // one as a failed transfer.
    const std::array<std::string, 4> rejected{"resource-update-fail", server.Base() + dir + three[1].path, "0.0.0.0",
                                              Md5(three[1].bytes)};
    EXPECT_NE(std::find(updatePoints.begin(), updatePoints.end(), rejected), updatePoints.end());
    EXPECT_TRUE(console_->Contains("服务器文件与资源列表不符:" + Md5(three[1].bytes)));

    // Only a network failure left: the network's text again.
    server.Fault(dir + three[1].path, HttpFault::None);
    // File 1 arrives now and file 2 still fails, so the third dialog counts one file of 1002
    // bytes.
    dialogs[1].okCb();
    ASSERT_TRUE(PumpToDialog(3));
    EXPECT_EQ(dialogs[2].content, "again 1 " + vaskor::core::CommTools::CountSize(1002));
    EXPECT_EQ(ReadFile(Bundles() + three[1].path), three[1].bytes);

    server.ClearFaults();
    dialogs[2].okCb();
    ASSERT_TRUE(PumpToStep(EStep::Finish));
    for (const auto& b : three) EXPECT_EQ(ReadFile(Bundles() + b.path), b.bytes) << b.path;
}

TEST_F(VersionControlTest, DownloadsLostOrDamagedAfterAnUpdateAreFetchedAgainNotTakenFromThePackage) {
    SetUpAtoB();
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToStep(EStep::Reboot));
    ExpectContentB();
    // B's copy of a (the package holds A's) is lost, d is cut short, the main
    // bundle (the package holds A's) is lost.
    fs::remove(Bundles() + a.path);
    // Cut to 10 of its 3000 bytes, which is enough for the check to refuse the file.
    fs::resize_file(Bundles() + d.path, 10);
    fs::remove(Bundles() + "AssetBundles");

    vc->Reset();
    // Includes the download of the first update, so the check at the end looks for exactly one
    // more.
    const int aHits = server.Hits("/cdn/android/1.2.7/AssetBundles/" + a.path);
    Start();
    // The package does hold a file of this name, but the manifest in force carries B's MD5, so the
    // path comes back empty instead of leading to the old content.
    EXPECT_EQ(vaskor::core::PathHelper::GetBundlePathByBundleName(a.path, false), "") << "A's copy is not B's";
    ASSERT_TRUE(PumpToDialog(2));
    ASSERT_TRUE(vc->MissingAssets());
    std::vector<std::string> missing;
    for (const auto& r : *vc->MissingAssets()) missing.push_back(r->m_ABPath);
    // a and d are recorded in the stored manifest and lack a good file, so they count as missing.
    // The main bundle is found by its own check and is the only entry under the increased assets.
    EXPECT_EQ(missing, (std::vector<std::string>{a.path, d.path}));
    EXPECT_FALSE(fs::exists(Bundles() + d.path)) << "the short file is deleted";
    ASSERT_TRUE(vc->IncreasedAssets());
    ASSERT_EQ(vc->IncreasedAssets()->size(), 1u);
    EXPECT_EQ((*vc->IncreasedAssets())[0]->m_MD5, Md5(mainB.bytes));
    dialogs[1].okCb();
    // The main bundle comes back through the move: the launcher restarts.
    ASSERT_TRUE(PumpToStep(EStep::Reboot));
    EXPECT_EQ(server.Hits("/cdn/android/1.2.7/AssetBundles/" + a.path), aHits + 1);
    ExpectContentB();
}

TEST_F(VersionControlTest, TheCheckTakesFiveHundredRecordsAFrameExceptAfterALogout) {
    vaskor::core::CommTools::SetAppBaseVersion("1.2.5");
    std::vector<Bundle> many;
    for (int i = 0; i < 1200; ++i)
        many.push_back({"ui/p" + std::to_string(i) + ".motor3d.bytes", "x", {"Default"}, ABInPackageState::InPackage});
    WritePackaged("1.2.5", {}, {"AssetBundles", "m", {}, ABInPackageState::InPackage});
    // Replaces the manifest just written with one of 1200 records. They are flagged as packaged
    // but have no files, so the check settles them by the flag alone and downloads nothing.
    WriteFile(streaming() + "/VersionInfos.vis", ManifestText("1.2.5", many, {"AssetBundles", "m", {}, ABInPackageState::InPackage}));
    serverVersion = "1.2.5";
    Start();
    ASSERT_TRUE(PumpUntil([&] { return vc->CurrentStep() != EStep::GetVersion; }));
    // The answer's frame checked the first 500; the bar runs a frame ahead.
    EXPECT_EQ(vc->CurrentStep(), EStep::CheckAssets);
    EXPECT_EQ(vc->Total(), 1200);
    // 500 records are checked and the bar adds the next 500. After one more frame 1000 are checked
    // and 1500 is capped at 1200; the frame after that checks the last 200 and ends the step.
    EXPECT_EQ(vc->CurrentProgress(), 1000);
    Frame();
    EXPECT_EQ(vc->CurrentStep(), EStep::CheckAssets);
    EXPECT_EQ(vc->CurrentProgress(), 1200);
    Frame();
    EXPECT_EQ(vc->CurrentStep(), EStep::Finish);
    EXPECT_TRUE(console_->Contains("没有资源需要下载！"));

    vc->Reset();
    vc->Run(ERunType::LauncherWithLogout);
    ASSERT_TRUE(PumpUntil([&] { return vc->CurrentStep() != EStep::GetVersion; }));
    EXPECT_EQ(vc->CurrentStep(), EStep::Finish) << "all records in the answer's frame";
}

TEST_F(VersionControlTest, ANewerMajorOrMinorAsksForAnAppUpdateAndEveryAnswerIsKept) {
    WritePackaged("1.2.5", {}, {"AssetBundles", "m", {}, ABInPackageState::InPackage});
    // Major and minor decide before the patch is read; the newest version
    // and the server list are kept from every answer with a version, also
    // one the comparison then refuses.
    struct Case {
        const char* server;
        bool appUpdate;
    } cases[] = {{"1.3.0", true}, {"1.3.x", true}, {"1.2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        {
            std::lock_guard l(answerLock);
            serverVersion = c.server;
        }
        // Emptied for each case, because the checks below compare the whole list and the number of
        // dialogs.
        appUpdate.clear();
        dialogs.clear();
        Start();
        // Either outcome ends the wait, as a refused version stops at a dialog and does not reach
        // Finish.
        ASSERT_TRUE(PumpUntil([&] { return StepIs(EStep::Finish) || !dialogs.empty(); }));
        if (c.appUpdate) {
            EXPECT_TRUE(StepIs(EStep::Finish));
            // The 0 is sent at every start and the 1 is added by the comparison.
            EXPECT_EQ(appUpdate, (std::vector<std::string>{"0", "1"}));
            EXPECT_TRUE(dialogs.empty());
        } else {
            // Two parts against three is a version error: the run stays where it is and asks the
            // player.
            EXPECT_TRUE(StepIs(EStep::GetVersion));
            EXPECT_EQ(appUpdate, (std::vector<std::string>{"0"}));
            ASSERT_EQ(dialogs.size(), 1u);
        }
        // Kept even for the refused 1.2, because version and list are stored before the
        // comparison.
        EXPECT_EQ(vc->NewVersion(), c.server);
        EXPECT_EQ(vc->CDNList(), cdn);
        vc->Reset();
    }
}

TEST_F(VersionControlTest, OnlyTheMainBundleChangedDownloadsWithoutAskingThenReboots) {
    const Bundle a{"ui/a.motor3d.bytes", Bytes("a"), {"Default"}, ABInPackageState::InPackage};
    WritePackaged("1.2.5", {a}, {"AssetBundles", Bytes("mainA"), {}, ABInPackageState::InPackage});
    const Bundle main{"AssetBundles", Bytes("mainB"), {}, ABInPackageState::InPackage};
    // a is the same in both versions, which leaves the main bundle as the only download. The
    // player is not asked for that, so the run goes from the query to Reboot by itself.
    Serve("/cdn/", "1.2.6", {a}, &main);
    serverVersion = "1.2.6";
    Start();
    ASSERT_TRUE(PumpToStep(EStep::Reboot));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(ReadFile(Bundles() + "AssetBundles"), main.bytes);
    EXPECT_EQ(vc->CurrentVersionInfos()->m_Version, "1.2.6");
}

TEST_F(VersionControlTest, HotUpdateOffOrALogoutReentryFetchesTheManifestButChangesNothing) {
    // Neither pass below presses OK, so both find the same device.
    SetUpAtoB();
    for (bool logout : {false, true}) {
        SCOPED_TRACE(logout ? "logout re-entry" : "hot update off");
        WriteConfig(R"({"HotUpdateURL":")" + server.Base() + R"(/version","GroupId":"7","HotUpdate":)" +
                    (logout ? "true" : "false") + "}");
        // Removed so that finding it further down proves a fetch in this pass.
        fs::remove(persistent() + "/HotfixVersionInfos.vis");
        dialogs.clear();
        Start(logout ? ERunType::LauncherWithLogout : ERunType::Launcher);
        ASSERT_TRUE(PumpToDialog(1));
        // After a logout the hot update is still switched on and the comparison wants a hotfix,
        // but the changed bundles are not gathered. With the switch off the flag itself is already
        // false.
        EXPECT_EQ(vc->IsNeedHotfix(), logout);
        EXPECT_TRUE(fs::exists(persistent() + "/HotfixVersionInfos.vis"));
        EXPECT_FALSE(vc->IncreasedAssets());
        // Missing bundles still come, those the newest manifest lists from its folder.
        ASSERT_TRUE(vc->MissingAssets());
        EXPECT_EQ(vc->MissingAssets()->size(), 2u);  // c and g
        vc->Reset();
    }
}

TEST_F(VersionControlTest, ARepairRunRefetchesDamagedAndMissingBundlesIntoPlace) {
    vaskor::core::CommTools::SetAppBaseVersion("1.2.5");
    const Bundle damaged{"ui/r1.motor3d.bytes", Bytes("r1")};
    const Bundle shipped{"ui/r2.motor3d.bytes", Bytes("r2"), {"Default"}, ABInPackageState::InPackage};
    const Bundle absent{"ui/r3.motor3d.bytes", Bytes("r3")};
    const Bundle main{"AssetBundles", Bytes("m"), {}, ABInPackageState::InPackage};
    WritePackaged("1.2.5", {damaged, shipped, absent}, main);
    // r1 is there with the wrong content, r2 is whole in the package and r3 is nowhere. That makes
    // two files to fetch, 2 x 3000 = 6000 bytes.
    WriteFile(Bundles() + damaged.path, "bit rot");
    // No manifest is served, as the repair goes by the local one of the same version.
    Serve("/cdn/", "1.2.5", {damaged, shipped, absent}, nullptr);
    VersionControl::SetTextSource([](std::string_view id) -> std::string {
        return id == "REPAIR_ASSETS_TIPS" ? "repair {0} {1}" : std::string(id);
    });
    Start(ERunType::Repair);
    ASSERT_TRUE(PumpToDialog(1));
    EXPECT_EQ(dialogs[0].content, "repair 2 " + vaskor::core::CommTools::CountSize(6000));
    // A repair can be called off, so the second button is CANCEL where an update offers QUIT.
    EXPECT_EQ(dialogs[0].cancel, "CANCEL");
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToStep(EStep::Finish));
    EXPECT_EQ(ReadFile(Bundles() + damaged.path), damaged.bytes);
    EXPECT_EQ(ReadFile(Bundles() + absent.path), absent.bytes);
    EXPECT_FALSE(fs::exists(Bundles() + shipped.path));
    // There was no manifest in this folder before; the repair writes the one in force beside the
    // bundles it fetched.
    EXPECT_TRUE(fs::exists(persistent() + "/VersionInfos.vis"));
    EXPECT_EQ(vaskor::core::CurrentManifest::Get().get(), vc->CurrentVersionInfos().get());

    // Cancelling a repair drops the run.
    WriteFile(Bundles() + damaged.path, "bit rot again");
    vc->Reset();
    vc->Run(ERunType::Repair);
    ASSERT_TRUE(PumpToDialog(2));
    dialogs[1].cancelCb();
    EXPECT_EQ(vc->CurrentStep(), EStep::None);
    EXPECT_EQ(vc->CurrentRunType(), ERunType::None);
}

TEST_F(VersionControlTest, AChangedRecordWhoseMd5IsNotAnMd5NeverNamesAFile) {
    const Bundle a{"ui/a.motor3d.bytes", Bytes("a"), {"Default"}, ABInPackageState::InPackage};
    const Bundle main{"AssetBundles", Bytes("mainA"), {}, ABInPackageState::InPackage};
    WritePackaged("1.2.5", {a}, main);
    // Built by hand, since ManifestText would give the record the proper MD5 of its bytes.
    VersionInfos b;
    b.m_Version = "1.2.6";
    auto evil = Rec({a.path, Bytes("a2")});
    // A changed bundle is stored under its MD5 as file name until the move, so this text joined to
    // the temporary folder would lead out of it.
    evil->m_MD5 = "../../../escaped";
    b.m_ABRecords.push_back(evil);
    b.m_MainAssetBundle = Rec(main);
    server.Put("/cdn/android/1.2.6/VersionInfos.vis", b.ToJson());
    // The file can be had from the server, so zero hits below mean that the record was refused
    // before any request.
    server.Put("/cdn/android/1.2.6/AssetBundles/" + a.path, Bytes("a2"));
    server.Put("/cdn/android/1.2.6/AssetBundles/AssetBundles", main.bytes);
    serverVersion = "1.2.6";
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    dialogs[0].okCb();
    ASSERT_TRUE(PumpToDialog(2)) << "the bad record fails and is offered again";
    EXPECT_EQ(vc->FailTaskCells().size(), 1u);
    EXPECT_EQ(server.Hits("/cdn/android/1.2.6/AssetBundles/" + a.path), 0);
    EXPECT_TRUE(console_->Contains("资源记录不合法:ui/a.motor3d.bytes"));
    EXPECT_FALSE(fs::exists(dir_.path() / "escaped"));
    EXPECT_FALSE(fs::exists(fs::path(persistent()) / ".." / "escaped"));
}

TEST_F(VersionControlTest, ResetDuringTheDownloadStopsTheRunsOwnRequests) {
    SetUpAtoB();
    // The answer for a is held back, which keeps a request open for as long as the test needs it.
    server.Fault("/cdn/android/1.2.7/AssetBundles/ui/a.motor3d.bytes", HttpFault::Hold);
    Start();
    ASSERT_TRUE(PumpToDialog(1));
    // A Run during a run is refused with a log line, and the run under way keeps its dialog and
    // goes on.
    vc->Run(ERunType::Launcher);
    EXPECT_TRUE(console_->Contains("版本控制当前正在工作，请等待工作结束！"));
    dialogs[0].okCb();
    // Reset has to come while the request is open, or there would be nothing left for it to stop.
    ASSERT_TRUE(server.WaitHeld(1));
    vc->Reset();
    EXPECT_EQ(vc->CurrentStep(), EStep::None);
    EXPECT_FALSE(vc->DownloadTask());
    // The workers have to end while the server still holds its answer, which shows that Reset
    // stopped the request and not the arrival of data.
    ASSERT_TRUE(PumpUntil([] { return vaskor::core::ThreadPool::Instance().CurAictiveThreadCount() == 0; }));
    server.ReleaseAll();
    // A late result would be handled in these frames and would show below as a second dialog, a
    // bundle or a manifest.
    Frames(3);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(fs::exists(Bundles() + "ui/a.motor3d.bytes"));
    EXPECT_FALSE(fs::exists(persistent() + "/VersionInfos.vis"));
}

}  // namespace
