/*
 * Polls the remembered particle systems each frame and hands control to the script function once
 * none of them is still running. The list is filled only in Start, so a system added later does
 * not delay the call.
 */
#include "render/order/ParticleAutoDestruction.h"

#include <utility>

#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"

namespace vaskor::render {

void ParticleAutoDestruction::SetDestroyFunction(engine::lua::LuaFunction function) {
    if (callback.IsAlive()) {
        core::Logman::LogError("add ParticleAutoDestruction error callback != null");
        return;
    }
    callback = std::move(function);
}

void ParticleAutoDestruction::Start() {
    for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
        particleSystems.emplace_back(ps);
}

void ParticleAutoDestruction::Update() {
    if (fired_) return;
    for (const auto& ref : particleSystems)
        if (const auto* ps = ref.get(); ps && !ps->isStopped()) return;
    // Fires once even when the function fails: the component is gone and
    // the reference released before the script runs.
    fired_ = true;
    // The function moves to a local, so the call no longer depends on the member, which OnDestroy
    // disposes of.
    engine::lua::LuaFunction fn = std::move(callback);
    callback = {};
    engine::Object::Destroy(this);
    if (fn.IsAlive()) fn.Call();
    fn.Dispose();
}

void ParticleAutoDestruction::OnDestroy() { callback.Dispose(); }

}  // namespace vaskor::render
