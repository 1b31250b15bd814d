// The platform bridges: native messages to "VaskorSDK", the quit paths and
// the placeholders of iOS and Windows.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "PlatformFixture.h"
#include "engine/NativeMessages.h"
#include "platform/platform_module.h"

namespace {

using namespace vaskor;
using engine::NativeMessages;
using test::Texts;

// Drives the bridges the way native code does: a test builds the host object with MakeHost, queues
// text messages to it by name, and runs a frame that delivers them. A message then ends up in a
// field of the hub or a bridge, in a Lua callback registered under the message's name, or in the
// log. The tests read these back through Events(), Eval() and the console. Callbacks have to be
// registered after the host exists and before the frame that delivers their message.
class PlatformBridgesTest : public test::PlatformTest {};

TEST_F(PlatformBridgesTest, TheAreaModuleMakesTheBridgesCreatableByName) {
    const auto& m = platform::Module();
    EXPECT_EQ(m.name, "platform");
    ASSERT_TRUE(m.registerComponents && m.registerScripts);
    // The loop below adds components by string name, so the names have to be registered first.
    m.registerComponents();
    auto* go = engine::GameObject::Create("VaskorSDK");
    for (const char* name : {"Vaskor.PlatformHelper", "Vaskor.AndroidPlatform", "Vaskor.IOSPlatform", "Vaskor.WinPlatform",
                             "Vaskor.AndroidSDK", "Vaskor.IOSSDK", "Vaskor.WinSDK", "Vaskor.SDKHelper"})
        EXPECT_NE(go->AddComponent(name), nullptr) << name;
    EXPECT_NE(platform::WinPlatform::instance(), nullptr);
    EXPECT_NE(platform::IOSPlatform::instance(), nullptr);
}

TEST_F(PlatformBridgesTest, TheHandedOutDeviceTokenIsAlwaysThePushToken) {
    auto* hub = MakeHost("android");
    NativeMessages::Send("VaskorSDK", "SetAndroidDeviceTokenId", "a1b2c3d4e5f6g7h8");
    // Send only queues the message; the handler runs inside Frame, so the field can be checked
    // only after it.
    Frame();
    EXPECT_EQ(android_->deviceTokenId, "a1b2c3d4e5f6g7h8");
    // This getter also writes: it copies PushToken over deviceTokenId before answering. With
    // PushToken still empty, the id delivered above is replaced by an empty string.
    Do("tok = PlatformHelper.Instance:GetAndroidDeviceTokenId()");
    EXPECT_EQ(Eval("tok"), "") << "an empty PushToken overwrites the kept id";
    EXPECT_EQ(android_->deviceTokenId, "");
    hub->PushToken = "push-token-9f8e";
    EXPECT_EQ(hub->GetAndroidDeviceTokenId(), "push-token-9f8e");
    for (const char* token : {"a1b2c3d4e5f6g7h8", "push-token-9f8e"})
        EXPECT_FALSE(console_->Contains(token)) << "tokens are never logged in the clear: " << token;
    // The log shows a token as its length and last four characters: the 16 characters ending in
    // g7h8 read "len=16 ...g7h8".
    EXPECT_TRUE(console_->Contains("len=16 ...g7h8"));
    EXPECT_TRUE(console_->Contains("len=15 ...9f8e"));
}

TEST_F(PlatformBridgesTest, AndroidExitCallMotorQuitsThroughTheActivityThenCallsTheKeyedPair) {
    auto activity = Recording();
    auto* hub = MakeHost("android", activity);
    Do(R"(
        PlatformHelper.Instance:AddCall('ExitCallMotor', obj, function(self, text)
            local hub = PlatformHelper.Instance
            seen = text .. ',' .. tostring(hub.isMotorQuit)
        end)
    )");
    // The pair records whether the activity was already asked when it ran.
    activity->Answer("ExitGame", [this](std::span<const engine::JavaArg>) {
        // Runs inside the ExitGame call and replaces the plain answer that Recording() installed.
        // The Lua global it sets shows that the call reached the activity.
        Do("exitAsked = true");
        return engine::JavaResult();
    });
    NativeMessages::Send("VaskorSDK", "ExitCallMotor", "back");
    Frame();
    EXPECT_TRUE(hub->isMotorQuit);
    // The callback reads isMotorQuit while it runs, so "back,true" shows that the flag is set
    // before the keyed pair is called.
    EXPECT_EQ(Eval("seen"), "back,true");
    EXPECT_EQ(Eval("exitAsked"), "true");
    ASSERT_EQ(activity->CallsOf("ExitGame").size(), 1u);
    EXPECT_TRUE(activity->CallsOf("ExitGame")[0].args.empty());
    EXPECT_TRUE(console_->Contains("请求退出游戏-ExitGame"));
}

TEST_F(PlatformBridgesTest, IosExitCallMotorLeavesMotorQuitUnsetAndTakesItsPushMessages) {
    auto* hub = MakeHost("ios", nullptr, false);
    // With type "ios", AddCall stores pairs in this component's registry, so it has to be on the
    // host before the scripts register.
    host_->AddComponent<platform::IOSPlatform>();
    Do("PlatformHelper.Instance:AddCall('ExitCallMotor', obj, rec('exit'))");
    Do("PlatformHelper.Instance:AddCall('ViewChange', obj, rec('view'))");
    NativeMessages::Send("VaskorSDK", "ExitCallMotor", "home");
    NativeMessages::Send("VaskorSDK", "ViewChange", "landscape");
    NativeMessages::Send("VaskorSDK", "IosPushDeviceToken", "fe01fe01fe01");
    NativeMessages::Send("VaskorSDK", "IosPushOpenApp", "");
    Frame();
    // Each event reads tag, argument count, then arguments: "exit|2|tbl|home" is two arguments,
    // the registered table and the message text. Events follow the order of sending.
    EXPECT_EQ(Events(), (Texts{"exit|2|tbl|home", "view|2|tbl|landscape"}));
    EXPECT_FALSE(hub->isMotorQuit);
    EXPECT_EQ(hub->iosDeviceToken, "fe01fe01fe01");
    // The message itself sets the value to 1; its text is empty here.
    EXPECT_EQ(hub->isPushOpenApp, 1);
    EXPECT_FALSE(console_->Contains("fe01fe01fe01"));

    auto* ios = platform::IOSPlatform::instance();
    ios->CopyTextToClipboard("shared");
    EXPECT_TRUE(console_->Contains("CopyTextToClipboard:shared"));
    EXPECT_EQ(ios->GetTextFromClipboard(), "");
    // The delivered token is kept on the hub, so the bridge's own getter still answers an empty
    // string.
    EXPECT_EQ(ios->GetIOSDeviceToken(), "");
    EXPECT_EQ(ios->GetTaskUsedMemeory(), 0);
}

TEST_F(PlatformBridgesTest, SensorAndNavigationBarMessagesAreHandledWithoutCallbacks) {
    MakeHost("android");
    NativeMessages::Send("VaskorSDK", "SensorChanged", "12.5");
    NativeMessages::Send("VaskorSDK", "huaweiNavigationBarViewChange", "1");
    NativeMessages::Send("VaskorSDK", "NoSuchMessage", "1");
    Frame();
    EXPECT_TRUE(console_->Contains("摇一摇:12.5"));
    // The unknown message is the control for this check: it proves that an unhandled message does
    // leave a "dropped" line in the log.
    EXPECT_FALSE(console_->Contains("huaweiNavigationBarViewChange on VaskorSDK, dropped"));
    EXPECT_TRUE(console_->Contains("no handler of NoSuchMessage on VaskorSDK, dropped"));
}

TEST_F(PlatformBridgesTest, WindowsBridgeKeepsItsPushTokenAndExitGameEndsTheProcess) {
    auto* hub = MakeHost("win", nullptr, false);
    auto* win = host_->AddComponent<platform::WinPlatform>();
    Do("f_ = rec('exit')");
    // Registers directly on the Windows bridge. Going through the hub with type "win" would store
    // the pair in the hub's registry instead.
    win->AddCall("ExitCallMotor", state_->GetTable("obj"), state_->GetFunction("f_"));
    NativeMessages::Send("VaskorSDK", "SetPushTokenId", "win-token-1234");
    NativeMessages::Send("VaskorSDK", "ExitCallMotor", "close");
    std::vector<int> exits;
    // Installed before Frame because the queued ExitCallMotor is handled there, and an exit during
    // it has to show up in `exits`.
    engine::ProcessExit::SetHook([&](int code) { exits.push_back(code); });
    Frame();
    EXPECT_EQ(win->deviceTokenId, "win-token-1234");
    EXPECT_EQ(win->GetPushTokenId(), "") << "the placeholder answers an empty push token";
    EXPECT_TRUE(hub->isMotorQuit) << "the Windows bridge quits like the Android one";
    EXPECT_EQ(Events(), (Texts{"exit|2|tbl|close"}));
    EXPECT_TRUE(exits.empty()) << "the hub's MotorQuit does not route to the Windows bridge";
    EXPECT_FALSE(engine::Application::quitRequested());

    // PlatformExitGame only logs the request, while ExitGame below also requests the quit and ends
    // the process with code 0.
    win->PlatformExitGame();
    EXPECT_TRUE(console_->Contains("请求退出游戏"));
    EXPECT_FALSE(engine::Application::quitRequested());
    win->ExitGame();
    EXPECT_TRUE(console_->Contains("请求退出游戏-ExitGame"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(win->GetTextFromClipboard(), "");
    EXPECT_EQ(win->GetTaskUsedMemeory(), 0);
}

// The scripts' keyed "ViewChange" and "RequestPermissionDenied", with the
// messages sent from a worker thread while frames run.
TEST_F(PlatformBridgesTest, MessagesFromAWorkerReachTheScriptsKeyedCallbacksOnTheNextFrame) {
    struct Case {
        const char* type;
        Texts want;
    };
    // With "win" the hub keeps the pairs in its own registry: the permission
    // answer, which the hub delivers, reaches it; "ViewChange" is delivered
    // by the Android bridge into its own registry, which holds nothing.
    const std::vector<Case> cases = {
        {"android", {"view|2|tbl|portrait", "perm|2|tbl|7"}},
        {"win", {"perm|2|tbl|7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto* hub = MakeHost(c.type);
        ClearEvents();
        Do(R"(
            local hub = PlatformHelper.Instance
            hub:AddCall('ViewChange', obj, rec('view'))
            hub:AddCall('RequestPermissionDenied', obj, rec('perm'))
        )");
        std::atomic<bool> sent{false};
        std::thread worker([&] {
            NativeMessages::Send("VaskorSDK", "ViewChange", "portrait");
            NativeMessages::Send("VaskorSDK", "RequestPermissionDenied", "7");
            sent = true;
        });
        while (!sent) {
            Frame();
            // Whatever has arrived so far arrived whole and in order.
            auto got = Events();
            // Keeps the index into c.want below in range; the loop then checks that the events so
            // far are a prefix of the expected list.
            ASSERT_LE(got.size(), c.want.size());
            for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.want[i]);
        }
        worker.join();
        // The last frame of the loop may have run before the worker's final Send, so one more
        // frame after the join delivers what is left.
        Frame();
        EXPECT_EQ(Events(), c.want);
        EXPECT_EQ(NativeMessages::Pending(), 0u);
        // The next case creates another object named "VaskorSDK", so this one has to be gone for
        // messages to have a single receiver.
        engine::Object::DestroyImmediate(host_);
        (void)hub;
    }
}

}  // namespace
