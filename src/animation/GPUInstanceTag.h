#pragma once
// A marker that effects carry: scripts read `DisableInstance` to keep the
// effect out of instanced drawing. No client code reads it.
//
// Template data: {"DisableInstance": true}

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"

namespace vaskor::animation {

class GPUInstanceTag final : public engine::MonoBehaviour {
    ENGINE_CLASS("FxEffect.GPUInstanceTag")
public:
    bool DisableInstance = true;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

}  // namespace vaskor::animation
