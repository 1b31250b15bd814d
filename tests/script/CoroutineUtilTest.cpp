/*
 * Checks when coroutines started from Lua or C++ call back, and that they let go of their Lua
 * functions afterwards. Scripts count calls in the global "calls", results come back through the
 * global "r", and Frame or Frames moves the waiting routines on. The later tests also compare the
 * number of live registry references with a baseline, which shows a leak even when all calls came
 * at the right time.
 */
#include <gtest/gtest.h>

#include "script/CoroutineUtil.h"
#include "script/NotificationCenter.h"
#include "engine/ui/RectTransform.h"
#include "script/ScriptFixture.h"
#include "support/LuaRegistryRefs.h"

namespace {

using vaskor::script::CoroutineUtil;

class CoroutineUtilTest : public vaskor::test::ScriptTest {
protected:
    // The registrar is added before the base class sets up the script state, so that
    // Vaskor.CoroutineUtil is there when the scripts run.
    void SetUp() override {
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::script::RegisterCoreScriptingArea);
        ScriptTest::SetUp();
        Do("calls = 0 function f() calls = calls + 1 end");
    }
    int Calls() {
        Do("r = tostring(calls)");
        return std::stoi(Global("r"));
    }
};

TEST_F(CoroutineUtilTest, FrameCountsAndTheImmediateCase) {
    Do("Vaskor.CoroutineUtil.RunAfterFrames(0, f)");
    EXPECT_EQ(Calls(), 1) << "0 frames: called inside the start";
    // The two-frame wait is started first but fires second: the count goes from 1 to 2 after one
    // frame and to 3 after the next.
    Do("Vaskor.CoroutineUtil.RunAfterFrames(2, f) Vaskor.CoroutineUtil.RunAfterOneFrame(f)");
    EXPECT_EQ(Calls(), 1);
    Frame();
    EXPECT_EQ(Calls(), 2) << "one frame later";
    Frame();
    EXPECT_EQ(Calls(), 3) << "two frames later";
    ASSERT_NE(engine::GameObject::Find("COROUTINES"), nullptr);
    EXPECT_TRUE(engine::GameObject::Find("COROUTINES")->dontDestroyOnLoad());
}

TEST_F(CoroutineUtilTest, SecondsWaitForScaledTime) {
    // At time scale 0 the 30 frames add no game time, although they last 3 s. At scale 1 six
    // frames give 0.6 s, enough for the 0.5 s wait.
    engine::Time::set_timeScale(0);
    Do("Vaskor.CoroutineUtil.RunAfterSeconds(0.5, f)");
    Frames(30, 0.1);
    EXPECT_EQ(Calls(), 0);
    engine::Time::set_timeScale(1);
    Frames(6, 0.1);
    EXPECT_EQ(Calls(), 1);
}

TEST_F(CoroutineUtilTest, StopAllCancelsEveryRoutineAndErrorsStayContained) {
    Do("co = Vaskor.CoroutineUtil.RunAfterFrames(3, f) Vaskor.CoroutineUtil.RunAfterSeconds(0.01, function() error('late failure') end)");
    // Started from C++ so that StopAll is shown to cover both kinds of callback. The 40 frames
    // below last 2 s, well past its 1 s.
    CoroutineUtil::RunAfterSeconds(1.0f, std::function<void()>([] { FAIL() << "stopped routine ran"; }));
    Frame();
    EXPECT_TRUE(console_->Contains("late failure"));
    // Only one frame has passed, so the three-frame routine is still waiting when it is stopped.
    Do("Vaskor.CoroutineUtil.Stop(co)");
    CoroutineUtil::StopAll();
    Frames(40, 0.05);
    EXPECT_EQ(Calls(), 0);
}

TEST_F(CoroutineUtilTest, RunStepsThroughAScriptSequenceOfWaits) {
    lua_State* L = state_->L();
    // Creates the shared host first, so that whatever it registers is part of the baseline and not
    // taken for a leak.
    CoroutineUtil::instance();
    const size_t before = vaskor::test::LiveRegistryRefs(L);
    // A bare yield waits one frame and yield(0.5) waits half a second. The second sequence fails
    // after its first wait and must not disturb the first.
    Do("steps = {} "
       "Vaskor.CoroutineUtil.Run(function() "
       "  steps[#steps + 1] = 'start' coroutine.yield() "
       "  steps[#steps + 1] = 'frame' coroutine.yield(0.5) "
       "  steps[#steps + 1] = 'half a second' end) "
       "Vaskor.CoroutineUtil.Run(function() coroutine.yield() error('step failure') end) "
       "function Steps() return table.concat(steps, ',') end");
    auto steps = [&] {
        Do("r = Steps()");
        return Global("r");
    };
    EXPECT_EQ(steps(), "start") << "runs up to its first wait when started";
    Frame();
    EXPECT_EQ(steps(), "start,frame");
    EXPECT_TRUE(console_->Contains("step failure")) << "a failing sequence ends alone";
    // Four frames give 0.4 s and the wait goes on; two more bring it to 0.6 s.
    Frames(4, 0.1);
    EXPECT_EQ(steps(), "start,frame");
    Frames(2, 0.1);
    EXPECT_EQ(steps(), "start,frame,half a second");
    // References held by Lua objects are released only when those objects are collected, so a full
    // collection has to come before the count.
    Do("collectgarbage()");
    EXPECT_EQ(vaskor::test::LiveRegistryRefs(L), before) << "finished and failed sequences hold nothing";

    // StopAll also ends sequences started through Run.
    Do("Vaskor.CoroutineUtil.Run(function() while true do coroutine.yield() calls = calls + 1 end end)");
    Frames(2);
    EXPECT_EQ(Calls(), 2);
    CoroutineUtil::StopAll();
    Frames(2);
    EXPECT_EQ(Calls(), 2);
    Do("collectgarbage()");
    EXPECT_EQ(vaskor::test::LiveRegistryRefs(L), before);
}

TEST_F(CoroutineUtilTest, UpdateLayoutRebuildsThenCallsAtTheEndOfTheFrame) {
    auto* go = engine::ui::CreateUIObject("panel");
    state_->DoString("function g() calls = calls + 10 end");
    lua_State* L = state_->L();
    lua_getglobal(L, "g");
    auto fn = engine::lua::LuaFunction::FromStack(L, -1);
    // FromStack leaves the function on the stack, so it is popped here to keep the stack balanced.
    lua_pop(L, 1);
    EXPECT_TRUE(CoroutineUtil::RunUpdateLayout(go, fn));
    EXPECT_FALSE(CoroutineUtil::RunUpdateLayout(nullptr, fn)) << "no object, no routine";
    // An empty function is accepted and a routine starts, but it calls nothing. That is why the
    // count is 10 after the frame, from the first start alone.
    EXPECT_TRUE(CoroutineUtil::RunUpdateLayout(go, engine::lua::LuaFunction()));
    Frame();
    EXPECT_EQ(Calls(), 10);

    // Scripts see none as nil: a test of the result is false without an
    // object and true with one.
    Push("panel", go);
    Do("local U = Vaskor.CoroutineUtil "
       "r = (U.RunUpdateLayout(nil, g) and 'routine' or 'nil') .. ',' .. type(U.RunUpdateLayout(nil, g)) .. ',' .. "
       "(U.RunUpdateLayout(panel, g) and 'routine' or 'nil')");
    EXPECT_EQ(Global("r"), "nil,nil,routine");
    Frame();
    EXPECT_EQ(Calls(), 20) << "only the routine with an object calls";
}

TEST_F(CoroutineUtilTest, CallbacksReleaseTheirFunctionsWhenRunStoppedOrDestroyed) {
    lua_State* L = state_->L();
    CoroutineUtil::instance();
    const size_t before = vaskor::test::LiveRegistryRefs(L);
    // Each start holds fresh closures: ran, failed, stopped and paused ones.
    Do("Vaskor.CoroutineUtil.RunAfterOneFrame(function() f() end) "
       "Vaskor.CoroutineUtil.RunAfterFrames(2, function() f() end) "
       "Vaskor.CoroutineUtil.RunAfterFrames(1, function() error('boom') end) "
       "stopped = Vaskor.CoroutineUtil.RunAfterFrames(5, function() f() end)");
    // Each of the four closures needs at least one registry reference while its routine waits.
    EXPECT_GE(vaskor::test::LiveRegistryRefs(L), before + 4);
    Do("Vaskor.CoroutineUtil.Stop(stopped) stopped = nil");
    Frames(3);
    EXPECT_EQ(Calls(), 2);
    Do("collectgarbage()");
    EXPECT_EQ(vaskor::test::LiveRegistryRefs(L), before) << "run, failed and stopped routines hold nothing";

    // Game time stands still at time scale 0: the waiting routine keeps its
    // function until its object goes.
    engine::Time::set_timeScale(0);
    Do("Vaskor.CoroutineUtil.RunAfterSeconds(0.2, function() f() end)");
    Frames(10, 0.1);
    EXPECT_EQ(Calls(), 2);
    // Exactly one more than the baseline: the function of the routine that cannot advance.
    EXPECT_EQ(vaskor::test::LiveRegistryRefs(L), before + 1);
    // Destruction takes effect during the following frame. Time then runs again for 0.5 s, so a
    // surviving 0.2 s wait would show up as a third call.
    engine::Object::Destroy(engine::GameObject::Find("COROUTINES"));
    Frame();
    engine::Time::set_timeScale(1);
    Frames(5, 0.1);
    EXPECT_EQ(Calls(), 2);
    // No collection is requested before this count, so the release has to come with the host's
    // destruction.
    EXPECT_EQ(vaskor::test::LiveRegistryRefs(L), before) << "destroying the host object releases the function";
}

}  // namespace
