#pragma once
// The small quality units and the reflection cameras' shadow switch.
//
//   ShadowQualityCamera    Shadow          while playing, the camera's culling mask is the one
//                                          it woke with, minus the "Shadow" layer for L > 0
//                                          (objects on it stand in for engine shadows)
//   PostProcessingControl  PostProcessing  the post-processing layer on the object is
//                                          enabled for L > 0
//   LightmapSwitcher       RenderQuality   the LSettings on the object re-applies its light
//                                          maps when the level changed (Refresh: always)
//
// WaterDisableShadow is no unit: on a camera's object it switches engine
// shadows off for that camera's renders and restores the mode afterwards.

#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/QualitySettings.h"
#include "render/QualityFeatureUnitBase.h"

namespace vaskor::render {

class LSettings;

class ShadowQualityCamera : public QualityFeatureUnitBase {
    ENGINE_CLASS("Vaskor.Quality.Runtime.ShadowQualityCamera")
public:
    EQualityFeature Feature() const override { return EQualityFeature::Shadow; }
    void set_QualityLevel(int32_t level) override;

    engine::Ref<engine::Camera> m_Camera;
    int32_t m_OriginCullingMask = 0;
    int32_t m_ShadowLayer = 0;

protected:
    void OnAwake() override;
};

class PostProcessingControl : public QualityFeatureUnitBase {
    ENGINE_CLASS("Vaskor.Quality.Runtime.PostProcessingControl")
public:
    EQualityFeature Feature() const override { return EQualityFeature::PostProcessing; }
    void set_QualityLevel(int32_t level) override;

    engine::Ref<engine::PostProcessLayer> mLayer;

protected:
    void OnAwake() override;
};

class LightmapSwitcher : public QualityFeatureUnitBase {
    ENGINE_CLASS("Vaskor.Quality.Runtime.LightmapSwitcher")
public:
    EQualityFeature Feature() const override { return EQualityFeature::RenderQuality; }
    void set_QualityLevel(int32_t level) override;
    void Refresh() override;

private:
    LSettings* Setting();
    engine::Ref<LSettings> mSetting;
    bool looked_ = false;
};

class WaterDisableShadow : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Vaskor.Quality.Runtime.WaterDisableShadow")
public:
    void OnPreRender(engine::Camera&) override;
    void OnPostRender(engine::Camera&) override;

    engine::ShadowQuality mQuality = engine::ShadowQuality::All;
};

// Makes the quality units, the effect-detail markers, the reflection
// cameras' shadow switch, the water and the mirror creatable by class name
// (the projector shadow needs the visible ground: RegisterProjectionShadow).
void RegisterQualityComponents();

}  // namespace vaskor::render
