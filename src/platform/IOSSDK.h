#pragma once
// The iOS SDK bridge as this client carries it: a placeholder that reaches
// no native SDK. It registers the keyed callbacks of the requests that take
// a (table, callback) pair ("Login" for Login, QuickLogin, PreLogin and
// SDKBind; "PlatformLogout", "SwithAccount", "sdkShare"), answers every
// query with a neutral value (permission checks true, brightness 0.5, the
// language "zh-Hans"), logs some requests, and passes the iOS side's
// messages on to the platform hub ("Logout", "VerificationSuccess",
// "VerificationFail", "OpenActivityDetailsCallback", "SetGDPRResult",
// "OpenGDPR_CB", "GetPayCurrencyCallback", "SDKNoticeStart",
// "AppStoreClickIcon"). "NotReachable" opens the launcher's no-network
// dialog through the launcher's dialogs, given when the bridge is built
// (RegisterIOSSDK below).
// Nothing in the Android client adds it to the host object.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/SDKBase.h"

namespace vaskor::platform {

// What the iOS bridge needs of the launcher: its texts in the current
// language and its one-button panel.
class LauncherDialogs {
public:
    virtual ~LauncherDialogs() = default;
    virtual std::string LauncherText(std::string_view id) = 0;
    // Opens the one-button panel with "content", "ok" and "okCallBack".
    virtual void OpenOkPanel(const std::string& content, const std::string& ok, std::function<void()> okCallBack) = 0;
};

class IOSSDK : public SDKBase {
    ENGINE_CLASS("Vaskor.IOSSDK")
public:
    explicit IOSSDK(std::shared_ptr<LauncherDialogs> dialogs = nullptr);
    static IOSSDK* Instance() { return _instance.get(); }

    // Given when the bridge is built (RegisterIOSSDK); without them
    // "NotReachable" only logs.
    std::shared_ptr<LauncherDialogs> dialogs;

    SdkResult Request(SdkRequest& request);

    float GetApplicationBrightness() const { return 0.5f; }
    void SetApplicationBrightness(float) {}
    std::string CurIOSLang() const { return "zh-Hans"; }
    void ShowVibrator();
    void RequestSDKGiftCode(const std::string&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void NotReachable();

    static inline engine::Ref<IOSSDK> _instance;
};

// Makes "Vaskor.IOSSDK" creatable by name with these dialogs: every bridge
// the client composes by class name (templates, AddComponent) gets them.
// The launcher registers its own; the platform area alone registers none.
void RegisterIOSSDK(std::shared_ptr<LauncherDialogs> dialogs);

}  // namespace vaskor::platform
