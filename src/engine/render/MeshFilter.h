#pragma once
// The component that hands a mesh to the object's mesh renderer. It holds
// the mesh by handle (a destroyed mesh reads as none); the renderer's local
// bounds follow the mesh's bounds when the mesh is set and whenever
// SyncBounds is called after the mesh changed.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_CLASS("Engine.MeshFilter")
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    void set_sharedMesh(Mesh* m);
    Mesh* mesh() const { return sharedMesh(); }
    void set_mesh(Mesh* m) { set_sharedMesh(m); }
    // Copies the mesh's bounds into the object's renderer, when both exist.
    void SyncBounds();

private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
