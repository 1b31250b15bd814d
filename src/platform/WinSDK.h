#pragma once
// The Windows SDK bridge: a placeholder that reaches no native SDK. Login,
// PlatformLogout and SwithAccount register their keyed callbacks (sharing
// registers nothing, so a share result finds no "sdkShare" pair), the
// permission checks log and answer true, many requests only log, and the
// Windows side's messages go on to the platform hub ("Logout",
// "VerificationSuccess", "VerificationFail", "OpenActivityDetailsCallback",
// "SetGDPRResult", "OpenGDPR_CB", "GetPayCurrencyCallback",
// "SDKNoticeStart", "OnOpenNotification", "SetAdvertisingId",
// "SetPushToken"). Nothing in the Android client adds it to the host object.

#include <string>

#include "platform/SDKBase.h"

namespace vaskor::platform {

class WinSDK : public SDKBase {
    ENGINE_CLASS("Vaskor.WinSDK")
public:
    WinSDK();
    static WinSDK* Instance() { return _instance.get(); }

    SdkResult Request(SdkRequest& request);

    std::string GetPushTokenId() const { return {}; }
    void ShowVibrator(const std::string& t);
    void RequestSDKGiftCode(const std::string& param);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<WinSDK> _instance;
};

}  // namespace vaskor::platform
