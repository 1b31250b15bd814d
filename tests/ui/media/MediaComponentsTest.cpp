// The small media components: the cut-scene video's callbacks, the built-in
// clip loader, the prize draw's timelines, UIUtils.SetActive and the
// on-demand image's reference counting.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/DynAssetInfo.h"
#include "content/DynAssetManager.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "ui/media/DynImage.h"
#include "ui/media/MediaClasses.h"
#include "ui/media/PrizeDraw.h"
#include "ui/media/VideoCG.h"

namespace {

using namespace vaskor;
using engine::GameObject;

class MediaTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&ui::RegisterMediaArea);
        ScriptTest::SetUp();
    }
    void Push(const char* name, engine::Object* o) {
        lua_State* L = state_->L();
        engine::lua::Stack<engine::Object*>::Push(L, o);
        lua_setglobal(L, name);
    }
    engine::VideoClip* Clip(const std::string& name, double length) {
        const auto p = std::filesystem::path(engine::Application::dataPath()) / "Resources" / (name + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << R"({"$class":"Engine.VideoClip","width":16,"height":9,"length":)" << length << "}";
        return engine::VideoClip::LoadBuiltIn(name);
    }
};

TEST_F(MediaTest, VideoCutSceneCallsBackOnPrepareAndEndButNotForAnEarlierPreparation) {
    GameObject* go = engine::ui::CreateUIObject("Video");
    auto* raw = go->AddComponent<engine::ui::RawImage>();
    auto* player = go->AddComponent<engine::VideoPlayer>();
    auto* cg = go->AddComponent<ui::VideoCG>();
    EXPECT_FALSE(player->playOnAwake);
    Push("cg", cg);
    Push("clip", Clip("Video/Intro", 0.3));
    Do(R"(
        calls = {}
        cg:StartPlay(clip)
    )");
    Frame(0.1);  // prepared (and playing) before any callback was registered
    Do(R"(
        local self = {name = "panel"}
        cg:AddVideoPrepareCompleted(function(t) calls[#calls + 1] = "prepared " .. t.name end, self)
        cg:AddVideoEndReached(function(t) calls[#calls + 1] = "end " .. t.name end, nil)
    )");
    Frames(2, 0.1);
    EXPECT_EQ(raw->texture.get(), player->texture()) << "the frames show in the raw image";
    Frames(2, 0.1);
    EXPECT_EQ(Strings("calls"), (std::vector<std::string>{"end panel"}));
    Do("cg:Play()");  // played to its end: again from the start, no new preparation
    Frames(3, 0.1);
    EXPECT_EQ(Strings("calls"), (std::vector<std::string>{"end panel", "end panel"}));
    player->Stop();
    Do("cg:Play()");  // a stopped player prepares again
    Frames(2, 0.1);
    EXPECT_EQ(Strings("calls"), (std::vector<std::string>{"end panel", "end panel", "prepared panel"}));
    EXPECT_EQ(Eval("cg.isPlaying"), "true");
    Do("cg:DisposeAll()");
    Frames(5, 0.1);
    EXPECT_EQ(Strings("calls").size(), 3u);
}

TEST_F(MediaTest, ClipLoaderAndPlayerErrorsAreLogged) {
    Clip("Video/Logo", 1);
    GameObject* go = GameObject::Create("Loader");
    auto* player = go->AddComponent<engine::VideoPlayer>();
    auto* get = go->AddComponent<ui::GetVideoClip>();
    get->videoName = "Video/Logo";
    Frame();
    ASSERT_NE(player->clip(), nullptr);
    EXPECT_TRUE(console_->Contains("get Video/Logo success!!"));
    GameObject* other = GameObject::Create("Missing");
    other->AddComponent<engine::VideoPlayer>();
    other->AddComponent<ui::GetVideoClip>()->videoName = "Video/None";
    Frame();
    EXPECT_TRUE(console_->Contains("get Video/None failure!!"));

    // An inactive cut-scene says so when given callbacks.
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    auto* cg = off->AddComponent<ui::VideoCG>();
    cg->AddVideoEndReached({}, {});
    EXPECT_TRUE(console_->Contains("This GameObject(Off) is not activated"));
}

TEST_F(MediaTest, PrizeDrawDurationsAndSetActiveByScale) {
    GameObject* go = GameObject::Create("Prize");
    auto* pd = go->AddComponent<ui::PrizeDraw>();
    auto* d = GameObject::Create("HighOnce")->AddComponent<engine::PlayableDirector>();
    auto tl = std::make_shared<engine::TimelineAsset>();
    tl->fixedDuration = 2.5;
    d->set_playableAsset(tl);
    Push("pd", pd);
    Push("dir", d);
    Do(R"(
        before = pd:GetHighOnceDuration()
        pd.HighOnce = dir
        after = pd:GetHighOnceDuration()
        low = pd:GetLowOrderDuration()
        pd:PlayLowOrder()
        pd:PlayHighOnce()
    )");
    EXPECT_EQ(Global("before"), "0") << "no director";
    EXPECT_EQ(Global("after"), "2.5");
    EXPECT_EQ(Global("low"), "0");
    EXPECT_EQ(pd->durations[ui::PrizeDraw::HighOnce], 2.5);
    EXPECT_EQ(d->state(), engine::PlayState::Playing);

    GameObject* panel = engine::ui::CreateUIObject("Panel");
    Push("panel", panel);
    Do(R"(
        local U = require("Vaskor.UIUtils")
        U.SetActive(panel, false)
        U.SetActive(nil, true)
    )");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform()->localScale().x, 0.0f);
    Do(R"(require("Vaskor.UIUtils").SetActive(panel, true))");
    EXPECT_EQ(panel->transform()->localScale().y, 1.0f);
}

TEST_F(MediaTest, DynImageCountsOneReferenceFromArrivalToDestruction) {
    content::DynAssetManager manager;
    manager.ReadAssetInfo("g-icon\nUIImage/Icon/a.png\ng-tex\nUIImage/Icon/t.png\n");
    content::DynAssetInfo* info = manager.GetDynAsset("g-icon");
    ASSERT_NE(info, nullptr);
    auto sprite = std::make_shared<engine::Sprite>();
    auto* s = static_cast<engine::Sprite*>(engine::KeepAsset(sprite));
    info->Asset = engine::Ref<engine::Object>(s);
    info->State = content::DynAssetInfo::StateType::InMemory;

    auto make = [](const std::string& guid) {
        GameObject* go = engine::ui::CreateUIObject("Icon");
        go->SetActive(false);
        auto* img = go->AddComponent<ui::DynImage>();
        img->ImageGUID = guid;
        go->SetActive(true);  // wakes
        return img;
    };
    ui::DynImage* a = make("g-icon");
    ui::DynImage* b = make("g-icon");
    EXPECT_EQ(a->sprite.get(), s);
    EXPECT_EQ(a->cacheSprite(), s);
    EXPECT_EQ(info->RefCount(), 2);
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(info->RefCount(), 1);
    engine::Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(info->RefCount(), 0);
    EXPECT_EQ(info->State, content::DynAssetInfo::StateType::None) << "released at 0";

    // Another type of asset: logged, nothing counted.
    content::DynAssetInfo* tex = manager.GetDynAsset("g-tex");
    tex->Asset = engine::Ref<engine::Object>(engine::Texture2D::Create(1, 1));
    ui::DynImage* c = make("g-tex");
    EXPECT_EQ(tex->RefCount(), 0);
    EXPECT_EQ(c->cacheSprite(), nullptr);
    EXPECT_TRUE(console_->Contains("type cast error:Engine.Texture2D"));
    make("nobody");
    EXPECT_TRUE(console_->Contains("nobody"));
}

}  // namespace
