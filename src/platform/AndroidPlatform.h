#pragma once
// The Android platform bridge: a component on the SDK host object
// "VaskorSDK" that carries out the platform hub's device requests as calls
// of the current Android activity's methods, holds the keyed script
// callbacks the hub uses on Android, and receives the native side's
// messages addressed to the host object.
//
// Without an activity (a process outside an Android player) every request
// answers "" or 0 and does nothing; the first such request logs a warning
// once. A call that the activity fails (a missing method, a wrong result
// kind) is logged as an error and answered the same neutral way.
//
// Native messages handled: "ViewChange" (keyed "ViewChange" gets the text),
// "ExitCallMotor" (the hub's MotorQuit, then keyed "ExitCallMotor"),
// "SensorChanged" (logged), "huaweiNavigationBarViewChange" (ignored) and
// "SetAndroidDeviceTokenId" (kept in deviceTokenId).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AndroidBridge.h"
#include "engine/Component.h"
#include "engine/NativeMessages.h"
#include "engine/lua/Lua.h"
#include "script/LuaObjectTool.h"

namespace vaskor::platform {

class AndroidPlatform : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("Vaskor.AndroidPlatform")
public:
    AndroidPlatform();

    // The woken bridge, or nullptr.
    static AndroidPlatform* instance() { return instance_.get(); }
    // The activity taken when the bridge woke (empty outside a player).
    const std::shared_ptr<engine::AndroidActivity>& activity() const { return javaObject_; }

    script::LuaObjectTool luaOT;
    // Set by "SetAndroidDeviceTokenId"; overwritten with the hub's PushToken
    // by every GetAndroidDeviceTokenId.
    std::string deviceTokenId;

    // Keyed callbacks: AddCall replaces and releases an earlier pair; Call
    // calls func(table, param) and keeps it; RemoveCall releases it.
    void AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction func);
    void Call(const std::string& key, const std::string& param) { luaOT.Call(key, param); }
    void Call(const std::string& key, std::nullopt_t) { luaOT.Call(key, std::nullopt); }
    void RemoveCall(const std::string& key) { luaOT.Remove(key); }

    // Requests, each a call of the activity method named in quotes.
    void CopyTextToClipboard(const std::string& param);  // "copyTextToClipboard"
    std::string GetTextFromClipboard();                  // "getTextFromClipboard"
    std::string GetAndroidDeviceTokenId();               // no call: the hub's PushToken
    void HideSplash();                                   // "HideSplash"
    void PlatformExitGame();                             // "PlatformExitGame"
    void ExitGame();                                     // "ExitGame"
    // "GetTaskUsedMemeory": the activity's float truncated toward zero (NaN
    // reads as 0, figures beyond the 32-bit range as its bounds).
    int32_t GetTaskUsedMemeory();
    void GoAppDetailSetting();                           // "goAppDetailSetting"

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The activity's answer, or nullopt (logged) without an activity or when
    // the call fails.
    std::optional<engine::JavaResult> CallActivity(std::string_view method, std::initializer_list<engine::JavaArg> args);

    static inline engine::Ref<AndroidPlatform> instance_;
    std::shared_ptr<engine::AndroidActivity> javaObject_;
    bool warnedNoActivity_ = false;
};

}  // namespace vaskor::platform
