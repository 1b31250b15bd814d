// What scripts see of the notification centre and the timed callbacks.

#include "core/scripting/NotificationCenter.h"

namespace vaskor::core {

using namespace engine::lua;

// Binds the centre for scripts. Dispatcher is a C++ template, which a script cannot instantiate,
// so each parameter count gets a row of its own: the id alone, or the id with one to four values.
// Passing a fifth value needs another row here. The values travel as LuaRef, so an observer can be
// given any kind of script value.
void RegisterCoreScriptingArea(Registry& r) {
    r.Class<NotificationCenter>("Vaskor.NotificationCenter", RowKind::Lazy)
        .Static("Instance", [] { return &NotificationCenter::Instance(); })
        .Method("RegisterObserver",
                [](NotificationCenter& c, const std::string& id, LuaFunction func, LuaTable self) {
                    // Both references are moved on, leaving their release to the centre.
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
}

}  // namespace vaskor::core
