/*
 * Checks four small root components by feeding the engine frames of a chosen length and reading
 * back component state, engine settings and console lines. Simulated time is the number of frames
 * times their length, so 60 frames of 0.25 s make 15 s and no test waits for real seconds to pass.
 * The standby tests also involve an Android activity whose work runs on a UI thread of its own,
 * and the collector tests use a separate Lua state to receive warnings.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RootFixture.h"
#include "root/FrameCollector.h"
#include "root/LockFrameRate.h"
#include "root/MemoryLeak.h"
#include "root/StandbyProtection.h"
#include "engine/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/lua/Lua.h"
#include "platform/AndroidSDK.h"

using namespace vaskor;
using namespace vaskor::root;
using namespace std::chrono_literals;

namespace {

class StandbyProtectionTest : public test::RootTest {
protected:
    // The current activity is static state, so it is cleared here to keep later tests from finding
    // it.
    void TearDown() override {
        engine::AndroidActivity::SetCurrent(nullptr);
        test::RootTest::TearDown();
    }
};

// The same sequence runs twice, because the brightness can be changed through the SDK component or
// directly on the activity, and both ways must give the same result.
TEST_F(StandbyProtectionTest, IdleTimeSavesPowerAndTheNextTouchRestores) {
    for (bool viaSdk : {true, false}) {
        SCOPED_TRACE(viaSdk ? "through the SDK bridge" : "through the activity");
        // The second pass relies on no VaskorSDK object being left from the first. Clearing the
        // console makes the counts of one below hold for each pass.
        Restart();
        console_->Clear();
        auto activity = std::make_shared<engine::AndroidActivity>();
        activity->SetWindowAttributes({0.8f});
        engine::AndroidActivity::SetCurrent(activity);
        if (viaSdk) engine::GameObject::Create("VaskorSDK")->AddComponent<platform::AndroidSDK>();
        engine::Application::set_targetFrameRate(60);
        auto* saver = engine::GameObject::Create("App")->AddComponent<StandbyProtection>();
        EXPECT_EQ(StandbyProtection::Instance(), saver);

        Frames(80, 0.25);  // 20 s idle while switched off
        EXPECT_FALSE(saver->bStandby);
        // The arguments are the switch, the standby frame rate, the standby brightness and the
        // idle limit in seconds. The 20 s spent idle before this call do not count: 59 frames make
        // 14.75 s and change nothing, and the 60th reaches 15 s.
        saver->OpenStandbyProtection(true, 15, 0.2f, 15);
        Frames(59, 0.25);
        EXPECT_FALSE(saver->bStandby);
        Frame(0.25);  // 15 s reached
        EXPECT_TRUE(saver->bStandby);
        EXPECT_EQ(engine::Application::targetFrameRate(), 15);
        // The brightness is set by a task on the activity's UI thread, so it can be read only once
        // that thread is idle. Entering and leaving standby post one task each, which gives the
        // two counted at the end.
        ASSERT_TRUE(activity->WaitUiIdle(5s));
        EXPECT_FLOAT_EQ(activity->GetWindowAttributes().screenBrightness, 0.2f);
        EXPECT_TRUE(FrameCollector::Instance()->IsMarked(EFrameState::Idle));
        EXPECT_EQ(console_->Count("ProtectionSetting"), 1u);

        // A touch seen during a single frame is enough to restore the saved rate of 60 and
        // brightness of 0.8.
        engine::Input::SetTouchCount(1);
        Frame(0.25);
        engine::Input::SetTouchCount(0);
        EXPECT_FALSE(saver->bStandby);
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        ASSERT_TRUE(activity->WaitUiIdle(5s));
        EXPECT_FLOAT_EQ(activity->GetWindowAttributes().screenBrightness, 0.8f);
        EXPECT_FALSE(FrameCollector::Instance()->IsMarked(EFrameState::Idle));
        EXPECT_EQ(console_->Count("RevertSetting"), 1u);
        EXPECT_EQ(activity->uiTasksRun(), 2);
    }
}

TEST_F(StandbyProtectionTest, AHeldKeyCountsAsInputAndWithoutAnActivityOnlyTheFrameRateChanges) {
    engine::Application::set_targetFrameRate(30);
    auto* saver = engine::GameObject::Create("App")->AddComponent<StandbyProtection>();
    saver->OpenStandbyProtection(true, 10, 0.1f, 1);
    engine::Input::PressKey(engine::KeyCode::Space);
    Frames(10, 0.25);  // the threshold is crossed every frame, and input reverts at once
    EXPECT_FALSE(saver->bStandby);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    engine::Input::ReleaseKey(engine::KeyCode::Space);
    // With the key up, four frames of 0.25 s are enough for the 1 s limit, and the rate drops from
    // 30 to 10.
    Frames(4, 0.25);
    EXPECT_TRUE(saver->bStandby);
    EXPECT_EQ(engine::Application::targetFrameRate(), 10);
    // Without an activity the brightness reads as -1. The missing activity is logged once for the
    // whole test, this read included.
    EXPECT_FLOAT_EQ(saver->GetApplicationBrightness_Android(), -1.0f);
    EXPECT_EQ(console_->Count("no Android activity"), 1u);
}

class FrameCollectorTest : public test::RootTest {
protected:
    // The collector reports to a Lua function, so the fixture has its own state in which onWarn
    // appends each average to a list.
    void SetUp() override {
        test::RootTest::SetUp();
        lua_ = std::make_unique<engine::lua::LuaState>();
        lua_->OpenLibs();
        lua_->DoString("warned = {} function onWarn(a) warned[#warned + 1] = a end");
        collector_ = FrameCollector::Instance();
    }
    void TearDown() override {
        lua_.reset();
        test::RootTest::TearDown();
    }
    // Joins the reported averages with commas, so a result of "4" also proves that there was
    // exactly one warning.
    std::string Warned() {
        lua_->DoString("r = table.concat(warned, ',')");
        return lua_->GetTable("_G").Get<std::string>("r");
    }
    std::unique_ptr<engine::lua::LuaState> lua_;
    FrameCollector* collector_ = nullptr;
};

TEST(FrameCollectorAverage, DropsTheLowestFromFourSamplesOn) {
    struct Case {
        std::vector<int32_t> samples;
        int32_t average;
    };
    // With four samples or more the lowest is left out: 30, 20, 40, 50 loses the 20 and gives 120
    // / 3 = 40. Two samples are averaged as they are, and an empty list gives 0.
    for (const Case& c : {Case{{30, 20, 40, 50}, 40}, Case{{30, 20}, 25}, Case{{7}, 7}, Case{{}, 0},
                          Case{{60, 60, 60, 1}, 60}, Case{{2000, 2000, 2000, 2000}, 2000}})
        EXPECT_EQ(FrameCollector::Average(c.samples), c.average) << ::testing::PrintToString(c.samples);
}

TEST_F(FrameCollectorTest, StartsOffThenSamplesEachSecondAndWarnsTheScriptAtTheLine) {
    // The numbers are the seconds between samples, the seconds between analyses and the warning
    // line in frames per second. Init leaves the collector marked Off, so the next 10 s record
    // nothing.
    collector_->Init(lua_->GetFunction("onWarn"), 1, 10, 25);
    EXPECT_TRUE(collector_->IsMarked(EFrameState::Off));
    Frames(40, 0.25);
    EXPECT_TRUE(collector_->Samples().empty());
    EXPECT_FALSE(console_->Contains("FrameCollector : AverageFrame-"));

    collector_->Unmark(EFrameState::Off);
    // Four frames within one second make a sample of 4. After ten of them the analysis empties the
    // list, keeps the result in LastAverage and warns, because 4 is below 25.
    Frames(4, 0.25);
    EXPECT_EQ(collector_->Samples(), (std::vector<int32_t>{4}));
    Frames(36, 0.25);  // 10 s: ten samples of 4 fps, analysed
    EXPECT_TRUE(collector_->Samples().empty());
    EXPECT_EQ(collector_->LastAverage(), 4);
    EXPECT_EQ(Warned(), "4");
    EXPECT_TRUE(console_->Contains("FrameCollector : AverageFrame-4, GameScene-"));
    EXPECT_TRUE(console_->Contains("FrameCollector : AverageFrame-4, TimerInterval-1, TriggerInterval-10, WarningLine-25, GameScene-"));
}

TEST_F(FrameCollectorTest, AFrameWithoutRealTimeGivesNoSampleAndAnEmptyAnalysisNoWarning) {
    // Intervals of 0 make sampling and analysis due on every frame. A frame of length 0 has no
    // rate to record, and the resulting average of 0 must not pass for a low frame rate although
    // it is below 25.
    collector_->Init(lua_->GetFunction("onWarn"), 0, 0, 25);
    collector_->Unmark(EFrameState::Off);
    Frame(0.0);
    EXPECT_TRUE(collector_->Samples().empty());
    EXPECT_EQ(collector_->LastAverage(), 0);
    EXPECT_EQ(Warned(), "");
    EXPECT_FALSE(console_->Contains("WarningLine-"));
}

TEST_F(FrameCollectorTest, NoneIsRefusedAndPauseRestartsSampling) {
    collector_->Init(lua_->GetFunction("onWarn"), 1, 10, 25);
    // None stands for "no mark", so it can be neither set nor removed. Both attempts are logged
    // and leave the Off mark from Init in place.
    collector_->Mark(EFrameState::None);
    EXPECT_TRUE(console_->Contains("要标记的状态非法 : None"));
    collector_->Unmark(EFrameState::None);
    EXPECT_TRUE(console_->Contains("要取消标记的状态非法 : None"));
    EXPECT_FALSE(collector_->IsMarked(EFrameState::None));
    EXPECT_TRUE(console_->Contains("状态非法 : None"));
    EXPECT_EQ(collector_->CurrentState(), EFrameState::Off);

    collector_->Unmark(EFrameState::Off);
    Frames(8, 0.25);
    EXPECT_EQ(collector_->Samples().size(), 2u);
    // Pausing the engine marks Pause by itself and discards the two samples gathered so far.
    engine::Engine::SetPaused(true);
    EXPECT_TRUE(collector_->IsMarked(EFrameState::Pause));
    EXPECT_TRUE(collector_->Samples().empty());
    Frames(8, 0.25);
    EXPECT_TRUE(collector_->Samples().empty());
    engine::Engine::SetPaused(false);
    Frames(3, 0.25);  // timers restarted at the pause: no sample before a full second
    EXPECT_TRUE(collector_->Samples().empty());
    Frame(0.25);
    EXPECT_EQ(collector_->Samples().size(), 1u);
    EXPECT_EQ(collector_->CurrentState(), EFrameState::None);
}

class SceneComponentsTest : public test::RootTest {};

TEST_F(SceneComponentsTest, LockFrameRateSetsTheSceneSettingWhenCreated) {
    auto* go = engine::GameObject::Create("Scene settings");
    // The object is inactive while the component is added, so the template's 45 arrives before the
    // component takes effect on activation. On an active object it takes effect at once with its
    // default of 30.
    go->SetActive(false);
    auto* lock = go->AddComponent<LockFrameRate>();
    lock->ApplyTemplateData(nlohmann::json{{"FrameRate", 45}});
    go->SetActive(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    engine::GameObject::Create("Other")->AddComponent<LockFrameRate>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(SceneComponentsTest, MemoryLeakListsOnF2AndEmptiesOnF1) {
    // The list is static and filled by hand here. The F1 step at the end also leaves it empty for
    // later tests.
    MemoryLeak::objects = {{1, "ghost"}, {2, "spare"}};
    engine::GameObject::Create("Debug")->AddComponent<MemoryLeak>();
    // The keys act on release, and no press is needed first. The release counts for one frame
    // only, so two frames still print a single listing.
    engine::Input::ReleaseKey(engine::KeyCode::F2);
    Frames(2);
    EXPECT_EQ(console_->Count("start leak ............................"), 1u);
    EXPECT_EQ(Lines({"leak object name:"}),
              (std::vector<std::string>{"leak object name:ghost", "leak object name:spare"}));
    engine::Input::ReleaseKey(engine::KeyCode::F1);
    Frame();
    EXPECT_TRUE(console_->Contains("start check memory"));
    EXPECT_TRUE(MemoryLeak::objects.empty());
}

}  // namespace
