/*
 * Answers SDK requests from a fixed table instead of a native SDK. Request passes the table and
 * the caller's request to AnswerPlaceholder, and RequestSDKGiftCode builds a request of its own
 * and takes the same path. The constructor names the messages to be handed to the hub.
 */
#include "platform/WinSDK.h"

#include "engine/Console.h"

namespace vaskor::platform {

namespace {

using R = PlaceholderRow;

// The columns are what to do, the request name, a text and the answer. The text is the callback
// key in a Register row and the words to log in a row such as "InitSDK". An empty {} only holds
// the third place so that an answer can follow: "CheckAudioPermission" logs and answers True,
// "GetPushTokenId" does nothing and answers EmptyText.
constexpr PlaceholderRow kWinRows[] = {
    {R::Register, "Login", PlatformCallbackKeys::Login},
    {R::Register, "PlatformLogout", PlatformCallbackKeys::PlatformLogout},
    {R::Register, "SwithAccount", PlatformCallbackKeys::SwithAccount},
    {R::Nothing, "ShareImage"},
    {R::Nothing, "ShareText"},
    {R::Nothing, "ShareUrl"},
    {R::Log, "InitSDK", "初始化Win SDK"},
    {R::Log, "PlatformAccountCenter", "Win PlatformAccountCenter"},
    {R::Log, "CheckAudioPermission", {}, R::True},
    {R::Log, "CheckReadAlbumPermission", {}, R::True},
    {R::Log, "CheckMicrophonePermission", {}, R::True},
    {R::Log, "CheckPhonePermission", {}, R::True},
    {R::Log, "CheckExternalPermission", {}, R::True},
    {R::Log, "RequestAudioPermission"},
    {R::Log, "RequestPhonePermission"},
    {R::Log, "RequestExternalPermission"},
    {R::Nothing, "GetPushTokenId", {}, R::EmptyText},
    {R::Log, "RecordOtherPlatformPoint"},
    {R::Log, "PlatformStartVerification"},
    {R::Log, "PlatformFeedback"},
    {R::Log, "OpenActivityDetails"},
    {R::Log, "PlatformShowPrivacyView"},
    {R::Log, "PlatformShowPurchaseFailedTipView"},
    {R::Log, "OpenShopScore"},
    {R::Log, "SDKOpenWebview"},
    {R::Log, "RequestSDKGiftCode"},
    {R::Log, "OpenSdkNotice"},
    {R::Log, "OpenQuestionnaire"},
    {R::Log, "RemoveLocalNotification"},
    {R::Log, "ClearAllNotification"},
    {R::Nothing, "PlatformRoleInfo"},
    {R::Nothing, "Pay"},
    {R::Nothing, "RecordPoint"},
    {R::Nothing, "AddLocalNotification"},
    {R::Nothing, "OpenGDPR"},
    {R::Nothing, "GetPayCurrency"},
    {R::Nothing, "SetSdkLanguage"},
    {R::Nothing, "RecordPointRepeat"},
    {R::Nothing, "SetNotificationEnable"},
};

}  // namespace

WinSDK::WinSDK() {
    HandleHubMessages({"Logout", "VerificationSuccess", "VerificationFail", "OpenActivityDetailsCallback",
                       "SetGDPRResult", "OpenGDPR_CB", "GetPayCurrencyCallback", "SDKNoticeStart",
                       "OnOpenNotification", "SetAdvertisingId", "SetPushToken"});
}

void WinSDK::Awake() { _instance = engine::Ref<WinSDK>(this); }

void WinSDK::OnDestroy() {
    // Cleared before the base class tears down, so Instance() no longer returns this object while
    // SDKBase::OnDestroy runs.
    if (_instance.get() == this) _instance.reset();
    SDKBase::OnDestroy();
}

SdkResult WinSDK::Request(SdkRequest& request) { return AnswerPlaceholder(kWinRows, "WinSDK", request); }

void WinSDK::ShowVibrator(const std::string& t) { engine::Debug::Log("WinSDK ShowVibrator " + t); }

void WinSDK::RequestSDKGiftCode(const std::string& param) {
    // Request takes a non-const reference, so the request needs a named local. The name must match
    // a row of kWinRows, here a Log row, and the result is dropped.
    SdkRequest r{"RequestSDKGiftCode", {param}, {}, {}};
    Request(r);
}

}  // namespace vaskor::platform
