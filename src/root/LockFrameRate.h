#pragma once
// Sets the engine's target frame rate from a scene setting when created.
// Template field: "FrameRate" (integer, 30 by default).

#include <cstdint>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"

namespace vaskor::root {

class LockFrameRate : public engine::MonoBehaviour {
    ENGINE_CLASS("LockFrameRate")
public:
    int32_t FrameRate = 30;
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
};

}  // namespace vaskor::root
