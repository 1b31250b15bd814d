/*
 * Remembers the active trail renderers once on waking and clears them on each Reset, skipping
 * those destroyed since.
 */
#include "render/order/EffectStatusReset.h"

#include "engine/GameObject.h"

namespace vaskor::render {

void EffectStatusReset::Awake() {
    for (auto* t : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(false)) trails.emplace_back(t);
}

void EffectStatusReset::Reset() {
    for (const auto& ref : trails)
        if (auto* t = ref.get()) t->Clear();
}

}  // namespace vaskor::render
