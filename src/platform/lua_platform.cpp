// What scripts see of the platform hub.
//
//   local PlatformHelper = require('Vaskor.PlatformHelper')
//   local hub = PlatformHelper.Instance                -- nil before the host object exists
//   hub:AddCall("ViewChange", self, self.OnViewChange) -- routed by hub.type
//   hub:SetLuaCallBackFuns(self, self.OnLogin)        -- (table, function) pairs
//   hub.level = "12"; hub:GetTextFromClipboard()
//   hub:RecordAudioStart(self, self.OnVoice, 60)      -- OnVoice(self, base64, seconds) after RecordAudioFinish
//   hub:PlayAudioCallBack(self, self.OnPlay); hub:PlayAudioByData(id, base64)  -- OnPlay(self, id, playing)
//
//   local SDKHelper = require('Vaskor.SDKHelper')
//   local sdk = SDKHelper.Instance                       -- channel builds only
//   sdk:Login(self, self.OnLogin)                        -- once, with nil, on the login reply
//   sdk:ShareText(text, self, self.OnShare)              -- "success" / "fail", each time
//   if sdk:CheckAudioPermission() then ... end
//
// Every callback gets the table first; a pair or keyed callback given nil
// for its table is called with nil there (keyed) or not at all (pairs).

#include "platform/lua_platform.h"

#include <cmath>

#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"

namespace vaskor::platform {

using engine::lua::LuaFunction;
using engine::lua::LuaTable;
using engine::lua::RowKind;

namespace {

// Voice messages are cached by id, ordered by value: NaN (or an infinity)
// would break that order, so scripts get an error instead.
double VoiceId(double id) {
    // isfinite is false for NaN and for both infinities, so one test covers all three. NaN
    // compares false with every number, itself included, so an ordered lookup could take it as
    // equal to whatever key it meets. In a script 0/0 gives NaN and 1/0 gives infinity, and both
    // end here as a script error. Zero, negative and fractional ids pass.
    if (!std::isfinite(id)) throw engine::lua::ScriptError("the voice message id must be a finite number");
    // The id goes back unrounded, so 2 and 2.5 stay two different messages. A double holds whole
    // numbers exactly only up to 2^53 (9007199254740992). The next one, 9007199254740993, rounds
    // to that same value, so ids above this range can fall together and scripts need to keep
    // theirs below it.
    return id;
}

}  // namespace

// Describes the two script classes by chaining rows onto what Class returns. Nothing here needs a
// hub or an SDKHelper to exist yet, because the rows hold member pointers and functions, not
// objects. The quoted names are what scripts write: a C++ member can be renamed freely while its
// string stays, but changing a string breaks the scripts that use it. Where a method is bound by
// pointer, its C++ parameters are also its script parameters, so a changed signature changes what
// scripts must pass.
void RegisterPlatformHubArea(engine::lua::Registry& r) {
    using P = PlatformHelper;
    // Instance is a function, not a stored pointer, so the hub is looked up when a script asks for
    // it. Fields bind straight to the members: hub.level = "12" stores the text without running
    // any hub method. The two methods that take a voice id are wrapped so that VoiceId runs first.
    // PlayAudioById(7) reaches the hub with 7, while a NaN throws as the argument is worked out
    // and the hub method is never entered. A new method that takes such an id needs the same
    // wrapper. Unusual spellings such as "GetTaskUsedMemeory" are part of the script interface.
    r.Class<P, engine::Object>("Vaskor.PlatformHelper", RowKind::Lazy)
        .Static("Instance", [] { return P::instance(); })
        .Field("type", &P::type)
        .Field("Channel", &P::Channel)
        .Field("PemryMobileStartTime", &P::PemryMobileStartTime)
        .Field("PemryOpenUITime", &P::PemryOpenUITime)
        .Field("level", &P::level)
        .Field("iosDeviceToken", &P::iosDeviceToken)
        .Field("isPushOpenApp", &P::isPushOpenApp)
        .Field("isMotorQuit", &P::isMotorQuit)
        .Field("BuildVersion", &P::BuildVersion)
        .Field("PushToken", &P::PushToken)
        .Field("phoneIDFA", &P::phoneIDFA)
        .Field("AdvertisingId", &P::AdvertisingId)
        .Field("AppStoreIconName", &P::AppStoreIconName)
        .Field("isPay", &P::isPay)
        .Field("isUpdateAPPVersion", &P::isUpdateAPPVersion)
        .Method("SetLuaCallBackFuns", &P::SetLuaCallBackFuns)
        .Method("SetLogoutLuaCallBackFuns", &P::SetLogoutLuaCallBackFuns)
        .Method("SetPrefabStringCallBackFuns", &P::SetPrefabStringCallBackFuns)
        .Method("SetPayLuaCallBackFuns", &P::SetPayLuaCallBackFuns)
        .Method("SetVerificationSuccessLuaCallBackFuns", &P::SetVerificationSuccessLuaCallBackFuns)
        .Method("SetVerificationFailLuaCallBackFuns", &P::SetVerificationFailLuaCallBackFuns)
        .Method("SetOpenActivityDetailsCallBackFuns", &P::SetOpenActivityDetailsCallBackFuns)
        .Method("SetLoginFailLuaCallBackFuns", &P::SetLoginFailLuaCallBackFuns)
        .Method("SetLoginBindLuaCallBackFuns", &P::SetLoginBindLuaCallBackFuns)
        .Method("SetGetPayCurrencyCallBackFuns", &P::SetGetPayCurrencyCallBackFuns)
        .Method("SetSDKNoticeStartCallBackFuns", &P::SetSDKNoticeStartCallBackFuns)
        .Method("PlayAudioCallBack", &P::PlayAudioCallBack)
        .Method("RecordAudioStart", &P::RecordAudioStart)
        .Method("RecordAudioFinish", &P::RecordAudioFinish)
        .Method("RecordAudioCancel", &P::RecordAudioCancel)
        .Method("PlayAudioByData", [](P& p, double id, const std::string& data) { p.PlayAudioByData(VoiceId(id), data); })
        .Method("PlayAudioById", [](P& p, double id) { p.PlayAudioById(VoiceId(id)); })
        .Method("StopAudio", &P::StopAudio)
        .Method("AddCall", &P::AddCall)
        .Method("RemoveCall", &P::RemoveCall)
        .Method("GetAndroidDeviceTokenId", &P::GetAndroidDeviceTokenId)
        .Method("GetIosDeviceToken", &P::GetIosDeviceToken)
        .Method("SetIosDeviceToken", &P::SetIosDeviceToken)
        .Method("CopyTextToClipboard", &P::CopyTextToClipboard)
        .Method("GetTextFromClipboard", &P::GetTextFromClipboard)
        .Method("HideSplash", &P::HideSplash)
        .Method("PlatformExitGame", &P::PlatformExitGame)
        .Method("GoAppDetailSetting", &P::GoAppDetailSetting)
        .Method("MotorQuit", &P::MotorQuit)
        .Method("OpenUIRemind", &P::OpenUIRemind)
        .Method("GetTaskUsedMemeory", &P::GetTaskUsedMemeory)
        .Method("CDKeyExchange", &P::CDKeyExchange)
        .Method("JPushGetRegistrationId", &P::JPushGetRegistrationId)
        .Method("JPushGetAlias", &P::JPushGetAlias)
        .Method("JPushSetAlias", &P::JPushSetAlias)
        .Method("JPushGetTags", &P::JPushGetTags)
        .Method("JPushSetTags", &P::JPushSetTags)
        .Method("JPushAddLocalNotification", &P::JPushAddLocalNotification)
        .Method("JPushAddLocalNotificationByDate", &P::JPushAddLocalNotificationByDate)
        .Method("JPushRemoveLocalNotification", &P::JPushRemoveLocalNotification)
        .Method("JPushClearAllNotifications", &P::JPushClearAllNotifications)

        .Method("PemryVornInitializeSdk", &P::PemryVornInitializeSdk)
        .Method("PemryVornSendMobileStart", &P::PemryVornSendMobileStart)
        .Method("PemryVornSendMobileStop", &P::PemryVornSendMobileStop)
        .Method("PemryVornSendPlayerIap", &P::PemryVornSendPlayerIap)
        .Method("PemryVornSendPlayerIapSecondaryStore", &P::PemryVornSendPlayerIapSecondaryStore)
        .Method("PemryVornSendPlayerMode", &P::PemryVornSendPlayerMode)
        .Method("PemryVornSendPlayerInfo", &P::PemryVornSendPlayerInfo);

    using S = SDKHelper;
    // Some names are two doors to one value. "channelid" and "mChannelId" share a getter and a
    // setter, and "GroupId" and "mGroupId" bind the same member, so a write through one is read
    // back through the other. The channel id is a Property because it is reached through
    // functions; a plain Field would bypass set_channelid. "SDKOpenForum" has two rows:
    // sdk:SDKOpenForum() takes the first, which passes nullopt, and a call with an argument takes
    // the second. Keep both, or one of the two call forms stops working.
    r.Class<S, engine::Object>("Vaskor.SDKHelper", RowKind::Lazy)
        .Static("Instance", [] { return S::instance(); })
        .Field("sdkType", &S::sdkType)
        .Field("uid", &S::uid)
        .Field("gameid", &S::gameid)
        .Property("channelid", [](const S& s) { return s.channelid(); }, [](S& s, std::string v) { s.set_channelid(std::move(v)); })
        .Property("mChannelId", [](const S& s) { return s.channelid(); }, [](S& s, std::string v) { s.set_channelid(std::move(v)); })
        .Field("CDNPath", &S::CDNPath)
        .Field("serviceId", &S::serviceId)
        .Field("snid", &S::snid)
        .Field("sid", &S::sid)
        .Field("token", &S::token)
        .Field("phoneModel", &S::phoneModel)
        .Field("phoneManufacturer", &S::phoneManufacturer)
        .Field("systemVersion", &S::systemVersion)
        .Field("deviceId", &S::deviceId)
        .Field("mobID", &S::mobID)
        .Field("expandMark", &S::expandMark)
        .Field("serviceCode", &S::serviceCode)
        .Field("ipCountry", &S::ipCountry)
        .Field("loginType", &S::loginType)
        .Field("macAdress", &S::macAdress)
        .Field("Success", &S::Success)
        .Field("SwitchAccountEnable", &S::SwitchAccountEnable)
        .Field("UserCenterEnable", &S::UserCenterEnable)
        .Field("LogoutEnable", &S::LogoutEnable)
        .Field("GroupId", &S::mGroupId)
        .Field("mGroupId", &S::mGroupId)
        .Method("SDKInit", &S::SDKInit)
        .Method("InitSDK", &S::InitSDK)
        .Method("PlatformRoleInfo", &S::PlatformRoleInfo)
        .Method("PlatformLogout", &S::PlatformLogout)
        .Method("SwithAccount", &S::SwithAccount)
        .Method("OpenUserCenter", &S::OpenUserCenter)
        .Method("Login", &S::Login)
        .Method("QuickLogin", &S::QuickLogin)
        .Method("Pay", &S::Pay)
        .Method("RecordPoint", &S::RecordPoint)
        .Method("RecordOtherPlatformPoint", &S::RecordOtherPlatformPoint)
        .Method("ShareImage", &S::ShareImage)
        .Method("ShareText", &S::ShareText)
        .Method("ShareUrl", &S::ShareUrl)
        .Method("RecordPointRepeat", &S::RecordPointRepeat)
        .Method("PreLogin", &S::PreLogin)
        .Method("SDKBind", &S::SDKBind)
        .Method("GetAndroidDeviceTokenId", &S::GetAndroidDeviceTokenId)
        .Method("RemoveLocalNotification", &S::RemoveLocalNotification)
        .Method("ClearAllNotifications", &S::ClearAllNotifications)
        .Method("PlatformStartVerification", &S::PlatformStartVerification)
        .Method("PlatformFeedback", &S::PlatformFeedback)
        .Method("OpenActivityDetails", &S::OpenActivityDetails)
        .Method("CheckPhonePermission", &S::CheckPhonePermission)
        .Method("RequestPhonePermission", &S::RequestPhonePermission)
        .Method("CheckExternalPermission", &S::CheckExternalPermission)
        .Method("RequestExternalPermission", &S::RequestExternalPermission)
        .Method("CheckAudioPermission", &S::CheckAudioPermission)
        .Method("RequestAudioPermission", &S::RequestAudioPermission)
        .Method("CheckPhotoPermission", &S::CheckPhotoPermission)
        .Method("RequestPhotoPermission", &S::RequestPhotoPermission)
        .Method("PlatformShowPrivacyView", &S::PlatformShowPrivacyView)
        .Method("PlatformShowPurchaseFailedTipView", &S::PlatformShowPurchaseFailedTipView)
        .Method("OpenGDPR", &S::OpenGDPR)
        .Method("SetSdkLanguage", &S::SetSdkLanguage)
        .Method("GetPayCurrency", &S::GetPayCurrency)
        .Method("AddLocalNotification", &S::AddLocalNotification)
        .Method("unlockGoogleAchievements", &S::unlockGoogleAchievements)
        .Method("openGoogleAchievements", &S::openGoogleAchievements)
        .Method("openGoogleRank", &S::openGoogleRank)
        .Method("addGoogleRankScore", &S::addGoogleRankScore)
        .Method("OpenShopScore", &S::OpenShopScore)
        .Method("SDKOpenWebview", &S::SDKOpenWebview)
        .Method("CheckMicrophonePermission", &S::CheckMicrophonePermission)
        .Method("CheckReadAlbumPermission", &S::CheckReadAlbumPermission)
        .Method("OpenSdkNotice", &S::OpenSdkNotice)
        .Method("OpenQuestionnaire", &S::OpenQuestionnaire)
        .Method("SDKOpenForum", [](S& s) { s.SDKOpenForum(std::nullopt); })
        .Method("SDKOpenForum", &S::SDKOpenForum)
        .Method("InitAIHelp", &S::InitAIHelp)
        .Method("AIHelpShowConversationDefault", &S::AIHelpShowConversationDefault)
        .Method("AIHelpShowConversation", &S::AIHelpShowConversation)
        .Method("AIHelpShowAllFaqSectionsDefault", &S::AIHelpShowAllFaqSectionsDefault)
        .Method("AIHelpShowAllFaqSections", &S::AIHelpShowAllFaqSections)
        .Method("AIHelpShowFaqSectionDefault", &S::AIHelpShowFaqSectionDefault)
        .Method("AIHelpShowFaqSection", &S::AIHelpShowFaqSection)
        .Method("AIHelpShowSingleFaqDefault", &S::AIHelpShowSingleFaqDefault)
        .Method("AIHelpShowSingleFaq", &S::AIHelpShowSingleFaq)
        .Method("AIHelpShowOperationDefault", &S::AIHelpShowOperationDefault)
        .Method("AIHelpShowOperation", &S::AIHelpShowOperation)
        .Method("AIHelpUpdateUserInfo", &S::AIHelpUpdateUserInfo)
        .Method("AIHelpResetUserInfo", &S::AIHelpResetUserInfo);
}

}  // namespace vaskor::platform
