/*
 * Scrolls a texture by keeping its own offset and writing it to the renderer's material. Awake
 * settles the renderer and tints the material, Start loads the default offset and tiling, and
 * Update moves the offset on from there. The material handle kept in _mat links the steps: Update
 * writes through it and OnDestroy destroys what it refers to.
 */
#include "render/animators/UVAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/EffectFields.h"
#include "render/animators/MaterialIds.h"

namespace vaskor::render {

namespace {
// Takes off a single 1 instead of a full modulo: 1.25 becomes 0.25, 2.5 becomes 1.5, and exactly 1
// or -1 stays as it is.
float Wrap(float v) {
    if (v > 1) return v - 1;
    if (v < -1) return v + 1;
    return v;
}
}  // namespace

void UVAnimation::Awake() {
    if (auto* own = GetComponent<engine::Renderer>()) _renderer = engine::Ref<engine::Renderer>(own);
    else set_enabled(false);
    engine::Renderer* r = _renderer.get();
    if (r && r->sharedMaterial()) {
        // The own material, taken here already, is the one destroyed with
        // the component even when it never starts.
        _mat = engine::Ref<engine::Material>(r->material());
        if (_mat) _mat->SetColor(ids::TintColor(), matDefaultColor);
    }
}

void UVAnimation::Start() {
    engine::Renderer* r = _renderer.get();
    if (r) _mat = engine::Ref<engine::Material>(r->material());
    // The defaults are copied once here, so a later change to uvDefaultOffset or uvDefaultTiling
    // does not reach the material.
    m_offset = uvDefaultOffset;
    m_tiling = uvDefaultTiling;
    if (engine::Material* m = _mat.get()) {
        m->SetTextureOffset(ids::MainTex(), m_offset);
        m->SetTextureScale(ids::MainTex(), m_tiling);
    }
}

void UVAnimation::Update() {
    // At zero speed nothing is written, so the material keeps whatever offset it has.
    if (uvOffsetSpeed.x == 0 && uvOffsetSpeed.y == 0) return;
    const float dt = pauseTimer ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
    // For example, an offset of 0.95 with speed 0.5 and dt 0.2 reaches 1.05 and wraps to 0.05.
    m_offset = {Wrap(m_offset.x + uvOffsetSpeed.x * dt), Wrap(m_offset.y + uvOffsetSpeed.y * dt)};
    if (engine::Material* m = _mat.get()) m->SetTextureOffset(ids::MainTex(), m_offset);
}

void UVAnimation::OnDestroy() {
    if (engine::Material* m = _mat.get()) engine::Object::DestroyImmediate(m);
}

void UVAnimation::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    fields::Read(j, "pauseTimer", pauseTimer);
    fields::Read(j, "uvDefaultTiling", uvDefaultTiling);
    fields::Read(j, "uvDefaultOffset", uvDefaultOffset);
    fields::Read(j, "uvOffsetSpeed", uvOffsetSpeed);
    fields::Read(j, "matDefaultColor", matDefaultColor);
    fields::ReadRef(j, "_renderer", _renderer, scope);
}

}  // namespace vaskor::render
