#pragma once
// State of the rendering stand-in shared by its own sources. Not for client
// code. Lives for the process; the engine's shutdown hook empties it.

#include <memory>
#include <vector>

#include "engine/OrderedRegistry.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class Renderer;
}

namespace engine::render_detail {

struct RenderState {
    // Every render texture made by New or GetTemporary. Destroyed ones are
    // dropped at the next pool step (never from inside their own destroy).
    std::vector<std::shared_ptr<RenderTexture>> textures;
    Ref<RenderTexture> active;
    RenderTexture::PoolStats stats;
    // Enabled cameras in enable order; renderers that woke, in wake order.
    // Each removes itself (OnDisable / OnDestroy), so the pointers are live.
    std::vector<Camera*> cameras;
    OrderedRegistry<Renderer> renderers;
    Camera* current = nullptr;   // the camera rendering now
    int lastRenderedFrame = 0;   // frame of the last per-frame render pass
    int blitCount = 0;           // Graphics::Blit calls since boot
    bool invertCulling = false;  // GL::invertCulling
    std::vector<Ref<Camera>> renderScratch;     // the frame's pass, reused
    std::vector<Ref<Renderer>> changedScratch;  // visibility changes of the pass, reused
};

// The state; installs the engine hooks on first use.
RenderState& State();
// Installs the engine's render and shutdown hooks once per process.
void EnsureHooks();
int CurrentFrame();

}  // namespace engine::render_detail
