#pragma once
// The post-processing layer of a camera: a behaviour on the camera's object
// whose enabled flag says whether the camera's image goes through the
// post-processing stack. It carries no effects of its own here; what it
// does is its final image step, which the client extends:
//
//   1. `_extraRenderTarget`, when set, is the source instead of the image
//      the camera hands in;
//   2. without a source nothing happens;
//   3. the previous `tmp1` goes back to the pool and a new bilinear one of
//      the source's size is taken;
//   4. `_hook`, when set, is called with (source, tmp1), and tmp1 is the
//      source from then on;
//   5. with `finalBlitToCameraTarget` the destination only becomes the
//      active target (the stack drew into it already); otherwise the
//      source is copied into the destination.
//
// `tmp1` is held from one frame to the next and given back when the layer
// is disabled or destroyed. `_extraRenderTarget` belongs to whoever set it.

#include <functional>

#include "engine/Component.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class PostProcessLayer : public Behaviour, public ICameraImageEffect {
    ENGINE_CLASS("Engine.Rendering.PostProcessing.PostProcessLayer")
public:
    using ImageEffectHook = std::function<void(RenderTexture* source, RenderTexture* destination)>;

    ImageEffectHook _hook;
    Ref<RenderTexture> _extraRenderTarget;  // a destroyed texture reads as none
    bool finalBlitToCameraTarget = false;

    void OnRenderImage(Camera& camera, RenderTexture* source, RenderTexture* destination) override;
    // The step itself, as the camera runs it.
    void RenderImage(RenderTexture* source, RenderTexture* destination);
    // The hook's output of the last step, or none.
    RenderTexture* hookTarget() const { return tmp1_.get(); }

protected:
    void OnDisable() override { ReleaseHookTarget(); }
    void OnDestroy() override { ReleaseHookTarget(); }

private:
    void ReleaseHookTarget();
    Ref<RenderTexture> tmp1_;
};

}  // namespace engine
