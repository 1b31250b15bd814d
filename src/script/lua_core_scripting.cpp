// What scripts see of the notification centre and the timed callbacks.

#include <optional>

#include "script/CoroutineUtil.h"
#include "script/NotificationCenter.h"
#include "engine/GameObject.h"

namespace vaskor::script {

using namespace engine::lua;

void RegisterLocalDataArea(Registry& r);  // lua_local_data.cpp
void RegisterCorePathsArea(Registry& r);  // lua_core_paths.cpp

void RegisterCoreScriptingArea(Registry& r) {
    RegisterLocalDataArea(r);
    RegisterCorePathsArea(r);
    r.Class<NotificationCenter>("Vaskor.NotificationCenter", RowKind::Lazy)
        .Static("Instance", [] { return &NotificationCenter::Instance(); })
        .Method("RegisterObserver",
                [](NotificationCenter& c, const std::string& id, LuaFunction func, LuaTable self) {
                    c.RegisterObserver(id, std::move(func), std::move(self));
                })
        .Method("UnregisterObserver",
                [](NotificationCenter& c, const std::string& id, std::optional<LuaTable> self) { c.UnregisterObserver(id, std::move(self)); })
        .Method("Dispatcher", [](NotificationCenter& c, const std::string& id) { c.Dispatcher(id); })
        .Method("Dispatcher", [](NotificationCenter& c, const std::string& id, LuaRef a) { c.Dispatcher(id, a); })
        .Method("Dispatcher", [](NotificationCenter& c, const std::string& id, LuaRef a, LuaRef b) { c.Dispatcher(id, a, b); })
        .Method("Dispatcher",
                [](NotificationCenter& c, const std::string& id, LuaRef a, LuaRef b, LuaRef d) { c.Dispatcher(id, a, b, d); })
        .Method("Dispatcher", [](NotificationCenter& c, const std::string& id, LuaRef a, LuaRef b, LuaRef d,
                                 LuaRef e) { c.Dispatcher(id, a, b, d, e); })
        .Method("ClearObservers", &NotificationCenter::ClearObservers)
        .ToString([](const NotificationCenter&) { return std::string("Vaskor.NotificationCenter"); });

    // A started routine, as scripts hold it to stop it later.
    r.Class<engine::Coroutine>("UnityEngine.Coroutine", RowKind::Lazy)
        .ToString([](const engine::Coroutine& c) { return "Coroutine " + std::to_string(c.id); });
    r.Class<CoreCoroutines, engine::Object>("Vaskor.CoreCoroutines", RowKind::Lazy);
    r.Class<CoroutineUtil>("Vaskor.CoroutineUtil")
        .Static("instance", [] { return CoroutineUtil::instance(); })
        .Method("Run", [](LuaFunction body) { return CoroutineUtil::Run(std::move(body)); })
        .Method("RunAfterOneFrame", [](LuaFunction f) { return CoroutineUtil::RunAfterOneFrame(std::move(f)); })
        .Method("RunAfterFrames", [](int n, LuaFunction f) { return CoroutineUtil::RunAfterFrames(n, std::move(f)); })
        .Method("RunAfterSeconds", [](float s, LuaFunction f) { return CoroutineUtil::RunAfterSeconds(s, std::move(f)); })
        // No object starts nothing: scripts get nil, not an empty routine.
        .Method("RunUpdateLayout",
                [](engine::GameObject* go, LuaFunction f) -> std::optional<engine::Coroutine> {
                    if (engine::Coroutine c = CoroutineUtil::RunUpdateLayout(go, std::move(f))) return c;
                    return std::nullopt;
                })
        .Method("Stop", [](engine::Coroutine c) { CoroutineUtil::Stop(c); })
        .Method("StopAll", [] { CoroutineUtil::StopAll(); });
}

}  // namespace vaskor::script
