#pragma once
// Mesh draws issued by code rather than by renderers (Graphics::DrawMesh and
// Graphics::DrawMeshInstanced), kept as records per frame: what was drawn,
// with what, for which camera. Grass, crowds, scenery and effects draw this
// way; tests and reports read the records back.
//
// The records of a frame replace those of the frame before on the first draw
// of the new frame; reading in a frame without draws finds none. Record
// storage is reused per caller's block, so a steady frame that draws the same
// calls (some of them skipped now and then) allocates nothing.

#include <span>
#include <vector>

#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

struct MeshDrawRecord {
    int frame = 0;
    bool instanced = false;               // DrawMeshInstanced, else DrawMesh
    Ref<Mesh> mesh;
    int subMesh = 0;
    Ref<Material> material;
    std::vector<Matrix4x4> matrices;      // one per instance, `count` of them
    int count = 0;
    bool hasBlock = false;
    MaterialPropertyBlock block;          // the values at the time of the call
    Renderer::ShadowCastingMode castShadows = Renderer::ShadowCastingMode::On;
    bool receiveShadows = true;
    int layer = 0;
    Ref<Object> camera;                   // none: every camera
    bool allCameras = true;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;

    Camera* targetCamera() const;

private:
    friend class DrawRecorder;
    const void* source_ = nullptr;  // the caller's block (or material): whose buffers the slot holds
};

class DrawRecorder {
public:
    // The draws of the current frame, in call order.
    static std::span<const MeshDrawRecord> Draws();
    // How many of them a camera gets (its own and the all-camera ones).
    static int CountFor(const Camera* camera);
    // Draw calls recorded since boot.
    static long totalDraws();
    // Forgets the records (tests).
    static void Clear();

private:
    friend struct Graphics;
    // A record slot for this frame, preferably the one that held the same
    // source's values before, so its buffers are reused.
    static MeshDrawRecord& Next(const void* source);
};

}  // namespace engine
