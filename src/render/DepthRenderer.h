#pragma once
// A quarter-size depth picture of chosen layers, published as the global
// texture "_CustomDepthMap" for the world's shaders. Before its camera
// culls, the component renders the camera once more itself, with the depth
// replacement shader "Hidden/vaskor/CustomDepthRenderer" (sub-shaders by
// "RenderType"), the culling mask `DepthLayer` and the map as target, then
// puts mask and target back. It renders again only when the camera has
// moved: a camera that only turns keeps its old map.
//
// The shader comes from the client's shader registry.
// Where the device cannot render depth-format textures the map is 8-bit
// colour and the global keyword "_PackedDepthMap" tells the shaders that
// depth is packed into it. Without its shader or with an empty `DepthLayer`
// the component does nothing. Disabled or destroyed, it gives the map back
// and leaves the camera on the target it had.
//
// Authored fields: {"DepthLayer": <mask>, "TextureOffset": <int>}.

#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::render {

class DepthRenderer : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Vaskor.DepthRenderer")
public:
    static constexpr const char* kDepthShaderName = "Hidden/vaskor/CustomDepthRenderer";
    static constexpr const char* EditorPreviewKeyword = "_EdtorPreview";
    static constexpr const char* PackedDepthMapKeyword = "_PackedDepthMap";
    static int DepthMapPropertyId();  // "_CustomDepthMap"

    int DepthLayer = 0;
    int TextureOffset = 2;

    void ApplyTemplateData(const nlohmann::json& fields) override;
    void OnPreCull(engine::Camera& camera) override;

    engine::RenderTexture* depthMap() const { return mDepthRenderTexture.get(); }
    engine::RenderTextureFormat format() const { return mFormat; }

protected:
    void Awake() override;
    void OnDisable() override { ReleaseMap(); }
    void OnDestroy() override { ReleaseMap(); }

private:
    void ReleaseMap();

    engine::Ref<engine::RenderTexture> mDepthRenderTexture;
    engine::Ref<engine::Camera> mCamera;
    engine::Vector3 mLastPos;
    engine::RenderTextureFormat mFormat = engine::RenderTextureFormat::Depth;
    engine::Ref<engine::Shader> m_DepthShader;
    bool m_Skip = false;
    // The camera's target while the map is drawn, put back on disable
    // should the camera still point at the map.
    engine::Ref<engine::RenderTexture> mCameraTarget;
};

}  // namespace vaskor::render
