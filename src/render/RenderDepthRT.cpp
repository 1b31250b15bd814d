/*
 * Redirects one camera into pooled screen-size textures, extracts a blurred depth texture through
 * a command buffer, and then copies the colour image onward. Start prepares the material and
 * components and calls SetUp, which records the buffer once; the engine replays it with the
 * camera's renders. Update decides through _execute whether the render callbacks act at all.
 * OnPreRender binds the targets and can run SetUp again, while OnPostRender does the final copy.
 * Textures come from the temporary pool, so each path that drops one has to hand it back.
 */
#include "render/RenderDepthRT.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Logman.h"
#include "content/ShaderHelper.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

using engine::RenderTexture;
using engine::RenderTextureFormat;

namespace {
int BlurRadiusId() {
    static const int id = engine::Shader::PropertyToID("_BlurRadius");
    return id;
}

// Only pool temporaries are handed back; a texture of another origin merely loses this reference.
// The reference is cleared in both cases, so a second call does nothing.
void ReleaseIfHeld(engine::Ref<RenderTexture>& ref) {
    if (RenderTexture* t = ref.get(); t && t->isTemporary()) RenderTexture::ReleaseTemporary(t);
    ref.reset();
}
}  // namespace

int RenderDepthRT::TempId1() {
    static const int id = engine::ShaderGlobals::PropertyToID("_DepthTempTex1");
    return id;
}
int RenderDepthRT::TempId2() {
    static const int id = engine::ShaderGlobals::PropertyToID("_DepthTempTex2");
    return id;
}

// A field that is absent or of the wrong JSON type leaves the current value alone. A negative
// iterate becomes 0, which skips the blur loop but still produces the depth texture.
void RenderDepthRT::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("_bloomShader"); it != fields.end() && it->is_string())
        _bloomShader = content::ShaderHelper::Find(it->get<std::string>());
    if (auto it = fields.find("iterate"); it != fields.end() && it->is_number_integer())
        iterate = std::max(0, it->get<int>());
    if (auto it = fields.find("_bloomRadius"); it != fields.end() && it->is_number()) _bloomRadius = it->get<float>();
}

// The screen size is read at each call, so textures taken by a later SetUp follow the size of that
// moment. The caller owns the result and must release it to the pool.
RenderTexture* RenderDepthRT::ScreenTemporary(int depth, RenderTextureFormat format) const {
    engine::RenderTextureDescriptor d;
    d.width = engine::Screen::width();
    d.height = engine::Screen::height();
    d.depthBufferBits = depth;
    d.colorFormat = format;
    d.useMipMap = false;
    return RenderTexture::GetTemporary(d);
}

void RenderDepthRT::Start() {
    if (engine::Shader* s = _bloomShader.get(); s && !_bloomMat.get())
        _bloomMat = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(s->name())));
    _cam = GetComponent<engine::Camera>();
    // Or-ing the flag in keeps depth modes that others have already requested on this camera.
    if (engine::Camera* cam = _cam.get()) cam->set_depthTextureMode(cam->depthTextureMode() | engine::DepthTextureDepth);
    _postLayer = GetComponent<engine::PostProcessLayer>();
    // An extra target that is already present is respected. A layer enabled later gets its target
    // in OnPostRender instead.
    if (engine::PostProcessLayer* layer = _postLayer.get(); layer && layer->enabled() && !layer->_extraRenderTarget.get())
        layer->_extraRenderTarget = ScreenTemporary(0, RenderTextureFormat::Default);
    SetUp();
}

void RenderDepthRT::ReleaseTextures() {
    ReleaseIfHeld(_cameraColorRT);
    ReleaseIfHeld(_depthBufferRT);
    ReleaseIfHeld(_depthRT);
}

// The buffer is detached from the camera recorded when it was attached, and that comes before
// Dispose so the camera never keeps a disposed buffer.
void RenderDepthRT::DropBuffer() {
    if (!_cameraBuffer) return;
    if (engine::Camera* c = _bufferCamera.get()) c->RemoveCommandBuffer(kEvent, _cameraBuffer.get());
    _cameraBuffer->Dispose();
    _cameraBuffer.reset();
}

void RenderDepthRT::SetUp() {
    // A second set-up (after lost textures) replaces the first: the old
    // buffer would otherwise run as well, and its textures stay taken.
    DropBuffer();
    ReleaseTextures();

    engine::Camera* cam = _cam.get();
    if (!cam) return;
    _cameraBuffer = std::make_shared<engine::CommandBuffer>(kBufferName);
    _cameraColorRT = ScreenTemporary(0, RenderTextureFormat::Default);
    _depthBufferRT = ScreenTemporary(24, RenderTextureFormat::Depth);
    _depthRT = ScreenTemporary(0, RenderTextureFormat::RHalf);
    RenderTexture* color = _cameraColorRT.get();
    RenderTexture* depth = _depthBufferRT.get();
    RenderTexture* out = _depthRT.get();
    if (!color || !depth || !out) return;  // the pool logged why
    depth->set_name("_DepthTexBuffer");
    out->set_name("_DepthTex");
    // The textures are created right away because OnPreRender takes one that is not created as
    // lost and would start another set-up.
    color->Create();
    depth->Create();
    out->Create();

    engine::CommandBuffer& cb = *_cameraBuffer;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    cb.GetTemporaryRT(TempId1(), w, h, 0, engine::FilterMode::Bilinear, RenderTextureFormat::RHalf);
    cb.GetTemporaryRT(TempId2(), w, h, 0, engine::FilterMode::Bilinear, RenderTextureFormat::RHalf);
    cb.Blit(depth->depthBuffer(), TempId1());
    if (_bloomShader.get() && _bloomMat.get()) {
        // Pass 0 writes the second temporary and pass 1 writes back to the first, so the result
        // ends in TempId1 for any count, including 0. An iterate of 2 records four blits. The
        // count is fixed at recording time; changing it later needs a new SetUp.
        for (int i = 0; i < iterate; ++i) {
            cb.Blit(TempId1(), TempId2(), _bloomMat.get(), 0);
            cb.Blit(TempId2(), TempId1(), _bloomMat.get(), 1);
        }
    }
    cb.Blit(TempId1(), out);
    // Attaching comes last, so a set-up that returned early leaves no half-recorded buffer on the
    // camera.
    cam->AddCommandBuffer(kEvent, _cameraBuffer);
    _bufferCamera = cam;
}

// Work happens only when the camera's active state flips. The depth texture is published on the
// change to active, not each frame.
void RenderDepthRT::Update() {
    engine::Camera* cam = _cam.get();
    const bool active = cam && cam->isActiveAndEnabled();
    if (active == _execute) return;
    _execute = active;
    if (active)
        if (RenderTexture* out = _depthRT.get()) engine::ShaderGlobals::SetGlobalTexture(out->name(), out);
}

// Callbacks for other cameras, or before Update has seen this one active, are ignored.
void RenderDepthRT::OnPreRender(engine::Camera& camera) {
    if (!_execute || &camera != _cam.get()) return;
    RenderTexture* color = _cameraColorRT.get();
    RenderTexture* depth = _depthBufferRT.get();
    if (!color || !color->IsCreated() || !depth || !depth->IsCreated()) {
        core::Logman::LogWarning("RT ReCreate!!!");
        SetUp();
        // SetUp replaced the textures, so the pointers read above are stale and must be fetched
        // again.
        color = _cameraColorRT.get();
        depth = _depthBufferRT.get();
        if (!color || !depth) return;
    }
    camera.SetTargetBuffers(color->colorBuffer(), depth->depthBuffer());
    // The radius is passed on before each render, so a changed _bloomRadius takes effect without
    // recording the buffer again.
    if (engine::Material* m = _bloomMat.get(); m && _bloomShader.get()) m->SetFloat(BlurRadiusId(), _bloomRadius);
}

void RenderDepthRT::OnPostRender(engine::Camera& camera) {
    if (!_execute || &camera != _cam.get()) return;
    engine::PostProcessLayer* layer = _postLayer.get();
    const bool layerOn = layer && layer->enabled();
    if (layerOn) {
        RenderTexture* extra = layer->_extraRenderTarget.get();
        if (!extra || !extra->IsCreated()) {
            // A lost temporary of ours goes back before its replacement is taken.
            if (extra && extra->isTemporary()) RenderTexture::ReleaseTemporary(extra);
            layer->_extraRenderTarget = ScreenTemporary(0, RenderTextureFormat::Default);
        }
    }
    // A null destination means the screen. The layer's state is read once above, so the target
    // check and this choice agree.
    engine::Graphics::Blit(_cameraColorRT.get(), layerOn ? layer->_extraRenderTarget.get() : nullptr);
}

// The extra target is stored on the layer but released here, since this component took it from the
// pool.
void RenderDepthRT::OnDestroy() {
    if (engine::PostProcessLayer* layer = _postLayer.get()) {
        if (RenderTexture* extra = layer->_extraRenderTarget.get(); extra && extra->isTemporary())
            RenderTexture::ReleaseTemporary(extra);
        layer->_extraRenderTarget.reset();
    }
    DropBuffer();
    ReleaseTextures();
}

void RenderDepthRTSecond::Start() {
    if (engine::Camera* cam = GetComponent<engine::Camera>())
        cam->set_depthTextureMode(cam->depthTextureMode() | engine::DepthTextureDepth);
}

}  // namespace vaskor::render
