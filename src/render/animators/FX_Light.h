#pragma once
// Flashes a rim light over a skinned model by giving its renderer an extra
// material for one run of four curves (or for ever with isLoop).
//
// Before its first frame: lightObj is its own object when not set; the
// shader "effect/TransparentRim" is looked up once for the class through
// the shader registry; without materialLight one is made from it (and is
// then this component's own). The material gets "RimColor" and
// "InnerColor" once, is named "material" followed by the renderer's
// material count and becomes the last material of lightObj's skinned mesh
// renderer. Each frame while open: "_RimColor", "_InnerColor" and the four
// powers ("_InnerColorPower", "_RimPower", "_AlphaPower", "_AllPower" =
// min(curve, 1) x its maximum, each curve at its own time) are set, and the
// times move by the frame. When the AllPower time reaches the longest
// curve: with isLoop the times restart, otherwise the renderer drops its
// last material and the component destroys itself. Without the skinned
// mesh renderer or a material it does nothing. The material it made is
// destroyed with it (one the template gave is not: others may draw with it).
//
// Template data: {"InnerColorPower", "RimPower", "AlphaPower", "AllPower":
//   curves, "maxInnerColorPower", "maxRimPower", "maxAlphaPower",
//   "maxAllPower": numbers, "RimColor", "InnerColor": colours, "isLoop": b,
//   "lightObj": {"$object": path}, "materialLight": {"$asset": path}}.

#include "engine/AnimationCurve.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace vaskor::render {

class FX_Light : public engine::MonoBehaviour {
    ENGINE_CLASS("FX_Light")
public:
    static constexpr const char* kShaderName = "effect/TransparentRim";

    engine::AnimationCurve InnerColorPower, RimPower, AlphaPower, AllPower;
    float maxInnerColorPower = 1;
    float maxRimPower = 5;
    float maxAlphaPower = 8;
    float maxAllPower = 10;
    engine::Color RimColor = engine::Color::white();
    engine::Color InnerColor = engine::Color::white();
    bool isLoop = false;
    engine::Ref<engine::GameObject> lightObj;
    engine::Ref<engine::Material> materialLight;

    bool isOpen() const { return isOpen_; }

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DropMaterial();

    engine::Ref<engine::SkinnedMeshRenderer> renderer_;
    bool isOpen_ = false;
    bool attached_ = false;
    bool ownsMaterial_ = false;
    float allMaxTime = 0;
    float timeArr[4] = {0, 0, 0, 0};
    static engine::Ref<engine::Shader> mShader;
};

}  // namespace vaskor::render
