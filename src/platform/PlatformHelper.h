#pragma once
// The components of the SDK host object "VaskorSDK" that the launcher's
// environment step creates: the scripts' platform hub (PlatformHelper), the
// Android platform bridge (AndroidPlatform.h), the SDK bridges (SDKBase.h)
// with the publisher SDK's facade in channel builds (SDKHelper.h), and the
// gift-code singleton (CDKeySDKImpl.h).
// Each stores itself in its static instance when it wakes and forgets it when
// destroyed.
//
// The hub keeps the (table, function) pairs through which SDK results reach
// scripts, routes keyed callbacks by `type` ("android" to the Android
// bridge's registry, "ios" to the iOS bridge's, anything else to its own),
// answers device queries through the bridge of its platform (neutral "" / 0
// elsewhere), and holds the values that the partner events read.
//
// Partner analytics events (the PemryVorn* operations) are built as
// key-value records from the hub's fields, the stored preferences and the
// scripts' JSON; each is logged by name and handed to `partnerRecords` when
// one is set (nothing else receives them). Each frame the hub runs the
// inactivity check: every 100 frames, when the last UI opening
// (PemryOpenUITime) lies at least 301 s back and a mobile start is open, it
// sends the mobile stop "1" and closes the start. MotorQuit sends the stop
// "2"; the application's quit without MotorQuit sends "3". Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/NativeMessages.h"
#include "engine/lua/Lua.h"
#include "platform/AndroidPlatform.h"
#include "platform/ScriptPair.h"
#include "script/LuaObjectTool.h"

namespace vaskor::platform {

class PlatformHelper : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("Vaskor.PlatformHelper")
public:
    PlatformHelper();

    static PlatformHelper* instance() { return instance_.get(); }

    // The text asset of the world-language table: a JSON array of entries
    // with at least "folder" (a game-language folder) and "android" (the
    // SDK's language code).
    static constexpr std::string_view kWorldLanguagePath = "International/languageconfig/tpl_worldlanguage.json";

    script::LuaObjectTool luaOT;
    // World-language entries by folder, each kept as its JSON text; the
    // first entry of a folder wins.
    std::map<std::string, std::string, std::less<>> map;

    // Script-visible values (read and written by name).
    std::string type = "win";  // "android", "ios", anything else
    bool Channel = false;
    // File times (100 ns units since 1601-01-01 UTC); 0 = none.
    int64_t PemryMobileStartTime = 0;
    int64_t PemryOpenUITime = 0;
    int32_t updateNum = 0;  // frame counter of the inactivity check (not script-visible)
    std::string level = "1";
    std::string iosDeviceToken;
    int32_t isPushOpenApp = 0;
    bool isMotorQuit = false;
    std::string BuildVersion = "1";
    std::string PushToken;
    std::string phoneIDFA;
    std::string AdvertisingId;
    std::string AppStoreIconName;
    int32_t isPay = 0;
    bool isUpdateAPPVersion = false;
    // Stored-preference key written by the SDK initialisation reply.
    std::string ForumEvent_cs = "ForumEvent_cs";

    // Callback pair setters (table, function): each replaces and releases
    // the pair before it; a pair is called only when both are set.
    using LuaTable = engine::lua::LuaTable;
    using LuaFunction = engine::lua::LuaFunction;
    void SetLuaCallBackFuns(LuaTable t, LuaFunction f) { login_.Set(std::move(t), std::move(f)); }
    void SetLogoutLuaCallBackFuns(LuaTable t, LuaFunction f) { logout_.Set(std::move(t), std::move(f)); }
    // Also makes the hub the template text hook: from then on every template
    // object the asset loader loads is passed to this pair.
    void SetPrefabStringCallBackFuns(LuaTable t, LuaFunction f);
    void SetPayLuaCallBackFuns(LuaTable t, LuaFunction f) { pay_.Set(std::move(t), std::move(f)); }
    void SetVerificationSuccessLuaCallBackFuns(LuaTable t, LuaFunction f) { verifySuccess_.Set(std::move(t), std::move(f)); }
    void SetVerificationFailLuaCallBackFuns(LuaTable t, LuaFunction f) { verifyFail_.Set(std::move(t), std::move(f)); }
    void SetOpenActivityDetailsCallBackFuns(LuaTable t, LuaFunction f) { activityDetails_.Set(std::move(t), std::move(f)); }
    void SetLoginFailLuaCallBackFuns(LuaTable t, LuaFunction f) { loginFail_.Set(std::move(t), std::move(f)); }
    void SetLoginBindLuaCallBackFuns(LuaTable t, LuaFunction f) { bind_.Set(std::move(t), std::move(f)); }
    void SetGetPayCurrencyCallBackFuns(LuaTable t, LuaFunction f) { payCurrency_.Set(std::move(t), std::move(f)); }
    void SetSDKNoticeStartCallBackFuns(LuaTable t, LuaFunction f) { noticeStart_.Set(std::move(t), std::move(f)); }
    // The voice-data pair; the voice recorder's start stores it first.
    void SetRecordAudioCallBack(LuaTable t, LuaFunction f) { voiceData_.Set(std::move(t), std::move(f)); }
    void PlayAudioCallBack(LuaTable t, LuaFunction f) { voicePlayback_.Set(std::move(t), std::move(f)); }

    // Voice messages, forwarded to the voice recorder (RecordAudio.h). The
    // start stores the voice-data pair first and answers false when the
    // device has no microphone; a maxTime of 0 or less keeps the last limit.
    bool RecordAudioStart(LuaTable t, LuaFunction f, int32_t maxTime);
    void RecordAudioFinish();
    void RecordAudioCancel();
    void PlayAudioByData(double id, const std::string& data);
    void PlayAudioById(double id);
    void StopAudio();

    // The pairs' callers (the SDK bridges and the voice parts call them).
    void LoginLuaCallBack() { login_.Call(); }
    void LogoutLuaCallBack() { logout_.Call(); }
    void PrefabStringToLua(engine::Object* obj);
    void PayLuaCallBack(const std::string& payType) { pay_.Call(payType); }
    void PlatformVerificationSuccess() { verifySuccess_.Call(); }
    void PlatformVerificationFail(const std::string& code) { verifyFail_.Call(code); }
    void OpenActivityDetailsCallback(const std::string& code) { activityDetails_.Call(code); }
    void LoginFailLuaCallBack(const std::string& reason) { loginFail_.Call(reason); }
    void LoginBindLuaCallBack(const std::string& bindType) { bind_.Call(bindType); }
    void GetPayCurrencyCallback(const std::string& text) { payCurrency_.Call(text); }
    void GetSDKNoticeStartCallback(const std::string& code) { noticeStart_.Call(code); }
    void SendAudioDataToLua(const std::string& base64, double seconds) { voiceData_.Call(base64, seconds); }
    void SendAudioStatus(double voiceId, bool playing) { voicePlayback_.Call(voiceId, playing); }

    // Keyed callbacks, routed by `type`. AddCall replaces and releases an
    // earlier pair under the key; Call calls func(table, text) and keeps it;
    // RemoveCall releases it. On "android" / "ios" without that bridge the
    // request is dropped with a warning.
    void AddCall(const std::string& key, LuaTable table, LuaFunction func);
    void RemoveCall(const std::string& key);
    void Call(const std::string& key, const std::string& text);
    void Call(const std::string& key, std::nullopt_t);

    // Device queries and requests.
    std::string GetAndroidDeviceTokenId();
    void GetIosDeviceToken(LuaTable table, LuaFunction func);
    void SetIosDeviceToken(const std::string& deviceToken);
    void CopyTextToClipboard(const std::string& param);
    std::string GetTextFromClipboard();
    void HideSplash();
    void PlatformExitGame();
    void GoAppDetailSetting();
    // Quit requested by scripts or by a bridge's "ExitCallMotor": sets
    // isMotorQuit, sends the mobile stop "2", then "android" asks the bridge
    // to exit the game, "ios" quits the application.
    void MotorQuit();

    // Partner analytics events. `param` is the scripts' JSON object.
    void PemryVornInitializeSdk();
    void PemryVornSendMobileStart();
    // "1" no_activity, "3" app_crashed, any other app_closed.
    void PemryVornSendMobileStop(const std::string& stopType);
    void PemryVornSendPlayerIap(const std::string& param);
    void PemryVornSendPlayerIapSecondaryStore(const std::string& param);
    void PemryVornSendPlayerMode(const std::string& param);
    // Once per advertising id (stored preference
    // "PemryVornSendPlayerInfo-<id>" = "YES", kept across runs).
    void PemryVornSendPlayerInfo();
    // 301 s in file-time units.
    static constexpr int64_t kInactivityTicks = 3'010'000'000LL;
    // Receives each built partner record: the operation's name and the
    // record as JSON text.
    std::function<void(std::string_view op, const std::string& record)> partnerRecords;
    void OpenUIRemind(const std::string& key) { level = key; }
    int32_t GetTaskUsedMemeory();
    // A gift code for the SDK to exchange: "android" through the Android SDK
    // bridge, "ios" through the iOS one (which does nothing); the answer
    // comes as a gift-code message ("CDKeySuccessCB" / "CDKeyFailureCB").
    void CDKeyExchange(const std::string& code);

    // Push (PlatformHelperPush.cpp, over JPushSDKImpl). The four queries
    // answer through keyed callbacks: "JPushGetAliasSuccessCB" (alias),
    // "JPushSetAliasSuccessCB" (nil), "JPushGetTagsSuccessCB" (tags joined
    // by ","), "JPushSetTagsSuccessCB" (nil), or the "...FailureCB" of the
    // same name with the error code as decimal text.
    std::string JPushGetRegistrationId();
    void JPushGetAlias();
    void JPushSetAlias(const std::string& alias);
    void JPushGetTags();
    void JPushSetTags(const std::vector<std::string>& tags);
    void JPushAddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                   int32_t delaySecond, const std::string& jsonExtra);
    void JPushAddLocalNotificationByDate(int32_t nid, const std::string& title, const std::string& content,
                                         int32_t year, int32_t mon, int32_t day, int32_t hour, int32_t min,
                                         int32_t sec, const std::string& jsonExtra);
    void JPushRemoveLocalNotification(int32_t nid);
    void JPushClearAllNotifications();

    // Results the bridges hand to the hub.
    void OpenCloseForumCallBack(const std::string& code) { Call("OpenCloseForumCB", code); }
    void UnlockGoogleCallBack(const std::string& result) { Call("AchievementResult", result); }
    // The GDPR answers carry nothing the client acts on.
    void SetGDPRResult(const std::string&) {}
    void OpenGDPRCallBack() {}
    // Native message "RequestPermissionDenied": logs, then keyed
    // "RequestPermissionDenied" gets the denied request's code.
    void RequestPermissionDenied(const std::string& code);

    // The SDK language code ("android") of a game-language folder; "English"
    // for a folder the table does not hold.
    std::string GetWorldlanguageValue(std::string_view language) const;
    // Reads the table through the asset loader (done when the hub wakes).
    void LoadWorldLanguage();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void ReleasePairs();
    void EmitPartnerRecord(std::string_view op, const std::string& record);
    // A record read from the scripts' JSON; none logs a warning.
    void EmitPartnerRecord(std::string_view op, const std::optional<std::string>& record);

    static inline engine::Ref<PlatformHelper> instance_;
    ScriptPair login_, logout_, prefabString_, pay_, verifySuccess_, verifyFail_, activityDetails_, loginFail_, bind_,
        payCurrency_, noticeStart_, voiceData_, voicePlayback_;
};

void RegisterPlatformComponents();

}  // namespace vaskor::platform
