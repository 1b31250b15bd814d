/*
 * Plays a shake series as a small state machine. Play picks and prepares a shape, and Update then
 * either counts down a pause or advances the shape, going back to rest after each shake. The
 * shapes are owned by the component, while curShake_ merely points at the one in use; when it is
 * null, Update has nothing to advance.
 */
#include "render/effects/PositionShake.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/effects/DeviceShake.h"
#include "render/effects/EffectFields_private.h"

namespace vaskor::render {

namespace ef = effect_fields;

void PositionShake::ApplyTemplateData(const nlohmann::json& f) {
    ef::Read(f, "PlayOnEnable", PlayOnEnable);
    // The enum is read through an int, seeded with the present value. An unknown number is kept as
    // it is and reaches the default case in Play.
    int t = static_cast<int>(type);
    ef::Read(f, "type", t);
    type = static_cast<Type>(t);
    ef::Read(f, "ShakeOffset", ShakeOffset);
    ef::Read(f, "WaitTime", WaitTime);
    ef::Read(f, "Interval", Interval);
    ef::Read(f, "ShakeCount", ShakeCount);
}

void PositionShake::Awake() {
    // This must be set before OnEnable may call Play, which hands it to the shape. Rest also
    // returns here, so a later move of the object is undone unless cachePosition changes too.
    cachePosition = transform()->position();
    deviceShake_ = gameObject()->AddComponent<DeviceShake>(services_);
}

void PositionShake::OnEnable() {
    if (PlayOnEnable) Play(static_cast<int>(type), ShakeCount, Interval, WaitTime, ShakeOffset, false);
}

void PositionShake::Play(int typNumber, int count, float interval, float waitTime, float shakeOffset,
                         bool isDeviceShake) {
    shakeCount = count;
    // Counts the shake now playing, from 1, so a count of 0 still ends after one shake (1 >= 0).
    curShakeCount = 1;
    MaxWaitTime = waitTime;
    if (isDeviceShake) {
        // A count of 0 still plays one shake; the length is never negative.
        const int n = std::max(count, 1);
        // Pauses lie between shakes, hence n - 1 of them: 3 shakes of 0.2 s with waits of 0.1 s
        // give 0.6 + 0.2 = 0.8 s.
        const float length = static_cast<float>(n) * interval + static_cast<float>(n - 1) * waitTime;
        if (DeviceShake* d = deviceShake_.get()) d->Play(std::max(length, 0.0f));
    }
    engine::GameObject* self = gameObject();
    switch (typNumber) {
        case 0:
            if (!randomShake_) randomShake_ = std::make_unique<RandomShake>(self);
            randomShake_->Init(shakeOffset, interval, cachePosition);
            curShake_ = randomShake_.get();
            break;
        case 1:
        case 2:
            if (!axisShake_) axisShake_ = std::make_unique<ShakeAxis>(self);
            axisShake_->Init(typNumber == 1 ? ShakeAxis::Axis::Y : ShakeAxis::Axis::X, shakeOffset, interval, cachePosition);
            curShake_ = axisShake_.get();
            break;
        case 3:
            if (!scaleShake_) scaleShake_ = std::make_unique<ScaleShake>(self);
            scaleShake_->Init(shakeOffset, interval, cachePosition);
            curShake_ = scaleShake_.get();
            break;
        default:
            break;
    }
    if (curShake_) curShake_->Play();
}

void PositionShake::Update() {
    if (isWait) {
        curWaitTime -= engine::Time::deltaTime();
        if (curWaitTime <= 0) {
            if (curShake_) curShake_->Play();
            isWait = false;
        }
        // The frame that ends a pause just starts the next shake; its first Update comes a frame
        // later.
        return;
    }
    if (!curShake_) return;
    curShake_->Update();
    if (!curShake_->IsEnd()) return;
    Rest();
    if (curShakeCount >= shakeCount) {
        Close();
        return;
    }
    ++curShakeCount;
    if (MaxWaitTime > 0) {
        isWait = true;
        curWaitTime = MaxWaitTime;
    } else {
        curShake_->Play();
    }
}

void PositionShake::Close() {
    if (DeviceShake* d = deviceShake_.get()) d->Close();
    Rest();
    // Dropping the pointer ends the series but frees nothing, so the next Play can reuse the
    // shape.
    curShake_ = nullptr;
    isWait = false;
    curWaitTime = 0;
}

void PositionShake::OnDisable() { Rest(); }

void PositionShake::Rest() { transform()->SetPosition(cachePosition); }

}  // namespace vaskor::render
