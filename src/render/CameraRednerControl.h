#pragma once
// A small screen-space fluid: before each render of the main camera (this
// component's camera), a second, disabled camera renders the fluid
// particles into a texture published as the global "_PreRenderFluid".
// During that render the objects tagged "FluidMask" write stencil 1 and
// those tagged "FluidObstacle" stencil 2, without colour, through two
// materials made from the mask shader ("maskMat", queue 2000, and
// "obstacleMat", queue 3000). Around the render those materials switch:
//
//   value               during   after
//   "_ColorMask"        0        15
//   "_StencilComp"      8        8     (always)
//   "_Stencil"          1 / 2    1 / 2 (mask / obstacle)
//   "_StencilOp"        2        0     (replace / keep)
//   "_StencilWriteMask" 255      255
//   "_StencilReadMask"  255      255
//
// Without a mask shader, or when a tag is not defined in the project, the
// fluid is not pre-rendered. Main thread only.

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::render {

class CameraRednerControl : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Vaskor.Fluid.CameraRednerControl")
public:
    static constexpr const char* kMaskTag = "FluidMask";
    static constexpr const char* kObstacleTag = "FluidObstacle";
    static constexpr const char* kFluidTextureName = "_PreRenderFluid";
    static constexpr const char* kParticleTypeName = "FluidParticle";

    engine::Ref<engine::Camera> _cam;            // the fluid camera
    engine::Ref<engine::RenderTexture> _fluid;   // made when none
    bool _preRender = true;
    engine::Ref<engine::Shader> _maskShader;

    // Collects the tagged objects again.
    void ReInit();

    engine::Material* maskMaterial() const { return _maskMat.get(); }
    engine::Material* obstacleMaterial() const { return _obstacleMat.get(); }
    const std::vector<engine::Ref<engine::Material>>& maskMaterials() const { return _maskMatList; }
    const std::vector<engine::Ref<engine::Material>>& obstacleMaterials() const { return _obstacleMatList; }

    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
    void OnPreRender(engine::Camera& camera) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CollectMasks();
    void SetRenderState(bool on);

    engine::Ref<engine::Material> _maskMat, _obstacleMat;
    std::vector<engine::Ref<engine::Material>> _maskMatList, _obstacleMatList;
    engine::Ref<engine::Camera> _mainCamera;
    bool _ownsFluid = false;
};

}  // namespace vaskor::render
