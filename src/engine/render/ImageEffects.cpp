/*
 * Collects the enabled effects on a camera's object, then runs them in order, each reading the
 * image the one before it wrote. The list is fixed before the first effect runs, so an effect that
 * changes the object's components does not disturb the search. Temporaries are returned as soon as
 * they have been read.
 */
#include "engine/render/ImageEffects.h"

#include <array>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

void RunImageEffects(Camera& camera) {
    GameObject* go = camera.gameObject();
    if (!go) return;
    // A camera carries one or two effects; more are not run.
    constexpr size_t kMaxEffects = 4;
    std::array<Ref<Component>, kMaxEffects> found;
    size_t n = 0;
    for (const auto& c : go->components()) {
        if (n == kMaxEffects) break;
        if (c && !c->IsDestroyed() && c->isEnabledComponent() && dynamic_cast<ICameraImageEffect*>(c.get()))
            found[n++] = Ref<Component>(c.get());
    }
    if (n == 0) return;
    const int w = camera.pixelWidth(), h = camera.pixelHeight();
    RenderTexture* source = RenderTexture::GetTemporary(w, h, 24);
    RenderTexture* const destination = camera.targetTexture();
    for (size_t i = 0; i < n; ++i) {
        auto* effect = dynamic_cast<ICameraImageEffect*>(found[i].get());
        if (!effect) continue;
        const bool last = i + 1 == n;
        RenderTexture* out = last ? destination : RenderTexture::GetTemporary(w, h, 24);
        // One captured reference keeps the call inside std::function's own
        // storage: no allocation per frame.
        struct Call {
            ICameraImageEffect* effect;
            Camera* camera;
            RenderTexture* source;
            RenderTexture* out;
        } call{effect, &camera, source, out};
        Engine::Guarded([&call] { call.effect->OnRenderImage(*call.camera, call.source, call.out); });
        // With two effects, the first reads temporary A and writes B; A is released, B becomes the
        // source, and the second writes the camera's target. The last source is released after the
        // loop.
        if (!last) {
            RenderTexture::ReleaseTemporary(source);
            source = out;
        }
    }
    RenderTexture::ReleaseTemporary(source);
}

}  // namespace engine
