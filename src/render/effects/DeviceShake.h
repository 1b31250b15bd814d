#pragma once
// Device vibration for shakes. Play(time) asks the Android bridge to
// vibrate for ceil(time x 1000) milliseconds (single precision, so 0.4 s is
// "400"), sent as decimal text; a length of 0 ms or less sends nothing.
// Without a bridge nothing vibrates. The per-frame step fires the engine's
// standard vibration every 0.5 s while shakeCount > 0 (nothing in the
// client raises it; scripts may).

#include <string>

#include "engine/Component.h"

namespace vaskor::render {

class IEffectServices;

class DeviceShake final : public engine::MonoBehaviour {
    ENGINE_CLASS("FxEffect.DeviceShake")
public:
    explicit DeviceShake(IEffectServices* services = nullptr) : services_(services) {}

    float waitShakeTime = 0;
    int shakeCount = 0;
    float ShakeInterval = 0;  // authored, never read

    void Play(float time);
    void Close();
    // The per-frame step (scripts may run it too).
    void Step();

    // The vibration length as sent: "" when there is nothing to send.
    static std::string Milliseconds(float time);

protected:
    void Update() override { Step(); }

private:
    IEffectServices* services_;
};

}  // namespace vaskor::render
