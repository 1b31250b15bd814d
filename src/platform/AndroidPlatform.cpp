/*
 * Carries device requests down to the Android activity and native messages up to the hub and the
 * script callbacks. The constructor registers the message handlers; Awake then publishes the
 * instance and takes the activity, so a request made before Awake is treated as having none.
 * Requests that need the activity go through CallActivity, which reduces a missing activity or a
 * Java failure to an empty result that the callers map to a neutral value.
 */
#include "platform/AndroidPlatform.h"

#include <cmath>
#include <limits>

#include "engine/Console.h"
#include "platform/PlatformHelper.h"
#include "platform/TokenText.h"

namespace vaskor::platform {

AndroidPlatform::AndroidPlatform() {
    // The handlers capture this, so they must not run after the component is gone.
    OnNativeMessage("ViewChange", [this](const std::string& text) { luaOT.Call("ViewChange", text); });
    OnNativeMessage("ExitCallMotor", [this](const std::string& text) {
        engine::Debug::Log("AndroidPlatform ExitCallMotor:" + text);
        // The hub is told before the script callback runs; without a hub the callback still runs.
        if (PlatformHelper* hub = PlatformHelper::instance()) hub->MotorQuit();
        luaOT.Call("ExitCallMotor", text);
    });
    OnNativeMessage("SensorChanged", [](const std::string& text) { engine::Debug::Log("摇一摇:" + text); });
    OnNativeMessage("huaweiNavigationBarViewChange", [](const std::string&) {});
    OnNativeMessage("SetAndroidDeviceTokenId", [this](const std::string& text) {
        engine::Debug::Log("SetAndroidDeviceTokenId old:" + TokenForLog(deviceTokenId) + " new:" + TokenForLog(text));
        deviceTokenId = text;
    });
}

void AndroidPlatform::Awake() {
    // A bridge that wakes later takes over the instance from an earlier one.
    instance_ = engine::Ref<AndroidPlatform>(this);
    javaObject_ = engine::AndroidActivity::Current();
}

void AndroidPlatform::OnDestroy() {
    // The check protects a newer bridge: destroying the older one must not clear the newer one's
    // entry.
    if (instance_.get() == this) instance_.reset();
}

void AndroidPlatform::AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction func) {
    luaOT.AddCall(key, std::move(table), std::move(func));
}

std::optional<engine::JavaResult> AndroidPlatform::CallActivity(std::string_view method,
                                                                std::initializer_list<engine::JavaArg> args) {
    if (!javaObject_) {
        if (!warnedNoActivity_)
            engine::Debug::LogWarning("AndroidPlatform: no Android activity, \"" + std::string(method) +
                                      "\" and later requests answer empty values");
        warnedNoActivity_ = true;
        return std::nullopt;
    }
    // Only the call itself is covered here. Converting the result can throw too, so the methods
    // that read a value catch the exception again themselves.
    try {
        return javaObject_->Call(method, args);
    } catch (const engine::AndroidJavaException& e) {
        engine::Debug::LogError("AndroidPlatform." + std::string(method) + " failed: " + e.what());
        return std::nullopt;
    }
}

void AndroidPlatform::CopyTextToClipboard(const std::string& param) {
    engine::Debug::Log("CopyTextToClipboard:" + param);
    CallActivity("copyTextToClipboard", {engine::JavaArg::Text(param)});
}

std::string AndroidPlatform::GetTextFromClipboard() {
    auto r = CallActivity("getTextFromClipboard", {});
    if (!r) return {};
    try {
        return r->AsText();
    } catch (const engine::AndroidJavaException& e) {
        engine::Debug::LogError(std::string("AndroidPlatform.getTextFromClipboard: ") + e.what());
        return {};
    }
}

std::string AndroidPlatform::GetAndroidDeviceTokenId() {
    PlatformHelper* hub = PlatformHelper::instance();
    // This replaces what the native message stored, and without a hub it clears the stored token.
    deviceTokenId = hub ? hub->PushToken : std::string();
    engine::Debug::Log("GetAndroidDeviceTokenId:" + TokenForLog(deviceTokenId));
    return deviceTokenId;
}

void AndroidPlatform::HideSplash() { CallActivity("HideSplash", {}); }

void AndroidPlatform::PlatformExitGame() {
    engine::Debug::Log("请求退出游戏");
    CallActivity("PlatformExitGame", {});
}

void AndroidPlatform::ExitGame() {
    engine::Debug::Log("请求退出游戏-ExitGame");
    CallActivity("ExitGame", {});
}

int32_t AndroidPlatform::GetTaskUsedMemeory() {
    auto r = CallActivity("GetTaskUsedMemeory", {});
    if (!r) return 0;
    float mb = 0;
    try {
        mb = r->AsFloat();
    } catch (const engine::AndroidJavaException& e) {
        engine::Debug::LogError(std::string("AndroidPlatform.GetTaskUsedMemeory: ") + e.what());
        return 0;
    }
    // NaN has to go first: it fails both range comparisons below and would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(mb)) return 0;
    const double t = std::trunc(static_cast<double>(mb));
    // The limits are compared as doubles, which hold them exactly; a float would round 2147483647
    // up to 2147483648. An answer of 512.9 gives 512, and 3e9 gives 2147483647 instead of an
    // undefined cast.
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

void AndroidPlatform::GoAppDetailSetting() {
    engine::Debug::Log("GoAppDetailSetting");
    CallActivity("goAppDetailSetting", {});
}

}  // namespace vaskor::platform
