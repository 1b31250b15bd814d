/*
 * Drives tweens through fixture frames or direct time steps and compares the written values,
 * callback order and loop counts with hand-computed numbers. A shared helper attaches a one-second
 * tween whose four end values differ, so a mixed-up axis shows. Most cases let the component start
 * itself on the first frame, while the loop cases switch that off and push time in by hand. Easing
 * curves are sampled on their own, without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine::tween;
using engine::GameObject;

TEST(EasingTest, NamedTypesFollowTheirFamilyAndForm) {
    struct Case {
        EaseType type;
        float at25, at50;
    };
    // The numbers follow from the curve formulas: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
    // InBack at 0.5 is 0.125 - 0.5 * sin(90 degrees) = -0.375, below zero because the curve first
    // pulls back.
    const Case cases[] = {
        {EaseType::Linear, 0.25f, 0.5f},        {EaseType::InQuad, 0.0625f, 0.25f},
        {EaseType::OutQuad, 0.4375f, 0.75f},    {EaseType::InOutQuad, 0.125f, 0.5f},
        {EaseType::InCubic, 0.015625f, 0.125f}, {EaseType::OutBounce, 0.47265625f, 0.71875f},
        {EaseType::InBack, -0.1611f, -0.375f},  {EaseType::OutExpo, 0.8232f, 0.96875f},
    };
    for (const Case& c : cases) {
        EaseFunction f = GetEaseFunction(c.type);
        EXPECT_NEAR(f(0.25f), c.at25, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(f(0.5f), c.at50, 1e-4) << static_cast<int>(c.type);
        EXPECT_NEAR(f(0), 0, 1e-5) << static_cast<int>(c.type);
        // The ends must be met closely for these curves too: OutExpo's plain 1 - 2^(-10t) gives
        // about 0.99902 at 1, which this tolerance rejects.
        EXPECT_NEAR(f(1), 1, 1e-5) << static_cast<int>(c.type);
    }
    // A value outside the enum must still yield a callable function; it hands its input back
    // unchanged, hence the exact comparison.
    EXPECT_EQ(GetEaseFunction(static_cast<EaseType>(99))(0.3f), 0.3f);
}

class TweenComponentTest : public vaskor::test::EngineTest {
protected:
    // With no object given, a plain one is created, which suits targets that need no UI rectangle.
    // Easing and autoPlay keep their defaults, so a quarter of the duration gives x = 2.5 and the
    // first frame starts the tween.
    TweenComponent* Make(TweenTarget target, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create("Tweened");
        auto* t = go->AddComponent<TweenComponent>();
        t->target = target;
        t->from = {0, 0, 0, 0};
        t->to = {10, 20, 30, 1};
        t->duration = 1;
        return t;
    }
};

TEST_F(TweenComponentTest, DelayThenValueThenCompleteWithCallbackPointsInOrder) {
    GameObject* go = engine::ui::CreateUIObject("Panel");
    TweenComponent* t = Make(TweenTarget::Position, go);
    t->delay = 0.5f;
    std::vector<std::string> calls;
    t->onStart = [&] { calls.push_back("own start"); };
    t->onComplete = [&] { calls.push_back("own complete"); };
    EXPECT_TRUE(t->SetHook("onstart", [&] { calls.push_back("hook start"); }));
    // A point holds one named hook: the second is refused and the first stays. An unknown name is
    // refused as well.
    EXPECT_FALSE(t->SetHook("onstart", [&] { calls.push_back("second hook"); }));
    EXPECT_FALSE(t->SetHook("onfinish", [] {}));
    t->AddListener(CallbackPoint::OnComplete, [&] { calls.push_back("listener complete"); });
    int updates = 0;
    t->AddListener(CallbackPoint::OnUpdate, [&] { ++updates; });

    Frame(0.25);  // Start plays and the first step is inside the delay
    EXPECT_TRUE(calls.empty());
    Frame(0.25);  // the delay is over: the tween starts at 0
    EXPECT_EQ(calls, (std::vector<std::string>{"own start", "hook start"}));
    Frame(0.25);
    auto* rt = engine::ui::GetRectTransform(go);
    EXPECT_NEAR(rt->anchoredPosition().x, 2.5f, 1e-4);
    // Three of these frames bring the tween to 0.5, 0.75 and 1; the fourth comes after completion
    // and must neither update nor complete again.
    Frames(4, 0.25);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(rt->anchoredPosition().y, 20);
    EXPECT_EQ(calls.back(), "listener complete");
    EXPECT_EQ(calls[2], "own complete");
    EXPECT_EQ(updates, 5);  // at 0, 0.25, 0.5, 0.75 and the completing step
}

TEST_F(TweenComponentTest, LoopTypes) {
    struct Case {
        LoopType type;
        float afterOneAndAHalf;  // value of x after 1.5 loops
    };
    for (const Case& c : {Case{LoopType::Restart, 5}, Case{LoopType::Yoyo, 5}, Case{LoopType::Incremental, 15}}) {
        TweenComponent* t = Make(TweenTarget::Value);
        t->loopType = c.type;
        t->loops = 3;
        t->autoPlay = false;
        t->Play();
        // One step crosses a loop boundary, so the 0.25 left over must carry into the second loop.
        // The midpoint alone could not tell Restart from Yoyo, since both read 5 there.
        t->Advance(1.25f);
        const float quarter = t->value().x;
        t->Advance(0.25f);
        EXPECT_NEAR(t->value().x, c.afterOneAndAHalf, 1e-4) << static_cast<int>(c.type);
        // Yoyo runs its second loop back from the end.
        if (c.type == LoopType::Yoyo) EXPECT_NEAR(quarter, 7.5f, 1e-4);
        else if (c.type == LoopType::Restart) EXPECT_NEAR(quarter, 2.5f, 1e-4);
        // The total is now 3.5 loops, past the three allowed. The count must stop at 3, and Yoyo
        // ends at 10 because its third loop runs forward again.
        t->Advance(2);
        EXPECT_FALSE(t->isPlaying());
        EXPECT_EQ(t->completedLoops(), 3);
        EXPECT_NEAR(t->value().x, c.type == LoopType::Incremental ? 30 : (c.type == LoopType::Yoyo ? 10 : 10), 1e-4);
    }
}

TEST_F(TweenComponentTest, UnscaledTimeRunsWhileTheGameIsPaused) {
    TweenComponent* scaled = Make(TweenTarget::Value);
    TweenComponent* unscaled = Make(TweenTarget::Value);
    unscaled->ignoreTimeScale = true;
    engine::Time::set_timeScale(0);
    Frames(3, 0.25);
    // The scale is set through a static call rather than on a component, so it goes back to 1
    // before the checks.
    engine::Time::set_timeScale(1);
    EXPECT_EQ(scaled->value().x, 0);
    EXPECT_NEAR(unscaled->value().x, 7.5f, 1e-4);  // three frames, the first one with Start
}

TEST_F(TweenComponentTest, AlphaAddsACanvasGroupAndDestroyDropsHooks) {
    GameObject* go = engine::ui::CreateUIObject("Fading");
    TweenComponent* t = Make(TweenTarget::Alpha, go);
    // Alpha is read from x, so the helper's 10 is replaced to keep the fade between 0 and 1.
    t->to.x = 1;
    int hook = 0;
    auto token = std::make_shared<int>(0);  // held by the hook while it is stored
    t->SetHook("onupdate", [&hook, token] { ++hook; });
    Frames(2, 0.25);
    auto* g = go->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->alpha, 0.5f, 1e-4);
    EXPECT_EQ(hook, 2);
    // One owner is the local variable and the other is the stored hook; the count falls to 1 once
    // destroying the component releases its callbacks.
    EXPECT_EQ(token.use_count(), 2);
    engine::Object::DestroyImmediate(t);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(TweenComponentTest, ZeroDurationEndsInTheFrameItStarts) {
    TweenComponent* t = Make(TweenTarget::Scale);
    // With no duration there is no elapsed fraction to compute, so the tween has to go straight to
    // its end value. The second frame proves that completion is not repeated.
    t->duration = 0;
    int completes = 0;
    t->onComplete = [&] { ++completes; };
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->gameObject()->transform()->localScale().z, 30);
}

}  // namespace
