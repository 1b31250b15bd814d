#pragma once
// Client-side builders of the two callback shapes scripts hand to client
// methods: a text callback and a no-argument callback. Each callback owns the
// references it captured for as long as it (or a copy) lives.

#include <functional>
#include <string>

#include "engine/lua/Lua.h"

namespace vaskor::script {

class WukDelegateUtil {
public:
    using StringDelegate = std::function<void(std::string)>;
    using VoidDelegate = std::function<void()>;

    WukDelegateUtil() = default;

    // func(text)
    static StringDelegate OnLuaCallback(engine::lua::LuaFunction func);
    // func(self, text); self is nil when absent
    static StringDelegate OnLuaCallback2(engine::lua::LuaFunction func, engine::lua::LuaTable self);
    // func(self)
    static VoidDelegate OnLuaVoidCallback(engine::lua::LuaFunction func, engine::lua::LuaTable self);
};

}  // namespace vaskor::script
