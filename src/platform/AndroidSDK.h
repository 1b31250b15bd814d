#pragma once
// The Android SDK bridge: a component on the SDK host object "VaskorSDK"
// that turns each SDK request into a call of a named method of the current
// Android activity (one table in AndroidSDK.cpp: operation, activity method,
// argument kinds, result kind, keyed registration), and takes the messages
// that only the Android side sends, passing each on to the platform hub:
// "Logout", "VerificationSuccess", "VerificationFail",
// "OpenActivityDetailsCallback", "OnOpenNotification", "SetAdvertisingId",
// "SetGDPRResult", "OpenGDPR_CB", "SetPushToken", "GetPayCurrencyCallback",
// "unlockGoogleCallBack", "SDKNoticeStart".
//
// Besides the facade, the device shake asks it to vibrate and the idle
// power saver reads and sets the screen brightness.
//
// Without an activity (a process outside an Android player) the first
// request logs a warning; every request answers false, "" or 0 and the
// brightness stays as it is. A method the activity lacks fails the call with
// engine::AndroidJavaException, which reaches the caller (a script sees a
// script error, a component's frame step the frame driver's log).

#include <memory>
#include <string>

#include "engine/AndroidBridge.h"
#include "engine/ComponentFactory.h"
#include "platform/SDKBase.h"

namespace vaskor::platform {

class AndroidSDK : public SDKBase {
    ENGINE_CLASS("Vaskor.AndroidSDK")
public:
    AndroidSDK();

    // The woken bridge, or nullptr.
    static AndroidSDK* Instance() { return _instance.get(); }

    // A request of the facade, by the bridge's operation name.
    SdkResult Request(SdkRequest& request);

    // The window's "screenBrightness", read on the calling thread; 0 without
    // an activity.
    float GetApplicationBrightness();
    // Posts the write to the activity's UI thread ("runOnUiThread"); returns
    // before it runs.
    void SetApplicationBrightness(float brightness);
    // "ShowVibrator" with the vibration time in milliseconds, a decimal text.
    void ShowVibrator(const std::string& t);
    // "RequestSDKGiftCode" (param); the answer comes as a gift-code message.
    void RequestSDKGiftCode(const std::string& param);

    const std::shared_ptr<engine::AndroidActivity>& javaObject() const { return javaObject_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // False (logged once) without an activity.
    bool HasActivity(std::string_view method);

    static inline engine::Ref<AndroidSDK> _instance;
    std::shared_ptr<engine::AndroidActivity> javaObject_;
    bool warnedNoActivity_ = false;
};

}  // namespace vaskor::platform
