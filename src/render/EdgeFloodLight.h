#pragma once
// A local glow around chosen objects. A child camera "VertexExpansion"
// renders the scene with the replacement shader "Bloom/VertexExpansion"
// (only objects whose "RenderType" it answers appear, slightly inflated);
// the result is blurred and published as the global textures "_BloomTex"
// and "_BloomTex_Copy", and the post-processing layer's image hook
// composites it over the camera's image (pass 2 of "Bloom/BaseBloom";
// passes 0 and 1 blur). With `ImageBlur` the whole image is blurred first.
//
// The blur works at the source size divided by `downSample` (at least 1).
// The three textures of the glow are renewed every frame and given back
// when the component is disabled, as is the hook.
//
// Authored fields: {"LocalBloom": <bool>, "ImageBlur": <bool>, "iterate":
// <int>, "blurRadius": <float>, "downSample": <int>}.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::render {

class EdgeFloodLight : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("LocalBloom.EdgeFloodLight")
public:
    static constexpr const char* kBaseBloomShader = "Bloom/BaseBloom";
    static constexpr const char* kVertexExpansionShader = "Bloom/VertexExpansion";
    static constexpr const char* kChildName = "VertexExpansion";

    bool LocalBloom = true;
    bool ImageBlur = false;
    int iterate = 1;
    float blurRadius = 0.1f;
    int downSample = 2;

    // A new temporary (the caller gives it back): the source at its size
    // divided by `downSample`, blurred `iterate` times when there is a
    // bloom material, else only copied.
    engine::RenderTexture* BloomIteration(engine::RenderTexture* source);
    // The layer's image hook: `destination` is the layer's tmp1. Without the
    // bloom material (shaders missing) the source is copied through.
    void OnRenderImageCallback(engine::RenderTexture* source, engine::RenderTexture* destination);

    void ApplyTemplateData(const nlohmann::json& fields) override;
    void OnPreRender(engine::Camera& camera) override;

    engine::Camera* expansionCamera() const { return _cameraVertexExpansion.get(); }
    engine::Material* bloomMaterial() const { return _material_Bloom.get(); }
    engine::RenderTexture* expansionTexture() const { return expansionTex.get(); }
    engine::RenderTexture* bloomTexture() const { return _tmp.get(); }
    engine::RenderTexture* bloomTextureCopy() const { return _tmp_Copy.get(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    int DownSample() const { return downSample < 1 ? 1 : downSample; }
    void ReleaseTextures();

    engine::Ref<engine::Shader> vertexExpansion;
    engine::Ref<engine::Shader> _shader_Bloom;
    engine::Ref<engine::Material> _material_Bloom;
    engine::Ref<engine::Camera> baseCamera;
    engine::Ref<engine::GameObject> camera2;
    engine::Ref<engine::Camera> _cameraVertexExpansion;
    engine::Ref<engine::RenderTexture> expansionTex, _tmp, _tmp_Copy;
    engine::Ref<engine::PostProcessLayer> postProcess;
};

}  // namespace vaskor::render
