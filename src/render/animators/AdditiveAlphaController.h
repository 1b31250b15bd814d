#pragma once
// Colours materials from four curves at each fixed step.
//
// Before its first frame: without materials of its own it takes, per listed
// renderer, that renderer's own material (an empty entry stays empty; the
// materials so taken are destroyed with the component); the timer starts at
// 0 and the animation length is the time of the alpha curve's last key.
// Each fixed step the colour (red, green, blue, alpha curves at the timer)
// becomes the main colour ("_Color") of every material; then the timer
// moves by the step. With m_Loop the timer returns to 0 once past the
// length; a set m_Reset is cleared, returns the timer to 0 and re-reads the
// length. A curve read past its last key holds that key's value.
//
// Template data: {"m_AlphaCurve", "m_RedCurve", "m_GreenCurve",
//   "m_BlueCurve": curves, "m_Loop": b, "m_Reset": b,
//   "m_Objects": [renderer references], "m_Material": [material references]}.

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

class AdditiveAlphaController : public engine::MonoBehaviour {
    ENGINE_CLASS("AdditiveAlphaController")
public:
    engine::AnimationCurve m_AlphaCurve, m_RedCurve, m_GreenCurve, m_BlueCurve;
    bool m_Loop = false;
    bool m_Reset = false;
    std::vector<engine::Ref<engine::Renderer>> m_Objects;
    std::vector<engine::Ref<engine::Material>> m_Material;

    float timer() const { return m_Timer; }
    float animTime() const { return m_AnimTime; }

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float LastAlphaKey() const;

    float m_Timer = 0;
    float m_AnimTime = 0;
    bool ownsMaterials_ = false;
};

}  // namespace vaskor::render
