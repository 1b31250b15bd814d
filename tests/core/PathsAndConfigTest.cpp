/*
 * Exercises bundle naming, path handling, the config reader, text resources, version storage, size
 * formatting and message dispatch. The path and config tests work on real files written below the
 * fixture's temporary folder, and judge failures by the returned value together with the console
 * text. CommTools, Config and AssemblyLinker hold process-wide state, so the tests empty it before
 * use and again afterwards. Where a value is cached, a test changes the source behind the cache
 * and then resets the cache, to show which of the two was read.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <stdexcept>

#include "core/AssemblyLinker.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "core/PathHelper.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextResources.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::core;
namespace fs = std::filesystem;

class PathsTest : public vaskor::test::EngineTest {
protected:
    // The base fixture comes up first and goes down last, with the cached state emptied in
    // between. Without these resets a test could read a version or config that an earlier test
    // left behind.
    void SetUp() override {
        EngineTest::SetUp();
        CommTools::Reset();
        Config::Destroy();
    }
    void TearDown() override {
        Config::Destroy();
        CommTools::Reset();
        EngineTest::TearDown();
    }
    std::string data() const { return (dir_.path() / "data").string(); }
    // Opening the stream truncates an existing file, so a second call with the same name replaces
    // the resource. Binary mode keeps the text byte for byte, without line-ending conversion.
    void WriteResource(const std::string& file, const std::string& text) {
        fs::create_directories(data() + "/Resources");
        std::ofstream(data() + "/Resources/" + file, std::ios::binary) << text;
    }
};

TEST_F(PathsTest, BundleNameFollowsTheFolderAndPerFileRules) {
    struct Case {
        const char* asset;
        bool byFolder;
        const char* bundle;
    };
    // With byFolder set, the bundle is the lower-cased folder plus the suffix, so title.png and
    // bg.png share one bundle. Paths below the dataconfig and fileab folders are exceptions and
    // get a bundle per file even then. Per-file names lose only their last extension:
    // item.lua.bytes keeps item.lua. A dot in a folder name, as in Art.v2, is not taken for an
    // extension. A bare file name has no folder to be named after and gives an empty result.
    const Case cases[] = {
        {"Assets/UI/Login/title.png", true, "assets/ui/login.motor3d.bytes"},
        {"Assets/UI/Login/bg.png", true, "assets/ui/login.motor3d.bytes"},
        {"Assets/Lua/config/dataConfig/item.lua.bytes", true, "assets/lua/config/dataconfig/item.lua.motor3d.bytes"},
        {"Assets/LUA32/CONFIG/DATACONFIG/Hero.lua.bytes", true, "assets/lua32/config/dataconfig/hero.lua.motor3d.bytes"},
        {"Assets/lua32/config/dataconfig/x", true, "assets/lua32/config/dataconfig/x.motor3d.bytes"},
        {"Assets/DynamicResource/resourcedownload/FileAB/a/b.prefab", true,
         "assets/dynamicresource/resourcedownload/fileab/a/b.motor3d.bytes"},
        {"Assets/Lua/config/other/item.lua.bytes", true, "assets/lua/config/other.motor3d.bytes"},
        {"Assets\\Art\\Hero\\hero.fbx", true, "assets/art/hero.motor3d.bytes"},
        {"Assets/Art/Hero/hero.fbx", false, "assets/art/hero/hero.motor3d.bytes"},
        {"Assets/Art.v2/hero", false, "assets/art.v2/hero.motor3d.bytes"},
        {"title.png", true, ""},
        {"", true, ""},
        // Traversal and absolute names from scripts are refused.
        {"Assets/../../etc/passwd", true, ""},
        {"Assets/Lua/config/dataConfig/../../../../x.lua", true, ""},
        {"..\\secret\\a.png", true, ""},
        {"/etc/ui/a.png", true, ""},
        {"C:/Game/a.png", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        EXPECT_EQ(PathHelper::GetBundleNameByAssetPath(c.asset, c.byFolder), c.bundle);
    }
    // The explicit length of 16 carries the embedded NUL into the call; built from the plain
    // literal, the view would end after "Assets/a" and the case would test nothing.
    EXPECT_EQ(PathHelper::GetBundleNameByAssetPath(std::string_view("Assets/a\0b/c.png", 16)), "");
    EXPECT_TRUE(console_->Contains("资源路径不合法"));
}

TEST_F(PathsTest, CombineJoinsWithExactlyOneSeparator) {
    EXPECT_EQ(PathHelper::Combine("a/", "/b"), "a/b");
    EXPECT_EQ(PathHelper::Combine("a\\b", "c"), "a/b/c");
    // An empty side returns the other one untouched, so its backslashes survive, whereas a real
    // join turns them into slashes.
    EXPECT_EQ(PathHelper::Combine("", "x\\y"), "x\\y");
    EXPECT_EQ(PathHelper::Combine("x\\y", ""), "x\\y");
    // Only one separator at the joint is accounted for: doubled slashes already in the input are
    // not collapsed.
    EXPECT_EQ(PathHelper::Combine("a//", "b"), "a//b");
    EXPECT_EQ(PathHelper::ReplaceBackSlash("a\\b\\c"), "a/b/c");
}

TEST_F(PathsTest, RootsComeFromTheEngineFolders) {
    EXPECT_EQ(PathHelper::DataPath(), persistent());
    EXPECT_EQ(PathHelper::P_AssetBundlePath(), persistent() + "/AssetBundles");
    EXPECT_EQ(PathHelper::DownloadTempPath(), persistent() + "/DownloadTemp");
    EXPECT_EQ(PathHelper::S_AssetBundlePath(), streaming() + "/AssetBundles");
    EXPECT_EQ(PathHelper::S_AssetPackPath(), streaming() + "/assetpack/AssetBundles");
    // The flag decides whether the "Assets/" prefix stands in for the data folder or is left out
    // altogether. An input that already starts with Assets loses just that word when the flag is
    // false, so its result keeps a leading slash.
    EXPECT_EQ(PathHelper::GetMotorPath(data() + "/UI/a.png", true), "Assets/UI/a.png");
    EXPECT_EQ(PathHelper::GetMotorPath(data() + "/UI/a.png", false), "UI/a.png");
    EXPECT_EQ(PathHelper::GetMotorPath("Assets\\UI\\a.png", false), "/UI/a.png");
}

TEST_F(PathsTest, RelativePathCheckRefusesEverythingThatLeavesTheFolder) {
    // Dots are judged by whole path segments: "a..b" and ".hidden" are ordinary names, while a
    // segment that is exactly ".." is refused, even in "a/../b", which would end up inside the
    // folder again.
    for (const char* ok : {"a.motor3d.bytes", "assets/ui/login.motor3d.bytes", "a..b/c", ".hidden/x"})
        EXPECT_TRUE(PathHelper::IsSafeRelativePath(ok)) << ok;
    for (const char* bad : {"", "/abs", "..", "../x", "a/../b", "a/..", "a\\b", "c:x", "Z:/x"})
        EXPECT_FALSE(PathHelper::IsSafeRelativePath(bad)) << bad;
    EXPECT_FALSE(PathHelper::IsSafeRelativePath(std::string_view("a\0b", 3)));
    // The bundle lookup applies the same refusal and answers with an empty path.
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("../../x.motor3d.bytes"), "");
}

TEST_F(PathsTest, DownloadedBundleIsFoundUnlessThisIsACoverInstall) {
    fs::create_directories(persistent() + "/AssetBundles/ui");
    std::ofstream(persistent() + "/AssetBundles/ui/a.motor3d.bytes") << "x";
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("ui/a.motor3d.bytes", false),
              persistent() + "/AssetBundles/ui/a.motor3d.bytes");
    // The file is still on disk, yet after a cover install the downloaded copy is passed over and
    // the lookup turns to the package's version information. None exists here, so the answer is
    // empty and a message is logged.
    CommTools::SetIsCoverInstall(true);
    // No manifest: not in the package either.
    EXPECT_EQ(PathHelper::GetBundlePathByBundleName("ui/a.motor3d.bytes", true), "");
    EXPECT_TRUE(console_->Contains("版本信息为空！"));
    EXPECT_FALSE(PathHelper::IsInInstallTime("ui/a.motor3d.bytes", false));
}

TEST_F(PathsTest, ConfigIsReadOnceFromTheTextResource) {
    WriteResource("config.json", R"({"SDKType":"channel","GroupId":"7","HotUpdate":true,"ChannelId":"c1"})");
    Config& c = Config::Instance();
    EXPECT_EQ(c.GetString("SDKType"), SDKType::Channel);
    EXPECT_EQ(c.GetString("GroupId"), "7");
    EXPECT_EQ(c.GetBool("HotUpdate"), true);
    // An absent key reads as an empty string, and the string "7" asked for as a bool reads as
    // false: neither lookup fails.
    EXPECT_EQ(c.GetString("HotUpdateURL"), "");
    EXPECT_FALSE(c.GetBool("GroupId"));
    // Read once: a changed resource is not seen until Destroy.
    WriteResource("config.json", R"({"SDKType":"win"})");
    EXPECT_EQ(Config::Instance().GetString("SDKType"), "channel");
    Config::Destroy();
    EXPECT_EQ(Config::Instance().GetString("SDKType"), "win");
}

TEST_F(PathsTest, MissingOrBrokenConfigLeavesNoData) {
    EXPECT_FALSE(Config::Instance().HasData());
    EXPECT_TRUE(console_->Contains("not find config.json"));
    // The inputs are cut-off JSON, plain text, valid JSON that is not an object, and an empty
    // file. Each one is found but rejected, so the message differs from the one for a missing
    // resource, and lookups return the caller's default.
    for (const char* text : {"{\"SDKType\":", "not json", "[1,2]", ""}) {
        SCOPED_TRACE(text);
        // Needed on every pass, because a failed read is remembered like a successful one until
        // the instance is destroyed.
        Config::Destroy();
        console_->Clear();
        WriteResource("config.txt", text);
        EXPECT_FALSE(Config::Instance().HasData());
        EXPECT_EQ(Config::Instance().GetString("SDKType", "none"), "none");
        EXPECT_TRUE(console_->Contains("not parse config"));
    }
}

TEST_F(PathsTest, TextResourcesTryTheUsualExtensionsInOrder) {
    WriteResource("a.bytes", "bytes");
    EXPECT_EQ(engine::TextResources::Load("a"), "bytes");
    // Both files now exist and the .txt one wins. The changed answer also shows that the earlier
    // load of the same name was not cached.
    WriteResource("a.txt", "txt");
    EXPECT_EQ(engine::TextResources::Load("a"), "txt");
    EXPECT_FALSE(engine::TextResources::Load("missing"));
    EXPECT_FALSE(engine::TextResources::Load("../data/Resources/a"));
}

TEST_F(PathsTest, CountSizeUsesTwoDecimalsAndAPointOnEveryLocale) {
    struct Case {
        int64_t size;
        const char* text;
    };
    // The unit is picked from the byte count before rounding: 1048575 is below 1048576, so it
    // stays in K, and 1023.999 rounds to "1024.00 K". G is the largest unit, so 1024 G does not
    // move up to another one.
    const Case cases[] = {
        {0, "0.00 Byte"},         {512, "512.00 Byte"},     {1023, "1023.00 Byte"},
        {1024, "1.00 K"},         {1536, "1.50 K"},         {1048575, "1024.00 K"},
        {1048576, "1.00 M"},      {5767168, "5.50 M"},      {1073741824, "1.00 G"},
        {3221225472LL, "3.00 G"}, {1099511627776LL, "1024.00 G"},
    };
    // A comma-decimal locale where the machine has one; the C++ global locale
    // always gets a comma facet.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the new facet and deletes it with its last copy, so there is
    // no matching delete here.
    const std::locale oldCpp = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // Copied into a string because a later setlocale call may overwrite the buffer this pointer
    // refers to.
    std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
    // Stops at the first locale the machine has. If none is installed, the C locale stays as it
    // was and only the C++ side uses a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    for (const Case& c : cases) EXPECT_EQ(CommTools::CountSize(c.size), c.text) << c.size;
    // Both locales are process-wide and must be put back, or later tests would format numbers with
    // a comma. The checks above are non-fatal, so these lines run even after a mismatch.
    std::setlocale(LC_NUMERIC, oldC.c_str());
    std::locale::global(oldCpp);
}

TEST_F(PathsTest, AppBaseVersionIsStoredOnFirstReadAndCachedAfter) {
    EXPECT_EQ(CommTools::AppBaseVersion(), "1.0.0");
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppBaseVersionKey"), "1.0.0");
    EXPECT_TRUE(console_->Contains("未存储基础版本，使用Application.version : 1.0.0"));
    // Later reads use the cache, not the preferences.
    engine::PlayerPrefs::SetString("AppBaseVersionKey", "9.9.9");
    EXPECT_EQ(CommTools::AppBaseVersion(), "1.0.0");
    // Writes both the cache and the preferences: 9.9.9 is replaced, as the read after the reset
    // below confirms.
    CommTools::SetAppBaseVersion("2.0.1");
    EXPECT_TRUE(console_->Contains("保存基础版本号 2.0.1"));
    // A new process reads the stored value.
    Restart();
    CommTools::Reset();
    EXPECT_EQ(CommTools::AppBaseVersion(), "2.0.1");
    EXPECT_TRUE(console_->Contains("存储基础版本为 : 2.0.1"));
}

TEST_F(PathsTest, VersionFallsBackToTheApplicationVersion) {
    EXPECT_EQ(CommTools::Version(), "1.0.0");
    EXPECT_TRUE(console_->Contains("使用Application.version!"));
    EXPECT_FALSE(CommTools::IsCoverInstall());
    EXPECT_FALSE(CommTools::GetGameAppInstallTime().empty());
}

struct Listener {
    std::vector<std::pair<MessageDefine, std::string>> got;
    void On(MessageDefine id, const MessageParams& p) { got.emplace_back(id, AssemblyLinker::GetText(p, "param")); }
    // Records a fixed id and text instead of what was sent, so an entry reveals which of the two
    // methods was called.
    void Other(MessageDefine, const MessageParams&) { got.emplace_back(MessageDefine::CloseUI, "other"); }
};

TEST(AssemblyLinkerTest, ListenersAreCalledInOrderAndRemovedLastFirst) {
    // The listener list is static and shared by the whole process, so each test starts by emptying
    // it.
    AssemblyLinker::RemoveAllListeners();
    AssemblyLinker::Send(MessageDefine::RecordPoint, {});  // nobody listens: nothing happens
    Listener a, b;
    AssemblyLinker::AddListener({&a, &Listener::On});
    AssemblyLinker::AddListener({&b, &Listener::On});
    AssemblyLinker::AddListener({&a, &Listener::On});
    AssemblyLinker::AddListener({&a, &Listener::Other});
    AssemblyLinker::Send(MessageDefine::RecordPoint, {{"param", std::string("launch")}});
    // The same object and method may be registered twice and is then called twice: On, On and
    // Other give three entries.
    EXPECT_EQ(a.got.size(), 3u);
    EXPECT_EQ(b.got.size(), 1u);
    EXPECT_EQ(a.got[0].second, "launch");

    // One call removes one registration, not every equal one, so four become three.
    AssemblyLinker::RemoveListener({&a, &Listener::On});
    EXPECT_EQ(AssemblyLinker::ListenerCount(), 3u);
    AssemblyLinker::RemoveListener({&b, &Listener::Other});  // never registered: nothing
    EXPECT_EQ(AssemblyLinker::ListenerCount(), 3u);
    a.got.clear();
    AssemblyLinker::Send(MessageDefine::SetUpdateAPPVersion, {{"isUpdate", std::string("1")}});
    ASSERT_EQ(a.got.size(), 2u);  // one On left, plus Other
    EXPECT_EQ(a.got[0].first, MessageDefine::SetUpdateAPPVersion);
    EXPECT_EQ(a.got[1].second, "other");
    // The list still refers to the local a and b; leaving them registered would let a later Send
    // call into destroyed objects.
    AssemblyLinker::RemoveAllListeners();
}

TEST(AssemblyLinkerTest, AThrowingListenerStopsTheSend) {
    AssemblyLinker::RemoveAllListeners();
    // Static because the lambdas are turned into plain function pointers by the unary plus, which
    // works only without captures.
    static int later = 0;
    AssemblyLinker::AddListener(+[](MessageDefine, const MessageParams&) { throw std::runtime_error("boom"); });
    AssemblyLinker::AddListener(+[](MessageDefine, const MessageParams&) { ++later; });
    EXPECT_THROW(AssemblyLinker::Send(MessageDefine::OpenUI, {}), std::runtime_error);
    EXPECT_EQ(later, 0);
    MessageParams p{{"PanelId", int32_t(5)}, {"content", std::string("c")}};
    EXPECT_EQ(AssemblyLinker::GetInt(p, "PanelId"), 5);
    EXPECT_EQ(AssemblyLinker::GetInt(p, "missing"), 0);
    // The typed getters do not convert: a number asked for as text gives an empty string, just as
    // a missing key gives the zero value.
    EXPECT_EQ(AssemblyLinker::GetText(p, "PanelId"), "");
    EXPECT_FALSE(AssemblyLinker::GetCallback(p, "okCallBack"));
    AssemblyLinker::RemoveAllListeners();
}

}  // namespace
