#pragma once
// Clears the trails of a pooled effect when it is reused, so that an effect
// moved to a new place does not draw a streak from its previous one. The
// trail renderers on its object and its active descendants are remembered
// when it wakes; Reset clears each of them that still exists.
//
// Scripts: effect:Reset().

#include <vector>

#include "engine/Component.h"
#include "engine/render/TrailRenderer.h"

namespace vaskor::render {

class EffectStatusReset : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.EffectStatusReset")
public:
    void Reset();

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
};

}  // namespace vaskor::render
