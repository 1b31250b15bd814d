#pragma once
// A group of light probes: the positions, in the object's local space, at
// which the baked lighting is sampled. Data only; nothing bakes here.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class LightProbeGroup : public Behaviour {
    ENGINE_CLASS("Engine.LightProbeGroup")
public:
    std::vector<Vector3> probePositions;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

}  // namespace engine
