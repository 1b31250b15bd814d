#pragma once
// Makes this object a trigger volume and carries its trigger messages to
// three script functions. On waking it takes the object's rigid body (adding
// one), switches gravity and kinematic mode off, and makes the object's
// collider a trigger. Each message calls its function with (table, the other
// collider) while both are alive. InitTriggersEvent replaces the four
// references, releasing those it replaces. When destroyed it releases them
// and destroys the object's rigid body and every collider on the object,
// also those it did not add.

#include "engine/Component.h"
#include "engine/lua/LuaRef.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace vaskor::animation {

class TrigerEventHandlers final : public engine::MonoBehaviour, public engine::PhysicsMessages {
    ENGINE_CLASS("Vaskor.TrigerEventHandlers")
public:
    void InitTriggersEvent(engine::lua::LuaTable table, engine::lua::LuaFunction enter, engine::lua::LuaFunction stay,
                           engine::lua::LuaFunction exit);

    engine::Rigidbody* rBody() const { return rBody_.get(); }
    engine::Collider* colider() const { return colider_.get(); }

    void OnTriggerEnter(engine::Collider* other) override { Call(_OnTriggerEnter, other); }
    void OnTriggerStay(engine::Collider* other) override { Call(_OnTriggerStay, other); }
    void OnTriggerExit(engine::Collider* other) override { Call(_OnTriggersExit, other); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Call(const engine::lua::LuaFunction& fn, engine::Collider* other) const;
    void ReleaseReferences();

    engine::Ref<engine::Rigidbody> rBody_;
    engine::Ref<engine::Collider> colider_;
    engine::lua::LuaTable _luaTable;
    engine::lua::LuaFunction _OnTriggerEnter;
    engine::lua::LuaFunction _OnTriggerStay;
    engine::lua::LuaFunction _OnTriggersExit;
};

}  // namespace vaskor::animation
