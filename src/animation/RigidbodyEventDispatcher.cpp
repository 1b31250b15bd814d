/*
 * Keeps one optional delegate per contact kind and forwards each physics message to the delegate
 * in its slot. The six public Register functions differ only in the kind they pass to Register,
 * and the kind's value is the array index, so the enum and the array size must change together.
 */
#include "animation/RigidbodyEventDispatcher.h"

#include <memory>

#include "core/Log.h"
#include "engine/lua/Lua.h"
#include "engine/physics/Collider.h"

namespace vaskor::animation {

using engine::lua::LuaFunction;
using engine::lua::LuaTable;

void RigidbodyEventDispatcher::Register(EventName kind, LuaFunction fn, LuaTable self) {
    auto& slot = interactives[static_cast<size_t>(kind)];
    // The first listener stays; a refused function and table are simply dropped when the call
    // returns.
    if (slot) {
        core::Log::e("RigidbodyEventDispatcher can't add listener");
        return;
    }
    slot.emplace(std::move(fn), std::move(self));
}

void RigidbodyEventDispatcher::RegisterCollisionEnterEvent(LuaFunction f, LuaTable t) {
    Register(EventName::OnCollisionEnter, std::move(f), std::move(t));
}
void RigidbodyEventDispatcher::RegisterCollisionStayEvent(LuaFunction f, LuaTable t) {
    Register(EventName::OnCollisionStay, std::move(f), std::move(t));
}
void RigidbodyEventDispatcher::RegisterCollisionExitEvent(LuaFunction f, LuaTable t) {
    Register(EventName::OnCollisionExit, std::move(f), std::move(t));
}
void RigidbodyEventDispatcher::RegisterTriggerEnterEvent(LuaFunction f, LuaTable t) {
    Register(EventName::OnTriggerEnter, std::move(f), std::move(t));
}
void RigidbodyEventDispatcher::RegisterTriggerStayEvent(LuaFunction f, LuaTable t) {
    Register(EventName::OnTriggerStay, std::move(f), std::move(t));
}
void RigidbodyEventDispatcher::RegisterTriggerExitEvent(LuaFunction f, LuaTable t) {
    Register(EventName::OnTriggerExit, std::move(f), std::move(t));
}

void RigidbodyEventDispatcher::UnRegisterAllEventListener() {
    for (auto& slot : interactives) {
        if (slot) slot->Dispose();
        // Emptying the slot is what lets Register accept this kind again.
        slot.reset();
    }
}

void RigidbodyEventDispatcher::CallCollision(EventName kind, const engine::Collision& c) {
    const auto& slot = interactives[static_cast<size_t>(kind)];
    // A function no longer alive is skipped quietly, yet its slot stays taken until all listeners
    // are unregistered.
    if (!slot || !slot->func.IsAlive()) return;
    // The script gets its own shared copy of the record, so it does not depend on how long c
    // lives.
    slot->Call(slot->self, std::make_shared<engine::Collision>(c));
}

void RigidbodyEventDispatcher::CallTrigger(EventName kind, engine::Collider* other) {
    const auto& slot = interactives[static_cast<size_t>(kind)];
    if (!slot || !slot->func.IsAlive()) return;
    slot->Call(slot->self, other);
}

}  // namespace vaskor::animation
