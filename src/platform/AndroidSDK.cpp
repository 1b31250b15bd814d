/*
 * Turns a request named by an operation text into a call on the Android activity, driven by one
 * table. Request finds the row, registers the callback if the row has a key, converts the
 * arguments by the row's letters, makes the call and reads the result by the row's result letter.
 * Awake takes the activity once and publishes the component as the instance; without an activity a
 * request gets a neutral answer. The brightness methods go to the activity directly, past the
 * table, but share the HasActivity check.
 */
#include "platform/AndroidSDK.h"

#include "engine/Console.h"
#include "platform/TokenText.h"

namespace vaskor::platform {

namespace {

// One request: the bridge operation, the activity method, how each of the
// request's arguments is passed ('T' text, 'I' 32-bit integer, 'D' an
// integer as decimal text, 'F' flag, '-' not passed), the result ('N' none,
// 'T' text, 'F' flag) and the key under which the request's (table,
// callback) pair is registered first.
struct Row {
    std::string_view op;
    std::string_view method;
    // One letter per request argument, by position. An empty text calls the method with no
    // arguments, whatever the request carries.
    std::string_view args;
    char result;
    // Empty for a request that registers nothing. The three share operations use one key between
    // them.
    std::string_view key;
};

// Both names are matched as spelled, so an odd spelling such as "SwithAccount" must stay in step
// with the callers and the activity. The two can differ: "InitSDK" calls "Android_InitSdk".
constexpr Row kRequests[] = {
    {"PlatformRoleInfo", "PlatformRoleInfo", "T", 'N', {}},
    {"GetAndroidDeviceTokenId", "GetAndroidDeviceTokenId", "", 'T', {}},
    {"SetNotificationEnable", "SetNotificationEnable", "F", 'N', {}},
    {"PlatformLogout", "PlatformLogout", "", 'N', PlatformCallbackKeys::PlatformLogout},
    {"SwithAccount", "SwithAccount", "", 'N', PlatformCallbackKeys::SwithAccount},
    {"PlatformAccountCenter", "PlatformAccountCenter", "", 'N', {}},
    {"Login", "Login", "", 'N', PlatformCallbackKeys::Login},
    {"InitSDK", "Android_InitSdk", "", 'N', {}},
    {"Pay", "Pay", "T", 'N', {}},
    {"RecordPoint", "RecordPoint", "T", 'N', {}},
    {"RecordOtherPlatformPoint", "RecordOtherPlatformPoint", "T", 'N', {}},
    {"ShareImage", "PlatformShareImage", "T", 'N', PlatformCallbackKeys::sdkShare},
    {"ShareText", "PlatformShareText", "T", 'N', PlatformCallbackKeys::sdkShare},
    {"ShareUrl", "PlatformShareUrl", "T", 'N', PlatformCallbackKeys::sdkShare},
    {"RecordPointRepeat", "RecordPointRepeat", "T", 'N', {}},
    {"PlatformStartVerification", "PlatformStartVerification", "", 'N', {}},
    {"PlatformFeedback", "PlatformFeedback", "", 'N', {}},
    {"OpenActivityDetails", "OpenActivityDetails", "TTT", 'N', {}},
    {"CheckPhonePermission", "checkPhonePermission", "", 'F', {}},
    {"RequestPhonePermission", "requestPhonePermission", "I", 'N', {}},
    {"CheckExternalPermission", "checkExternalPermission", "", 'F', {}},
    {"RequestExternalPermission", "requestExternalPermission", "I", 'N', {}},
    {"CheckAudioPermission", "checkAudioPermission", "", 'F', {}},
    {"RequestAudioPermission", "requestAudioPermission", "I", 'N', {}},
    {"PlatformShowPrivacyView", "ShowPrivacyView", "", 'N', {}},
    {"PlatformShowPurchaseFailedTipView", "ShowOrderErrorTip", "", 'N', {}},
    {"SetSdkLanguage", "SetSdkLanguage", "T", 'N', {}},
    {"GetPayCurrency", "GetPayCurrency", "T", 'N', {}},
    {"OpenGDPR", "OpenGDPR", "", 'N', {}},
    // (nid, title, content, delaySecond, jsonExtra): jsonExtra stays here.
    {"AddLocalNotification", "PushAddLocalNotification", "ITTI-", 'N', {}},
    {"unlockGoogleAchievements", "unlockGoogleAchievements", "T", 'N', {}},
    {"openGoogleAchievements", "openGoogleAchievements", "", 'N', {}},
    {"openGoogleRank", "openGoogleRank", "T", 'N', {}},
    {"addGoogleRankScore", "addGoogleRankScore", "TT", 'N', {}},
    // Removal takes the id as text, unlike the addition.
    {"RemoveLocalNotification", "RemoveLocalNotification", "D", 'N', {}},
    {"ClearAllNotification", "ClearAllNotification", "", 'N', {}},
    {"OpenShopScore", "OpenShopScore", "", 'N', {}},
    {"SDKOpenWebview", "SDKOpenWebview", "T", 'N', {}},
    {"CheckMicrophonePermission", "checkMicrophonePermission", "TT", 'F', {}},
    {"CheckReadAlbumPermission", "checkReadAlbumPermission", "TT", 'F', {}},
    {"ShowVibrator", "ShowVibrator", "T", 'N', {}},
    {"RequestSDKGiftCode", "RequestSDKGiftCode", "T", 'N', {}},
    {"OpenSdkNotice", "OpenSdkNotice", "T", 'N', {}},
    {"OpenQuestionnaire", "OpenQuestionnaire", "TTTT", 'N', {}},
    {"SDKOpenForum", "SDKOpenForum", "", 'N', {}},
    {"SDKOpenForumByParam", "SDKOpenForumByParam", "T", 'N', {}},
};

// Exact, case-sensitive match. The pointer leads into the constant table, so it stays valid for
// the life of the program.
const Row* FindRequest(std::string_view op) {
    for (const Row& r : kRequests)
        if (r.op == op) return &r;
    return nullptr;
}

engine::JavaArg Box(char kind, const SdkArg& a) {
    switch (kind) {
        case 'I': return engine::JavaArg::Int(ArgInt(a));
        // The number crosses as text because the Java parameter is a string: 42 is passed as "42".
        case 'D': return engine::JavaArg::Text(std::to_string(ArgInt(a)));
        case 'F': {
            // An argument that is not a bool passes as false instead of failing the call.
            const bool* b = std::get_if<bool>(&a);
            return engine::JavaArg::Flag(b && *b);
        }
        default:
            // An absent value becomes a Java null, which the activity can tell from an empty text.
            if (std::holds_alternative<std::monostate>(a)) return engine::JavaArg::NullText();
            return engine::JavaArg::Text(ArgText(a));
    }
}

// Gives the answer the type the caller expects from the row's result letter, so a flag request
// still yields a bool and a text request a string.
SdkResult NoActivityAnswer(char result) {
    if (result == 'F') return false;
    if (result == 'T') return std::string();
    return {};
}

}  // namespace

AndroidSDK::AndroidSDK() {
    HandleHubMessages({"Logout", "VerificationSuccess", "VerificationFail", "OpenActivityDetailsCallback",
                       "OnOpenNotification", "SetAdvertisingId", "SetGDPRResult", "OpenGDPR_CB", "SetPushToken",
                       "GetPayCurrencyCallback", "unlockGoogleCallBack", "SDKNoticeStart"});
}

void AndroidSDK::Awake() {
    _instance = engine::Ref<AndroidSDK>(this);
    // Taken once, here. The other methods use this stored activity and do not ask for the current
    // one again.
    javaObject_ = engine::AndroidActivity::Current();
}

void AndroidSDK::OnDestroy() {
    // Another component may have woken since and taken the slot; its registration must survive
    // this one's end.
    if (_instance.get() == this) _instance.reset();
    SDKBase::OnDestroy();
}

bool AndroidSDK::HasActivity(std::string_view method) {
    if (javaObject_) return true;
    // The flag limits the warning to one per component, so only the method that first ran into the
    // lack is named.
    if (!warnedNoActivity_)
        engine::Debug::LogWarning("AndroidSDK: no Android activity, \"" + std::string(method) +
                                  "\" and later requests answer false, \"\" or 0");
    warnedNoActivity_ = true;
    return false;
}

SdkResult AndroidSDK::Request(SdkRequest& request) {
    const Row* row = FindRequest(request.op);
    if (!row) {
        engine::Debug::LogError("AndroidSDK: no request " + std::string(request.op));
        return {};
    }
    // Registration comes before the activity check, so the callback is in place before Java can
    // answer, and is registered even when no call follows.
    if (!row->key.empty()) Register(row->key, request);
    if (!HasActivity(row->method)) return NoActivityAnswer(row->result);
    std::vector<engine::JavaArg> args;
    // The index runs over the row's letters and not over the arguments built so far, so a '-'
    // shifts nothing. For "ITTI-" a request (7, "a", "b", 60, "x") passes 7, "a", "b" and 60.
    // Arguments past the last letter are ignored, and one the request lacks goes to Box as a
    // default SdkArg.
    for (size_t i = 0; i < row->args.size(); ++i) {
        if (row->args[i] == '-') continue;
        args.push_back(Box(row->args[i], i < request.args.size() ? request.args[i] : SdkArg()));
    }
    // A failing call (a method the activity lacks) reaches the caller.
    engine::JavaResult r = javaObject_->Call(row->method, std::span<const engine::JavaArg>(args));
    switch (row->result) {
        case 'F': return r.AsFlag();
        case 'T': {
            std::string text = r.AsText();
            // The log gets the token through TokenForLog; the caller gets the text as it came.
            if (request.op == "GetAndroidDeviceTokenId") engine::Debug::Log("GetAndroidDeviceTokenId:" + TokenForLog(text));
            return text;
        }
        default: return {};
    }
}

float AndroidSDK::GetApplicationBrightness() {
    if (!HasActivity("getWindow")) return 0.0f;
    return javaObject_->GetWindowAttributes().screenBrightness;
}

void AndroidSDK::SetApplicationBrightness(float brightness) {
    if (!HasActivity("runOnUiThread")) return;
    // The task holds the activity itself, not this component, which may be
    // gone by the time the UI thread runs it.
    std::weak_ptr<engine::AndroidActivity> activity = javaObject_;
    // The attributes are read and written back within the one UI-thread task, so the other window
    // attributes keep the values they have when the task runs, not those from the time of the
    // request.
    javaObject_->RunOnUiThread([activity, brightness] {
        // The weak pointer does not keep the activity alive; if it is gone by then, the write is
        // dropped.
        if (auto a = activity.lock()) {
            engine::WindowAttributes attrs = a->GetWindowAttributes();
            attrs.screenBrightness = brightness;
            a->SetWindowAttributes(attrs);
        }
    });
}

void AndroidSDK::ShowVibrator(const std::string& t) {
    // Takes the same path as a facade request. The row has no key, so nothing is registered.
    SdkRequest r{"ShowVibrator", {t}, {}, {}};
    Request(r);
}

void AndroidSDK::RequestSDKGiftCode(const std::string& param) {
    SdkRequest r{"RequestSDKGiftCode", {param}, {}, {}};
    Request(r);
}

}  // namespace vaskor::platform
