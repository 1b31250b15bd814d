#pragma once
// A component that calls a script function once after a delay:
// luaInvoke(table, func, seconds) arms it, and the engine's named delayed
// call of "invokeAgent" then calls func(table, gameObject). A component
// serves one luaInvoke in its life: the pair stays stored after the call,
// and a second luaInvoke logs "InvokeComponent already assignment".

#include "engine/Component.h"
#include "engine/lua/Lua.h"

namespace vaskor::script {

class InvokeComponent : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.InvokeComponent")
public:
    InvokeComponent();

    void luaInvoke(engine::lua::LuaTable table, engine::lua::LuaFunction func, float time);
    void invokeAgent();
    // Cancels the pending call; the stored pair stays.
    void luaCancelInvoke();
    // Destroys this component (not its scene object).
    void Release();

    engine::lua::LuaTable m_Caller;
    engine::lua::LuaFunction m_Func;

protected:
    void OnDestroy() override;
};

}  // namespace vaskor::script
