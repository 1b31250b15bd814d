#pragma once
// The publisher SDK's facade (channel builds only): a component on the SDK
// host object "VaskorSDK" through which scripts reach the SDK. Every request
// goes to the SDK bridge that `sdkType` names: "android" the Android bridge,
// "ios" the iOS placeholder, "Standalone_Win" the Windows placeholder; any
// other value (empty included) does nothing and the permission checks answer
// true (logged once). `GetAndroidDeviceTokenId` always asks the Android
// bridge. Which bridge operation and which of the arguments each request
// becomes is one table (SDKHelper.cpp).
//
// It also takes the SDK's initialisation reply ("SDKInit", a JSON object)
// and its failure ("SDKInitFail"), and holds the logged-in account that the
// login reply (SDKBase.h) writes, which scripts, the funnel reporter, the
// gift-code exchange and the launcher read. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/NativeMessages.h"
#include "engine/lua/Lua.h"
#include "platform/AIHelpBase.h"
#include "platform/SDKBase.h"

namespace vaskor::platform {

class SDKHelper : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("Vaskor.SDKHelper")
public:
    SDKHelper();

    static SDKHelper* instance() { return instance_.get(); }

    // The game id a login reply stores: the build configuration's "GameId",
    // this value when it has none.
    static constexpr std::string_view kDefaultGameId = "2000008312";
    static std::string ConfiguredGameId();

    // Script-visible values (read and written by name).
    std::string sdkType = "win";
    std::string uid;
    std::string gameid;
    std::string CDNPath;
    std::string serviceId, snid, sid;
    std::string token;
    std::string phoneModel, phoneManufacturer, systemVersion;
    std::string deviceId, mobID, expandMark, serviceCode, ipCountry, loginType;
    std::string macAdress;
    bool Success = false;
    bool SwitchAccountEnable = false;
    bool UserCenterEnable = false;
    bool LogoutEnable = false;
    std::string mGroupId;

    // `channelid`: a non-empty value also becomes the content update's
    // channel id.
    const std::string& channelid() const { return mChannelId; }
    void set_channelid(std::string id);

    // The initialisation reply; the native message "SDKInit" calls it.
    void SDKInit(const std::string& param);
    // "SDKInitFail": Android waits for the launcher's next try, the
    // placeholders ask again at once.
    void SDKInitFail(const std::string& param);

    // Requests, forwarded by `sdkType` (see the table in SDKHelper.cpp).
    using LuaTable = engine::lua::LuaTable;
    using LuaFunction = engine::lua::LuaFunction;
    void InitSDK();
    void PlatformRoleInfo(const std::string& param);
    void PlatformLogout(LuaTable t, LuaFunction f);
    void SwithAccount(LuaTable t, LuaFunction f);
    void OpenUserCenter();
    void Login(LuaTable t, LuaFunction f);
    void QuickLogin(LuaTable t, LuaFunction f);
    void Pay(const std::string& param);
    void RecordPoint(const std::string& param);
    void RecordOtherPlatformPoint(const std::string& param);
    void ShareImage(const std::string& param, LuaTable t, LuaFunction f);
    void ShareText(const std::string& param, LuaTable t, LuaFunction f);
    void ShareUrl(const std::string& param, LuaTable t, LuaFunction f);
    void RecordPointRepeat(const std::string& param);
    void PreLogin(const std::string& mobID, const std::string& expandMark, LuaTable t, LuaFunction f);
    void SDKBind(const std::string& param, LuaTable t, LuaFunction f);
    std::string GetAndroidDeviceTokenId();
    void RemoveLocalNotification(int32_t nid);
    void ClearAllNotifications();
    void PlatformStartVerification();
    void PlatformFeedback();
    void OpenActivityDetails(const std::string& activityId, const std::string& roleLevel, const std::string& roleVipLevel);
    bool CheckPhonePermission();
    void RequestPhonePermission(int32_t code, const std::string& title, const std::string& msg);
    bool CheckExternalPermission();
    void RequestExternalPermission(int32_t code, const std::string& title, const std::string& msg);
    bool CheckAudioPermission();
    void RequestAudioPermission(int32_t code, const std::string& title, const std::string& msg);
    bool CheckPhotoPermission();
    void RequestPhotoPermission(int32_t code, const std::string& title, const std::string& msg);
    void PlatformShowPrivacyView();
    void PlatformShowPurchaseFailedTipView();
    void OpenGDPR();
    void SetSdkLanguage(const std::string& language);
    void GetPayCurrency(const std::string& type);
    void AddLocalNotification(int32_t nid, const std::string& title, const std::string& content, int32_t delaySecond,
                              const std::string& jsonExtra, bool repeat);
    void unlockGoogleAchievements(const std::string& key);
    void openGoogleAchievements();
    void openGoogleRank(const std::string& rankID);
    void addGoogleRankScore(const std::string& rankID, const std::string& score);
    void OpenShopScore();
    void SDKOpenWebview(const std::string& url);
    bool CheckMicrophonePermission(const std::string& title, const std::string& msg);
    bool CheckReadAlbumPermission(const std::string& title, const std::string& msg);
    void OpenSdkNotice(const std::string& serverId);
    void OpenQuestionnaire(const std::string& questId, const std::string& roleLevel, const std::string& vipLevel,
                           const std::string& roleId);
    // Android and iOS: "SDKOpenForum" without arguments for a missing or
    // empty param, else "SDKOpenForumByParam" (param).
    void SDKOpenForum(const std::optional<std::string>& param);

    // Customer support (SDKHelperAIHelp.cpp). InitAIHelp makes a new
    // customer-support object for `sdkType` ("android", "ios",
    // "Standalone_Win"; any other keeps the one there is); the initialisation
    // reply calls it. Until an object exists the twelve operations do
    // nothing. Each builds its record and calls the object.
    std::shared_ptr<AIHelpBase> AIHelp;
    void InitAIHelp();
    void AIHelpShowConversationDefault();
    void AIHelpShowConversation(bool human, int32_t intent, const std::string& welcomeTips);
    void AIHelpShowAllFaqSectionsDefault();
    void AIHelpShowAllFaqSections(bool human, int32_t moment, int32_t intent, const std::string& welcomeTips);
    void AIHelpShowFaqSectionDefault(const std::string& sectionId);
    void AIHelpShowFaqSection(const std::string& id, bool human, int32_t moment, int32_t intent,
                              const std::string& welcomeTips);
    void AIHelpShowSingleFaqDefault(const std::string& faqId);
    void AIHelpShowSingleFaq(const std::string& id, bool human, int32_t moment, int32_t intent,
                             const std::string& welcomeTips);
    void AIHelpShowOperationDefault();
    void AIHelpShowOperation(int32_t index, bool human, int32_t intent, const std::string& title,
                             const std::string& welcomeTips);
    // `userData`: a JSON object; "userId", "userName", "serverId" and
    // "userTag" become roleId, roleName, serverId and userTags (a missing
    // member a missing text). `customData` passes unchanged.
    void AIHelpUpdateUserInfo(const std::string& userData, const std::optional<std::string>& customData);
    void AIHelpResetUserInfo();

    // The bridge request one facade request becomes on a platform: the
    // bridge operation and its arguments; `constant` when the facade answers
    // by itself (true for the permission checks). nullopt: nothing happens.
    struct Route {
        std::string_view bridgeOp;
        std::vector<SdkArg> args;
        bool answeredByFacade = false;
    };
    static std::optional<Route> Resolve(std::string_view operation, std::string_view sdkType,
                                        const std::vector<SdkArg>& args);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SdkResult Forward(std::string_view operation, std::vector<SdkArg> args, LuaTable t = {}, LuaFunction f = {});
    bool ForwardFlag(std::string_view operation, std::vector<SdkArg> args);

    static inline engine::Ref<SDKHelper> instance_;
    std::string mChannelId;
    bool warnedUnknownType_ = false;
    bool warnedNoBridge_ = false;
};

}  // namespace vaskor::platform
