#pragma once
// Template members of LuaFunction and LuaTable (they need Stack<T>).

namespace engine::lua {

template <class... A>
void LuaFunction::Call(A&&... args) const {
    lua_State* L = state();
    if (!L) return;
    StackGuard guard(L);
    Push(L);
    (Stack<std::decay_t<A>>::Push(L, args), ...);
    ProtectedCall(L, static_cast<int>(sizeof...(A)), 0);
}

template <class R, class... A>
R LuaFunction::Invoke(A&&... args) const {
    lua_State* L = state();
    if (!L) return R{};
    StackGuard guard(L);
    Push(L);
    (Stack<std::decay_t<A>>::Push(L, args), ...);
    ProtectedCall(L, static_cast<int>(sizeof...(A)), 1);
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
