#pragma once
// Callback types: std::function<R(A...)> values that scripts hand to client
// code. A callback built from a script function owns its function and table
// references (shared by every copy of the callback) and releases them when
// the last copy goes away; called with a table, the function gets the table
// first: func(self, args...). Calls are protected; a script error reaches the
// C++ caller as LuaException.
//
// Only callback types registered as constructible take a bare script
// function (the project's own types); the engine's take callback objects
// only, and their constructors fail.

#include <functional>
#include <memory>
#include <type_traits>

// Included from Stack.h, after the base conversions.

namespace engine::lua {

template <class R, class... A>
std::function<R(A...)> MakeScriptCallback(LuaFunction fn, LuaTable self) {
    return [fn = std::move(fn), self = std::move(self)](A... args) -> R {
        lua_State* L = fn.state();
        if (!L) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        StackGuard guard(L);
        fn.Push(L);
        int n = 0;
        if (self.IsAlive()) {
            self.Push(L);
            n = 1;
        }
        (Stack<std::decay_t<A>>::Push(L, args), ...);
        if constexpr (std::is_void_v<R>) {
            ProtectedCall(L, n + static_cast<int>(sizeof...(A)), 0);
        } else {
            ProtectedCall(L, n + static_cast<int>(sizeof...(A)), 1);
            if (Stack<std::decay_t<R>>::Is(L, -1)) return Stack<std::decay_t<R>>::Get(L, -1);
            return R{};
        }
    };
}

template <class R, class... A>
struct Stack<std::function<R(A...)>> {
    using F = std::function<R(A...)>;
    static bool Is(lua_State* L, int i) {
        if (lua_isnil(L, i)) return true;
        const ClassInfo* c = ClassOf<F>::info;
        if (!c) return false;
        if (lua_type(L, i) == LUA_TFUNCTION) return c->constructibleFromFunction;
        return IsInstance(L, i, c);
    }
    static F Get(lua_State* L, int i) {
        if (lua_isnil(L, i)) return {};
        if (lua_type(L, i) == LUA_TFUNCTION) {
            const ClassInfo* c = ClassOf<F>::info;
            if (!c || !c->constructibleFromFunction)
                throw ScriptError("a script function cannot become this callback type");
            return MakeScriptCallback<R, A...>(LuaFunction::FromStack(L, i), LuaTable());
        }
        Box* b = ToBox(L, i);
        if (!b) return {};
        auto* p = static_cast<F*>(BoxAs(*b, RequireClass<F>(), true));
        return p ? *p : F{};
    }
    static void Push(lua_State* L, const F& f) {
        if (!f) return lua_pushnil(L);
        auto sp = std::make_shared<F>(f);
        F* raw = sp.get();
        PushShared(L, RequireClass<F>(), std::move(sp), raw);
    }
};

}  // namespace engine::lua
