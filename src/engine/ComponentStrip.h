#pragma once
// Trimming a scene object down to some kinds of components: every other
// component (the transform always stays) is destroyed at once, so nothing of
// it runs again, not even in this frame.

#include <vector>

#include "engine/GameObject.h"

namespace engine {

// Destroys every component of `go` that is none of `Keep...` (derived
// classes count as their base); answers how many went.
template <class... Keep>
int DestroyComponentsExcept(GameObject* go) {
    if (!IsAlive(go)) return 0;
    std::vector<Ref<Component>> doomed;
    for (const auto& c : go->components()) {
        Component* raw = c.get();
        if (raw->IsDestroyed() || raw == go->transform()) continue;
        if ((dynamic_cast<const Keep*>(raw) || ...)) continue;
        doomed.emplace_back(raw);
    }
    int n = 0;
    for (auto& ref : doomed)
        if (Component* c = ref.get()) {
            Object::DestroyImmediate(c);
            ++n;
        }
    return n;
}

}  // namespace engine
