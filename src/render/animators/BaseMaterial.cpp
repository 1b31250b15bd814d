/*
 * Writes tint, tiling and scroll to the renderer's material each frame, and can destroy the object
 * through a delayed call requested in Start. Update remembers the material it wrote to, so that
 * OnDestroy can destroy it.
 */
#include "render/animators/BaseMaterial.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/EffectFields.h"
#include "render/animators/MaterialIds.h"

namespace vaskor::render {

// The registered name must match the string Start passes to Invoke.
BaseMaterial::BaseMaterial() { RegisterMethod("QuillonDelete", [this] { QuillonDelete(); }); }

void BaseMaterial::QuillonDelete() { engine::Object::Destroy(gameObject()); }

void BaseMaterial::Start() {
    if (life > 0) Invoke("QuillonDelete", life);
    myRender = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
}

void BaseMaterial::Update() {
    engine::Renderer* r = myRender.get();
    if (!r) return;
    engine::Material* m = r->material();
    if (!m) return;
    material_ = engine::Ref<engine::Material>(m);
    // The curve scales the tint's alpha: 0.5 on the curve and 0.5 in the tint give 0.25.
    const float a = alphaCurve.Evaluate(static_cast<float>(engine::Time::time())) * _TintColor.a;
    m->SetColor(ids::TintColor(), {_TintColor.r, _TintColor.g, _TintColor.b, a});
    if (ids::Differs(UVTile, {1, 1})) m->SetTextureScale(ids::MainTex(), UVTile);
    // The offset is read back and added to, so a speed of 0.5 moves it by 1 in two seconds.
    if (ids::Differs(UVSpeed, {0, 0}))
        m->SetTextureOffset(ids::MainTex(), m->GetTextureOffset(ids::MainTex()) + UVSpeed * engine::Time::deltaTime());
}

void BaseMaterial::OnDestroy() {
    if (engine::Material* m = material_.get()) engine::Object::Destroy(m);
}

void BaseMaterial::ApplyTemplateData(const nlohmann::json& j) {
    fields::Read(j, "life", life);
    fields::Read(j, "_TintColor", _TintColor);
    fields::Read(j, "alphaCurve", alphaCurve);
    fields::Read(j, "UVTile", UVTile);
    fields::Read(j, "UVSpeed", UVSpeed);
}

}  // namespace vaskor::render
