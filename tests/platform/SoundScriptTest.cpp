/*
 * Runs Lua scripts against the registered sound rows and checks from C++ what they left behind.
 * The first and last tests share one script: Run binds the rows into a fresh Lua state and
 * executes it, and its results stay as Lua globals that Number and Text read back. The tests then
 * compare those globals with the manager and with the sound engine itself, where an id from a
 * script doubles as an event instance handle. The middle test builds a component from a JSON
 * template instead and hands it to a script.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SoundFixture.h"
#include "engine/Assets.h"
#include "engine/lua/Lua.h"
#include "platform/FmodCompanions.h"
#include "platform/lua_sound.h"
#include "script/LuaBinder.h"

namespace {

using namespace vaskor;
using engine::fmod::StudioSystem;

// A script drives the manager through its registered rows.
const char* kScript = R"(
local M = Vaskor.Fmod.FmodAudioManager.Instance
local P = Vaskor.Fmod.PlayEventParams
M:Startup()
theme = M:PlaySound("Theme", P.New(3))
again = M:PlaySound("Theme", P.New(3))
hit = M:PlaySound("Hit", P.New(1, {x = 1, y = 2, z = 3}))
hitType = P.New(1, {x = 1, y = 2, z = 3}).Type
M:SetVolume(3, 0.5)
musicVolume = M:GetVolume(3)
strangeVolume = M:GetVolume(7)
M.DefaultVolume = 0.75
defaultVolume = M:GetVolume(4)
local w = Vaskor.Fmod.Parameter.New()
w.Name = "Weather"; w.Value = 0.5
M:SetGlobalEventParameter({ w, Vaskor.Fmod.Parameter.New("Weather", 0.25) })
bgm = M:GetBgm("Theme")
current = M.currentBgm
stoppedBefore = Vaskor.Fmod.FmodAudioManager.IsStop(theme)
M:StopBgm("Theme")
sameManager = Vaskor.Fmod.FmodAudioManager.getInstance == M
ok, err = pcall(function() return M:PlaySound("Broken", P.New(1)) end)
nilOk = pcall(function() return M:PlaySound("Theme", nil) end)
)";

// Holds the Lua state beside the sound fixture, so that a test can run more script after Run and
// still see the earlier globals.
class SoundScriptTest : public test::SoundTest {
protected:
    // The Lua state goes first, so that whatever its userdata hold is released while the base
    // fixture is still up.
    void TearDown() override {
        state_.reset();
        SoundTest::TearDown();
    }
    // The order matters: the registrar has to be known before Bind fills the state, and the script
    // names Vaskor.Fmod in its first line, so it runs last.
    void Run() {
        script::LuaBinder::AddRegistrar(&platform::RegisterSoundArea);
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L());
        state_->DoString(kScript);
    }
    // A global that is missing or not a number reads as 0, so the values expected through this
    // helper are all non-zero.
    double Number(const char* name) {
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    }
    // Booleans are tested first because lua_tostring gives null for them. Everything that is
    // neither a boolean, a string nor a number reads as "nil", tables included. The text is copied
    // before the pop, since Lua owns the characters.
    std::string Text(const char* name) {
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        std::string v = lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                             : (lua_isstring(L, -1) ? lua_tostring(L, -1) : "nil");
        lua_pop(L, 1);
        return v;
    }
    std::unique_ptr<engine::lua::LuaState> state_;
};

TEST_F(SoundScriptTest, ScriptsPlayStopAndSetVolumesThroughTheRegisteredRows) {
    Run();
    const double theme = Number("theme");
    EXPECT_GT(theme, 0);
    // A second play of the running theme with type 3 answers the first play's id instead of
    // starting another instance.
    EXPECT_EQ(Number("again"), theme);
    EXPECT_EQ(Number("bgm"), theme);
    EXPECT_EQ(Number("current"), theme);
    EXPECT_GT(Number("hit"), theme);
    EXPECT_EQ(Number("hitType"), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(Number("musicVolume")), 0.5f);
    // Volume 7 was read before DefaultVolume was assigned and gives 1; volume 4 was read after it
    // and gives the new 0.75.
    EXPECT_FLOAT_EQ(static_cast<float>(Number("strangeVolume")), 1.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(Number("defaultVolume")), 0.75f);
    EXPECT_EQ(Text("stoppedBefore"), "false");
    EXPECT_EQ(Text("sameManager"), "true");
    float w = 0;
    StudioSystem::Instance().getParameterByName("Weather", &w);
    EXPECT_FLOAT_EQ(w, 0.25f) << "in array order";
    // The id a script receives is the raw handle value, so an EventInstance made from it reaches
    // the same playing event.
    engine::fmod::EventInstance t(static_cast<uint64_t>(theme));
    engine::fmod::PlaybackState st{};
    t.getPlaybackState(&st);
    EXPECT_EQ(st, engine::fmod::PlaybackState::Stopping) << "StopBgm without a type fades";
    engine::fmod::Attributes3D at;
    engine::fmod::EventInstance(static_cast<uint64_t>(Number("hit"))).get3DAttributes(&at);
    EXPECT_FLOAT_EQ(at.position.z, 3.0f);

    EXPECT_EQ(Text("ok"), "false") << "a rejected bank fails the script's call";
    EXPECT_NE(Text("err").find("Broken"), std::string::npos) << Text("err");
    EXPECT_EQ(Text("nilOk"), "false");
    // The failed play leaves no entry for its bank, not even one with a count of 0.
    EXPECT_EQ(mgr->BankRefCount("Broken"), std::nullopt);
}

// The companions: AudioInstall is made by class name from authored data and
// its ids are read and written by scripts.
TEST_F(SoundScriptTest, AudioInstallComesFromTemplatesAndScriptsReadAndWriteItsIds) {
    // The component types have to be registered before BuildFromTemplate, which looks up
    // "AudioInstall" by its type text.
    platform::RegisterSoundComponents();
    engine::TemplateNode node;
    std::string error;
    ASSERT_TRUE(engine::TemplateNode::Parse(
        nlohmann::json::parse(R"({"name": "Screen", "components": [{"type": "AudioInstall",
                                  "data": {"backGroundSound": 12, "soundEffect": 3}}]})"),
        node, error))
        << error;
    engine::GameObject* go = engine::BuildFromTemplate(node, nullptr);
    auto* install = go->GetComponent<platform::AudioInstall>();
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->backGroundSound, 12);

    script::LuaBinder::AddRegistrar(&platform::RegisterSoundArea);
    state_ = std::make_unique<engine::lua::LuaState>();
    state_->OpenLibs();
    script::LuaBinder::Bind(state_->L());
    // The script gets the component itself and not a copy, which is why its write of 9 shows up in
    // install->soundEffect below.
    engine::lua::Stack<platform::AudioInstall*>::Push(state_->L(), install);
    lua_setglobal(state_->L(), "install");
    state_->DoString("bgm = install.backGroundSound; install.soundEffect = 9; "
                     "base = Vaskor.Core.Runtime.GameObjectSingleton_Vaskor_Fmod_FmodAudioManager.Instance == "
                     "Vaskor.Fmod.FmodAudioManager.Instance; gone = type(Vaskor.Fmod.FmodAudioManager.IsDestroy)");
    EXPECT_EQ(Number("bgm"), 12);
    EXPECT_EQ(install->soundEffect, 9);
    EXPECT_EQ(Text("base"), "true");
    EXPECT_EQ(Text("gone"), "boolean");
}

// GetEventPlayer: the pooled player first, then new ones, each reaching the
// script as the engine object it is (it has no row of its own) and kept
// alive while the script holds it.
TEST_F(SoundScriptTest, GetEventPlayerHandsScriptsAnIdlePlayerAsAnEngineObject) {
    Run();
    // Recycling the player of "Hit" fills the pool with one entry. The first GetEventPlayer
    // empties it and the second has to make a new player, hence the two different instance ids.
    mgr->RecyclePool(static_cast<uint64_t>(Number("hit")));
    ASSERT_EQ(mgr->PooledCount(), 1u);
    state_->DoString(R"(
        local M = Vaskor.Fmod.FmodAudioManager.Instance
        pooled = M:GetEventPlayer()
        fresh = M:GetEventPlayer()
        collectgarbage()
        kind = getmetatable(pooled).__name
        distinct = tostring(pooled:GetInstanceID() ~= fresh:GetInstanceID())
    )");
    EXPECT_EQ(mgr->PooledCount(), 0u);
    EXPECT_EQ(Text("kind"), "Engine.Object");
    EXPECT_EQ(Text("distinct"), "true");
    // Dropping both globals and collecting runs the release of the two players while the manager
    // still exists.
    state_->DoString("pooled = nil fresh = nil collectgarbage()");
}

}  // namespace
