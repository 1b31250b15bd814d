/*
 * Runs a camera's final image step, passing the source through an optional hook and holding the
 * hook's pooled target until the next step or shutdown.
 */
#include "engine/render/PostProcessLayer.h"

#include "engine/render/Graphics.h"

namespace engine {

void PostProcessLayer::OnRenderImage(Camera&, RenderTexture* source, RenderTexture* destination) {
    RenderImage(source, destination);
}

void PostProcessLayer::RenderImage(RenderTexture* source, RenderTexture* destination) {
    if (RenderTexture* extra = _extraRenderTarget.get()) source = extra;
    if (!source) return;
    // Comes after the source check, so a step without a source keeps the previous target.
    ReleaseHookTarget();
    RenderTexture* tmp1 = RenderTexture::GetTemporary(source->width(), source->height());
    tmp1_ = tmp1;
    if (tmp1) tmp1->set_filterMode(FilterMode::Bilinear);
    if (_hook && tmp1) {
        _hook(source, tmp1);
        source = tmp1;
    }
    if (finalBlitToCameraTarget)
        RenderTexture::set_active(destination);
    else
        Graphics::Blit(source, destination);
}

void PostProcessLayer::ReleaseHookTarget() {
    if (RenderTexture* t = tmp1_.get()) RenderTexture::ReleaseTemporary(t);
    // Emptying the handle makes a second call do nothing, as when OnDestroy follows OnDisable.
    tmp1_.reset();
}

}  // namespace engine
