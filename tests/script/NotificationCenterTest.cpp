/*
 * Exercises the observer registry that Lua scripts and C++ share, registering handlers from Lua
 * and dispatching from both sides. Handlers append their table's name and arguments to the Lua
 * array log, and Log joins the entries with bars, so one string shows who was called, in which
 * order and with what. The registry is a process-wide instance holding references into the test's
 * Lua state, so it has to be emptied before that state closes.
 */
#include <gtest/gtest.h>

#include "script/NotificationCenter.h"
#include "script/ScriptFixture.h"
#include "support/LuaRegistryRefs.h"

namespace {

using vaskor::script::NotificationCenter;

class NotificationCenterTest : public vaskor::test::ScriptTest {
protected:
    void SetUp() override {
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::script::RegisterCoreScriptingArea);
        ScriptTest::SetUp();
        // select('#', ...) counts nil arguments too, so handler logs a trailing nil instead of
        // dropping it. Joining with commas turns name a and argument 7 into "a,7".
        Do("NC = require('Vaskor.NotificationCenter').Instance log = {} "
           "function mk(name) return { name = name } end "
           "function handler(self, ...) local t = {self.name} for i = 1, select('#', ...) do t[#t + 1] = tostring(select(i, ...)) end "
           "log[#log + 1] = table.concat(t, ',') end");
    }
    void TearDown() override {
        // Observers refer to functions and tables of this Lua state, so they are dropped while it
        // is still open.
        NotificationCenter::Instance().ClearObservers();
        ScriptTest::TearDown();
    }
    std::string Log() {
        Do("r = table.concat(log, '|')");
        return Global("r");
    }
};

TEST_F(NotificationCenterTest, DispatchCallsObserversInOrderWithTheirTables) {
    Do("a = mk('a') b = mk('b') NC:RegisterObserver('PlayClickAudio', handler, a) NC:RegisterObserver('PlayClickAudio', handler, b)");
    NotificationCenter::Instance().Dispatcher("PlayClickAudio", 7);
    EXPECT_EQ(Log(), "a,7|b,7");
    Do("NC:Dispatcher('PlayClickAudio', 'x', 2, true, nil)");
    EXPECT_EQ(Log(), "a,7|b,7|a,x,2,true,nil|b,x,2,true,nil");
    // Dispatching an id without observers is not an error.
    Do("NC:Dispatcher('nobody')");
}

TEST_F(NotificationCenterTest, SameTableTwiceKeepsTheFirstFunction) {
    // An observer is identified by id and table together. The second function for table a under e
    // is refused with a console message, while the same table under other is accepted.
    Do("a = mk('a') NC:RegisterObserver('e', handler, a) NC:RegisterObserver('e', function() log[#log+1] = 'second' end, a) "
       "NC:RegisterObserver('other', handler, a)");
    EXPECT_EQ(console_->Count("同一个LuaTable不支持多个处理方法"), 1u);
    Do("NC:Dispatcher('e', 1) NC:Dispatcher('other', 2)");
    EXPECT_EQ(Log(), "a,1|a,2") << "one table under two ids is two observers";
}

TEST_F(NotificationCenterTest, UnregisterOneAllOrUnknown) {
    Do("a = mk('a') b = mk('b') NC:RegisterObserver('e', handler, a) NC:RegisterObserver('e', handler, b) "
       "NC:RegisterObserver('f', handler, a)");
    Do("NC:UnregisterObserver('e', a) NC:Dispatcher('e', 1)");
    EXPECT_EQ(Log(), "b,1");
    // A nil table removes every observer of e and leaves those of f alone.
    Do("NC:UnregisterObserver('e', nil) NC:Dispatcher('e', 2) NC:Dispatcher('f', 3)");
    EXPECT_EQ(Log(), "b,1|a,3");
    EXPECT_FALSE(NotificationCenter::Instance().HasObservers("e"));
    // Unregistering under an id that was never used is harmless.
    Do("NC:UnregisterObserver('never', a)");
    Do("NC:UnregisterObserver('f', a)");
    EXPECT_FALSE(NotificationCenter::Instance().HasObservers("f")) << "the last observer takes the id with it";
    Do("NC:RegisterObserver('f', handler, a) NC:Dispatcher('f', 4)");
    EXPECT_EQ(Log(), "b,1|a,3|a,4");
}

TEST_F(NotificationCenterTest, ScriptErrorsReachTheCaller) {
    Do("a = mk('a') b = mk('b') NC:RegisterObserver('e', function() error('observer failed') end, a) "
       "NC:RegisterObserver('e', handler, b)");
    // The Lua error leaves the C++ dispatch as an exception, which also ends the round before b is
    // reached.
    EXPECT_THROW(NotificationCenter::Instance().Dispatcher("e"), engine::lua::LuaException);
    EXPECT_EQ(Log(), "") << "observers after the failing one are not called";
}

TEST_F(NotificationCenterTest, ObserversMayUnregisterDuringTheDispatch) {
    // c drops itself, d drops e (not yet called), f adds g: d and f still run,
    // e is skipped, g joins from the next dispatch on.
    Do("c = mk('c') d = mk('d') e = mk('e') f = mk('f') g = mk('g') "
       "NC:RegisterObserver('x', function(self, ...) handler(self, ...) NC:UnregisterObserver('x', self) end, c) "
       "NC:RegisterObserver('x', function(self, ...) handler(self, ...) NC:UnregisterObserver('x', e) end, d) "
       "NC:RegisterObserver('x', handler, e) "
       "NC:RegisterObserver('x', function(self, ...) handler(self, ...) NC:RegisterObserver('x', handler, g) end, f)");
    NotificationCenter::Instance().Dispatcher("x", 1);
    EXPECT_EQ(Log(), "c,1|d,1|f,1");
    // Four observers were registered; c and e left and g joined, so d, f and g remain.
    EXPECT_EQ(NotificationCenter::Instance().ObserverCount("x"), 3u);
    // In this round d removes e again and f adds g again. Neither has an effect, and g is called
    // once.
    Do("NC:Dispatcher('x', 2)");
    EXPECT_EQ(Log(), "c,1|d,1|f,1|d,2|f,2|g,2");

    // The last observer removing every observer of the id mid-dispatch.
    Do("h = mk('h') k = mk('k') "
       "NC:RegisterObserver('y', function(self) log[#log + 1] = 'h' NC:UnregisterObserver('y', nil) end, h) "
       "NC:RegisterObserver('y', handler, k)");
    // The first observer, h, removes itself and k, so k is not called and only "h" is added to the
    // log.
    NotificationCenter::Instance().Dispatcher("y");
    EXPECT_EQ(Log(), "c,1|d,1|f,1|d,2|f,2|g,2|h");
    EXPECT_FALSE(NotificationCenter::Instance().HasObservers("y"));
}

TEST_F(NotificationCenterTest, DroppedObserversReleaseTheirReferences) {
    lua_State* L = state_->L();
    const size_t before = vaskor::test::LiveRegistryRefs(L);
    Do("for i = 1, 5 do local t = mk('t' .. i) NC:RegisterObserver('z', function(self) NC:UnregisterObserver('z', self) end, t) end");
    // Each of the five observers holds two registry references, one for its function and one for
    // its table.
    EXPECT_EQ(vaskor::test::LiveRegistryRefs(L), before + 10);
    NotificationCenter::Instance().Dispatcher("z");
    EXPECT_FALSE(NotificationCenter::Instance().HasObservers("z"));
    // Observers that removed themselves during the dispatch have given their references back by
    // the time it returns.
    EXPECT_EQ(vaskor::test::LiveRegistryRefs(L), before);
}

}  // namespace
