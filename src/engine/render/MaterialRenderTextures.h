#pragma once
// Render textures bound to a material's texture properties. A material's
// own texture slots hold imported textures only; what a render pass draws
// and a material samples later (a blurred glow, a reflection) is bound
// here, by material and property id. A destroyed material or texture reads
// as none. Main thread only.

#include "engine/Object.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct MaterialRenderTextures {
    // none clears the binding.
    static void Set(Object* material, int propertyId, RenderTexture* texture);
    static RenderTexture* Get(const Object* material, int propertyId);
};

}  // namespace engine
