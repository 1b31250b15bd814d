#pragma once
// A script function with the table it is a method of. Call passes exactly
// the arguments given: the table is not added by itself, so callers that
// want the method form pass it first (`Call(self, control)`).

#include <utility>

#include "engine/lua/Lua.h"

namespace vaskor::script {

class LuaDelegate {
public:
    explicit LuaDelegate(engine::lua::LuaFunction f) : func(std::move(f)) {}
    LuaDelegate(engine::lua::LuaFunction f, engine::lua::LuaTable s) : func(std::move(f)), self(std::move(s)) {}

    // The function's first result (an empty reference for none or nil);
    // nothing is called when the function is absent. A script error comes
    // back as engine::lua::LuaException.
    template <class A1>
    engine::lua::LuaRef Call(A1&& a1) const { return Invoke(std::forward<A1>(a1)); }
    template <class A1, class A2>
    engine::lua::LuaRef Call(A1&& a1, A2&& a2) const { return Invoke(std::forward<A1>(a1), std::forward<A2>(a2)); }
    template <class A1, class A2, class A3>
    engine::lua::LuaRef Call(A1&& a1, A2&& a2, A3&& a3) const {
        return Invoke(std::forward<A1>(a1), std::forward<A2>(a2), std::forward<A3>(a3));
    }

    // Releases the function, then the table, each if present.
    void Dispose();

    engine::lua::LuaFunction func;
    engine::lua::LuaTable self;

private:
    template <class... A>
    engine::lua::LuaRef Invoke(A&&... args) const {
        using namespace engine::lua;
        if (!func.IsAlive()) return {};
        lua_State* L = func.state();
        StackGuard guard(L);
        func.Push(L);
        (Stack<std::decay_t<A>>::Push(L, args), ...);
        ProtectedCall(L, static_cast<int>(sizeof...(A)), 1);
        return LuaRef::FromStack(L, -1);
    }
};

}  // namespace vaskor::script
