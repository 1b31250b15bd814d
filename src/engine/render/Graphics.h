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

}  // namespace engine
