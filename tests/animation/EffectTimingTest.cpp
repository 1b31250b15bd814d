// The effect timing helpers: one speed for everything animated in an
// effect, the city cut-scene's run-time models, the instancing marker, and
// what scripts reach of them and of the timeline component.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "AnimationFixture.h"
#include "animation/FixEffectH60.h"
#include "animation/FxSetVelocity.h"
#include "animation/GPUInstanceTag.h"
#include "animation/XTimeline.h"
#include "animation/lua_animation.h"
#include "content/AssetContentFixture.h"
#include "engine/TemplateFields.h"
#include "engine/animator/Animator.h"
#include "engine/lua/Lua.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timeline/PlayableDirector.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"

namespace {

using namespace vaskor;
using animation::FxSetVelocity;
using engine::PlayableDirector;

// A timeline with no tracks still needs a length for a director to play through. fixedDuration
// supplies it, so the director's clock can be checked without any clips.
std::shared_ptr<engine::TimelineAsset> Timeline(double duration) {
    auto t = std::make_shared<engine::TimelineAsset>();
    t->fixedDuration = duration;
    return t;
}

class EffectTimingTest : public test::AnimationTest {
protected:
    // An effect: root with FxSetVelocity, two children with an animator and a
    // particle system each (the second child inactive), and a director when
    // asked. Woken before it returns.
    struct Effect {
        engine::GameObject* root = nullptr;
        FxSetVelocity* fx = nullptr;
        engine::Animator* animators[2] = {};
        engine::ParticleSystem* particles[2] = {};
        PlayableDirector* director = nullptr;
    };
    // Builds the whole effect under an inactive root, so nothing on it wakes until the last
    // SetActive(true). FxSetVelocity gathers its directors when it wakes, so the director and the
    // mode both have to be in place before then.
    static Effect MakeEffect(FxSetVelocity::SetMode mode, bool withDirector) {
        Effect e;
        e.root = engine::GameObject::Create("Fx");
        e.root->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            auto* child = engine::GameObject::Create("Part" + std::to_string(i));
            child->transform()->SetParent(e.root->transform(), false);
            e.animators[i] = child->AddComponent<engine::Animator>();
            e.particles[i] = child->AddComponent<engine::ParticleSystem>();
            // The inactive child proves that a speed reaches components which are not running when
            // the effect wakes.
            if (i == 1) child->SetActive(false);
        }
        if (withDirector) {
            e.director = e.root->AddComponent<PlayableDirector>();
            // With playOnAwake left on, activating the root could start the timeline before a test
            // has chosen its speed.
            e.director->playOnAwake = false;
            e.director->set_playableAsset(Timeline(10));
        }
        e.fx = e.root->AddComponent<FxSetVelocity>();
        e.fx->mode = mode;
        e.root->SetActive(true);
        return e;
    }
};

TEST_F(EffectTimingTest, AutoWithoutDirectorsSetsEverythingAndWithOneOnlyTheTimeline) {
    // Auto picks its targets by what the effect holds. With no director, every animator and
    // particle system takes the speed.
    Effect plain = MakeEffect(FxSetVelocity::SetMode::Auto, false);
    EXPECT_EQ(plain.fx->CurSpeed(), 1);
    plain.fx->SetSpeed(0.5f);
    EXPECT_EQ(plain.fx->CurSpeed(), 0.5f);
    for (int i = 0; i < 2; ++i) {  // inactive ones included
        EXPECT_EQ(plain.animators[i]->speed(), 0.5f);
        EXPECT_EQ(plain.particles[i]->main.simulationSpeed, 0.5f);
    }

    // The same mode with a director present: the speed goes to the timeline and to the components
    // named in the two AlwaysSet lists.
    Effect timed = MakeEffect(FxSetVelocity::SetMode::Auto, true);
    // The lists are filled crosswise, the second animator but the first particle system. Each kind
    // then has one listed part that must change and one unlisted part that must stay at 1.
    timed.fx->AlwaysSetAnimatorList.emplace_back(timed.animators[1]);
    timed.fx->AlwaysSetParticleSystemList.emplace_back(timed.particles[0]);
    // Played first, so the graph already exists and SetScale has a root playable to write to. The
    // next test covers the opposite order.
    timed.director->Play();
    timed.fx->SetScale(0.5f);
    EXPECT_EQ(timed.director->playableGraph().GetRootPlayable(0)->GetSpeed(), 0.5);
    EXPECT_EQ(timed.animators[0]->speed(), 1);
    EXPECT_EQ(timed.animators[1]->speed(), 0.5f);
    EXPECT_EQ(timed.particles[0]->main.simulationSpeed, 0.5f);
    EXPECT_EQ(timed.particles[1]->main.simulationSpeed, 1);
    Frames(2, 0.1);
    // Two frames of 0.1 at speed 0.5 move the clock by 2 * 0.1 * 0.5 = 0.1. At full speed it would
    // read 0.2.
    EXPECT_NEAR(timed.director->time(), 0.1, 1e-6);
}

TEST_F(EffectTimingTest, ATimelineStartedLaterRunsAtTheChosenSpeedUnlessAllSet) {
    // Each mode with the root speed expected after SetSpeed(2). ALLSet leaves a director that
    // starts later at its normal speed of 1.
    const struct {
        FxSetVelocity::SetMode mode;
        double speed;
    } cases[] = {{FxSetVelocity::SetMode::Auto, 2}, {FxSetVelocity::SetMode::TimeLine, 2},
                 {FxSetVelocity::SetMode::ALLSet, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Effect e = MakeEffect(c.mode, true);
        e.fx->SetSpeed(2);  // no graph yet: nothing to set
        // Play() creates the graph, so the speed chosen earlier has to be applied at this moment.
        // Nothing calls SetSpeed again.
        e.director->Play();
        EXPECT_EQ(e.director->playableGraph().GetRootPlayable(0)->GetSpeed(), c.speed);
        Frames(3, 0.1);
        // Three frames of 0.1 give 0.6 at speed 2, and 0.3 for ALLSet at speed 1.
        EXPECT_NEAR(e.director->time(), 0.3 * c.speed, 1e-5);
        // Stopped so that this director does not go on playing through the frames of the next
        // case.
        e.director->Stop();
    }
}

TEST_F(EffectTimingTest, ADestroyedEffectNoLongerFollowsItsDirectors) {
    auto* dirObj = engine::GameObject::Create("Director");
    auto* director = dirObj->AddComponent<PlayableDirector>();
    director->set_playableAsset(Timeline(10));
    Effect e = MakeEffect(FxSetVelocity::SetMode::TimeLine, false);
    dirObj->transform()->SetParent(e.root->transform(), false);
    // Gathered when the effect wakes: a later director is not its own.
    e.fx->SetSpeed(3);
    director->Play();
    // The graph keeps its default of 1, not 3, although the director now sits under the effect's
    // root.
    EXPECT_EQ(director->playableGraph().GetRootPlayable(0)->GetSpeed(), 1);
    director->Stop();

    Effect owner = MakeEffect(FxSetVelocity::SetMode::TimeLine, true);
    owner.fx->SetSpeed(3);
    // Only the component is destroyed. Its GameObject and the director on it live on, so the
    // director can still be played below.
    engine::Object::Destroy(owner.fx);  // the director outlives it
    // Destroy() is deferred, so a frame has to pass before the effect is really gone and has let
    // go of the director.
    Frame();
    owner.director->Play();
    EXPECT_EQ(owner.director->playableGraph().GetRootPlayable(0)->GetSpeed(), 1);
}

TEST_F(EffectTimingTest, AuthoredFieldsAndTheMarker) {
    auto* root = engine::GameObject::Create("Fx");
    auto* part = engine::GameObject::Create("Part");
    part->transform()->SetParent(root->transform(), false);
    auto* animator = part->AddComponent<engine::Animator>();
    auto* ps = part->AddComponent<engine::ParticleSystem>();
    auto* fx = root->AddComponent<FxSetVelocity>();
    // The references are resolved by object name and component type within the scope of root, so
    // Part must already be its child when the record is applied.
    fx->ApplyTemplateData(nlohmann::json::parse(R"({"mode": "TimeLine",
        "AlwaysSetAnimatorList": [{"$object": "Part", "$component": "Engine.Animator"}],
        "AlwaysSetParticleSystemList": [{"$object": "Part", "$component": "Engine.ParticleSystem"}, null]})"),
                          engine::TemplateScope(root));
    EXPECT_EQ(fx->mode, FxSetVelocity::SetMode::TimeLine);
    ASSERT_EQ(fx->AlwaysSetAnimatorList.size(), 1u);
    EXPECT_EQ(fx->AlwaysSetAnimatorList[0].get(), animator);
    // The null entry keeps its place in the list, which gives two entries and not one. Code that
    // walks the list must therefore expect empty references.
    ASSERT_EQ(fx->AlwaysSetParticleSystemList.size(), 2u);
    fx->SetSpeed(4);  // a missing entry is passed over
    EXPECT_EQ(animator->speed(), 4);
    EXPECT_EQ(ps->main.simulationSpeed, 4);

    auto* tag = root->AddComponent<animation::GPUInstanceTag>();
    // The default is true, so a record holding false is what shows that the field is really read.
    EXPECT_TRUE(tag->DisableInstance);
    tag->ApplyTemplateData(nlohmann::json::parse(R"({"DisableInstance": false})"));
    EXPECT_FALSE(tag->DisableInstance);
}

// --- scripts

class EffectScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // Added before the base set-up, so that the animation types are already registered when
        // the Lua state is prepared.
        script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
        ScriptTest::SetUp();
    }
    // Declaring this overload hides every Global of the base class. The using-declaration after it
    // makes them callable again.
    void Global(const char* name, engine::Object* o) {
        engine::lua::Stack<engine::Object*>::Push(state_->L(), o);
        lua_setglobal(state_->L(), name);
    }
    using ScriptTest::Global;
};

TEST_F(EffectScriptTest, ScriptsDriveTimelinesAndEffectSpeeds) {
    auto t = Timeline(4);
    // The track has no clips. Its name is all that SetBinding needs, because bindings are looked
    // up by track name.
    t->AddTrack("Hero", "Animation", {});
    auto* root = engine::GameObject::Create("Cut");
    root->SetActive(false);
    auto* d = root->AddComponent<PlayableDirector>();
    d->playOnAwake = false;
    d->set_playableAsset(t);
    auto* xt = root->AddComponent<animation::XTimeline>();
    auto* fx = root->AddComponent<FxSetVelocity>();
    auto* tag = root->AddComponent<animation::GPUInstanceTag>();
    // This object is not parented under root, so the speed can reach its animator only through the
    // list that the script assigns.
    auto* animatorObj = engine::GameObject::Create("A");
    auto* animator = animatorObj->AddComponent<engine::Animator>();
    root->SetActive(true);
    Global("xt", xt);
    Global("fx", fx);
    Global("tag", tag);
    Global("hero", engine::GameObject::Create("HeroModel"));
    Global("animator", animator);
    // The order matters: Play() builds the graph, then the mode and the list are set, and only
    // then does SetSpeed read them. "Nobody" matches no track, and binding it must not raise an
    // error.
    Do(R"(
      require("Vaskor.XTimeline"); require("Vaskor.FxSetVelocity"); require("FxEffect.GPUInstanceTag")
      xt:SetBinding("Hero", hero)
      xt:SetBinding("Nobody", hero)
      xt:Play()
      fx.mode = 1
      fx.AlwaysSetAnimatorList = { animator }
      fx:SetSpeed(0.5)
      tag.DisableInstance = false
    )");
    EXPECT_EQ(Eval("xt:GetBinding('Hero').name"), "HeroModel");
    // The binding to an unknown track was dropped, so reading it back gives nil and not the hero.
    EXPECT_EQ(Eval("xt:GetBinding('Nobody')"), "nil");
    EXPECT_EQ(Eval("xt.Director.duration"), "4");
    EXPECT_EQ(Eval("xt.Asset.duration"), "4");
    EXPECT_EQ(Eval("xt.Director.state"), "1");
    EXPECT_EQ(Eval("fx:CurSpeed()"), "0.5");
    EXPECT_EQ(Eval("#fx.AlwaysSetAnimatorList"), "1");
    EXPECT_EQ(animator->speed(), 0.5f);
    // One SetSpeed call reached both targets, the listed animator and the root of the running
    // timeline.
    EXPECT_EQ(d->playableGraph().GetRootPlayable(0)->GetSpeed(), 0.5);
    EXPECT_FALSE(tag->DisableInstance);
    // The setter checks the range of the number, so a script cannot store a value that is no mode.
    EXPECT_NE(Error("fx.mode = 3").find("mode must be"), std::string::npos);
    Do("xt.Director.time = 1.5; xt:Pause()");
    // No frame runs between the script's write and this read, so the time is compared exactly.
    EXPECT_EQ(d->time(), 1.5);
    EXPECT_EQ(d->state(), engine::PlayState::Paused);
}

// --- the city cut-scene

class FixEffectH60Test : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        engine::RegisterTimelineComponents();
        WriteTemplate(std::string(FixEffectH60::kModelPath), "H60");
        WriteTemplate(std::string(FixEffectH60::kModel2Path), "H60_2");
        // Both templates have to be written before Build(), and the loader is added only once it
        // succeeds. A failed assertion here keeps the test body from running.
        ASSERT_TRUE(Build());
        AddLoader();
    }
};

TEST_F(FixEffectH60Test, BindsEachModelToItsTracksPlaysFromZeroAndHandsBothBack) {
    // Four control tracks, each clip naming its model by an exposed name.
    auto t = std::make_shared<engine::TimelineAsset>();
    for (int i = 1; i <= 4; ++i) {
        auto control = std::make_shared<engine::ControlPlayableAsset>();
        // The clip holds only a key; the director's reference table says which object it stands
        // for. Track i uses key "k" plus i, so reading the four keys back shows which model each
        // track was given.
        control->sourceGameObject.exposedName = "k" + std::to_string(i);
        engine::TimelineClip c;
        c.duration = 5;
        c.asset = control;
        t->AddTrack("Control Track (" + std::to_string(i) + ")", "Control", {c});
    }
    auto* go = engine::GameObject::Create("rtsMap_city_01");
    go->SetActive(false);
    auto* d = go->AddComponent<PlayableDirector>();
    d->playOnAwake = false;
    d->set_playableAsset(t);
    // Start time and current time are both moved off zero, so the later checks prove that the
    // component resets them.
    d->set_initialTime(3);
    d->set_time(2);
    auto* fix = go->AddComponent<FixEffectH60>();
    // Waking creates the loader, which is why it can be checked before any frame runs. The models
    // appear only after Start.
    go->SetActive(true);
    ASSERT_TRUE(fix->assetsLoader);
    EXPECT_EQ(fix->assetsLoader->LoaderName, "FixEffectH60");
    Frame();  // Start

    engine::GameObject* h60 = fix->h60G.get();
    engine::GameObject* h60_2 = fix->h60_2G.get();
    ASSERT_NE(h60, nullptr);
    ASSERT_NE(h60_2, nullptr);
    EXPECT_EQ(h60->name(), "H60(Clone)");
    EXPECT_EQ(h60->transform()->parent(), go->transform());
    EXPECT_EQ(h60_2->transform()->parent(), go->transform());
    bool valid = false;
    // Tracks 1 and 4 show the second model, tracks 2 and 3 the first.
    for (auto [key, model] : {std::pair{"k1", h60_2}, std::pair{"k2", h60}, std::pair{"k3", h60}, std::pair{"k4", h60_2}})
        EXPECT_EQ(d->GetReferenceValue(key, valid), model) << key;
    EXPECT_EQ(d->state(), engine::PlayState::Playing);
    EXPECT_EQ(d->initialTime(), 0);
    // Not compared with zero, since the clock may already have moved within the frame that started
    // it.
    EXPECT_LT(d->time(), 0.1);
    EXPECT_TRUE(h60->activeSelf());  // the control clips show them

    // Fetched before the object is destroyed, because fix must not be read afterwards.
    auto loader = fix->assetsLoader;
    EXPECT_EQ(loader->LoadedCount(), 2u);
    engine::Object::Destroy(go);
    Frame();
    // Destroying the cut-scene object has to return both models, taking the count from 2 to 0, and
    // its named loader must leave the manager too.
    EXPECT_EQ(loader->LoadedCount(), 0u);
    EXPECT_FALSE(content::AssetsLoaderManager::Instance().HasLoader("FixEffectH60"));
    EXPECT_FALSE(console_->Contains("不受加载器管理"));
}

}  // namespace
