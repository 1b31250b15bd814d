// The player as scripts see it: a real Lua state bound with the animation
// area, real script functions and tables as end callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/GPUAnimationPlayableAsset.h"
#include "animation/lua_animation.h"
#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"
#include "support/LuaRegistryRefs.h"

namespace {

using namespace vaskor;
using test::Clip;

// One recorded unit is driven from Lua, and its state is checked from both sides. The unit has the
// clips run with 2 frames and die with 3, both using this step as frame time, so each Steps(1)
// moves the clock by one frame without engine frames. 0.25 is exact in binary, so repeated steps
// gather no rounding error. Scripts reach the unit through the global player, and Number and Text
// carry results back through the global r_. The callback tests also count registry references to
// see when a function and its table are let go.
constexpr float kStep = 0.25f;

class ScriptPlayerTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        script::LuaBinder::AddRegistrar(&animation::RegisterAnimationArea);
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L());
        // The name "scripted" is the unit's key in the shared alias map, and the clip order sets
        // the list positions: run is entry 0, die is entry 1.
        auto [u, r] = RecordingUnit("scripted", {Clip("run", 2, kStep), Clip("die", 3, kStep)});
        // A structured binding can only introduce new names, so the parts are copied into the
        // members afterwards.
        unit_ = u;
        renderer_ = r;
        engine::lua::Stack<engine::Object*>::Push(L(), unit_.player);
        lua_setglobal(L(), "player");
        // Callbacks count into calls and compare their self with unit. Both are globals, so they
        // are looked up when the callback runs, not when it is registered.
        Do("calls = 0; unit = {}");
    }
    void TearDown() override {
        // The state closes first, while the base fixture is still up; callbacks and the player
        // global live in it.
        state_.reset();
        AnimationTest::TearDown();
    }
    lua_State* L() { return state_->L(); }
    void Do(const std::string& code) { state_->DoString(code); }
    double Number(const char* expr) {
        Do(std::string("r_ = ") + expr);
        lua_getglobal(L(), "r_");
        // Numeric strings are converted, and any other value that is not a number, nil included,
        // reads as 0.
        double v = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return v;
    }
    std::string Text(const char* expr) {
        // tostring makes sure there is text to fetch: lua_tostring returns null for nil or a
        // boolean, and a std::string must not be built from null. Booleans are therefore compared
        // as "true" and "false".
        Do(std::string("r_ = tostring(") + expr + ")");
        lua_getglobal(L(), "r_");
        std::string v = lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return v;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) unit_.player->StepClock(kStep);
    }

    std::unique_ptr<engine::lua::LuaState> state_;
    Unit unit_;
    test::RecordingRenderer* renderer_ = nullptr;
};

TEST_F(ScriptPlayerTest, TheClassAndItsCallbackTypeAreRegistered) {
    EXPECT_EQ(Text("type(Vaskor.Animation.Runtime.AnimationPlayer)"), "table");
    EXPECT_EQ(Text("type(Vaskor.Animation.Runtime.AnimationPlayer.AnimationCallback)"), "function");
    // Assigning to a field of the class table writes the C++ static itself, not a script-side
    // copy.
    Do("Vaskor.Animation.Runtime.AnimationPlayer.GPUSkipFrameNumber = 3");
    EXPECT_EQ(animation::AnimationPlayer::GPUSkipFrameNumber, 3);
    EXPECT_EQ(Number("Vaskor.Animation.Runtime.AnimationPlayer.ZeroBounds.size.x"), 0);
}

TEST_F(ScriptPlayerTest, ScriptsPlayReadAndSetTheState) {
    Do("player:Play('die', false)");
    Steps(1);
    EXPECT_EQ(Number("player.CurrentFrame"), 1);
    EXPECT_EQ(Text("player.CurrentName"), "die");
    EXPECT_EQ(Number("player:GetFrameCount('die')"), 3);
    EXPECT_EQ(Text("player:GetAllAnimationName()[1]"), "die");  // host lists index from 0
    Do("player:PlayFrame('run', 1)");
    Steps(2);
    EXPECT_EQ(Number("player.CurrentFrame"), 1);
    Do("player.timelineMode = true");
    EXPECT_TRUE(unit_.player->timelineMode);
    // The name matches nothing, yet two values come back, and a w of 1 is that of the identity
    // rotation. They are copied to globals because locals end with their chunk.
    Do("local p, q = player:GetAttachPosition('none', nil, nil); pos = p; rot = q");
    EXPECT_EQ(Number("rot.w"), 1);
    EXPECT_EQ(Number("player:GetAnimationTypeInt()"), 1);
}

TEST_F(ScriptPlayerTest, ScriptsReadAndWriteTheAliasesAndTheSharedAliasMaps) {
    using animation::AnimationPlayer;
    EXPECT_EQ(Number("player.AnimationAlias.Count"), 2);
    EXPECT_EQ(Text("player.AnimationAlias[1].AliasName .. '=' .. player.AnimationAlias[1].Name"), "die=die");
    EXPECT_EQ(Text("Vaskor.Animation.Runtime.AnimationPlayer.AnimationAliasMap.scripted.run"), "run");

    // A third alias, then the sync: the map is rebuilt, the renderer set up
    // again, and the line tells the identity and the new size.
    Do("local A = require 'Vaskor.Animation.Runtime.Alias' "
       "local list = player.AnimationAlias:ToTable() "
       "local a = A.New() a.AliasName = 'attack' a.Name = 'die' list[#list + 1] = a "
       "player.AnimationAlias = list");
    // Assigning a plain table replaces the whole native list. The shared map still has two entries
    // at this point, and that difference in size makes the sync below rebuild it.
    ASSERT_EQ(unit_.player->AnimationAlias.size(), 3u);
    console_->Clear();
    renderer_->ClearCalls();
    Do("player:SyncInspecterSerializedData()");
    EXPECT_EQ(console_->Texts(engine::LogType::Log), (std::vector<std::string>{"scripted;count:3"}));
    EXPECT_EQ(Text("Vaskor.Animation.Runtime.AnimationPlayer.AnimationAliasMap.scripted.attack"), "die");
    Do("player:Play('attack')");
    // CurrentName keeps the alias that was asked for, not the clip name 'die' behind it.
    EXPECT_EQ(unit_.player->CurrentName, "attack");
    console_->Clear();
    Do("player:SyncInspecterSerializedData()");  // sizes agree: nothing
    EXPECT_FALSE(console_->Contains(";count:"));

    // Replacing the shared maps: later wake-ups and syncs read the new ones.
    Do("Vaskor.Animation.Runtime.AnimationPlayer.AnimationAliasMap = {other = {walk = 'run'}}");
    // The assignment replaces the outer map entirely, so the entry for "scripted" is gone until
    // the next sync puts it back, which makes two.
    ASSERT_EQ(AnimationPlayer::AnimationAliasMap.size(), 1u);
    EXPECT_EQ(AnimationPlayer::AnimationAliasMap.at("other")->at("walk"), "run");
    Do("player:SyncInspecterSerializedData()");  // its identity is gone: rebuilt
    EXPECT_TRUE(console_->Contains("scripted;count:3"));
    // The wrong type sits at a different depth each time: the whole value, the inner map, the clip
    // name. The 3 is refused although Lua itself would turn a number into a string.
    for (const char* bad : {"5", "{other = 'run'}", "{other = {walk = 3}}"}) {
        Do(std::string("ok = pcall(function() Vaskor.Animation.Runtime.AnimationPlayer.AnimationAliasMap = ") + bad +
           " end)");
        EXPECT_EQ(Text("ok"), "false") << bad;
        EXPECT_EQ(AnimationPlayer::AnimationAliasMap.size(), 2u) << bad << ": left as it was";
    }
}

TEST_F(ScriptPlayerTest, ScriptsReadAndWriteTheTimelineClipsOfThePlayer) {
    auto clip = std::make_shared<GPUAnimationBehaviour>();
    clip->AnimationName = "run";
    clip->pass = 1;
    engine::lua::Stack<std::shared_ptr<GPUAnimationBehaviour>>::Push(L(), clip);
    lua_setglobal(L(), "clip");
    EXPECT_EQ(Number("player.animBehaviour.Count"), 0);
    Do("player.animBehaviour = {clip}");
    ASSERT_EQ(unit_.player->animBehaviour.size(), 1u);
    // The same object, not a copy: the list shares the pointer that was pushed to the script.
    EXPECT_EQ(unit_.player->animBehaviour[0], clip);
    EXPECT_EQ(Text("player.animBehaviour[0].AnimationName .. player.animBehaviour[0].pass"), "run1");
    // The first entry is valid and the second is not, so this also shows that a list is not taken
    // over in part.
    Do("ok = pcall(function() player.animBehaviour = {clip, 5} end)");
    EXPECT_EQ(Text("ok"), "false");
    EXPECT_EQ(unit_.player->animBehaviour.size(), 1u);
    Do("player.animBehaviour = {}");
    EXPECT_TRUE(unit_.player->animBehaviour.empty());
}

TEST_F(ScriptPlayerTest, CallbacksAnsweringTrueFalseOrNothingAndTheirReferences) {
    struct Case {
        const char* name;
        const char* answer;  // Lua expression the callback returns
        bool loop;
        int steps;
        int calls;
        // A released callback has given back both its function and its table.
        bool released;  // references gone after the steps
    };
    // run has two frames, so six looping steps hold three ends and four steps hold two. Only the
    // boolean true finishes a looping callback; the number 1, true in a Lua condition, does not.
    // Without looping there is one end, and the answer makes no difference.
    const Case cases[] = {
        {"looping, true: called once, released", "true", true, 6, 1, true},
        {"looping, false: called at each end, kept", "false", true, 6, 3, false},
        {"looping, nothing: like false", "nil", true, 6, 3, false},
        {"looping, a truthy number: like false", "1", true, 4, 2, false},
        {"non-looping, false: called once, released", "false", false, 6, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Do("calls = 0; unit = {}");
        // Measured anew for each case, which works because the play at the end of the previous
        // case has left no callback behind.
        const size_t before = test::LiveRegistryRefs(L());
        Do(std::string("player:Play('run', ") + (c.loop ? "true" : "false") +
           ", false, function(self) assert(self == unit); calls = calls + 1; return " + c.answer + " end, unit)");
        // One reference for the function and one for the table.
        EXPECT_EQ(test::LiveRegistryRefs(L()), before + 2);
        Steps(c.steps);
        EXPECT_EQ(Number("calls"), c.calls);
        EXPECT_EQ(test::LiveRegistryRefs(L()), c.released ? before : before + 2);
        // The next play replaces a callback that never finished and lets go of it.
        Do("player:Play('die')");
        EXPECT_EQ(test::LiveRegistryRefs(L()), before);
    }
}

TEST_F(ScriptPlayerTest, AFunctionWithoutATableIsCalledWithNil) {
    // got starts as 'unset', so a callback that never ran cannot pass for one that was called with
    // nil.
    Do("got = 'unset'; player:Play('run', false, false, function(self) got = tostring(self) end)");
    // One step goes from frame 0 to frame 1, the last of run, and that is already the end.
    Steps(1);
    EXPECT_EQ(Text("got"), "nil");
}

TEST_F(ScriptPlayerTest, DestroyingThePlayerReleasesALiveCallback) {
    const size_t before = test::LiveRegistryRefs(L());
    Do("player:Play('run', true, false, function(self) return false end, unit)");
    EXPECT_EQ(test::LiveRegistryRefs(L()), before + 2);
    // No step has run, so the callback was never asked; destruction alone has to release the pair.
    engine::Object::DestroyImmediate(unit_.root);
    EXPECT_EQ(test::LiveRegistryRefs(L()), before);
}

TEST_F(ScriptPlayerTest, AFailingCallbackIsLoggedAndTheClockGoesOn) {
    Do("player:Play('run', true, false, function(self) error('boom') end, unit)");
    Steps(3);
    EXPECT_TRUE(console_->Contains("boom"));
    // Three steps through the two frames go 1, 0, 1: the loop has wrapped once despite the error.
    EXPECT_EQ(unit_.player->CurrentFrame, 1);
}

}  // namespace
