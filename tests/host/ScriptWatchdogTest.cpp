// A call into the scripts that does not return is named in the log, once,
// after the watchdog's threshold, and then left to run: the script is never
// stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>

#include "ScriptContentFixture.h"
#include "script/InvokeComponent.h"

namespace {

using namespace vaskor;
using namespace std::chrono_literals;

// Busy for `seconds` of the process's processor time, which runs no faster
// than the wall clock.
std::string Busy(double seconds) {
    return "local t0 = os.clock() while os.clock() - t0 < " + std::to_string(seconds) + " do end";
}

// Runs `work` from its Update, inside the engine's frame.
class FrameWork final : public engine::MonoBehaviour {
public:
    std::function<void()> work;

protected:
    void Update() override {
        if (work) work();
    }
};

class ScriptWatchdogTest : public test::ScriptContentTest {
protected:
    std::unique_ptr<host::LuaMain> Host(std::chrono::milliseconds threshold) {
        auto o = Options();
        o.stuckCallAfter = threshold;
        auto m = std::make_unique<host::LuaMain>(std::move(o));
        m->Bind(nullptr);
        return m;
    }
    // The seconds a watchdog line gives after `prefix`, or -1.
    double SecondsAfter(const std::string& prefix) const {
        for (const auto& line : console_->AllTexts())
            if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size()));
        return -1;
    }
    // One stuck line in all, beginning with `stuck` and giving at least
    // `seconds`.
    void ExpectNamedOnce(const std::string& stuck, double seconds) const {
        EXPECT_EQ(console_->Count(stuck), 1u);
        EXPECT_EQ(console_->Count("has run for"), 1u) << "one line in all";
        EXPECT_GE(SecondsAfter(stuck), seconds);
    }
};

TEST_F(ScriptWatchdogTest, ACallPastTheThresholdIsNamedOnceAndRunsToItsEnd) {
    struct Case {
        const char* what;
        std::string main;
        const char* label;  // as the log names the call
        void (host::LuaMain::*hook)();
    } cases[] = {
        {"a loop in a hook", "n = 0 function Update() n = n + 1 if n == 1 then " + Busy(1.0) + " end end",
         "script hook \"Update\"", &host::LuaMain::Update},
        {"a loop in the late hook", "n = 0 function LateUpdate() n = n + 1 if n == 1 then " + Busy(1.0) + " end end",
         "script hook \"LateUpdate\"", &host::LuaMain::LateUpate},
        {"a loop at load", "n = 0 " + Busy(1.0) + " function Update() n = n + 1 end", "main script \"ZandorStart.lua\"",
         &host::LuaMain::Update},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::AssetBundle::UnloadAllAssetBundles(true);
        source_.reset();
        WriteMain(c.main);
        console_->Clear();
        Frames(3);
        const std::string frame = "(frame " + std::to_string(engine::Time::frameCount()) + ")";
        auto m = Host(200ms);
        m->RunMainScript();
        m->CacheHooks();
        ((*m).*c.hook)();
        ((*m).*c.hook)();
        // Not stopped: the call ran to its end, and the hooks go on.
        EXPECT_EQ(Eval(*m, "n"), "2");
        const std::string stuck = "[LuaMain] " + std::string(c.label) + " has run for ";
        ExpectNamedOnce(stuck, 0.2);
        EXPECT_EQ(console_->Count(" without returning " + frame + "; the frame waits for it"), 1u);
        EXPECT_GE(SecondsAfter("[LuaMain] " + std::string(c.label) + " returned after "), SecondsAfter(stuck));
        EXPECT_EQ(console_->Count("returned after"), 1u);
    }
}

TEST_F(ScriptWatchdogTest, CallsWithinTheThresholdLeaveNoLine) {
    WriteMain("function Update() " + Busy(0.025) + " end");
    auto m = Host(500ms);
    m->RunMainScript();
    m->CacheHooks();
    // Twice the threshold in all; each call a twentieth of it.
    for (int i = 0; i < 40; ++i) m->Update();
    EXPECT_EQ(console_->Count("[LuaMain]"), 0u);
}

// Of nested calls the innermost is named; past the stack kept, the deepest
// kept one.
TEST_F(ScriptWatchdogTest, OfNestedCallsTheInnermostKeptIsNamed) {
    static const char* const names[] = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"};
    static_assert(std::size(names) == host::ScriptWatchdog::MaxDepth + 2);
    struct Case {
        int depth;
        const char* named;
    } cases[] = {{1, "c1"}, {2, "c2"}, {host::ScriptWatchdog::MaxDepth + 2, names[host::ScriptWatchdog::MaxDepth - 1]}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        console_->Clear();
        {
            host::ScriptWatchdog w(200ms);
            for (int i = 0; i < c.depth; ++i) w.Enter("call", names[i]);
            std::this_thread::sleep_for(400ms);
            for (int i = 0; i < c.depth; ++i) w.Leave();
        }
        EXPECT_EQ(console_->Count("[LuaMain] call \"" + std::string(c.named) + "\" has run for "), 1u);
        EXPECT_EQ(console_->Count("has run for"), 1u);
        EXPECT_EQ(console_->Count("[LuaMain] call \"" + std::string(c.named) + "\" returned after "), 1u);
        EXPECT_EQ(console_->Count("returned after"), 1u);
    }
}

// A script callback the frame reaches outside the host's hooks (a timer's),
// looping past the threshold: the frame is named once, and its end.
TEST_F(ScriptWatchdogTest, AFrameLoopingOutsideTheHooksIsNamedOnce) {
    WriteMain("n = 0 function Loop() n = n + 1 " + Busy(1.0) + " end");
    auto m = Host(200ms);
    m->RunMainScript();
    m->CacheHooks();
    auto* invoke = engine::GameObject::Create("timer")->AddComponent<script::InvokeComponent>();
    invoke->luaInvoke(m->state()->GetTable("_G"), m->state()->GetFunction("Loop"), 0.0f);
    const std::string frame = "[LuaMain] frame " + std::to_string(engine::Time::frameCount() + 1);
    Frames(3);
    EXPECT_EQ(Eval(*m, "n"), "1");
    const std::string stuck = frame + " has run for ";
    ExpectNamedOnce(stuck, 0.2);
    EXPECT_EQ(console_->Count(" outside the script hooks without ending"), 1u);
    EXPECT_GE(SecondsAfter(frame + " ended after "), SecondsAfter(stuck));
    EXPECT_EQ(console_->Count("ended after"), 1u);
    EXPECT_EQ(console_->Count("returned after"), 0u);
}

// A hook called inside a frame that had run for a while before it: the frame
// passes the threshold first and the line names the hook with its own time.
TEST_F(ScriptWatchdogTest, AHookInsideALongFrameIsNamedWithItsOwnTime) {
    WriteMain("function Update() " + Busy(1.0) + " end");
    auto m = Host(400ms);
    m->RunMainScript();
    m->CacheHooks();
    bool once = true;
    engine::GameObject::Create("frame")->AddComponent<FrameWork>()->work = [&] {
        if (!std::exchange(once, false)) return;
        std::this_thread::sleep_for(300ms);
        m->Update();
    };
    Frames(2);
    const std::string stuck = "[LuaMain] script hook \"Update\" has run for ";
    ExpectNamedOnce(stuck, 0.0);  // the hook's line, not the frame's
    EXPECT_LT(SecondsAfter(stuck), 0.4) << "the hook's own time, named at the frame's threshold";
    EXPECT_GE(SecondsAfter("[LuaMain] script hook \"Update\" returned after "), 0.9);
    EXPECT_EQ(console_->Count("ended after"), 0u);
}

// Frames each well within the threshold, together past it, leave no line.
TEST_F(ScriptWatchdogTest, ShortFramesLeaveNoLine) {
    WriteMain("function Update() end");
    auto m = Host(300ms);
    m->RunMainScript();
    engine::GameObject::Create("frame")->AddComponent<FrameWork>()->work = [] { std::this_thread::sleep_for(30ms); };
    Frames(25);
    EXPECT_EQ(console_->Count("[LuaMain]"), 0u);
}

// The client's own threshold: a timer's callback, outside the hooks, that
// loops for 11 s.
TEST_F(ScriptWatchdogTest, ACallbackLoopingForElevenSecondsNamesItsFrameAfterTen) {
    WriteMain("done = false function Loop() " + Busy(11) + " done = true end");
    auto m = Started();
    auto* invoke = engine::GameObject::Create("timer")->AddComponent<script::InvokeComponent>();
    invoke->luaInvoke(m->state()->GetTable("_G"), m->state()->GetFunction("Loop"), 0.0f);
    const std::string frame = "[LuaMain] frame " + std::to_string(engine::Time::frameCount() + 1);
    Frames(2);
    EXPECT_EQ(Eval(*m, "done"), "true");
    const std::string stuck = frame + " has run for ";
    EXPECT_EQ(console_->Count(stuck), 1u);
    EXPECT_GE(SecondsAfter(stuck), 10.0);
    EXPECT_GE(SecondsAfter(frame + " ended after "), 11.0);
}

// The client's own threshold: a hook that loops for 11 s.
TEST_F(ScriptWatchdogTest, AHookLoopingForElevenSecondsIsNamedAfterTen) {
    WriteMain("done = false function Update() " + Busy(11) + " done = true end");
    Frames(1);
    auto m = Started();
    m->Update();
    EXPECT_EQ(Eval(*m, "done"), "true");
    const std::string stuck = "[LuaMain] script hook \"Update\" has run for ";
    EXPECT_EQ(console_->Count(stuck), 1u);
    EXPECT_GE(SecondsAfter(stuck), 10.0);
    // A call named after it returned would have no second line.
    EXPECT_GE(SecondsAfter("[LuaMain] script hook \"Update\" returned after "), 11.0);
}

}  // namespace
