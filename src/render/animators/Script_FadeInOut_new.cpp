/*
 * Carries the alpha from FadeTiming into materials, one step per frame with the scaled delta time.
 * In both components Start writes the hidden state, and Update then writes whatever Advance
 * returns. They differ in ownership: one gathers its renderers' materials in Start and destroys
 * them in OnDestroy, the other writes to a referenced material and never destroys it.
 */
#include "render/animators/Script_FadeInOut_new.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/EffectFields.h"
#include "render/animators/MaterialIds.h"

namespace vaskor::render {

void SetFadeAlpha(engine::Material& m, float alpha) {
    for (int id : {ids::Color(), ids::TintColor()}) {
        if (!m.HasProperty(id)) continue;
        engine::Color c = m.GetColor(id);
        c.a = alpha;
        m.SetColor(id, c);
    }
}

void Script_FadeInOut_new::Start() {
    for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        if (engine::Material* m = r->material()) materials_.emplace_back(m);
    if (HidesAtStart())
        for (const auto& m : materials_)
            if (m) SetFadeAlpha(*m.get(), 0);
}

void Script_FadeInOut_new::Update() {
    // Without materials the clock does not advance either, so over() stays false however long the
    // component runs.
    if (materials_.empty()) return;
    const std::optional<float> alpha = timing_.Advance(*this, engine::Time::deltaTime());
    if (!alpha) return;
    for (const auto& m : materials_)
        if (engine::Material* mat = m.get()) SetFadeAlpha(*mat, *alpha);
}

void Script_FadeInOut_new::OnDestroy() {
    for (const auto& m : materials_)
        if (engine::Material* mat = m.get()) engine::Object::Destroy(mat);
    materials_.clear();
}

void Script_FadeInOut_new_Material::Start() {
    if (engine::Material* m = ShareMaterial.get(); m && HidesAtStart()) SetFadeAlpha(*m, 0);
}

void Script_FadeInOut_new_Material::Update() {
    // Resolved again each frame because the handle can read as none. While it does, the clock
    // waits, and the fade goes on from the same point afterwards.
    engine::Material* m = ShareMaterial.get();
    if (!m) return;
    if (const std::optional<float> alpha = timing_.Advance(*this, engine::Time::deltaTime())) SetFadeAlpha(*m, *alpha);
}

void Script_FadeInOut_new_Material::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    // Replaces the settings only. The clock in timing_ keeps its value, so data applied in the
    // middle of a fade is judged against the time already elapsed.
    FadeSettings::Read(j);
    fields::ReadRef(j, "ShareMaterial", ShareMaterial, scope);
}

}  // namespace vaskor::render
