/*
 * Carries calls from client code to a stored script function, with its table as first argument.
 * Init fills the holder, Call and CallArgs use it any number of times, and Release returns it to
 * the pool or resets it. CallArgs converts each argument through PushArg, which looks up other
 * client types in the table that RegisterAnyType fills.
 */
#include "script/LuaCallbacker.h"

#include <unordered_map>

namespace vaskor::script {

using namespace engine::lua;

// A function-local static is built on first use, so types can be registered during static
// initialisation too.
std::unordered_map<std::type_index, LuaCallbacker::AnyPusher>& LuaCallbacker::AnyPushers() {
    static std::unordered_map<std::type_index, AnyPusher> m;
    return m;
}

void LuaCallbacker::PushArg(lua_State* L, const core::CallArg& arg) {
    std::visit(
        [L](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, core::Nil>) {
                lua_pushnil(L);
            } else if constexpr (std::is_same_v<V, bool>) {
                lua_pushboolean(L, v);
            } else if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, double>) {
                lua_pushnumber(L, static_cast<lua_Number>(v));
            } else if constexpr (std::is_same_v<V, std::string>) {
                lua_pushlstring(L, v.data(), v.size());
            } else if constexpr (std::is_same_v<V, engine::Ref<engine::Object>>) {
                Stack<engine::Object*>::Push(L, v.get());
            } else {
                // The lookup needs the exact stored type; a registered base class does not match.
                auto it = AnyPushers().find(std::type_index(v.type()));
                if (v.has_value() && it != AnyPushers().end()) it->second(L, v);
                else lua_pushnil(L);
            }
        },
        arg.value());
}

void LuaCallbacker::Init(LuaTable table, LuaFunction luaFunc) {
    mLuaTable = std::move(table);
    mLuaFunc = std::move(luaFunc);
}

void LuaCallbacker::Call(bool) {
    if (!mLuaFunc.IsAlive()) return;
    mLuaFunc.Call(mLuaTable);
}

void LuaCallbacker::CallArgs(std::span<const core::CallArg> args) {
    if (!mLuaFunc.IsAlive()) return;
    lua_State* L = mLuaFunc.state();
    StackGuard guard(L);
    mLuaFunc.Push(L);
    mLuaTable.Push(L);  // nil when absent
    for (const auto& a : args) PushArg(L, a);
    // The table counts as an argument even when it is nil: two values in args make three.
    ProtectedCall(L, 1 + static_cast<int>(args.size()), 0);
}

void LuaCallbacker::Release() {
    // The local shared_ptr keeps the holder alive throughout SetCache, even if the caller drops
    // its own.
    std::shared_ptr<LuaCallbacker> self = weak_from_this().lock();
    if (self) core::CachePool::Instance().SetCache(self);
    else Reset();
}

void LuaCallbacker::Reset() {
    if (mLuaTable.IsAlive()) mLuaTable.Dispose();
    if (mLuaFunc.IsAlive()) {
        mLuaFunc.EndPCall();
        mLuaFunc.Dispose();
    }
}

}  // namespace vaskor::script
