#include "render/effects/DeviceShake.h"

#include <cmath>

#include "engine/Handheld.h"
#include "engine/Time.h"
#include "render/effects/EffectServices.h"

namespace vaskor::render {

std::string DeviceShake::Milliseconds(float time) {
    // In float, as the length was computed: in double 0.4f x 1000 rounds up
    // to 401.
    const float ms = std::ceil(time * 1000.0f);
    if (!(ms >= 1.0f)) return {};  // zero, negative or not a number
    if (ms > 2147483647.0f) return "2147483647";
    return std::to_string(static_cast<long long>(ms));
}

void DeviceShake::Play(float time) {
    shakeCount = 0;
    const std::string ms = Milliseconds(time);
    if (!ms.empty() && services_) services_->ShowVibrator(ms);
}

void DeviceShake::Close() {
    waitShakeTime = 0;
    shakeCount = 0;
}

void DeviceShake::Step() {
    if (shakeCount <= 0) return;
    waitShakeTime -= engine::Time::deltaTime();
    if (waitShakeTime <= 0) {
        engine::Handheld::Vibrate();
        --shakeCount;
        waitShakeTime = 0.5f;
    }
}

}  // namespace vaskor::render
