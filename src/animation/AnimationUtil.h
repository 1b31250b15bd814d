#pragma once
// Process-wide answers about the device that the animation code needs.

#include <optional>

#include "core/Singleton.h"

namespace vaskor::animation {

class AnimationUtil : public core::Singleton<AnimationUtil> {
public:
    // Asks the engine once whether the device draws instanced meshes, logs
    // "硬件支持GPUInstancing" or "硬件不支持GPUInstancing" (information) and
    // answers the cached result from then on.
    bool SupportGPUInstancing();

private:
    std::optional<bool> mSupport;
};

}  // namespace vaskor::animation
