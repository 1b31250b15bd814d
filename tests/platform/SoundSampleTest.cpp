/*
 * Runs the sample's Lua sound script against its real banks and checks what it logs and what the
 * manager holds afterwards. The test copies the banks, binds the sound and core areas to a new Lua
 * state, then drives the script's clock and updates by hand until the downloaded music has
 * arrived. Last it sends click notifications, which the script answers with sounds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/OnDemandFixture.h"
#include "engine/fmod/Studio.h"
#include "engine/lua/Lua.h"
#include "platform/FmodAudioManager.h"
#include "platform/lua_sound.h"
#include "script/LuaBinder.h"
#include "script/NotificationCenter.h"
#include "support/SourceDir.h"

namespace {

using namespace vaskor;

// The sample content's banks and its sound demonstration script, with the
// ambience bank out of the package and served by the loopback server.
class SoundSampleTest : public test::OnDemandTest {
protected:
    // Observers go before the Lua state, so none that refers to Lua can outlive it. The sound
    // system is reset last, before the content.
    void TearDown() override {
        script::NotificationCenter::Instance().ClearObservers();
        state_.reset();
        engine::fmod::StudioSystem::Instance().Reset();
        OnDemandTest::TearDown();
    }
    std::unique_ptr<engine::lua::LuaState> state_;
};

TEST_F(SoundSampleTest, TheDemoPlaysMusicAndAnEffectAndTheFetchedAmbience) {
    const std::filesystem::path assets = test::SourceDir() / "content" / "sample" / "assets";
    std::filesystem::create_directories(src());
    std::filesystem::copy(assets / "FMODBanks", src() / "FMODBanks", std::filesystem::copy_options::recursive);
    StartContent({"fmodbanks/ambience.motor3d.bytes"});

    script::LuaBinder::AddRegistrar(&platform::RegisterSoundArea);
    script::LuaBinder::AddRegistrar(&script::RegisterCoreScriptingArea);
    state_ = std::make_unique<engine::lua::LuaState>();
    state_->OpenLibs();
    // Called after both registrars are added, so that their areas reach this state.
    script::LuaBinder::Bind(state_->L());
    std::ifstream in(assets / "Lua" / "SoundDemo.lua.bytes");
    std::stringstream demo;
    demo << in.rdbuf();
    // The engine's clock as the root area shows it, for this test's state.
    state_->DoString("Engine = { Time = { realtimeSinceStartup = 0 } }");
    // The script becomes the body of a function called at once, and what it returns becomes the
    // global SoundDemo. The line break before "end" keeps a comment on the script's last line from
    // swallowing it.
    state_->DoString("SoundDemo = (function() " + demo.str() + "\nend)()", "SoundDemo");
    state_->DoString("SoundDemo.Start()");

    // Reads the instance without asking for a new one, so a null here would mean the script never
    // brought the manager up.
    auto* mgr = platform::FmodAudioManager::getInstance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(console_->Contains("[Sample] music Theme playing as instance "));
    EXPECT_TRUE(console_->Contains("[Sample] music volume 0.60, environment volume 1.00"));
    EXPECT_TRUE(console_->Contains("[Sample] music Night: instance 0 (its bank is being fetched)"));
    float tod = 0;
    engine::fmod::StudioSystem::Instance().getParameterByName("TimeOfDay", &tod);
    EXPECT_FLOAT_EQ(tod, 21.0f);

    ASSERT_TRUE(StepUntil([&] {
        // Nothing else moves the script's clock, so each step adds 1/30 s before Update.
        state_->DoString("Engine.Time.realtimeSinceStartup = Engine.Time.realtimeSinceStartup + 1 / 30");
        state_->DoString("SoundDemo.Update()");
        return console_->Contains("[Sample] music Night arrived") && console_->Contains("; its player goes back to the pool");
    }));
    // Callbacks are not paused in this fixture, so the counts are read only after the thread has
    // caught up.
    ASSERT_TRUE(engine::fmod::StudioSystem::Instance().FlushCallbacks());
    EXPECT_EQ(mgr->PlayingCount(), 2u) << "Theme and Night";
    EXPECT_EQ(engine::fmod::StudioSystem::Instance().LiveInstanceCount(), 2u) << "the effect was recycled: released";
    // Loaded but unused: the effect's count came back with its recycle.
    EXPECT_EQ(mgr->BankRefCount("UI"), 0);
    EXPECT_EQ(mgr->BankRefCount("Ambience"), 1);

    // A click posts its button's sound id; the demo plays that id's sound,
    // and the default click for -1 or an id it does not know.
    const struct {
        int id;
        const char* line;
    } clicks[] = {
        {7, "[Sample] click sound 7: Chime playing as instance "},
        {-1, "[Sample] click sound -1: Click playing as instance "},
        {3, "[Sample] click sound 3: Click playing as instance "},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.id);
        // No frame runs between the clicks, so earlier ones are still playing and the count is
        // taken afresh each round.
        const size_t playing = mgr->PlayingCount();
        state_->DoString("require('Vaskor.NotificationCenter').Instance:Dispatcher('PlayClickAudio', " +
                         std::to_string(c.id) + ")");
        // Each expected line names its own id, so the output of an earlier round cannot satisfy
        // it.
        EXPECT_TRUE(console_->Contains(c.line));
        EXPECT_EQ(mgr->PlayingCount(), playing + 1);
    }
}

}  // namespace
