#pragma once
// The built-in primitive meshes as the client uses them: their triangle
// counts and the meshes themselves.

#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace vaskor::core {

struct MeshUtil {
    // Triangles of a built-in primitive: sphere 768, capsule 832, cylinder
    // 80, cube 12, plane 200, quad 2; any other kind 0.
    static int GetPrimitiveMeshTriCount(engine::PrimitiveType kind);
    // The engine's built-in mesh of that kind, or nullptr with an error log.
    static engine::Mesh* GetPrimitiveMesh(engine::PrimitiveType kind);
};

struct GameObjectUtil {
    // A new instance of the built-in template named after the kind ("Cube"
    // for the cube); nullptr with the error "加载默认资源 : <kind> 失败!" when
    // there is no such template.
    static engine::GameObject* CreatePrimitive(engine::PrimitiveType kind);
};

}  // namespace vaskor::core
