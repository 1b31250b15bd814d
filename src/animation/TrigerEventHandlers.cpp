/*
 * Forwards physics trigger messages to script functions and owns the references to them. Awake
 * prepares the body and collider, InitTriggersEvent supplies the table and functions, and each
 * message then goes through Call. Until the references are set, and after they are released,
 * messages are dropped. OnDestroy releases the references before it removes the physics
 * components.
 */
#include "animation/TrigerEventHandlers.h"

#include "engine/GameObject.h"
#include "engine/lua/Lua.h"

namespace vaskor::animation {

using engine::lua::LuaFunction;
using engine::lua::LuaTable;

void TrigerEventHandlers::Awake() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->isKinematic = false;
    rBody_ = engine::Ref<engine::Rigidbody>(body);
    // Only the collider this lookup returns becomes a trigger. Without one, colider_ stays empty
    // and none is added.
    if (engine::Collider* c = GetComponent<engine::Collider>()) {
        c->set_isTrigger(true);
        colider_ = engine::Ref<engine::Collider>(c);
    }
}

namespace {

// Puts `next` in `slot` and releases what it replaces (unless both are the
// same script value).
template <class R>
void Replace(R& slot, R next) {
    // The new value is in the slot before the old one is disposed, so the slot does not hold a
    // disposed reference in between.
    R old = std::move(slot);
    slot = std::move(next);
    if (old.IsAlive() && !(old == slot)) old.Dispose();
}

}  // namespace

void TrigerEventHandlers::InitTriggersEvent(LuaTable table, LuaFunction enter, LuaFunction stay, LuaFunction exit) {
    Replace(_luaTable, std::move(table));
    Replace(_OnTriggerEnter, std::move(enter));
    Replace(_OnTriggerStay, std::move(stay));
    Replace(_OnTriggersExit, std::move(exit));
}

void TrigerEventHandlers::Call(const LuaFunction& fn, engine::Collider* other) const {
    // The table is passed as the first argument of all three functions, so once it is dead none of
    // them is called.
    if (!_luaTable.IsAlive() || !fn.IsAlive()) return;
    fn.Call(_luaTable, other);
}

void TrigerEventHandlers::ReleaseReferences() {
    // Disposes live references first; the empty values assigned afterwards make a second release
    // or a late message harmless.
    for (engine::lua::LuaRef* r : std::initializer_list<engine::lua::LuaRef*>{&_luaTable, &_OnTriggerEnter,
                                                                              &_OnTriggerStay, &_OnTriggersExit})
        if (r->IsAlive()) r->Dispose();
    _luaTable = LuaTable();
    _OnTriggerEnter = _OnTriggerStay = _OnTriggersExit = LuaFunction();
}

void TrigerEventHandlers::OnDestroy() {
    // Done before the early return below, so the script references are released even without a
    // game object.
    ReleaseReferences();
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (auto* body = go->GetComponent<engine::Rigidbody>()) engine::Object::Destroy(body);
    for (engine::Collider* c : go->GetComponents<engine::Collider>()) engine::Object::Destroy(c);
}

}  // namespace vaskor::animation
