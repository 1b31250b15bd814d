// Remote icons through the file cache against a real loopback server: the
// cache paths, one shared download per missing file, failures answered once
// with no file left, undecodable and oversized images, a corrupt cache file
// fetched again, refused paths, and what scripts receive.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/ImageConversion.h"
#include "net/http/HttpFixture.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "ui/LoadIcon.h"
#include "ui/media/MediaClasses.h"

namespace {

using namespace vaskor;
using ui::LoadIcon;
using Answer = ui::LoadIcon::Answer;
namespace fs = std::filesystem;

std::string Png(int w, int h) {
    engine::Texture2D* t = engine::Texture2D::Create(w, h, false);
    t->SetPixel(0, 0, {255, 0, 0, 255});
    std::vector<uint8_t> b = engine::ImageConversion::EncodeToPNG(*t);
    engine::Object::DestroyImmediate(t);
    return std::string(b.begin(), b.end());
}

void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Got {
    engine::Ref<engine::Sprite> sprite;
    Answer answer;
};

class LoadIconTest : public test::HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        icon_ = engine::GameObject::Create("Loader")->AddComponent<LoadIcon>();
    }
    LoadIcon::Callback Into(std::vector<Got>& out) {
        return [&out](engine::Sprite* s, Answer a) { out.push_back({engine::Ref<engine::Sprite>(s), a}); };
    }
    bool Wait(const std::vector<Got>& got, size_t n) { return PumpUntil([&] { return got.size() >= n; }); }
    std::string Url(const std::string& p) { return server.Base() + p; }
    LoadIcon* icon_ = nullptr;
};

TEST_F(LoadIconTest, IconIsDownloadedToItsCacheFileThenServedFromIt) {
    server.Put("/icons/hero/a.png", Png(8, 4));
    std::vector<Got> got;
    ASSERT_TRUE(icon_->LoadImage(Url("/icons/"), "cache", "hero/a.png", Into(got)));
    ASSERT_TRUE(Wait(got, 1));
    ASSERT_EQ(got[0].answer, Answer::Download);
    ASSERT_TRUE(got[0].sprite);
    const std::string file = persistent() + "/cache//a.png";
    EXPECT_EQ(LoadIcon::ImageFile("cache", "hero/a.png"), file);
    EXPECT_TRUE(fs::is_regular_file(file));

    icon_->LoadImage(Url("/icons/"), "cache", "hero/a.png", Into(got));
    ASSERT_EQ(got.size(), 2u) << "a cache hit answers at once";
    EXPECT_EQ(got[1].answer, Answer::Cache);
    engine::Sprite* s = got[1].sprite.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect.width, 8.0f);
    EXPECT_EQ(s->rect.height, 4.0f);
    EXPECT_EQ(s->pivot.x, 0.0f);
    EXPECT_EQ(s->pivot.y, 0.0f);
    EXPECT_EQ(s->texture->GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(server.Hits("/icons/hero/a.png"), 1);
    EXPECT_EQ(icon_->downloads(), 1);
}

TEST_F(LoadIconTest, RequestsForAPendingFileShareOneDownloadAndOneMd5Name) {
    const std::string url = Url("/notice/banner.png?v=2");
    server.Put("/notice/banner.png", Png(2, 2));
    server.Fault("/notice/banner.png", test::HttpFault::Hold);
    std::vector<Got> got;
    icon_->LoadNoticeImage(url, "notice", Into(got));
    icon_->LoadNoticeImage(url, "notice", Into(got));
    ASSERT_TRUE(server.WaitHeld(1));
    server.ReleaseAll();
    ASSERT_TRUE(Wait(got, 2));
    Frames(3);
    ASSERT_EQ(got.size(), 2u) << "each callback once";
    for (const Got& g : got) {
        EXPECT_EQ(g.answer, Answer::Download);
        EXPECT_TRUE(g.sprite);
    }
    EXPECT_EQ(server.Hits("/notice/banner.png"), 1);
    const std::string file = LoadIcon::NoticeFile(url, "notice");
    EXPECT_EQ(file, persistent() + "/notice/" + Md5(url) + ".jpg") << "the .jpg name whatever the format";
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(LoadIconTest, FailedUndecodableAndOversizedDownloadsAnswerOnceWithoutASprite) {
    server.Put("/i/text.png", "<html>not an image</html>");
    server.Put("/i/big.png", Png(64, 64));
    server.Put("/i/slow.png", Png(2, 2));
    server.Fault("/i/slow.png", test::HttpFault::Slow);
    server.SetSlowMillis(3000);
    net::Http::SetTimeouts(300, 300);
    icon_->limits = {32, 32, 32 * 32};
    struct Case {
        const char* name;
        Answer answer;
    } cases[] = {{"i/missing.png", Answer::Failed}, {"i/text.png", Answer::Download},
                 {"i/big.png", Answer::Download}, {"i/slow.png", Answer::Failed}};
    for (const Case& c : cases) {
        std::vector<Got> got;
        icon_->LoadImage(Url("/"), "bad", c.name, Into(got));
        ASSERT_TRUE(Wait(got, 1)) << c.name;
        Frames(3);
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].answer, c.answer) << c.name;
        EXPECT_FALSE(got[0].sprite) << c.name;
        EXPECT_FALSE(fs::exists(LoadIcon::ImageFile("bad", c.name))) << c.name << ": no file is left to serve";
    }
    EXPECT_EQ(server.Hits("/i/missing.png"), 1) << "one try only";
}

TEST_F(LoadIconTest, CorruptCacheFileIsFetchedAgain) {
    server.Put("/i/a.png", Png(3, 3));
    const std::string file = LoadIcon::ImageFile("c", "i/a.png");
    WriteFile(file, "garbage");
    std::vector<Got> got;
    icon_->LoadImage(Url("/"), "c", "i/a.png", Into(got));
    EXPECT_TRUE(got.empty()) << "not a cache hit";
    ASSERT_TRUE(Wait(got, 1));
    EXPECT_EQ(got[0].answer, Answer::Download);
    ASSERT_TRUE(got[0].sprite);
    EXPECT_EQ(got[0].sprite->rect.width, 3.0f);
    EXPECT_EQ(server.Hits("/i/a.png"), 1);
}

TEST_F(LoadIconTest, PathsLeavingThePersistentFolderAreRefused) {
    const char* dirs[] = {"/tmp", "../up", "a/../../b", "a\\..\\b", "C:/x"};
    for (const char* d : dirs) {
        std::vector<Got> got;
        EXPECT_TRUE(icon_->LoadImage(Url("/"), d, "i/a.png", Into(got)));
        ASSERT_EQ(got.size(), 1u) << d;
        EXPECT_EQ(got[0].answer, Answer::Failed) << d;
        got.clear();
        icon_->LoadNoticeImage(Url("/x.png"), d, Into(got));
        ASSERT_EQ(got.size(), 1u) << d;
        EXPECT_EQ(got[0].answer, Answer::Failed) << d;
    }
    const char* names[] = {"i/", "i/..", "i/.", "/"};
    for (const char* n : names) {
        std::vector<Got> got;
        icon_->LoadImage(Url("/"), "ok", n, Into(got));
        ASSERT_EQ(got.size(), 1u) << n;
        EXPECT_EQ(got[0].answer, Answer::Failed) << n;
    }
    std::vector<Got> got;
    EXPECT_FALSE(icon_->LoadImage(Url("/"), "ok", "plain.png", Into(got))) << "no folder part: the caller's error";
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_TRUE(LoadIcon::ImageFile("ok/sub", "x/y.png").find(persistent()) == 0);
}

// What scripts receive, from the cache (no server needed).
class LoadIconScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&ui::RegisterMediaArea);
        ScriptTest::SetUp();
        engine::GameObject::Create("Loader")->AddComponent<LoadIcon>();
    }
};

TEST_F(LoadIconScriptTest, CacheHitsAnswerWithTheSpriteAndTheFlagOfEachForm) {
    const std::string png = Png(5, 5);
    Write(LoadIcon::ImageFile("icons", "hero/a.png"), png);
    Write(LoadIcon::NoticeFile("http://x/n.png", "n"), png);
    Do(R"(
        local LoadIcon = require("Vaskor.LoadIcon")
        LoadIcon.Instance:LoadImage("http://x/", "icons", "hero/a.png", function(s, d)
            image = {tostring(s ~= nil), tostring(d), tostring(s and s.name)}
        end)
        LoadIcon.Instance:LoadNoticeImage("http://x/n.png", "n", function(...)
            notice = {select('#', ...), tostring((...) ~= nil)}
        end)
        err = select(2, pcall(function() LoadIcon.Instance:LoadImage("http://x/", "icons", "a.png", print) end))
    )");
    ASSERT_EQ(Eval("image and #image"), "3") << Eval("err");
    EXPECT_EQ(Strings("image"), (std::vector<std::string>{"true", "false", "a"}));
    EXPECT_EQ(Strings("notice"), (std::vector<std::string>{"1", "true"}));
    EXPECT_NE(Global("err").find("LoadImage"), std::string::npos) << Global("err");
}

}  // namespace
