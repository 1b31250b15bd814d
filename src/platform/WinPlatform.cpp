/*
 * Binds the native messages to handlers in the constructor, before Awake publishes the object as
 * the shared instance. Script callbacks added through AddCall and the handlers that forward a
 * message meet in luaOT, under the same keys.
 */
#include "platform/WinPlatform.h"

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/ProcessExit.h"
#include "platform/PlatformHelper.h"
#include "platform/TokenText.h"

namespace vaskor::platform {

WinPlatform::WinPlatform() {
    OnNativeMessage("ViewChange", [this](const std::string& text) { luaOT.Call("ViewChange", text); });
    OnNativeMessage("ExitCallMotor", [this](const std::string& text) {
        engine::Debug::Log("WinPlatform ExitCallMotor:" + text);
        // The hub may not exist, so it is tested first. The keyed call below runs either way, and
        // after MotorQuit when there is a hub.
        if (PlatformHelper* hub = PlatformHelper::instance()) hub->MotorQuit();
        luaOT.Call("ExitCallMotor", text);
    });
    OnNativeMessage("SensorChanged", [](const std::string& text) { engine::Debug::Log("摇一摇:" + text); });
    OnNativeMessage("huaweiNavigationBarViewChange", [](const std::string&) {});
    OnNativeMessage("SetPushTokenId", [this](const std::string& text) {
        // The log gets the form TokenForLog returns, while the member keeps the text as received.
        engine::Debug::Log("SetPushTokenId:" + TokenForLog(text));
        deviceTokenId = text;
    });
}

void WinPlatform::Awake() { _instance = engine::Ref<WinPlatform>(this); }

void WinPlatform::OnDestroy() {
    // Only the published object clears the slot. If a second one has woken since and taken it,
    // destroying the first leaves the second in place.
    if (_instance.get() == this) _instance.reset();
}

void WinPlatform::AddCall(const std::string& key, engine::lua::LuaTable table, engine::lua::LuaFunction func) {
    luaOT.AddCall(key, std::move(table), std::move(func));
}

void WinPlatform::CopyTextToClipboard(const std::string& param) { engine::Debug::Log("CopyTextToClipboard:" + param); }

void WinPlatform::PlatformExitGame() { engine::Debug::Log("请求退出游戏"); }

void WinPlatform::ExitGame() {
    engine::Debug::Log("请求退出游戏-ExitGame");
    if (engine::Engine::IsRunning()) engine::Application::Quit();
    // Runs whether or not Quit was asked for above, with exit status 0.
    engine::ProcessExit::Exit(0);
}

}  // namespace vaskor::platform
