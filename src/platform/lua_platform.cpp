// What scripts see of the platform hub.
//
//   local PlatformHelper = require('Vaskor.PlatformHelper')
//   local hub = PlatformHelper.Instance                -- nil before the host object exists
//   hub:AddCall("ViewChange", self, self.OnViewChange) -- routed by hub.type
//   hub:SetLuaCallBackFuns(self, self.OnLogin)        -- (table, function) pairs
//   hub.level = "12"; hub:GetTextFromClipboard()
//
// Every callback gets the table first; a pair or keyed callback given nil
// for its table is called with nil there (keyed) or not at all (pairs).

#include "platform/lua_platform.h"

#include "platform/PlatformHelper.h"

namespace vaskor::platform {

using engine::lua::LuaFunction;
using engine::lua::LuaTable;
using engine::lua::RowKind;

void RegisterPlatformHubArea(engine::lua::Registry& r) {
    using P = PlatformHelper;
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
        .Method("GetTaskUsedMemeory", &P::GetTaskUsedMemeory);
}

}  // namespace vaskor::platform
