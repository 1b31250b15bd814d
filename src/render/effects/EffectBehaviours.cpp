/*
 * Runs small effect components on two patterns: a step called later by name, and values captured
 * in Start for later use. The delayed components register a member function under a string, and
 * Invoke finds it by that string, so both spellings must stay the same. HitPlay and LockRotation
 * count on Start having stored the scale or offset they apply afterwards. The others work from the
 * current transform, the clock or a service.
 */
#include "render/effects/EffectBehaviours.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "render/cameras/CameraManager.h"
#include "render/effects/EffectFields_private.h"
#include "render/effects/EffectServices.h"

namespace vaskor::render {

using engine::Vector3;
namespace ef = effect_fields;

DelayedAppearance::DelayedAppearance() { RegisterMethod("DelayFunc", [this] { DelayFunc(); }); }

void DelayedAppearance::ApplyTemplateData(const nlohmann::json& f) {
    ef::Read(f, "delayTime", delayTime);
    ef::Read(f, "duration", duration);
}

void DelayedAppearance::BeginDelay() {
    gameObject()->SetActive(false);
    Invoke("DelayFunc", delayTime);
}

void DelayedAppearance::DelayFunc() {
    gameObject()->SetActive(true);
    // The countdown begins when the object appears: with delayTime 1 and duration 2 it is
    // destroyed 3 seconds after BeginDelay hid it.
    if (duration > 0) engine::Object::Destroy(gameObject(), duration);
}

ETDelayEffect::ETDelayEffect() { RegisterMethod("SetObjectActive", [this] { SetObjectActive(); }); }

void ETDelayEffect::ApplyTemplateData(const nlohmann::json& f) { ef::Read(f, "Delay", Delay); }

void ETDelayEffect::Start() {
    Invoke("SetObjectActive", Delay);
    gameObject()->SetActive(false);
}

void ETDelayEffect::SetObjectActive() { gameObject()->SetActive(true); }

HitPlay::HitPlay() { RegisterMethod("PlayEnd", [this] { PlayEnd(); }); }

void HitPlay::Start() {
    scale = transform()->localScale();
    animator = gameObject()->GetComponent("Engine.Animator");
    image = GetComponent<engine::ui::Image>();
}

void HitPlay::PlayEnd() {
    transform()->SetLocalScale(scale);
    if (engine::ui::Image* img = image.get()) {
        // Only alpha is replaced, so the image keeps its tint after a fade.
        engine::Color c = img->color();
        c.a = 1;
        img->set_color(c);
    }
    gameObject()->SetActive(false);
}

void HaloAutoRotation::ApplyTemplateData(const nlohmann::json& f) { ef::Read(f, "speed", speed); }

void HaloAutoRotation::Update() {
    engine::Transform* t = transform();
    // Multiplying on the right applies the turn in the object's own frame. At speed 30 a frame of
    // 0.02 s adds 0.6 degrees.
    t->SetLocalRotation(t->localRotation() * engine::Quaternion::AngleAxis(speed * engine::Time::deltaTime(), Vector3::up()));
}

void LockRotation::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    ef::Read(f, "_targetTran", _targetTran, scope);
}

void LockRotation::Start() {
    _referanceTran = transform()->parent();
    engine::Transform* target = _targetTran.get();
    engine::Transform* reference = _referanceTran.get();
    if (!target || !reference) return;
    // Moving the target up beside its former parent stops it inheriting that parent's turns. The
    // offset is then taken in world space: target x 3 and reference x 1 give 2, so a reference
    // moved to x 5 puts the target at 7.
    target->SetParent(reference->parent(), true);
    _origin_q = target->position();
    _refer_q = reference->position();
    _sub_q = _origin_q - _refer_q;
}

void LockRotation::LateUpdate() {
    engine::Transform* target = _targetTran.get();
    engine::Transform* reference = _referanceTran.get();
    if (target && reference) target->SetPosition(reference->position() + _sub_q);
}

void RandomPosition::ApplyTemplateData(const nlohmann::json& f) {
    ef::Read(f, "x", x);
    ef::Read(f, "y", y);
    ef::Read(f, "z", z);
    ef::Read(f, "fps", fps);
}

void RandomPosition::Start() {
    // Each amplitude also bounds its axis's random phase, which keeps copies of an effect from
    // wobbling in step.
    rangeX = engine::Random::Range(0, x);
    rangeY = engine::Random::Range(0, y);
    rangeZ = engine::Random::Range(0, z);
}

void RandomPosition::Update() {
    const float t = static_cast<float>(engine::Time::time());
    const float dt = engine::Time::deltaTime();
    const Vector3 step{std::sin(t + rangeX) * x, std::sin(t + rangeY) * y, std::sin(t + rangeZ) * z};
    // The step adds to the current position and no anchor is kept, so moves made by other code
    // persist.
    transform()->SetPosition(transform()->position() + step * (dt * dt));
}

void Billboard::OnWillRenderObject(engine::Camera&) {
    if (engine::Camera* main = CameraManager::Instance().Main())
        transform()->SetRotation(main->transform()->rotation());
}

void FXHolographic::Start() {
    if (services_) services_->UpdateAnimationMaterials(*gameObject());
}

}  // namespace vaskor::render
