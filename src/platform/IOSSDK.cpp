/*
 * Answers SDK requests from a fixed table instead of a native SDK. Request hands kRows to
 * AnswerPlaceholder, and the rows say whether to register a callback, log or do nothing, and what
 * to answer. In the other direction, the constructor names the messages that go on to the hub and
 * handles NotReachable itself with a launcher dialog. That dialog needs the object given at
 * construction, so RegisterIOSSDK has to run before a bridge is created by name.
 */
#include "platform/IOSSDK.h"

#include "engine/ComponentFactory.h"
#include "engine/Console.h"

namespace vaskor::platform {

namespace {

using R = PlaceholderRow;
constexpr std::string_view kLogin = PlatformCallbackKeys::Login;

// A row holds its kind, the request name, a text and an optional answer. In a Register row the
// text is the callback key, so QuickLogin, PreLogin and SDKBind share the key of Login.
// CheckMicrophonePermission answers true like the other three permission checks, but does not log.
constexpr PlaceholderRow kRows[] = {
    {R::Register, "Login", kLogin},
    {R::Register, "QuickLogin", kLogin},
    {R::Register, "PreLogin", kLogin},
    {R::Register, "SDKBind", kLogin},
    {R::Register, "PlatformLogout", PlatformCallbackKeys::PlatformLogout},
    {R::Register, "SwithAccount", PlatformCallbackKeys::SwithAccount},
    {R::Register, "ShareImage", PlatformCallbackKeys::sdkShare},
    {R::Register, "ShareText", PlatformCallbackKeys::sdkShare},
    {R::Register, "ShareUrl", PlatformCallbackKeys::sdkShare},
    {R::Log, "InitSDK", "初始化iOS SDK"},
    {R::Nothing, "PlatformAccountCenter"},
    {R::Log, "CheckAudioPermission", {}, R::True},
    {R::Log, "CheckPhotoPermission", {}, R::True},
    {R::Log, "CheckReadAlbumPermission", {}, R::True},
    {R::Nothing, "CheckMicrophonePermission", {}, R::True},
    {R::Log, "RequestAudioPermission"},
    {R::Log, "RequestPhotoPermission"},
    {R::Nothing, "RecordOtherPlatformPoint"},
    {R::Nothing, "PlatformStartVerification"},
    {R::Nothing, "PlatformFeedback"},
    {R::Nothing, "OpenActivityDetails"},
    {R::Nothing, "PlatformShowPrivacyView"},
    {R::Nothing, "PlatformShowPurchaseFailedTipView"},
    {R::Nothing, "OpenShopScore"},
    {R::Nothing, "SDKOpenWebview"},
    {R::Nothing, "RequestSDKGiftCode"},
    {R::Nothing, "OpenSdkNotice"},
    {R::Nothing, "OpenQuestionnaire"},
    {R::Nothing, "PlatformRoleInfo"},
    {R::Nothing, "Pay"},
    {R::Nothing, "RecordPoint"},
    {R::Nothing, "AddLocalNotification"},
    {R::Nothing, "OpenGDPR"},
    {R::Nothing, "GetPayCurrency"},
    {R::Nothing, "SetSdkLanguage"},
    {R::Nothing, "RemoveLocalNotification"},
    {R::Nothing, "ClearAllNotifications"},
    {R::Nothing, "SDKOpenForum"},
    {R::Nothing, "SDKOpenForumByParam"},
};

}  // namespace

IOSSDK::IOSSDK(std::shared_ptr<LauncherDialogs> d) : dialogs(std::move(d)) {
    HandleHubMessages({"Logout", "VerificationSuccess", "VerificationFail", "OpenActivityDetailsCallback",
                       "SetGDPRResult", "OpenGDPR_CB", "GetPayCurrencyCallback", "SDKNoticeStart",
                       "AppStoreClickIcon"});
    // Kept out of the list above because this bridge answers it itself.
    OnNativeMessage("NotReachable", [this](const std::string&) { NotReachable(); });
}

void IOSSDK::Awake() { _instance = engine::Ref<IOSSDK>(this); }

void IOSSDK::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
    SDKBase::OnDestroy();
}

SdkResult IOSSDK::Request(SdkRequest& request) { return AnswerPlaceholder(kRows, "IOSSDK", request); }

void IOSSDK::ShowVibrator() { engine::Debug::Log("IOSSDK ShowVibrator"); }

// Without dialogs the warning is all that happens. The button's callback captures nothing, so it
// can outlive the bridge.
void IOSSDK::NotReachable() {
    if (!dialogs) {
        engine::Debug::LogWarning("IOSSDK NotReachable: no launcher dialogs to show it");
        return;
    }
    dialogs->OpenOkPanel(dialogs->LauncherText("NO_NET"), dialogs->LauncherText("RETRY"),
                         [] { engine::Debug::Log("IOSSDK NotReachable: retry pressed"); });
}

// The lambda holds its own shared reference, so the dialogs live at least as long as the
// registration, and the bridges it makes share one object.
void RegisterIOSSDK(std::shared_ptr<LauncherDialogs> dialogs) {
    engine::ComponentFactory::Register(std::string(IOSSDK::kClassName),
                                       [dialogs] { return std::make_shared<IOSSDK>(dialogs); });
    engine::ComponentFactory::RegisterType<IOSSDK>();
}

}  // namespace vaskor::platform
