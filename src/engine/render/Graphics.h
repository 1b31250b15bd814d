#pragma once
// Immediate copies outside command buffers (post-processing steps run them
// from a camera's render callbacks).

#include "engine/Object.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct Graphics {
    // Copies source (none: the camera target or screen) into dest (none: the
    // screen) through the material's pass (-1: all passes); dest becomes the
    // active texture. Inside a camera's render the copy is logged in that
    // render's record under the event AfterEverything and the buffer name
    // "Graphics". A destroyed or not created dest is skipped with an error.
    static void Blit(RenderTexture* source, RenderTexture* dest, Object* material = nullptr, int pass = -1);
    // Copies done since boot.
    static int blitCount();
};

// Fixed-function switches of the device.
struct GL {
    // Back faces are culled as front faces while set: a render through a
    // mirror matrix (determinant -1) turns every triangle's winding round.
    // Each camera render records the value it ran with. Process-wide, off
    // at boot and after shutdown.
    static bool invertCulling();
    static void set_invertCulling(bool invert);
};

}  // namespace engine
