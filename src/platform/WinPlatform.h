#pragma once
// The Windows platform bridge: a placeholder that logs and answers neutral
// values, with its own keyed callback registry (the hub never routes to it)
// and the messages a Windows player's native side may send. Nothing in the
// client adds it to the host object.
//
// Native messages handled: "ViewChange" (keyed "ViewChange"),
// "ExitCallMotor" (logged, the hub's MotorQuit, then keyed "ExitCallMotor"),
// "SensorChanged" (logged), "huaweiNavigationBarViewChange" (ignored) and
// "SetPushTokenId" (kept in deviceTokenId).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/AndroidBridge.h"
#include "engine/Component.h"
#include "engine/NativeMessages.h"
#include "engine/lua/Lua.h"
#include "script/LuaObjectTool.h"

namespace vaskor::platform {

class WinPlatform : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("Vaskor.WinPlatform")
public:
    WinPlatform();
    static WinPlatform* instance() { return _instance.get(); }

    script::LuaObjectTool luaOT;
    std::string deviceTokenId;
    // Never set: there is no activity on Windows.
    std::shared_ptr<engine::AndroidActivity> javaObject;

    void AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction func);
    void Call(const std::string& key, const std::string& param) { luaOT.Call(key, param); }
    void Call(const std::string& key, std::nullopt_t) { luaOT.Call(key, std::nullopt); }
    void RemoveCall(const std::string& key) { luaOT.Remove(key); }

    // Placeholder answers.
    void CopyTextToClipboard(const std::string& param);  // logs the text
    std::string GetTextFromClipboard() { return {}; }
    std::string GetPushTokenId() { return {}; }
    int32_t GetTaskUsedMemeory() { return 0; }
    void HideSplash() {}
    void PlatformExitGame();  // logs "请求退出游戏"
    // Logs, asks the engine to quit and ends the process (engine::ProcessExit).
    void ExitGame();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<WinPlatform> _instance;
};

}  // namespace vaskor::platform
