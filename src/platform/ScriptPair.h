#pragma once
// One (script table, script function) pair held by a platform component, as
// the hub's callback setters store them: a setter replaces (and releases)
// the pair before it; the pair is called only when both its table and its
// function are alive, with the table first; it stays stored after a call.

#include <utility>

#include "engine/lua/Lua.h"

namespace vaskor::platform {

class ScriptPair {
public:
    void Set(engine::lua::LuaTable table, engine::lua::LuaFunction func) {
        Release();
        table_ = std::move(table);
        func_ = std::move(func);
    }
    bool Ready() const { return table_.IsAlive() && func_.IsAlive(); }

    // func(table, args...) when ready; a script error propagates to the
    // caller (the frame's guard, or the script that caused the call).
    template <class... A>
    void Call(A&&... args) const {
        if (!Ready()) return;
        // Copies: the call may replace the pair.
        auto func = func_;
        auto table = table_;
        func.Call(table, std::forward<A>(args)...);
    }

    void Release() {
        func_.Dispose();
        table_.Dispose();
    }

private:
    engine::lua::LuaTable table_;
    engine::lua::LuaFunction func_;
};

}  // namespace vaskor::platform
