#pragma once
// The script form of the poolable Callbacker: a function called with its
// table first (nil when none was given) and up to four arguments.
//
// Call(andRelease) leaves the holder as it is whatever the flag says (the
// node animations call one holder at every finish); only Release gives it
// up. Reset releases both references and leaves the fields holding the
// released references, which read as absent.
//
// Arguments cross as CallArg values: nil, booleans, numbers, texts and
// engine objects directly; other client values (CallArg::Any) when their
// type was made known with RegisterAnyType<T>, nil otherwise.

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/Callbacker.h"
#include "engine/lua/Lua.h"

namespace vaskor::script {

class LuaCallbacker : public core::Callbacker, public std::enable_shared_from_this<LuaCallbacker> {
public:
    // Stores both; the pair held before is not released (a holder from the
    // pool has been reset already).
    void Init(engine::lua::LuaTable table, engine::lua::LuaFunction luaFunc);

    void Call(bool andRelease) override;
    void CallArgs(std::span<const core::CallArg> args) override;
    using core::Callbacker::Call;
    // Hands the holder back to the pool (CachePool::SetCache resets it); a
    // holder not owned by a shared_ptr is reset in place.
    void Release() override;
    void Reset() override;

    engine::lua::LuaTable mLuaTable;
    engine::lua::LuaFunction mLuaFunc;

    // Makes CallArg::Any(T) values reach scripts as T.
    template <class T>
    static void RegisterAnyType() {
        AnyPushers()[std::type_index(typeid(T))] = [](lua_State* L, const std::any& a) {
            engine::lua::Stack<T>::Push(L, std::any_cast<const T&>(a));
        };
    }
    static void PushArg(lua_State* L, const core::CallArg& arg);

private:
    using AnyPusher = std::function<void(lua_State*, const std::any&)>;
    static std::unordered_map<std::type_index, AnyPusher>& AnyPushers();
};

}  // namespace vaskor::script
