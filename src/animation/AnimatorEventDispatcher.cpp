/*
 * Passes animation events on to Lua functions. Named listeners live in interactives and are called
 * by OnEvent, while two fixed callbacks are each kept as a function and its self table. The
 * constructor registers the three entry points by name, and OnDestroy disposes every script
 * reference held here.
 */
#include "animation/AnimatorEventDispatcher.h"

#include "core/Log.h"
#include "engine/lua/Lua.h"

namespace vaskor::animation {

using core::Log;
using engine::lua::LuaFunction;
using engine::lua::LuaTable;

namespace {

// Takes `next` into `slot` when given, releasing what it replaces (unless
// both are the same script value, which stays alive).
template <class R>
void Replace(R& slot, R next) {
    // A value that is not alive leaves the slot as it is, so passing an empty one does not clear a
    // callback.
    if (!next.IsAlive()) return;
    R old = std::move(slot);
    slot = std::move(next);
    if (old.IsAlive() && !(old == slot)) old.Dispose();
}

template <class R>
void Release(R& r) {
    if (r.IsAlive()) r.Dispose();
    // The slot goes back to an empty value, so a later call through CallPair finds nothing alive
    // and returns.
    r = R();
}

// fn(self) when both are set.
void CallPair(const LuaFunction& fn, const LuaTable& self) {
    if (!fn.IsAlive() || !self.IsAlive()) return;
    fn.Call(self);
}

}  // namespace

AnimatorEventDispatcher::AnimatorEventDispatcher() {
    // The registered functions capture this and must not be called after the object is gone.
    RegisterMethod("OnEvent", std::function<void(const std::string&)>([this](const std::string& n) { OnEvent(n); }));
    RegisterMethod("OnCallBack", std::function<void()>([this] { OnCallBack(); }));
    RegisterMethod("OnAnimOpenCallBack", std::function<void()>([this] { OnAnimOpenCallBack(); }));
}

void AnimatorEventDispatcher::RegisterEventListener(const std::string& eventName, LuaFunction fn, LuaTable self) {
    // The first listener of a name stays; unregister it before adding another.
    if (interactives.count(eventName)) {
        Log::e("AnimatorEventDispatcher can't add listener");
        return;
    }
    interactives.emplace(eventName, script::LuaDelegate(std::move(fn), std::move(self)));
}

void AnimatorEventDispatcher::UnRegisterEventListener(const std::string& eventName) {
    auto it = interactives.find(eventName);
    if (it == interactives.end()) return;
    it->second.Dispose();
    interactives.erase(it);
}

void AnimatorEventDispatcher::OnEvent(const std::string& eventName) {
    auto it = interactives.find(eventName);
    if (it == interactives.end()) return;
    const script::LuaDelegate& d = it->second;
    if (!d.func.IsAlive()) return;
    // The one argument: an array holding the listener's table.
    lua_State* L = d.func.state();
    // Restores the Lua stack on leaving, whatever the call left on it.
    engine::lua::StackGuard guard(L);
    d.func.Push(L);
    lua_createtable(L, 1, 0);
    d.self.Push(L);
    // Stores self at index 1 and pops it, so the listener gets {self} and reads its table as
    // arg[1], whereas CallPair passes self directly.
    lua_rawseti(L, -2, 1);
    engine::lua::ProtectedCall(L, 1, 0);
}

void AnimatorEventDispatcher::SetEventCallBackFunc(LuaFunction fn, LuaTable self) {
    // Self and function are replaced independently: a call with just a new function keeps the
    // earlier self.
    Replace(m_LuaSelf, std::move(self));
    Replace(m_CallBack, std::move(fn));
}

void AnimatorEventDispatcher::OnCallBack() { CallPair(m_CallBack, m_LuaSelf); }

void AnimatorEventDispatcher::SetAnimOpenCallBackFunc(LuaFunction fn, LuaTable self) {
    Replace(animOpenLuaSelf, std::move(self));
    Replace(animOpenCallBack, std::move(fn));
}

void AnimatorEventDispatcher::OnAnimOpenCallBack() { CallPair(animOpenCallBack, animOpenLuaSelf); }

void AnimatorEventDispatcher::OnDestroy() {
    // The delegates are disposed before clear drops the entries that hold them.
    for (auto& [name, d] : interactives) d.Dispose();
    interactives.clear();
    Release(m_CallBack);
    Release(m_LuaSelf);
    Release(animOpenCallBack);
    Release(animOpenLuaSelf);
}

}  // namespace vaskor::animation
