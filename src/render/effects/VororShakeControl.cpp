/*
 * Shakes a camera's picture by shifting its viewport rectangle, so the camera's transform is left
 * alone. OnEnable picks the camera and clears both clocks; Update then runs the delay on `time`
 * and the shaking on `_time` until `end` is set.
 */
#include "render/effects/VororShakeControl.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "render/effects/EffectFields_private.h"

namespace vaskor::render {

namespace ef = effect_fields;

void VororShakeControl::ApplyTemplateData(const nlohmann::json& f) {
    int tag = static_cast<int>(camerTag);
    ef::Read(f, "camerTag", tag);
    camerTag = static_cast<CamerTag>(tag);
    ef::Read(f, "StartTime", StartTime);
    ef::Read(f, "shakeTime", shakeTime);
    ef::Read(f, "shakeRange", shakeRange);
}

void VororShakeControl::OnEnable() {
    const char* tag = camerTag == CamerTag::ShowModel ? "ShowModel" : "MainCamera";
    engine::GameObject* holder = engine::GameObject::FindWithTag(tag);
    cam = holder ? holder->GetComponent<engine::Camera>() : nullptr;
    end = false;
    time = 0;
    _time = 0;
}

void VororShakeControl::Update() {
    engine::Camera* c = cam.get();
    if (!c || end) return;
    const float dt = engine::Time::deltaTime();
    time += dt;
    if (time < StartTime) return;
    _time += dt;
    // With shakeRange = 5, r is 0.005, and u1 = 0.75 shifts the viewport by 0.0025.
    const float r = shakeRange / 1000.0f;
    const float u1 = engine::Random::value();
    const float u2 = engine::Random::value();
    c->set_rect({r * (2 * u1 - 1), r * (2 * u2 - 1), 1, 1});
    // Tested after the jitter, so the full rectangle overwrites this frame's offset in the same
    // call.
    if (_time >= shakeTime) {
        end = true;
        c->set_rect({0, 0, 1, 1});
    }
}

}  // namespace vaskor::render
