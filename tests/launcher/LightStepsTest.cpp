/*
 * Runs three launcher steps directly, without the launcher: the network check, the opening of the
 * start panels and the wait for the SDK. Each test calls Init and Update itself, passes the
 * elapsed seconds by hand and checks the returned operation, the console text and which panels are
 * open. Panels come from a loader that builds bare objects and notes each path, so a test can tell
 * how often a panel was opened from whether it is open now. The SDK tests add a platform host
 * object and collect the reported events. Only there does the engine clock matter, so they also
 * advance frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/NativeMessages.h"
#include "engine/RecordingActivity.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "launcher/GameCheckNet.h"
#include "launcher/InitSDK.h"
#include "launcher/Launcher.h"
#include "launcher/OpenUI.h"
#include "launcher/UiManager.h"
#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/RecordPointManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::launcher;
using engine::GameObject;
using engine::NetworkReachability;
using Op = LauncherOperation;
namespace ui = engine::ui;
namespace platform = vaskor::platform;

const std::string confirmPath = "Prefabs/ui/common/ConfirmPanel.prefab";
const std::string launchPath = "Prefabs/ui/start/LauncherPanel/LauncherPanel.prefab";
const std::string blackPath = "Prefabs/ui/start/BlackPanel/BlackPanel.prefab";
const std::string fpsPath = "DebugRes/Prefab/FPS.prefab";
const std::string downloadViewPath = "DebugRes/Prefab/DownloadView.prefab";

// Panels built in code; the confirmation dialog has its buttons as named
// children, handed out as a binding component would.
class LightStepsTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prepare();
    }
    // Shared by SetUp and BootDevelopment, since a fresh engine needs the components, the loader
    // and a new canvas again.
    void Prepare() {
        RegisterLauncherComponents();
        // Offers the direct children by name, which is how Member<ui::Button>("BtnOK") in Click
        // finds its button.
        UIComponent::NamedObjectsProvider = [](GameObject* go) {
            UIComponent::NamedObjects out;
            for (engine::Transform* c : go->transform()->children()) out.emplace_back(c->gameObject()->name(), c->gameObject());
            return out;
        };
        UiManager::Instance().SetTemplateLoader(
            [this](const std::string& path) -> GameObject* {
                opened.push_back(path);
                GameObject* p = GameObject::Create(path);
                // Only the dialog gets children, because it is the only panel whose buttons the
                // tests press; the others stay empty objects.
                if (path == confirmPath) {
                    for (const char* n : {"BtnOK", "BtnCancel", "Bg"}) {
                        GameObject* c = GameObject::Create(n);
                        c->transform()->SetParent(p->transform(), false);
                        c->AddComponent<ui::Button>();
                    }
                }
                return p;
            },
            [](GameObject* go) { engine::Object::Destroy(go); });
        UiManager::Instance().Init(GameObject::Create("Canvas"));
    }
    // Undoes what outlives a test: the loader and the record sender hold lambdas that capture the
    // fixture, and the reachability goes back to a connected state so that the next test does not
    // start offline.
    void TearDown() override {
        UiManager::Instance().Reset();
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        UIComponent::NamedObjectsProvider = nullptr;
        engine::Application::set_internetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        platform::RecordPointManager::Instance().sender = nullptr;
        EngineTest::TearDown();
    }
    // Boots again as a development build.
    void BootDevelopment() {
        // The panels are let go while the old engine still runs. The new engine reuses the same
        // directories and differs in the development flag and a fresh clock.
        UiManager::Instance().Reset();
        engine::Engine::Shutdown();
        clock_ = std::make_shared<engine::ManualClock>();
        engine::EngineOptions o;
        o.persistentDataPath = persistent();
        o.streamingAssetsPath = streaming();
        o.temporaryCachePath = (dir_.path() / "temp").string();
        o.dataPath = (dir_.path() / "data").string();
        o.clock = clock_;
        o.developmentBuild = true;
        engine::Engine::Boot(std::move(o));
        Prepare();
    }
    // Counts every opening so far, including panels closed since; whether one is open now is asked
    // of GetUI.
    size_t Opened(const std::string& path) const { return std::count(opened.begin(), opened.end(), path); }
    void Click(const char* button) {
        UIComponent* dialog = UiManager::Instance().GetUI(UIDefine::eConfirmPanel);
        // A failed ASSERT leaves only this helper, not the calling test; it keeps the missing
        // dialog from being dereferenced.
        ASSERT_NE(dialog, nullptr);
        dialog->Member<ui::Button>(button)->Press();
    }
    std::vector<std::string> opened;
};

// ---- GameCheckNet

TEST_F(LightStepsTest, NetworkCheckPassesOnWifiAndCarrier) {
    for (auto r : {NetworkReachability::ReachableViaLocalAreaNetwork, NetworkReachability::ReachableViaCarrierDataNetwork}) {
        engine::Application::set_internetReachability(r);
        GameCheckNet step;
        EXPECT_EQ(step.Init(false), Op::NextStep);
    }
    EXPECT_TRUE(console_->Contains("GameCheckNet.CheckNet >> 当前网络环境为wifi环境!"));
    EXPECT_TRUE(console_->Contains("GameCheckNet.CheckNet >> 当前网络环境为移动网络环境!"));
    EXPECT_EQ(Opened(confirmPath), 0u);
}

// The dialog blocks the check, and pressing OK closes it and starts a one-second wait. Two updates
// of 0.5 s make up that second: the first leaves the count at 1, the second checks, finds no
// network and opens the dialog again.
TEST_F(LightStepsTest, NoNetworkOpensTheDialogOnceAndRetryChecksOneSecondLater) {
    engine::Application::set_internetReachability(NetworkReachability::NotReachable);
    GameCheckNet step;
    EXPECT_EQ(step.Init(false), Op::UpdateProgressUI);
    EXPECT_EQ(Opened(confirmPath), 1u);
    EXPECT_TRUE(console_->Contains("GameCheckNet.CheckNet >> Error:当前网络不可用!"));
    // While the dialog is up nothing is checked, however long it stays.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(step.Update(i, 1.0f), Op::UpdateProgressUI);
    EXPECT_EQ(Opened(confirmPath), 1u);

    Click("BtnOK");
    EXPECT_TRUE(console_->Contains("用户重试"));
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eConfirmPanel), nullptr);
    EXPECT_EQ(step.Update(0, 0.5f), Op::UpdateProgressUI);
    EXPECT_EQ(Opened(confirmPath), 1u);  // half a second: not yet
    EXPECT_EQ(step.Update(0, 0.5f), Op::UpdateProgressUI);
    EXPECT_EQ(Opened(confirmPath), 2u);  // one second: checked, still down
    EXPECT_NE(UiManager::Instance().GetUI(UIDefine::eConfirmPanel), nullptr);
}

TEST_F(LightStepsTest, BackgroundClickIsRetryAndARestoredNetworkWaitsForIt) {
    engine::Application::set_internetReachability(NetworkReachability::NotReachable);
    GameCheckNet step;
    ASSERT_EQ(step.Init(false), Op::UpdateProgressUI);
    engine::Application::set_internetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Ten seconds pass with the network back, yet the step still waits, because an open dialog
    // stops the checks until the user presses something.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(step.Update(i, 1.0f), Op::UpdateProgressUI);  // not noticed yet
    Click("Bg");
    EXPECT_TRUE(console_->Contains("用户重试"));
    EXPECT_FLOAT_EQ(step.intervalTime(), 1.0f);
    EXPECT_EQ(step.Update(0, 0.4f), Op::UpdateProgressUI);
    // 0.4 s after the click is too early; with 0.6 s more the second is full, the check succeeds
    // and no second dialog appears.
    EXPECT_EQ(step.Update(0, 0.6f), Op::NextStep);
    EXPECT_EQ(Opened(confirmPath), 1u);
}

TEST_F(LightStepsTest, QuitEndsTheApplication) {
    engine::Application::set_internetReachability(NetworkReachability::NotReachable);
    GameCheckNet step;
    ASSERT_EQ(step.Init(false), Op::UpdateProgressUI);
    Click("BtnCancel");
    EXPECT_TRUE(console_->Contains("用户退出了游戏"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

// ---- OpenUI

TEST_F(LightStepsTest, ReleaseBuildOpensOnlyTheLaunchPanelAndClosesTheBlackPanel) {
    // Opened beforehand so that the step has a black panel to close once the launch panel is up.
    UiManager::Instance().OpenUI(UIDefine::eBlackPanel, nullptr);
    OpenUI step;
    EXPECT_EQ(step.Init(true), Op::NextStep);
    EXPECT_NE(UiManager::Instance().GetUI(UIDefine::eLaunchPanel), nullptr);
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eBlackPanel), nullptr);
    EXPECT_EQ(Opened(fpsPath), 0u);
    EXPECT_EQ(Opened(downloadViewPath), 0u);
    EXPECT_FALSE(console_->Contains("Open Reporter"));
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eFPSPanel), nullptr);
    // A second run keeps the open launch panel.
    EXPECT_EQ(step.Init(false), Op::NextStep);
    EXPECT_EQ(Opened(launchPath), 1u);
    EXPECT_EQ(console_->Count("Open LaunchPanel"), 1u);
}

TEST_F(LightStepsTest, LaunchPanelThatFailsLeavesTheBlackPanelOpen) {
    UiManager::Instance().OpenUI(UIDefine::eBlackPanel, nullptr);
    // Swapped in after the black panel is open. From here each other path yields null, so the
    // launch panel cannot be built; the step still answers NextStep and keeps the black panel as
    // the only thing on screen.
    UiManager::Instance().SetTemplateLoader(
        [](const std::string& path) { return path == blackPath ? GameObject::Create(path) : nullptr; },
        [](GameObject* go) { engine::Object::Destroy(go); });
    OpenUI step;
    EXPECT_EQ(step.Init(true), Op::NextStep);
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eLaunchPanel), nullptr);
    EXPECT_NE(UiManager::Instance().GetUI(UIDefine::eBlackPanel), nullptr);
}

TEST_F(LightStepsTest, DevelopmentBuildOpensTheDebugPanelsAndResetClosesThem) {
    // Must come before the step is created, since it replaces the engine and the canvas that the
    // step's panels are opened on.
    BootDevelopment();
    OpenUI step;
    EXPECT_EQ(step.Init(true), Op::NextStep);
    EXPECT_EQ(Opened(fpsPath), 1u);
    EXPECT_EQ(Opened(downloadViewPath), 1u);
    EXPECT_TRUE(console_->Contains("Open Reporter"));  // no asset loader here: no viewer object
    EXPECT_EQ(step.reporter(), nullptr);
    // Closes the debug panels as well as the launch panel, so a restarted run finds none of the
    // three open.
    step.ResetStep();
    for (UIDefine id : {UIDefine::eLaunchPanel, UIDefine::eFPSPanel, UIDefine::eDownloadView})
        EXPECT_EQ(UiManager::Instance().GetUI(id), nullptr) << UIDefineName(id);
}

// ---- InitSDK

class InitSdkTest : public LightStepsTest {
protected:
    void SetUp() override {
        LightStepsTest::SetUp();
        // The name matters: native messages are addressed to "VaskorSDK", and the reply sent in
        // the channel test reaches the components on this object.
        host = GameObject::Create("VaskorSDK");
        helper = host->AddComponent<platform::PlatformHelper>();
        // Replaces the sending of record points, keeping only the event name. The base TearDown
        // removes it again.
        platform::RecordPointManager::Instance().sender = [this](const std::string&, const platform::RecordPointQuery& q) {
            events.push_back(q.message);
        };
    }
    GameObject* host = nullptr;
    platform::PlatformHelper* helper = nullptr;
    std::vector<std::string> events;
};

TEST_F(InitSdkTest, ANonChannelBuildOrAnSdkAlreadyUpPassesAtOnce) {
    struct Case {
        bool channel;
        std::vector<std::string> events;
    } cases[] = {
        {false, {}},                       // no SDK to wait for, nothing reported
        {true, {"Game_SDKLaunch_over"}},  // the SDK's reply came before the step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel ? "channel build" : "non-channel build");
        // Both cases share one host and one console, so leftovers of the first would falsify the
        // second.
        events.clear();
        console_->Clear();
        helper->Channel = c.channel;
        // The helper is added only for the channel case, which runs last; the non-channel case
        // therefore passes with no SDKHelper on the host at all.
        if (c.channel) {
            // As if the SDK's initialisation reply had already arrived: set by
            // hand, as in the test above.
            host->AddComponent<platform::SDKHelper>()->Success = true;
        }
        InitSDK step;
        EXPECT_EQ(step.Init(true), Op::NextStep);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(console_->Contains("Init SDK"), c.channel) << "only a channel build starts the SDK step";
    }
}

TEST_F(InitSdkTest, ChannelBuildAsksEveryFiveSecondsUntilTheSdkAnswers) {
    helper->Channel = true;
    auto activity = std::make_shared<engine::RecordingActivity>();
    // Scripts an empty result for the Java calls this test leads to, which are recorded and
    // counted below.
    activity->Answer("Android_InitSdk", engine::JavaResult());
    activity->Answer("SetSdkLanguage", engine::JavaResult());
    activity->Answer("RecordPoint", engine::JavaResult());
    engine::AndroidActivity::SetCurrent(activity);
    host->AddComponent<platform::AndroidSDK>();
    auto* sdk = host->AddComponent<platform::SDKHelper>();
    sdk->sdkType = "android";
    InitSDK step;
    EXPECT_EQ(step.Init(true), Op::UpdateProgressUI);
    EXPECT_TRUE(console_->Contains("Init SDK"));
    // Real time since start: 1 s per frame.
    std::vector<int> requestsAt;
    for (int s = 1; s <= 16; ++s) {
        Frame(1.0);
        // Taken after the frame, so that only a request made by the step's own Update counts.
        const size_t before = activity->CallsOf("Android_InitSdk").size();
        EXPECT_EQ(step.Update(s, 1.0f), Op::UpdateProgressUI);
        if (activity->CallsOf("Android_InitSdk").size() != before)
            requestsAt.push_back(static_cast<int>(engine::Time::realtimeSinceStartup() + 0.5));
    }
    // The step polls once a second, and five full seconds are not yet enough: after the request at
    // 6, the update at 11 sends nothing and the one at 12 does. The next would fall at 18, beyond
    // the 16 rounds. Adding 0.5 before the cast rounds the clock to the nearest second.
    EXPECT_EQ(requestsAt, (std::vector<int>{6, 12}));
    EXPECT_TRUE(events.empty());
    // The SDK answers from a thread of its own; the reply reaches the facade
    // at the next frame.
    std::thread([] { engine::NativeMessages::Send("VaskorSDK", "SDKInit", R"({"snid":"7"})"); }).join();
    // The thread has been joined, so the reply is already sent, but no frame has run since and the
    // step must still see the SDK as not ready.
    EXPECT_EQ(step.Update(17, 1.0f), Op::UpdateProgressUI);
    Frame(1.0);
    EXPECT_TRUE(sdk->Success);
    // The frame has set Success, and this update both ends the wait and reports the event, which
    // was held back during all earlier updates.
    EXPECT_EQ(step.Update(18, 1.0f), Op::NextStep);
    EXPECT_EQ(events, (std::vector<std::string>{"Game_SDKLaunch_over"}));
    ASSERT_EQ(activity->CallsOf("RecordPoint").size(), 1u) << "the SDK gets its record too";
    EXPECT_EQ(activity->CallsOf("RecordPoint")[0].args.at(0).text(), R"({"eventType":"Game_SDKLaunch_over","extension":""})");
    // The current activity is set through a static call, so it is cleared here to keep the
    // recording one out of later tests.
    engine::AndroidActivity::SetCurrent(nullptr);
}

}  // namespace
