/*
 * Routes the iOS side's messages to script callbacks and to the platform hub. The handlers are
 * registered in the constructor, so they are in place before Awake publishes the instance.
 * OnDestroy withdraws it again.
 */
#include "platform/IOSPlatform.h"

#include "engine/Console.h"
#include "platform/PlatformHelper.h"

namespace vaskor::platform {

IOSPlatform::IOSPlatform() {
    OnNativeMessage("ViewChange", [this](const std::string& text) { luaOT.Call("ViewChange", text); });
    OnNativeMessage("ExitCallMotor", [this](const std::string& text) {
        // No MotorQuit here: the iOS side quits by itself, isMotorQuit stays
        // unset; the partner stop goes out all the same.
        engine::Debug::Log("IOSPlatform ExitCallMotor:" + text);
        if (PlatformHelper* hub = PlatformHelper::instance()) hub->PemryVornSendMobileStop("2");
        luaOT.Call("ExitCallMotor", text);
    });
    // Nothing stores the token here: if no hub exists when the message comes, it is dropped.
    OnNativeMessage("IosPushDeviceToken", [](const std::string& text) {
        if (PlatformHelper* hub = PlatformHelper::instance()) hub->SetIosDeviceToken(text);
    });
    OnNativeMessage("IosPushOpenApp", [](const std::string&) {
        if (PlatformHelper* hub = PlatformHelper::instance()) hub->isPushOpenApp = 1;
    });
}

void IOSPlatform::Awake() { _instance = engine::Ref<IOSPlatform>(this); }

void IOSPlatform::OnDestroy() {
    // A newer component may have taken the slot since; without this test, destroying the older one
    // would withdraw the newer.
    if (_instance.get() == this) _instance.reset();
}

void IOSPlatform::AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction func) {
    luaOT.AddCall(key, std::move(table), std::move(func));
}

void IOSPlatform::CopyTextToClipboard(const std::string& param) { engine::Debug::Log("CopyTextToClipboard:" + param); }

}  // namespace vaskor::platform
