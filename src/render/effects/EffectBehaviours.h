#pragma once
// Small components that effect and model templates carry to time, place and
// orient their pieces. They act only from the engine's callbacks; the
// settings come from the templates (ApplyTemplateData, fields by their
// names below) and the code only reads them.
//
//   Delay, DelayFx     hide the object, show it after `delayTime`, destroy it
//                      `duration` later when that is > 0. Delay starts by
//                      itself before its first frame, DelayFx only on
//                      StartDelay (the script utility's ResetDelay replays a
//                      pooled effect's delays that way).
//   ETDelayEffect      hides the object and shows it after `Delay` seconds.
//   HitPlay            PlayEnd (an animation event) puts back the scale seen
//                      at start, makes the UI image opaque and hides the object.
//   HaloAutoRotation   spins about its own up axis, `speed` degrees a second.
//   LockRotation       its target follows the parent's moves, not its turns.
//   RandomPosition     wobbles: each frame adds sin(t + phase) x amplitude x
//                      dt^2 per axis (dt enters squared; the content was
//                      tuned that way).
//   Billboard          takes the main camera's rotation whenever a camera is
//                      about to draw the object.
//   FXHolographic      has the unit animation players below it re-apply
//                      their material properties before its first frame.
//
// The delayed steps are named delayed calls ("DelayFunc", "SetObjectActive"):
// they fire while the object is inactive, which these components rely on.
// Main thread only.

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/RendererCallbacks.h"

namespace engine::ui {
class Image;
}

namespace vaskor::render {

class IEffectServices;

// Shared by Delay and DelayFx: the hide, show and destroy steps.
class DelayedAppearance : public engine::MonoBehaviour {
public:
    DelayedAppearance();
    float delayTime = 1;  // seconds
    float duration = 0;   // seconds shown before the object is destroyed; 0: kept

    void ApplyTemplateData(const nlohmann::json& fields) override;
    // Hides the object and requests DelayFunc after delayTime.
    void BeginDelay();
    void DelayFunc();
};

class Delay final : public DelayedAppearance {
    ENGINE_CLASS("Delay")
protected:
    void Start() override { BeginDelay(); }
};

class DelayFx final : public DelayedAppearance {
    ENGINE_CLASS("DelayFx")
public:
    void StartDelay() { BeginDelay(); }
};

class ETDelayEffect final : public engine::MonoBehaviour {
    ENGINE_CLASS("ETDelayEffect")
public:
    ETDelayEffect();
    float Delay = 0;  // seconds
    void ApplyTemplateData(const nlohmann::json& fields) override;
    void SetObjectActive();

protected:
    void Start() override;
};

class HitPlay final : public engine::MonoBehaviour {
    ENGINE_CLASS("HitPlay")
public:
    HitPlay();
    void PlayEnd();

    engine::Vector3 scale;
    engine::Ref<engine::Component> animator;
    engine::Ref<engine::ui::Image> image;

protected:
    void Start() override;
};

class HaloAutoRotation final : public engine::MonoBehaviour {
    ENGINE_CLASS("HaloAutoRotation")
public:
    float speed = 30;  // degrees per second
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Update() override;
};

class LockRotation final : public engine::MonoBehaviour {
    ENGINE_CLASS("LockRotation")
public:
    engine::Ref<engine::Transform> _targetTran;
    engine::Ref<engine::Transform> _referanceTran;
    engine::Vector3 _origin_q, _refer_q, _sub_q;

    // "_targetTran": a reference to a transform of the template.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Start() override;
    void LateUpdate() override;
};

class RandomPosition final : public engine::MonoBehaviour {
    ENGINE_CLASS("RandomPosition")
public:
    float x = 1, y = 2, z = 3;
    float fps = 30;  // authored, never read
    float rangeX = 0, rangeY = 0, rangeZ = 0;
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Start() override;
    void Update() override;
};

class Billboard final : public engine::MonoBehaviour, public engine::IRendererCallbacks {
    ENGINE_CLASS("Billboard")
public:
    void OnWillRenderObject(engine::Camera&) override;
};

class FXHolographic final : public engine::MonoBehaviour {
    ENGINE_CLASS("FxEffect.FXHolographic")
public:
    explicit FXHolographic(IEffectServices* services = nullptr) : services_(services) {}

protected:
    void Start() override;

private:
    IEffectServices* services_;
};

}  // namespace vaskor::render
