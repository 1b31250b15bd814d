/*
 * Checks mesh draws issued from code and stores each as a record in one process-wide pool of
 * slots. The two Graphics calls validate their arguments, take a slot from Next, copy the matrices
 * in and let Fill write the rest; the readers then expose the used front of the pool. A change of
 * frame number rewinds the pool without freeing it, so old slots keep their buffers. Nothing here
 * locks, so all callers must share one thread.
 */
#include "engine/render/DrawRecorder.h"

#include <stdexcept>
#include <utility>
#include <string>

#include "engine/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderState.h"

namespace engine {

namespace {
struct Records {
    std::vector<MeshDrawRecord> slots;  // reused: only the first `used` are this frame's
    size_t used = 0;
    int frame = -1;
    long total = 0;
};
Records& RecorderState() {
    static Records r;
    return r;
}

// Runs before a slot is taken, so a rejected draw leaves neither a half-written record nor a
// count.
void CheckCommon(const char* op, Mesh* mesh, int subMesh, Material* material) {
    if (!IsAlive(mesh)) throw std::invalid_argument(std::string(op) + ": mesh is null");
    if (!IsAlive(material)) throw std::invalid_argument(std::string(op) + ": material is null");
    if (subMesh < 0 || subMesh >= mesh->subMeshCount())
        throw std::invalid_argument(std::string(op) + ": submesh index " + std::to_string(subMesh) +
                                    " is out of range");
}

// Overwrites what the slot's previous user left; the callers set the instancing flag, count and
// matrices themselves.
void Fill(MeshDrawRecord& r, Mesh* mesh, int subMesh, Material* material, const MaterialPropertyBlock* block,
          Renderer::ShadowCastingMode castShadows, bool receiveShadows, int layer, Camera* camera,
          LightProbeUsage probes) {
    r.mesh = Ref<Mesh>(mesh);
    r.subMesh = subMesh;
    r.material = Ref<Material>(material);
    r.hasBlock = block != nullptr;
    if (block) r.block = *block;  // same properties as last frame: buffers reused
    else r.block.Clear();
    r.castShadows = castShadows;
    r.receiveShadows = receiveShadows;
    r.layer = layer;
    r.camera = Ref<Object>(camera);
    // Kept apart from the reference, so a draw aimed at one camera cannot pass for an all-camera
    // draw if the reference later yields null.
    r.allCameras = camera == nullptr;
    r.lightProbeUsage = probes;
}
}  // namespace

Camera* MeshDrawRecord::targetCamera() const { return static_cast<Camera*>(camera.get()); }

// The returned reference holds only until the next call, because growing the vector can move the
// slots. The source pointer serves as an identity to compare and is not dereferenced.
MeshDrawRecord& DrawRecorder::Next(const void* source) {
    auto& s = RecorderState();
    const int frame = render_detail::CurrentFrame();
    if (frame != s.frame) {
        s.frame = frame;
        s.used = 0;
    }
    if (s.used == s.slots.size()) s.slots.emplace_back();
    // Say last frame left A, B, C and this frame skips B. A takes slot 0; for C, slot 1 holds B,
    // so C's old slot is swapped in from slot 2 and B's buffers wait behind it. Without a match,
    // the slot at `used` is taken over as it is.
    for (size_t i = s.used + 1; i < s.slots.size(); ++i)
        if (s.slots[i].source_ == source && s.slots[s.used].source_ != source) {
            std::swap(s.slots[i], s.slots[s.used]);
            break;
        }
    MeshDrawRecord& r = s.slots[s.used++];
    r.source_ = source;
    r.frame = frame;
    s.total += 1;
    return r;
}

// The span points into the live pool, so a later draw or Clear can invalidate it.
std::span<const MeshDrawRecord> DrawRecorder::Draws() {
    auto& s = RecorderState();
    if (s.frame != render_detail::CurrentFrame()) return {};
    return {s.slots.data(), s.used};
}

int DrawRecorder::CountFor(const Camera* camera) {
    int n = 0;
    for (const MeshDrawRecord& r : Draws())
        if (r.allCameras || (camera && r.targetCamera() == camera)) ++n;
    return n;
}

long DrawRecorder::totalDraws() { return RecorderState().total; }

// The running total survives; only the slots and the frame mark are reset.
void DrawRecorder::Clear() {
    auto& s = RecorderState();
    s.slots.clear();
    s.used = 0;
    s.frame = -1;
}

void Graphics::DrawMeshInstanced(Mesh* mesh, int subMesh, Material* material, std::span<const Matrix4x4> matrices,
                                 int count, const MaterialPropertyBlock* block,
                                 Renderer::ShadowCastingMode castShadows, bool receiveShadows, int layer,
                                 Camera* camera, LightProbeUsage lightProbeUsage) {
    if (!SystemInfo::Get().supportsInstancing)
        throw std::logic_error("DrawMeshInstanced: instancing is not supported on this device");
    CheckCommon("DrawMeshInstanced", mesh, subMesh, material);
    if (!material->enableInstancing)
        throw std::invalid_argument("DrawMeshInstanced: material " + material->name() +
                                    " needs to enable instancing");
    if (count < 0 || count > kMaxInstances)
        throw std::invalid_argument("DrawMeshInstanced: count must be in the range of 0 to " +
                                    std::to_string(kMaxInstances) + " (was " + std::to_string(count) + ")");
    if (static_cast<size_t>(count) > matrices.size())
        throw std::invalid_argument("DrawMeshInstanced: count " + std::to_string(count) + " exceeds the " +
                                    std::to_string(matrices.size()) + " matrices");
    // Returns before a slot is taken, so an empty draw adds neither a record nor to the total.
    if (count == 0) return;
    MeshDrawRecord& r = DrawRecorder::Next(block ? static_cast<const void*>(block) : material);
    r.instanced = true;
    r.count = count;
    r.matrices.assign(matrices.begin(), matrices.begin() + count);
    Fill(r, mesh, subMesh, material, block, castShadows, receiveShadows, layer, camera, lightProbeUsage);
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera* camera,
                        int subMesh, const MaterialPropertyBlock* block, Renderer::ShadowCastingMode castShadows,
                        bool receiveShadows, LightProbeUsage lightProbeUsage) {
    CheckCommon("DrawMesh", mesh, subMesh, material);
    MeshDrawRecord& r = DrawRecorder::Next(block ? static_cast<const void*>(block) : material);
    r.instanced = false;
    r.count = 1;
    r.matrices.assign(1, matrix);
    Fill(r, mesh, subMesh, material, block, castShadows, receiveShadows, layer, camera, lightProbeUsage);
}

}  // namespace engine
