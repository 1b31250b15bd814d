#pragma once
// A flat water surface that follows the render-quality level. From level 2
// up it draws, for the main camera, a planar reflection into a half-size
// texture ("_RuntimeReflectionTex") every frame the water is visible, and
// asks the screen capture for the picture behind it ("_CaptureScreen",
// refraction; never on Metal). Below that the water shader works from its
// static settings alone. Which of the two the material wants is read from
// its floats "_RuntimeReflectionEnable" and "_RuntimeRefractionEnable"
// (exactly 1 is on); the material must use the shader "vaskor/Water", else
// the water stays passive until the next level change.
//
// Light: "_LightDir" (the negated forward of `Light`, w 0) and
// "_LightColor"; without `Light` the object named "Water Light" lends its
// light.
//
// Per source camera: one hidden reflection camera "_RefrectionCamera_" +
// the camera's name (culling the "Reflection" layer, never "Water"), its
// texture "<name> Water_Reflection" and the camera-to-world matrix of its
// last reflection. A camera that has not moved is not re-rendered, until the
// first movement of any known camera, after which every frame renders (the
// dirty flag never clears; kept as it was built, the render costs what it
// did). Becoming invisible, a level that turns either effect off, and
// destruction drop what the water made; drawing makes it again.
//
// Authored fields: {"ClipPlaneOffset": <float>}. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererCallbacks.h"
#include "render/QualityFeatureUnitBase.h"

namespace engine {
class Material;
}

namespace vaskor::render {

class Water : public QualityFeatureUnitBase, public engine::IRendererCallbacks {
    ENGINE_CLASS("Vaskor.Quality.Runtime.Water")
public:
    static constexpr const char* LightName = "Water Light";
    static constexpr const char* ShaderName = "vaskor/Water";
    static constexpr int TextureSizeOffset = 1;

    engine::Ref<engine::Light> Light;
    float ClipPlaneOffset = 0.07f;

    // Slot of the layer named "Water" and mask of the layer named
    // "Reflection", read on first use.
    static int WaterLayer();
    static int ReflectionLayer();

    EQualityFeature Feature() const override { return EQualityFeature::RenderQuality; }
    void set_QualityLevel(int32_t level) override;
    void ApplyTemplateData(const nlohmann::json& fields) override;

    void OnWillRenderObject(engine::Camera& camera) override;
    void OnBecameInvisible() override;

    bool ReflectionEnabled() const;
    bool RefractionEnabled() const;
    engine::Material* material() const { return m_Material.get(); }
    bool Dirty() const { return m_Dirty; }
    // The reflection camera and texture made for a source camera, or none.
    engine::Camera* ReflectionCameraOf(const engine::Camera* source) const;
    engine::RenderTexture* ReflectionTextureOf(const engine::Camera* source) const;
    size_t ReflectionCount() const { return mReflections.size(); }

    void clearRT(bool forceClearReflection, bool forceClearRefraction);

protected:
    void Start() override;
    void Clear() override;

private:
    struct Reflection {
        engine::Ref<engine::Camera> source;
        engine::Ref<engine::Camera> camera;
        engine::Ref<engine::RenderTexture> texture;
        engine::Matrix4x4 sourceToWorld;  // at its last reflection
        bool hasMatrix = false;
    };

    void init();
    void DrawReflection();
    void DrawRefraction();
    Reflection& EntryOf(engine::Camera& source);
    engine::Camera* GetReflectionCamera(engine::Camera& source, Reflection& entry);
    engine::RenderTexture* GetReflectionTexture(engine::Camera& source, Reflection& entry);
    // Drops what was made for cameras that are gone.
    void DropDeadCameras();
    static void Release(Reflection& entry);

    engine::Ref<engine::Material> m_Material;
    engine::Ref<engine::Material> mOwnMaterial;  // the renderer's instance this water took
    bool m_RuntimeReflectionEnable = false;
    bool m_RuntimeRefractionEnable = false;
    bool m_StaticReflectionEnable = false;
    bool m_Dirty = false;
    std::vector<Reflection> mReflections;
};

}  // namespace vaskor::render
