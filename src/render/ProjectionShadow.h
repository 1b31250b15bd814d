#pragma once
// Cheap shadows of chosen objects on the world map: an orthographic shadow
// camera looks along the main light, draws the casters (`ProjectionLayer`)
// with the replacement shader "Hidden/Custom/ShadowSystem/ShadowReplace"
// (by the tag "RenderType") into a small single-channel texture, and an
// orthographic projector with the same frame projects it, tinted with
// "_Color", through "Hidden/Custom/Projector-Shadow" onto the ground (all
// layers but `IgnoreLayers`). Camera and projector follow the ground the
// main camera sees.
//
// A unit of the shadow feature: on above level 0; the texture is 1024 at
// level 1 and 2048 from level 2 up. Its format is the first of R8, RGB565
// and ARGB4444 the device renders into, else the default. A missing shader
// or light switches the component off; the next level above 0 tries again.
//
// Follow step (after every update): the frame is recomputed on the first
// frame after a set-up or clear, when this object's height changes at all,
// and when it has moved a quarter of the visible ground's smaller side.
// Without a ground plane (centre at zero) the frame stays where it was.
//
// Authored fields: {"ProjectionLayer": <mask>, "IgnoreLayers": <mask>,
// "ShadowColor": [r, g, b, a]}. Main thread only.

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "render/QualityFeatureUnitBase.h"
#include "render/VisibleGround.h"

namespace engine {
class Material;
class Shader;
}

namespace vaskor::render {

class ProjectionShadow : public QualityFeatureUnitBase {
    ENGINE_CLASS("Vaskor.Quality.Runtime.ProjectionShadow")
public:
    static constexpr const char* ReplaceShaderName = "Hidden/Custom/ShadowSystem/ShadowReplace";
    static constexpr const char* ProjectorShaderName = "Hidden/Custom/Projector-Shadow";
    static constexpr const char* ReplaceShaderTag = "RenderType";

    // The shadow follows `ground` (none: it stays where it was set up).
    explicit ProjectionShadow(IVisibleGround* ground = nullptr) : mGround(ground) {}

    int32_t ProjectionLayer = 0;
    int32_t IgnoreLayers = 0;
    engine::Ref<engine::Light> MainLight;
    engine::Color ShadowColor = engine::Color::black();

    // Texture side for a level: 0 at 0 and below.
    static int TextureSize(int32_t level);
    // The shadow texture's format on this device.
    static engine::RenderTextureFormat TextureFormat();

    EQualityFeature Feature() const override { return EQualityFeature::Shadow; }
    void set_QualityLevel(int32_t level) override;
    void ApplyTemplateData(const nlohmann::json& fields) override;

    engine::Camera* ShadowCamera() const { return mProjectionCamera.get(); }
    engine::Projector* ShadowProjector() const { return mProjector.get(); }
    engine::RenderTexture* ShadowTexture() const { return mProjectionRT.get(); }
    engine::Material* ShadowMaterial() const { return mProjectionMat.get(); }
    float SyncDistance() const { return mSyncDistance; }

    // The follow step; LateUpdate runs it.
    void Follow();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Clear() override;

private:
    void SetUp();

    IVisibleGround* mGround = nullptr;
    engine::Ref<engine::Camera> mProjectionCamera;
    engine::Ref<engine::Projector> mProjector;
    engine::Ref<engine::RenderTexture> mProjectionRT;
    engine::Ref<engine::Material> mProjectionMat;
    engine::Ref<engine::Shader> m_ReplaceShader, m_ProjectorShader;
    engine::Vector3 mOldPosition;
    float mSyncDistance = 0;
    bool mDirty = false;
};

// Makes the projector shadow creatable by class name, following `ground`
// (which outlives every shadow made).
void RegisterProjectionShadow(IVisibleGround* ground);

}  // namespace vaskor::render
