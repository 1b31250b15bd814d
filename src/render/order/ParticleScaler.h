#pragma once
// A marker component that effect templates carry and scripts may look up
// and require by name ("Vaskor.ParticleScaler"). It has no behaviour and no
// authored fields of its own; scripts see the members of its base, the
// engine object (name, GetInstanceID, GetComponent).

#include "engine/Component.h"

namespace vaskor::render {

class ParticleScaler : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.ParticleScaler")
};

}  // namespace vaskor::render
