#pragma once
// The mesh a renderer on the same object draws. Setting a mesh also gives
// the object's renderer (when it has one) the mesh's bounds as its local
// bounds, so cameras cull it by its real size.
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
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;

private:
    Ref<Object> mesh_;
};

}  // namespace engine
