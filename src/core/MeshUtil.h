#pragma once
// The built-in primitive meshes as the client uses them: their triangle
// counts and the meshes themselves.

#include <string_view>

#include "engine/render/Primitives.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace vaskor::core {

// The engine's primitive shapes (engine::PrimitiveType, Sphere 0 to Quad 5)
// with their built-in meshes:
//   Sphere   "New-Sphere.fbx"    768 triangles
//   Capsule  "New-Capsule.fbx"   832
//   Cylinder "New-Cylinder.fbx"   80
//   Cube     "Cube.fbx"           12
//   Plane    "New-Plane.fbx"     200
//   Quad     "Quad.fbx"            2
struct MeshUtil {
    // The shape's triangle count; 0 for a number outside 0..5.
    static int GetPrimitiveMeshTriCount(engine::PrimitiveType kind);
    // The shape's built-in mesh resource name; empty outside 0..5.
    static std::string_view GetPrimitiveMeshName(engine::PrimitiveType kind);
    // The engine's built-in mesh of that shape, or nullptr with the error
    // "加载内置网格 : <shape name, or the number> 失败" on the engine console.
    static engine::Mesh* GetPrimitiveMesh(engine::PrimitiveType kind);
};

struct GameObjectUtil {
    // A new instance of the built-in template named after the kind ("Cube"
    // for the cube); nullptr with the error "加载默认资源 : <kind> 失败!" when
    // there is no such template.
    static engine::GameObject* CreatePrimitive(engine::PrimitiveType kind);
};

}  // namespace vaskor::core
