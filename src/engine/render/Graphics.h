#pragma once
// Immediate copies outside command buffers (post-processing steps run them
// from a camera's render callbacks), and mesh draws without renderers.

#include <span>

#include "engine/Object.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct Graphics {
    // Copies source (none: the camera target or screen) into dest (none: the
    // screen) through the material's pass (-1: all passes); dest becomes the
    // active texture. Inside a camera's render the copy is logged in that
    // render's record under the event AfterEverything and the buffer name
    // "Graphics". A destroyed or not created dest is skipped with an error.
    static void Blit(RenderTexture* source, RenderTexture* dest, Object* material = nullptr, int pass = -1);
    // Copies a 2-D texture's pixels into dest (none: the screen, which holds
    // none), scaled to dest's size by nearest sampling; dest becomes the
    // active texture. A texture without readable pixels copies nothing (an
    // error); a destroyed or not created dest is skipped with an error.
    static void Blit(Texture2D* source, RenderTexture* dest);
    // Copies done since boot.
    static int blitCount();

    // At most this many instances a call.
    static constexpr int kMaxInstances = 1023;

    // One mesh drawn `count` times this frame, once per matrix from the
    // front of `matrices`, with per-instance values from the block's arrays;
    // camera none: every camera. Recorded (DrawRecorder). Throws
    // std::invalid_argument, drawing nothing, for a missing mesh or material,
    // a material without instancing, a sub-mesh the mesh lacks, a count
    // outside 0..kMaxInstances or beyond the matrices; std::logic_error when
    // the device cannot instance. A count of 0 draws nothing.
    static void DrawMeshInstanced(Mesh* mesh, int subMesh, Material* material, std::span<const Matrix4x4> matrices,
                                  int count, const MaterialPropertyBlock* block = nullptr,
                                  Renderer::ShadowCastingMode castShadows = Renderer::ShadowCastingMode::On,
                                  bool receiveShadows = true, int layer = 0, Camera* camera = nullptr,
                                  LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);
    // One mesh drawn once this frame at `matrix`. Throws std::invalid_argument
    // for a missing mesh or material or a sub-mesh the mesh lacks.
    static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera = nullptr,
                         int subMesh = 0, const MaterialPropertyBlock* block = nullptr,
                         Renderer::ShadowCastingMode castShadows = Renderer::ShadowCastingMode::On,
                         bool receiveShadows = true, LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);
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
