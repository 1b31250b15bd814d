#pragma once
// Carries the contact messages of this object's colliders to script
// functions: at most one listener per kind; a second one is refused with the
// error "RigidbodyEventDispatcher can't add listener". Collision listeners
// get (table, collision record), trigger listeners (table, the other
// collider). Listeners are released by UnRegisterAllEventListener and when
// the component is destroyed.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/physics/Physics.h"
#include "script/LuaDelegate.h"

namespace vaskor::animation {

class RigidbodyEventDispatcher final : public engine::MonoBehaviour, public engine::PhysicsMessages {
    ENGINE_CLASS("Vaskor.RigidbodyEventDispatcher")
public:
    enum class EventName : int32_t {
        OnCollisionEnter = 0,
        OnCollisionStay = 1,
        OnCollisionExit = 2,
        OnTriggerEnter = 3,
        OnTriggerStay = 4,
        OnTriggerExit = 5,
    };

    void RegisterCollisionEnterEvent(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void RegisterCollisionStayEvent(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void RegisterCollisionExitEvent(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void RegisterTriggerEnterEvent(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void RegisterTriggerStayEvent(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void RegisterTriggerExitEvent(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void UnRegisterAllEventListener();
    bool HasListener(EventName kind) const { return interactives[static_cast<size_t>(kind)].has_value(); }

    void OnCollisionEnter(const engine::Collision& c) override { CallCollision(EventName::OnCollisionEnter, c); }
    void OnCollisionStay(const engine::Collision& c) override { CallCollision(EventName::OnCollisionStay, c); }
    void OnCollisionExit(const engine::Collision& c) override { CallCollision(EventName::OnCollisionExit, c); }
    void OnTriggerEnter(engine::Collider* other) override { CallTrigger(EventName::OnTriggerEnter, other); }
    void OnTriggerStay(engine::Collider* other) override { CallTrigger(EventName::OnTriggerStay, other); }
    void OnTriggerExit(engine::Collider* other) override { CallTrigger(EventName::OnTriggerExit, other); }

protected:
    void OnDestroy() override { UnRegisterAllEventListener(); }

private:
    void Register(EventName kind, engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void CallCollision(EventName kind, const engine::Collision& c);
    void CallTrigger(EventName kind, engine::Collider* other);

    // Indexed by EventName.
    std::array<std::optional<script::LuaDelegate>, 6> interactives;
};

}  // namespace vaskor::animation
