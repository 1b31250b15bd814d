#pragma once
// The mesh a renderer on the same object draws. Setting a mesh also gives
// the object's renderer (when it has one) the mesh's bounds as its local
// bounds, so cameras cull it by its real size; SyncBounds copies them again
// after the mesh itself changed. The mesh is held by handle: a destroyed
// mesh reads as none.
//
// Authored fields: {"mesh": {"$asset": "Assets/.../m.asset"}} or
// {"mesh": {"$builtin": "Cube"}} (a built-in primitive, see Primitives.h).

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
    ENGINE_CLASS("Engine.MeshFilter")
public:
    Mesh* sharedMesh() const;
    void set_sharedMesh(Mesh* mesh);
    Mesh* mesh() const { return sharedMesh(); }
    void set_mesh(Mesh* m) { set_sharedMesh(m); }
    // Copies the mesh's bounds into the object's renderer, when both exist.
    void SyncBounds();
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;

private:
    Ref<Object> mesh_;
};

}  // namespace engine
