#pragma once
// A renderer that deforms its shared mesh by bones. The headless engine does
// no skinning of its own (the units that use it skin in the vertex shader),
// so the current mesh is the shared mesh: BakeMesh copies it.
//
// Template data: {"mesh": {"$asset": ...}, "materials": [{"$asset": ...}...],
//                 "bounds": {"center": [x,y,z], "size": [x,y,z]}}

#include "engine/Assets.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
    ENGINE_CLASS("Engine.SkinnedMeshRenderer")
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    void set_sharedMesh(Mesh* m) { mesh_ = Ref<Mesh>(m); }
    // The local bounds (Renderer::localBounds under the skinning name).
    Bounds localSkinBounds() const { return localBounds(); }
    // Writes the current mesh into `out` (vertices, normals, uv, triangles);
    // an empty mesh without a shared mesh.
    void BakeMesh(Mesh& out) const;

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
