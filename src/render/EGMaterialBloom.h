#pragma once
// One object's flash: the renderer's material is swapped for a copy whose
// colour runs from `From` to `To` over `Duration` seconds (eased by
// `Curve` when it has more than one key) while "_ExpandValue" shrinks from
// `MaxExpen` to 0; then the object's own material is back. A hold shows one
// colour for a while instead. Nothing in the client calls it; content binds
// its operations to animation or UI events. When destroyed the component
// destroys the copy and the renderer's material instance it took.
//
// Authored fields: {"From": [r, g, b, a], "To": [r, g, b, a], "Duration":
// <float>, "MaxExpen": <float>, "Curve": <curve>}.

#include "engine/AnimationCurve.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

class EGMaterialBloom : public engine::MonoBehaviour {
    ENGINE_CLASS("EGMaterialBloom")
public:
    engine::Color From = engine::Color::white();
    engine::Color To{1, 0, 0, 1};
    float Duration = 0.2f;
    float MaxExpen = 0.2f;
    engine::AnimationCurve Curve;

    void BeginBloom();
    void EndBloom();
    void SetBloomColor(engine::Color color, float duration);

    void ApplyTemplateData(const nlohmann::json& fields) override;

    engine::Material* oldMaterial() const { return OldMaterial.get(); }
    engine::Material* bloomMaterial() const { return BloomMaterial.get(); }
    bool isBlooming() const { return m_IsBlooming; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool SwitchToBloom();
    void SwitchBack();
    engine::Routine Flash();
    engine::Routine Hold(engine::Color color, float duration);

    engine::Ref<engine::Renderer> MainRender;
    engine::Ref<engine::Material> OldMaterial;
    engine::Ref<engine::Material> BloomMaterial;
    bool m_IsBlooming = false;
};

}  // namespace vaskor::render
