// libFuzzer target: any bytes as a reply of the native side: the first byte
// picks the message (every method the SDK host object "VaskorSDK" and the
// push object take), the rest is its text, delivered in a frame as the
// native side's messages are. The host carries the platform hub, the Android
// bridges and the SDK facade, as an Android channel build has it. Built by
// scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzEngine.h"
#include "engine/AndroidBridge.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NativeMessages.h"
#include "engine/ProcessExit.h"
#include "engine/RecordingActivity.h"
#include "platform/AndroidPlatform.h"
#include "platform/AndroidSDK.h"
#include "platform/JPushSDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"

namespace {

struct Target {
    const char* object;
    const char* method;
};

constexpr const char* kHost = "VaskorSDK";
constexpr const char* kPush = "(singleton) JPushSDKImpl";

constexpr Target kTargets[] = {
    {kHost, "PlatformLogin"}, {kHost, "PlatformLoginFail"}, {kHost, "PaySuccess"}, {kHost, "ShareSuccess"},
    {kHost, "ShareFail"}, {kHost, "SetBuildVersion"}, {kHost, "AccountBindCallBack"},
    {kHost, "AIHelpUnreadMessageCallBack"}, {kHost, "SDKGiftCodeSuccess"}, {kHost, "SDKGiftCodeFail"},
    {kHost, "OpenForumCallBack"}, {kHost, "CloseForumCallBack"}, {kHost, "SDKInit"}, {kHost, "SDKInitFail"},
    {kHost, "Logout"}, {kHost, "VerificationSuccess"}, {kHost, "VerificationFail"},
    {kHost, "OpenActivityDetailsCallback"}, {kHost, "OnOpenNotification"}, {kHost, "SetAdvertisingId"},
    {kHost, "SetGDPRResult"}, {kHost, "OpenGDPR_CB"}, {kHost, "SetPushToken"}, {kHost, "GetPayCurrencyCallback"},
    {kHost, "unlockGoogleCallBack"}, {kHost, "SDKNoticeStart"}, {kHost, "RequestPermissionDenied"},
    {kHost, "ViewChange"}, {kHost, "ExitCallMotor"}, {kHost, "SensorChanged"}, {kHost, "huaweiNavigationBarViewChange"},
    {kHost, "SetAndroidDeviceTokenId"},
    {kPush, "OnJPushAliasOperateResult"}, {kPush, "OnJPushTagOperateResult"}, {kPush, "OnReceiveNotification"},
    {kPush, "OnReceiveMessage"}, {kPush, "OnOpenNotification"},
};

void MakeHost() {
    static const bool made = [] {
        vaskor::fuzz::ScratchDir();
        // The exit message must not end the fuzzing process.
        engine::ProcessExit::SetHook([](int) {});
        auto activity = std::make_shared<engine::RecordingActivity>();
        engine::AndroidActivity::SetCurrent(activity);
        engine::GameObject* host = engine::GameObject::Create(kHost);
        host->AddComponent<vaskor::platform::PlatformHelper>()->type = "android";
        host->AddComponent<vaskor::platform::AndroidPlatform>();
        host->AddComponent<vaskor::platform::AndroidSDK>();
        host->AddComponent<vaskor::platform::SDKHelper>()->sdkType = "android";
        (void)vaskor::platform::JPushSDKImpl::Instance();
        engine::Engine::Tick();
        return true;
    }();
    (void)made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    MakeHost();
    const Target& t = kTargets[data[0] % std::size(kTargets)];
    engine::NativeMessages::Send(t.object, t.method, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    engine::Engine::Tick();
    return 0;
}
