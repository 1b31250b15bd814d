#pragma once
// The iOS platform bridge as this client carries it: a placeholder that logs
// and answers neutral values, with its own keyed callback registry (the hub
// routes there when its type is "ios") and the iOS side's messages. Nothing
// in the client adds it to the host object; a host that runs on iOS does.
//
// Native messages handled: "ViewChange" and "ExitCallMotor" (keyed callbacks
// of the same names get the text), "IosPushDeviceToken" (the hub's
// SetIosDeviceToken) and "IosPushOpenApp" (the hub's isPushOpenApp = 1).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/NativeMessages.h"
#include "engine/lua/Lua.h"
#include "script/LuaObjectTool.h"

namespace vaskor::platform {

class IOSPlatform : public engine::MonoBehaviour, public engine::NativeMessageReceiver {
    ENGINE_CLASS("Vaskor.IOSPlatform")
public:
    IOSPlatform();
    static IOSPlatform* instance() { return _instance.get(); }

    script::LuaObjectTool luaOT;

    void AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction func);
    void Call(const std::string& key, const std::string& param) { luaOT.Call(key, param); }
    void Call(const std::string& key, std::nullopt_t) { luaOT.Call(key, std::nullopt); }
    void RemoveCall(const std::string& key) { luaOT.Remove(key); }

    // Placeholder answers.
    void CopyTextToClipboard(const std::string& param);  // logs the text
    std::string GetTextFromClipboard() { return {}; }
    std::string GetIOSDeviceToken() { return {}; }
    int32_t GetTaskUsedMemeory() { return 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<IOSPlatform> _instance;
};

}  // namespace vaskor::platform
