/*
 * Drives a tween controller through direct C++ calls and Lua callbacks, steps frames by set
 * amounts of time and compares positions, scales, alpha and the callback log with hand-computed
 * values. Two ways of starting run through the tests: a play configured on the controller's own
 * fields and begun with StartTween, and object tweens begun with calls such as StartMove, which
 * name their target. Callbacks append to a Lua table that is emptied when it is read, so an
 * expected log covers what happened since the previous read. Functions made by fresh() sit in a
 * weak table, which shows when the C++ side lets go of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "script/ScriptFixture.h"
#include "ui/layers/LuaHelper.h"
#include "ui/tween/ButtonTween.h"
#include "ui/tween/TweenClasses.h"
#include "ui/tween/TweenController.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ui::TweenController;
using ui::TweenType;

class TweenControllerTest : public test::ScriptTest {
protected:
    // The registrar goes in before the base SetUp and the Lua chunk runs after it, because the
    // chunk needs the script state that the fixture provides.
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&ui::RegisterTweenArea);
        ScriptTest::SetUp();
        // done(self, target) appends "<self>:<target>" to `log`; a weak table
        // tells whether a function is still held by anybody.
        Do(R"(
            log = {}
            t = { name = 't' }
            function done(self, target)
                log[#log + 1] = (self and self.name or 'nil') .. ':' .. (target and target.name or 'nil')
            end
            function joined() local r = table.concat(log, '|') log = {} return r end
            held = setmetatable({}, { __mode = 'k' })
            function fresh() local f = function(self, target) done(self, target) end held[f] = true return f end
            function heldCount() collectgarbage('collect') local n = 0 for _ in pairs(held) do n = n + 1 end return n end
        )");
        // The controller sits on its own object, apart from the target. A play therefore needs
        // animGameObj to be set by the test, while object tweens get the target as an argument.
        owner_ = engine::ui::CreateUIObject("Tweens");
        tc_ = owner_->AddComponent<TweenController>();
        target_ = engine::ui::CreateUIObject("Target");
    }
    engine::ui::RectTransform* Rt(GameObject* go) { return engine::ui::GetRectTransform(go); }
    // Reading drains the log: a second call straight after the first returns an empty string.
    std::string Log() { return Eval("joined()"); }
    // Leaves time and delay empty, so the tween takes them from the controller's own settings
    // instead of from the call.
    ui::TweenCall Cb(const char* fn = "done") { return {std::nullopt, std::nullopt, ui::Ease::None, Fn(fn), Table("t")}; }
    // Same call with explicit time and delay, so the expected values do not depend on the
    // controller's settings.
    ui::TweenCall Timed(float time, float delay, const char* fn = "done") {
        ui::TweenCall c = Cb(fn);
        c.time = time;
        c.delay = delay;
        return c;
    }

    GameObject* owner_ = nullptr;
    TweenController* tc_ = nullptr;
    GameObject* target_ = nullptr;
};

// Two kinds run in one play, yet the callback comes once. It belongs to the play as a whole and
// gets no target, hence "t:nil", where an object tween would log "t:Target".
TEST_F(TweenControllerTest, ComponentPlayOfMoveAndAlphaSnapsRunsTogetherAndCallsOnceWithSelfOnly) {
    tc_->animGameObj = engine::Ref<GameObject>(target_);
    tc_->moveType = TweenType::Normal;
    tc_->fromPos = {100, 0, 0};
    tc_->toPos = {0, 50, 0};
    tc_->alphaType = TweenType::Ease;
    tc_->fromAlpha = 0;
    tc_->toAlpha = 1;
    tc_->time = 1;
    tc_->StartTween(Fn("done"), Table("t"));
    // The test adds no CanvasGroup itself; one has to be on the target once an alpha play has
    // started.
    auto* group = target_->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // No frame has passed yet: StartTween itself writes the start values.
    EXPECT_EQ(Rt(target_)->anchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(group->alpha, 0);
    Frame(0.25);
    // A quarter of the way: x = 100 - 0.25 * 100 = 75 and y = 0.25 * 50 = 12.5.
    EXPECT_EQ(Rt(target_)->anchoredPosition(), (Vector2{75, 12.5f}));
    EXPECT_EQ(group->alpha, 0.25f);
    Frames(4, 0.25);  // 1.25 s: past the end
    EXPECT_EQ(Rt(target_)->anchoredPosition(), (Vector2{0, 50}));
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(Log(), "t:nil");
    EXPECT_FALSE(tc_->isTweening());
}

TEST_F(TweenControllerTest, ReverseRunsTheSameShapeBackAndTheNextPlayGoesForward) {
    tc_->animGameObj = engine::Ref<GameObject>(target_);
    tc_->scaleType = TweenType::Ease;
    tc_->scaleEase = ui::Ease::InQuad;
    tc_->fromScale = {1, 1, 1};
    tc_->toScale = {2, 2, 2};
    tc_->StartReverseTween();
    EXPECT_EQ(target_->transform()->localScale().x, 2);
    Frame(0.25);  // InQuad(0.25) = 1/16 of the way back
    EXPECT_FLOAT_EQ(target_->transform()->localScale().x, 2 - 1.0f / 16);
    Frames(4, 0.25);
    EXPECT_EQ(target_->transform()->localScale().x, 1);
    // The direction is not remembered: a plain StartTween after a reverse one starts from
    // fromScale again.
    tc_->StartTween();
    Frame(0.25);
    EXPECT_FLOAT_EQ(target_->transform()->localScale().x, 1 + 1.0f / 16);
}

TEST_F(TweenControllerTest, DelayLeavesAnObjectTweenAloneButHoldsAPlayAtItsStart) {
    Rt(target_)->SetAnchoredPosition({7, 7});
    tc_->StartMove(target_, {0, 0, 0}, {10, 0, 0}, Timed(1, 0.5f));
    GameObject* played = engine::ui::CreateUIObject("Played");
    tc_->animGameObj = engine::Ref<GameObject>(played);
    tc_->moveType = TweenType::Normal;
    tc_->fromPos = {0, 0, 0};
    tc_->toPos = {10, 0, 0};
    tc_->time = 1;
    tc_->delayTime = 0.5f;
    tc_->StartTween();
    // Moves the object off its start after the play has already placed it there. The next frame
    // has to write (0, 0) back, which shows that the play holds its start value during the delay
    // rather than setting it once.
    Rt(played)->SetAnchoredPosition({7, 7});
    tc_->ReduceTween();
    Frame(0.25);  // inside the delay
    EXPECT_EQ(Rt(target_)->anchoredPosition(), (Vector2{7, 7}));
    EXPECT_EQ(Rt(played)->anchoredPosition(), (Vector2{0, 0}));
    Frames(5, 0.25);  // 1.5 s: the last evaluation, at exactly the end of the run
    EXPECT_EQ(Log(), "");
    // Delay 0.5 s plus run 1 s is 1.5 s. Landing exactly on that moment does not finish a tween;
    // the callback comes on the first frame beyond it, here at 1.75 s. Other tests step one frame
    // further than the run time for the same reason.
    Frame(0.25);
    EXPECT_EQ(Rt(target_)->anchoredPosition(), (Vector2{10, 0}));
    EXPECT_EQ(Rt(played)->anchoredPosition(), (Vector2{10, 0}));
    // The play was started without a callback, so the single entry comes from the object tween.
    EXPECT_EQ(Log(), "t:Target");
}

TEST_F(TweenControllerTest, TwoScalesRunSideBySideAndStopTweenEndsBothWithTheirCallbacks) {
    Do("u = { name = 'u' }");
    tc_->StartScale(target_, {1, 1, 1}, {3, 3, 3}, Timed(1, 0));
    tc_->StartScale(target_, {1, 1, 1}, {2, 2, 2}, {1.0f, 0.0f, ui::Ease::None, Fn("done"), Table("u")});
    // At half time the first tween alone would give 2 and the second gives 1.5. Both write the
    // same scale in the order they were started, so the later value remains.
    Frames(2, 0.25);
    EXPECT_EQ(target_->transform()->localScale().x, 1.5f);  // the later one decides
    EXPECT_EQ(tc_->ObjectTweenCount(), 2);
    // Stopping writes end values and calls back in starting order: 3 first, then 2, which is what
    // stays.
    tc_->StopTween(target_);
    EXPECT_EQ(Log(), "t:Target|u:Target");
    EXPECT_EQ(target_->transform()->localScale().x, 2);
    EXPECT_EQ(tc_->ObjectTweenCount(), 0);
}

// Guards the removal of finished tweens while the list is being walked. If removing A made the
// pass skip its neighbour, B would end a frame late; C would show 2.5 after a missed step and 5
// after a doubled one, instead of 0.75 / 2 * 10 = 3.75.
TEST_F(TweenControllerTest, NeighboursEndingInOneFrameEachAdvanceExactlyOnce) {
    GameObject* a = engine::ui::CreateUIObject("A");
    GameObject* b = engine::ui::CreateUIObject("B");
    GameObject* c = engine::ui::CreateUIObject("C");
    tc_->StartMove(a, {0, 0, 0}, {10, 0, 0}, Timed(0.5f, 0));
    tc_->StartMove(b, {0, 0, 0}, {10, 0, 0}, Timed(0.5f, 0));
    tc_->StartMove(c, {0, 0, 0}, {10, 0, 0}, Timed(2, 0));
    Frames(3, 0.25);
    EXPECT_EQ(Log(), "t:A|t:B");
    EXPECT_EQ(Rt(c)->anchoredPosition().x, 3.75f);  // three steps of 0.25 s
}

TEST_F(TweenControllerTest, CallbacksStartStopAndClearDuringTheUpdate) {
    GameObject* a = engine::ui::CreateUIObject("A");
    GameObject* b = engine::ui::CreateUIObject("B");
    GameObject* fresh = engine::ui::CreateUIObject("Fresh");
    tc_->animGameObj = engine::Ref<GameObject>(owner_);
    // A's end starts a tween on Fresh and stops B, which is behind it.
    lua_State* L = state_->L();
    // The callbacks below use these objects by name, so they become Lua globals before the
    // functions can run.
    engine::lua::Stack<TweenController*>::Push(L, tc_);
    lua_setglobal(L, "tc");
    engine::lua::Stack<GameObject*>::Push(L, fresh);
    lua_setglobal(L, "fresh");
    engine::lua::Stack<GameObject*>::Push(L, b);
    lua_setglobal(L, "b");
    Do(R"(
        function onA(self, target)
            done(self, target)
            tc:StartMove(fresh, Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(10, 0, 0), 1, 0, done, t)
            tc:StopTween(b)
        end
        function onB(self, target) done(self, target) end
    )");
    tc_->StartMove(a, {0, 0, 0}, {10, 0, 0}, Timed(0.25f, 0, "onA"));
    tc_->StartMove(b, {0, 0, 0}, {10, 0, 0}, Timed(1, 0, "onB"));
    // A's run of 0.25 s ends in the second frame. Its callback stops B from inside the update, so
    // B's own callback runs nested in A's and logs right after it.
    Frames(2, 0.25);
    EXPECT_EQ(Log(), "t:A|t:B");
    EXPECT_EQ(Rt(b)->anchoredPosition().x, 10);     // stopped: its end value
    EXPECT_EQ(Rt(fresh)->anchoredPosition().x, 0);  // joins the list after the pass
    // A and B are gone from the count; the tween on Fresh is what remains.
    EXPECT_EQ(tc_->ObjectTweenCount(), 1);
    Frames(2, 0.25);
    EXPECT_EQ(Rt(fresh)->anchoredPosition().x, 5);  // advanced once per frame from then on

    // A callback that clears: the others end silently, nothing is left.
    GameObject* c = engine::ui::CreateUIObject("C");
    Do("function onClear(self, target) done(self, target) tc:ClearTween() end");
    // Fresh is still halfway through its move here, so the clearing callback has to remove that
    // tween as well as C's for the count to reach 0.
    tc_->StartMove(a, {0, 0, 0}, {10, 0, 0}, Timed(0.25f, 0, "onClear"));
    tc_->StartMove(c, {0, 0, 0}, {10, 0, 0}, Timed(1, 0));
    Log();
    Frames(2, 0.25);
    EXPECT_EQ(Log(), "t:A");
    EXPECT_EQ(tc_->ObjectTweenCount(), 0);
    // The exact value is left open, since C may or may not have been advanced in the frame that
    // cleared it. What matters is that it no longer changes.
    const float cx = Rt(c)->anchoredPosition().x;
    Frames(2, 0.25);
    EXPECT_EQ(Rt(c)->anchoredPosition().x, cx);
    EXPECT_EQ(Log(), "");

    // StopTween outside the frame, with a callback that clears and starts:
    // the second tween on A goes silently, the new one stays.
    Do(R"(
        function onStopClear(self, target)
            done(self, target)
            tc:ClearTween()
            tc:StartMove(fresh, Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(10, 0, 0), 1, 0, done, t)
        end
    )");
    tc_->StartMove(a, {0, 0, 0}, {10, 0, 0}, Timed(5, 0, "onStopClear"));
    tc_->StartMove(a, {0, 0, 0}, {20, 0, 0}, Timed(5, 0));
    // The first tween ends at 10 and its callback clears the list while StopTween is still at
    // work. The second tween must not write its end value of 20 or call back, and the tween
    // started after the clear must survive the rest of the stop.
    tc_->StopTween(a);
    EXPECT_EQ(Log(), "t:A");
    EXPECT_EQ(Rt(a)->anchoredPosition().x, 10);
    EXPECT_EQ(tc_->ObjectTweenCount(), 1);
    // 1.25 s takes the new tween past its 1 s run, so it was not merely counted but still advances
    // and calls back.
    Frames(5, 0.25);
    EXPECT_EQ(Log(), "t:Fresh");
}

TEST_F(TweenControllerTest, ClearTweenDuringAPlayWritesNoEndValuesAndCallsNothing) {
    tc_->animGameObj = engine::Ref<GameObject>(target_);
    tc_->moveType = TweenType::Normal;
    tc_->fromPos = {0, 0, 0};
    tc_->toPos = {10, 0, 0};
    tc_->StartTween(Fn("done"), Table("t"));
    tc_->StartMove(target_, {0, 0, 0}, {0, 30, 0}, Timed(1, 0));
    // Both the play and the object tween are halfway when they are cleared, so a jump to either
    // end value would be visible.
    Frames(2, 0.25);
    tc_->ClearTween();
    const Vector2 at = Rt(target_)->anchoredPosition();
    // The play's clock goes on after the clear. These frames bring the total to 2 s, past its end,
    // before isTweening is checked.
    Frames(6, 0.25);
    EXPECT_EQ(Rt(target_)->anchoredPosition(), at);
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(tc_->isTweening());  // the empty play ran out silently
}

TEST_F(TweenControllerTest, APlayWithEveryKindNoneMovesNothingAndNeverCalls) {
    tc_->animGameObj = engine::Ref<GameObject>(target_);
    Rt(target_)->SetAnchoredPosition({3, 4});
    Do("f = fresh()");
    tc_->StartTween(Fn("f"), Table("t"));
    // Drops the script's own reference. From here the function stays in the weak table only if the
    // C++ side still holds it.
    Do("f = nil");
    EXPECT_EQ(Eval("heldCount()"), "0");  // released at once, uncalled
    Frames(6, 0.25);
    EXPECT_EQ(Rt(target_)->anchoredPosition(), (Vector2{3, 4}));
    EXPECT_EQ(Log(), "");
}

// One stored pair of vectors serves as sizes for StartRect and as positions for StartMove; halfway
// between (10, 20) and (30, 40) is (20, 30) for both.
TEST_F(TweenControllerTest, SetRectSizeFeedsBothStartRectAndStartMove) {
    tc_->SetRectSize({10, 20, 0}, {30, 40, 0});
    GameObject* sized = engine::ui::CreateUIObject("Sized");
    tc_->StartRect(sized, Timed(1, 0));
    tc_->StartMove(target_, Timed(1, 0));
    Frames(2, 0.25);
    EXPECT_EQ(Rt(sized)->sizeDelta(), (Vector2{20, 30}));
    EXPECT_EQ(Rt(target_)->anchoredPosition(), (Vector2{20, 30}));
    Frames(4, 0.25);
    EXPECT_EQ(Rt(sized)->sizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(Log(), "t:Sized|t:Target");
    // The reverse starts call back like the others.
    tc_->StartRectReverse(sized, Cb());
    // Neither reverse call gives a time, so both run on the controller's own; the 1.5 s that
    // follow are enough to finish them.
    tc_->StartMoveReverse(target_, Cb());
    Frames(6, 0.25);
    EXPECT_EQ(Rt(sized)->sizeDelta(), (Vector2{10, 20}));
    EXPECT_EQ(Log(), "t:Sized|t:Target");
}

TEST_F(TweenControllerTest, OvershootingEasesAndCurvesAreNotClamped) {
    ui::TweenCall back = Timed(1, 0);
    back.ease = ui::Ease::OutBack;
    tc_->StartMove(target_, {0, 0, 0}, {100, 0, 0}, back);
    *tc_->scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 2);  // twice the way
    // With no ease named, the curve shapes the scale. At half time it yields 1, so the scale is 1
    // + 1 * 1 = 2, where a plain linear run would give 1.5.
    tc_->StartScale(target_, {1, 1, 1}, {2, 2, 2}, Timed(1, 0));
    Frames(2, 0.25);
    // OutBack is at 1.375 at half time, so the position lies beyond the end value of 100.
    EXPECT_NEAR(Rt(target_)->anchoredPosition().x, 137.5f, 1e-3);
    EXPECT_EQ(target_->transform()->localScale().x, 2);
}

// Covers four endings: running out, losing the target, being disposed of and losing the
// controller. The count of held functions goes 3, 1, 0, and back to 0 after the last case; a
// callback runs only for the tween that ran out.
TEST_F(TweenControllerTest, EveryTweenReleasesItsFunctionOnceWhateverEndsIt) {
    Do("f1, f2, f3 = fresh(), fresh(), fresh()");
    tc_->StartMove(target_, {0, 0, 0}, {1, 0, 0}, Timed(0.1f, 0, "f1"));
    GameObject* other = engine::ui::CreateUIObject("Other");
    tc_->StartMove(other, {0, 0, 0}, {1, 0, 0}, Timed(5, 0, "f2"));
    GameObject* gone = engine::ui::CreateUIObject("Gone");
    tc_->StartMove(gone, {0, 0, 0}, {1, 0, 0}, Timed(5, 0, "f3"));
    // Without this the globals would keep the functions alive and the count would say nothing
    // about the tweens.
    Do("f1, f2, f3 = nil, nil, nil");
    EXPECT_EQ(Eval("heldCount()"), "3");
    engine::Object::DestroyImmediate(gone);
    Frame(0.25);  // f1 ran out (called), f3's target is gone (dropped)
    EXPECT_EQ(Log(), "t:Target");
    EXPECT_EQ(Eval("heldCount()"), "1");
    tc_->DisposeAll();  // f2 cancelled
    EXPECT_EQ(Eval("heldCount()"), "0");
    Do("f4 = fresh()");
    tc_->StartMove(other, {0, 0, 0}, {1, 0, 0}, Timed(5, 0, "f4"));
    Do("f4 = nil");
    engine::Object::DestroyImmediate(tc_);  // the controller goes
    EXPECT_EQ(Eval("heldCount()"), "0");
    EXPECT_EQ(Log(), "");
}

// The failing tween is started first, so B's entry shows that the error neither stops the pass nor
// reaches the frame loop. The message goes to the console instead.
TEST_F(TweenControllerTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    Do("function bad() error('boom') end");
    GameObject* b = engine::ui::CreateUIObject("B");
    tc_->StartMove(target_, {0, 0, 0}, {1, 0, 0}, Timed(0.1f, 0, "bad"));
    tc_->StartMove(b, {0, 0, 0}, {1, 0, 0}, Timed(0.1f, 0));
    Frame(0.25);
    EXPECT_EQ(Log(), "t:B");
    EXPECT_TRUE(console_->Contains("boom"));
}

TEST_F(TweenControllerTest, StartingBeforeTheComponentWakesIsLoggedAndRunsLater) {
    GameObject* sleeping = engine::ui::CreateUIObject("Sleeping");
    sleeping->SetActive(false);
    auto* tc = sleeping->AddComponent<TweenController>();
    tc->StartMove(target_, {0, 0, 0}, {10, 0, 0}, Timed(1, 0));
    EXPECT_EQ(console_->Count("This GameObject(Sleeping) is not activated"), 1u);
    tc->moveType = TweenType::Normal;
    tc->StartTween(Fn("done"), Table("t"));  // once for the kind, once for the callback
    // The count is cumulative: one message from StartMove and two from StartTween.
    EXPECT_EQ(console_->Count("This GameObject(Sleeping) is not activated"), 3u);
    Frames(2, 0.25);
    EXPECT_EQ(Rt(target_)->anchoredPosition().x, 0);
    sleeping->SetActive(true);
    // Half of the 1 s run gives 5. Had the 0.5 s spent inactive counted too, the object would
    // already be at 10.
    Frames(2, 0.25);
    EXPECT_EQ(Rt(target_)->anchoredPosition().x, 5);
}

// Pressing scales to 0.9 and releasing scales back to 1, both through one shared controller.
// Release has to end a running press first, which makes the scale jump from 0.95 to 0.9 before it
// grows again.
TEST_F(TweenControllerTest, AQuickPressAndReleaseSnapsToThePressedScaleThenScalesBack) {
    GameObject* root = engine::ui::CreateUIObject("UIRoot");
    GameObject* holder = engine::ui::CreateUIObject("buttonTweenController", root->transform());
    auto* shared = holder->AddComponent<TweenController>();
    auto* helper = GameObject::Create("Helper")->AddComponent<ui::LuaHelper>();
    // The shared controller is looked up below the UI root that this hook returns, so the hook
    // must be in place before the lookup.
    helper->hooks.uiRoot = [root] { return root; };
    ASSERT_EQ(ui::LuaHelper::ButtonTweenController(), shared);

    GameObject* button = engine::ui::CreateUIObject("Button");
    GameObject* face = engine::ui::CreateUIObject("Face", button->transform());
    auto* bt = button->AddComponent<ui::ButtonTween>();
    // The child is what gets scaled, not the button object that receives the pointer events.
    ASSERT_EQ(bt->tweenObject(), face);
    engine::ui::PointerEventData e;
    bt->OnPointerDown(e);
    Frame(0.05);
    EXPECT_NEAR(face->transform()->localScale().x, 0.95f, 1e-5);
    bt->OnPointerUp(e);  // the press ends at once at 0.9
    EXPECT_NEAR(face->transform()->localScale().x, 0.9f, 1e-6);
    Frame(0.05);
    EXPECT_NEAR(face->transform()->localScale().x, 0.95f, 1e-5);
    // Slightly more than the remaining half of the run, so the tween passes its end and the scale
    // is exactly 1.
    Frame(0.06);
    EXPECT_EQ(face->transform()->localScale().x, 1);

    // A button that is not interactable does nothing.
    auto* b = button->AddComponent<engine::ui::Button>();
    b->set_interactable(false);
    // Added after the Button, so the component finds it already on the object.
    auto* bt3 = button->AddComponent<ui::ButtonTween>();
    bt3->OnPointerDown(e);
    EXPECT_EQ(shared->ObjectTweenCount(), 0);
    // The controller is reached through static functions, so what they remember is cleared before
    // the next test builds its own objects.
    ui::LuaHelper::ResetStatics();
}

TEST_F(TweenControllerTest, ScriptsReachTheOverloadsWithNamedEases) {
    lua_State* L = state_->L();
    engine::lua::Stack<TweenController*>::Push(L, tc_);
    lua_setglobal(L, "tc");
    engine::lua::Stack<GameObject*>::Push(L, target_);
    lua_setglobal(L, "target");
    Do(R"(
        local V = Engine.Vector3.New
        tc.time = 2
        tc:StartMove(target, V(0, 0, 0), V(10, 0, 0))
        tc:StartScale(target, V(1, 1, 1), V(3, 3, 3), 1, 0, 'OutQuad', done, t)
    )");
    // The move takes its time from the field: 0.5 / 2 is a quarter of 10. The scale passes its own
    // 1 s and is at half time, where OutQuad gives 0.75.
    Frames(2, 0.25);
    EXPECT_EQ(Rt(target_)->anchoredPosition().x, 2.5f);          // tc.time read at the call
    EXPECT_EQ(target_->transform()->localScale().x, 1 + 2 * 0.75f);  // OutQuad(0.5)
    // An unknown ease name raises a script error instead of falling back to some default.
    EXPECT_NE(Error("tc:StartScale(target, Engine.Vector3.New(1,1,1), Engine.Vector3.New(1,1,1), 1, 0, 'Bouncy', done, t)"),
              "");
}

// The component has its own C++ handler and one script hook per event name. On completion the C++
// handler runs first; a second hook for a name already taken is dropped, so 'onstart' logs a
// single "nil:nil".
TEST_F(TweenControllerTest, PackageTweenCallsScriptHooksAfterItsOwnAndReleasesThemOnDestroy) {
    auto* tween = target_->AddComponent<engine::tween::TweenComponent>();
    tween->duration = 0.5f;
    tween->onComplete = [this] { Do("log[#log + 1] = 'own'"); };
    lua_State* L = state_->L();
    engine::lua::Stack<engine::tween::TweenComponent*>::Push(L, tween);
    lua_setglobal(L, "tween");
    Do(R"(
        first, second = fresh(), fresh()
        tween:SetLuaCallBack('oncomplete', function() log[#log + 1] = 'script' end)
        tween:SetLuaCallBack('onstart', first)
        tween:SetLuaCallBack('onstart', second)
        first, second = nil, nil
    )");
    // The 'oncomplete' function was not made by fresh(), so it does not count here.
    EXPECT_EQ(Eval("heldCount()"), "1");  // the second 'onstart' was not kept
    Frames(3, 0.25);
    EXPECT_EQ(Log(), "nil:nil|own|script");  // the hook is called without arguments
    // The kept hook lives no longer than the component: destroying it releases the function.
    engine::Object::DestroyImmediate(tween);
    EXPECT_EQ(Eval("heldCount()"), "0");
}

}  // namespace
