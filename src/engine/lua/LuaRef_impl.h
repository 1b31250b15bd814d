#pragma once
// Template members of LuaFunction and LuaTable (they need Stack<T>).

namespace engine::lua {

namespace detail {
// Pushing numbers and booleans cannot fail, so a call with only those needs
// no guard of the stack top.
template <class... A>
constexpr bool kPlainArgs = ((std::is_arithmetic_v<std::decay_t<A>> || std::is_enum_v<std::decay_t<A>>) && ...);
}  // namespace detail

// Calls from C++ run every frame: one liveness test, the handler and the
// function fetched by registry number, the handler pushed first so that
// nothing is moved on the stack.
template <class... A>
void LuaFunction::Call(A&&... args) const {
    const detail::RefCell* c = Live();
    if (!c) return;
    lua_State* L = c->L;
    if constexpr (detail::kPlainArgs<A...>) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->traceback);
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->ref);
        (Stack<std::decay_t<A>>::Push(L, args), ...);
        detail::CallWithHandler(L, static_cast<int>(sizeof...(A)), 0);
        lua_pop(L, 1);
    } else {
        StackGuard guard(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->traceback);
        lua_rawgeti(L, LUA_REGISTRYINDEX, c->ref);
        (Stack<std::decay_t<A>>::Push(L, args), ...);
        detail::CallWithHandler(L, static_cast<int>(sizeof...(A)), 0);
    }
}

template <class R, class... A>
R LuaFunction::Invoke(A&&... args) const {
    const detail::RefCell* c = Live();
    if (!c) return R{};
    lua_State* L = c->L;
    StackGuard guard(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, c->traceback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, c->ref);
    (Stack<std::decay_t<A>>::Push(L, args), ...);
    detail::CallWithHandler(L, static_cast<int>(sizeof...(A)), 1);
    if (!Stack<R>::Is(L, -1)) return R{};
    return Stack<R>::Get(L, -1);
}

template <class T>
T LuaTable::Get(std::string_view key) const {
    lua_State* L = state();
    if (!L) return T{};
    StackGuard guard(L);
    PushField(key);
    if (!Stack<T>::Is(L, -1)) return T{};
    return Stack<T>::Get(L, -1);
}

template <class T>
void LuaTable::Set(std::string_view key, const T& value) const {
    lua_State* L = state();
    if (!L) return;
    StackGuard guard(L);
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    Stack<T>::Push(L, value);
    lua_rawset(L, -3);
}

template <class Fn>
void LuaTable::ForEach(Fn&& fn) const {
    lua_State* L = state();
    if (!L) return;
    StackGuard guard(L);
    Push(L);
    int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
        fn(L, lua_gettop(L) - 1, lua_gettop(L));
        lua_pop(L, 1);
    }
}

}  // namespace engine::lua
