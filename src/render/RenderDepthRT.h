#pragma once
// Depth passes of a camera for the effects that read the scene's depth.
//
// RenderDepthRT makes its camera draw into its own screen-size colour
// texture and 24-bit depth texture ("_DepthTexBuffer"). One command buffer
// after the opaque objects turns the depth buffer into the single-channel
// texture "_DepthTex" (published as the global texture of that name),
// blurred `iterate` times (two passes each) when a blur shader is set.
// After the render the colour image goes on to the post-processing layer's
// extra target when the layer is on, else straight to the screen. Textures
// found lost before a render are built again ("RT ReCreate!!!").
//
// RenderDepthRTSecond only switches on its camera's depth texture.
//
// Authored fields of RenderDepthRT: {"_bloomShader": <shader name>,
// "iterate": <int>, "_bloomRadius": <float>}.

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/RenderTexture.h"

namespace vaskor::render {

class RenderDepthRT : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Vaskor.Effect.RenderDepthRT")
public:
    static constexpr engine::CameraEvent kEvent = engine::CameraEvent::AfterForwardOpaque;
    static constexpr const char* kBufferName = "RenderDepthRT";

    engine::Ref<engine::Shader> _bloomShader;
    int iterate = 2;
    float _bloomRadius = 0.1f;

    void ApplyTemplateData(const nlohmann::json& fields) override;
    void OnPreRender(engine::Camera& camera) override;
    void OnPostRender(engine::Camera& camera) override;

    const engine::CommandBuffer* commandBuffer() const { return _cameraBuffer.get(); }
    engine::RenderTexture* cameraColor() const { return _cameraColorRT.get(); }
    engine::RenderTexture* depthBuffer() const { return _depthBufferRT.get(); }
    engine::RenderTexture* depthTexture() const { return _depthRT.get(); }
    engine::Material* blurMaterial() const { return _bloomMat.get(); }
    bool executing() const { return _execute; }
    // The ids of the command buffer's two temporaries.
    static int TempId1();
    static int TempId2();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp();
    void ReleaseTextures();
    void DropBuffer();
    engine::RenderTexture* ScreenTemporary(int depth, engine::RenderTextureFormat format) const;

    engine::Ref<engine::Camera> _cam;
    engine::Ref<engine::PostProcessLayer> _postLayer;
    std::shared_ptr<engine::CommandBuffer> _cameraBuffer;
    engine::Ref<engine::Camera> _bufferCamera;  // where _cameraBuffer is attached
    engine::Ref<engine::RenderTexture> _cameraColorRT, _depthBufferRT, _depthRT;
    engine::Ref<engine::Material> _bloomMat;
    bool _execute = false;
};

class RenderDepthRTSecond : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.RenderDepthRTSecond")
protected:
    void Start() override;
};

}  // namespace vaskor::render
