#pragma once
// A series of short shakes of an object (a camera rig, usually) around the
// world position it had when the component woke, optionally with a device
// vibration for the whole series.
//
// Play(type, count, interval, waitTime, offset, deviceShake): type 0
// random, 1 up axis, 2 right axis, 3 view direction (Shakes.h); each shape
// is made once and reused. Any other type replays the current shape with
// its previous parameters, or does nothing before the first play. A series
// is: shake, back to rest, pause of waitTime, shake, ..., back to rest;
// max(count, 1) shakes. Close stops at once and puts the object back;
// disabling puts it back and leaves the series where it was. The
// vibration asked for lasts n x interval + (n - 1) x waitTime seconds, n =
// max(count, 1), never negative.
//
// Authored fields: "PlayOnEnable", "type", "ShakeOffset", "WaitTime",
// "Interval", "ShakeCount"; PlayOnEnable plays them whenever the component
// is enabled.

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "render/effects/DeviceShake.h"
#include "render/effects/Shakes.h"

namespace vaskor::render {

class IEffectServices;

class PositionShake final : public engine::MonoBehaviour {
    ENGINE_CLASS("FxEffect.PositionShake")
public:
    enum class Type { Random = 0, ShakeY = 1, ShakeX = 2, Scale = 3 };

    explicit PositionShake(IEffectServices* services = nullptr) : services_(services) {}

    bool PlayOnEnable = false;
    Type type = Type::Random;
    float ShakeOffset = 0;
    float WaitTime = 0;
    float Interval = 0;
    int ShakeCount = 0;

    engine::Vector3 cachePosition;
    float MaxWaitTime = 0, curWaitTime = 0;
    bool isWait = false;
    int shakeCount = 0, curShakeCount = 0;

    void Play(int typNumber, int shakeCount, float interval, float waitTime, float shakeOffset, bool isDeviceShake);
    void Close();

    void ApplyTemplateData(const nlohmann::json& fields) override;

    BaseShake* curShake() const { return curShake_; }
    DeviceShake* deviceShake() const { return deviceShake_.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Rest();

    IEffectServices* services_;
    std::unique_ptr<ShakeAxis> axisShake_;
    std::unique_ptr<RandomShake> randomShake_;
    std::unique_ptr<ScaleShake> scaleShake_;
    BaseShake* curShake_ = nullptr;
    engine::Ref<DeviceShake> deviceShake_;
};

}  // namespace vaskor::render
