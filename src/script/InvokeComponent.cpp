/*
 * Keeps one script table and function for the engine's named timer: luaInvoke stores them and
 * schedules invokeAgent, which the constructor made callable by name, and OnDestroy releases both.
 */
#include "script/InvokeComponent.h"

#include "core/Logman.h"
#include "engine/GameObject.h"

namespace vaskor::script {

InvokeComponent::InvokeComponent() { RegisterMethod("invokeAgent", [this] { invokeAgent(); }); }

void InvokeComponent::luaInvoke(engine::lua::LuaTable table, engine::lua::LuaFunction func, float time) {
    // A cancelled call still trips this check, because luaCancelInvoke leaves the pair stored.
    if (m_Caller.IsAlive() || m_Func.IsAlive()) {
        core::Logman::LogError("InvokeComponent already assignment");
        return;
    }
    m_Caller = std::move(table);
    m_Func = std::move(func);
    Invoke("invokeAgent", time);
}

void InvokeComponent::invokeAgent() {
    if (!m_Func.IsAlive()) return;
    m_Func.Call(m_Caller, gameObject());
}

void InvokeComponent::luaCancelInvoke() { CancelInvoke("invokeAgent"); }

void InvokeComponent::Release() { engine::Object::Destroy(this); }

void InvokeComponent::OnDestroy() {
    if (m_Caller.IsAlive()) m_Caller.Dispose();
    if (m_Func.IsAlive()) m_Func.Dispose();
}

}  // namespace vaskor::script
