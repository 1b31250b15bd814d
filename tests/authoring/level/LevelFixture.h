#pragma once
// Small builders of level authoring trees over the booted engine stand-in.

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

// A new child object of `parent` at local position zero.
inline engine::Transform* AddChild(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->transform();
}

// A new child object of `parent` carrying a component C (answered).
template <class C>
C* AddChildWith(engine::Transform* parent, const std::string& name) {
    return AddChild(parent, name)->gameObject()->AddComponent<C>();
}

// Names of the children of `t`, in sibling order.
inline std::vector<std::string> ChildNames(const engine::Transform* t) {
    std::vector<std::string> out;
    for (const engine::Transform* c : t->children()) out.push_back(c->gameObject()->name());
    return out;
}

}  // namespace vaskor::test
