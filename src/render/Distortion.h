#pragma once
// A screen-distortion object: it samples the screen captured before
// transparent objects ("_CaptureScreen", CaptureScreen.h), so each camera
// about to draw it gets that capture. Set to include transparent objects it
// samples something else and holds no capture. The distortion feature has
// no level that turns it off: every level enables it.
//
// Enabled, the object sits on layer `Layer`; disabled or destroyed it lets
// go of its captures and moves to the layer named "Ignore", so no camera
// draws it. Authored fields: {"Layer": <int>, "IncludeTransparence": <bool>}.

#include <vector>

#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererCallbacks.h"
#include "render/QualityFeatureUnitBase.h"

namespace vaskor::render {

class Distortion : public QualityFeatureUnitBase, public engine::IRendererCallbacks {
    ENGINE_CLASS("Vaskor.Quality.Runtime.Distortion")
public:
    int32_t Layer = 0;
    bool IncludeTransparence = false;

    EQualityFeature Feature() const override { return EQualityFeature::Distortion; }
    void set_QualityLevel(int32_t level) override;
    void OnWillRenderObject(engine::Camera& camera) override;
    void ApplyTemplateData(const nlohmann::json& fields) override;

    size_t CameraCount() const { return mCameraInited.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Clear() override;

private:
    std::vector<engine::Ref<engine::Camera>> mCameraInited;
};

}  // namespace vaskor::render
