/*
 * Evaluates four curves at one shared timer and writes the resulting colour to a list of
 * materials. Start fills that list if it is empty and notes the ownership that OnDestroy relies
 * on. FixedUpdate writes before it advances the timer, so the value at time 0 is shown too.
 */
#include "render/animators/AdditiveAlphaController.h"

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "render/EffectFields.h"
#include "render/animators/MaterialIds.h"

namespace vaskor::render {

float AdditiveAlphaController::LastAlphaKey() const {
    return m_AlphaCurve.keys().empty() ? 0.0f : m_AlphaCurve.keys().back().time;
}

void AdditiveAlphaController::Start() {
    if (m_Material.empty() && !m_Objects.empty()) {
        // Set only here, so materials given from outside are never destroyed by OnDestroy.
        ownsMaterials_ = true;
        for (const auto& r : m_Objects) m_Material.emplace_back(r ? r->material() : nullptr);
    }
    m_Timer = 0;
    m_AnimTime = LastAlphaKey();
}

void AdditiveAlphaController::FixedUpdate() {
    const engine::Color c{m_RedCurve.Evaluate(m_Timer), m_GreenCurve.Evaluate(m_Timer), m_BlueCurve.Evaluate(m_Timer),
                          m_AlphaCurve.Evaluate(m_Timer)};
    for (const auto& m : m_Material)
        if (engine::Material* mat = m.get()) mat->SetColor(ids::Color(), c);
    m_Timer += engine::Time::fixedDeltaTime();
    // Restarts at 0 without carrying the excess: length 1 and step 0.4 show 0, 0.4, 0.8, then 0
    // again. With no alpha keys the length is 0 and a loop stays at 0.
    if (m_Loop && m_Timer > m_AnimTime) m_Timer = 0;
    if (m_Reset) {
        m_Reset = false;
        m_Timer = 0;
        m_AnimTime = LastAlphaKey();
    }
}

void AdditiveAlphaController::OnDestroy() {
    if (!ownsMaterials_) return;
    for (const auto& m : m_Material)
        if (engine::Material* mat = m.get()) engine::Object::Destroy(mat);
}

void AdditiveAlphaController::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    fields::Read(j, "m_AlphaCurve", m_AlphaCurve);
    fields::Read(j, "m_RedCurve", m_RedCurve);
    fields::Read(j, "m_GreenCurve", m_GreenCurve);
    fields::Read(j, "m_BlueCurve", m_BlueCurve);
    fields::Read(j, "m_Loop", m_Loop);
    fields::Read(j, "m_Reset", m_Reset);
    fields::ReadRefs(j, "m_Objects", m_Objects, scope);
    fields::ReadRefs(j, "m_Material", m_Material, scope);
}

}  // namespace vaskor::render
