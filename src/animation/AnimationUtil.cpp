/*
 * Answers whether the device supports GPU instancing, from a cached optional that stays empty
 * until the first call.
 */
#include "animation/AnimationUtil.h"

#include "core/Log.h"
#include "engine/SystemInfo.h"

namespace vaskor::animation {

bool AnimationUtil::SupportGPUInstancing() {
    if (!mSupport) {
        mSupport = engine::SystemInfo::Get().supportsInstancing;
        core::Log::f(*mSupport ? "硬件支持GPUInstancing" : "硬件不支持GPUInstancing");
    }
    return *mSupport;
}

}  // namespace vaskor::animation
