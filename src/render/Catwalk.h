#pragma once
// The stage of a model close-up: a camera that renders the stage into a
// texture the UI shows, a root where models are attached, and the stage's
// ambient colour, which an independent stage gives its models in place of
// the scene's light probes.
//
// When it wakes the stage moves to (100, 100, 100), out of the way of any
// scene around it, and its camera to position 0. It holds at most one
// render target (a temporary named "Catwalk"), released when a new one is
// made and when the stage is destroyed.
//
// Shader values on independent models (through the renderer's property
// block, so the shared materials stay as they are): "_Catwalk" 1 and
// "_CatwalkAmbientColor". Main thread only.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::render {

class Catwalk : public engine::MonoBehaviour {
    ENGINE_CLASS("Catwalk")
public:
    static constexpr const char* ModelLayerName = "ShowModel";
    static constexpr engine::Vector3 kStagePosition{100, 100, 100};
    static constexpr int kDefaultTargetSize = 1024;

    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Object> LightAnimator;  // for scripts only
    bool Independent = false;
    engine::Ref<engine::Transform> ModelRoot;   // this object's transform when none
    engine::Color AmbientColor;
    std::vector<engine::Ref<engine::Transform>> CameraPosList;

    // Moves the camera to a listed position; an index outside the list takes
    // the first. Nothing without a camera or positions.
    void SetCameraPositonIndex(int index);
    // A new target of width x height (1024 for a size of 0 or less) with the
    // given depth bits and samples for the camera; the previous one is
    // released first.
    engine::RenderTexture* InitRenderTarget(int width, int height, int depth, int antiAliasing);
    engine::RenderTexture* renderTexture() const { return mRenderTexture.get(); }
    // Puts the model at the origin of `parent` (of ModelRoot, with its
    // rotation reset, when none) and lights its renderers for the stage.
    void AttachModel(engine::GameObject* model, engine::Transform* parent = nullptr);
    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleaseTarget();
    engine::Ref<engine::RenderTexture> mRenderTexture;
};

}  // namespace vaskor::render
