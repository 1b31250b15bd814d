#pragma once
// The engine's built-in primitive meshes and their templates.
//
// Meshes (centred on the origin, real vertices, normals and uvs):
//   Sphere    radius 0.5, 24 segments x 17 bands        768 triangles
//   Capsule   radius 0.5, height 2, 26 segments,        832 triangles
//             8 bands per cap and one body band
//   Cylinder  radius 0.5, height 2, 20 segments, caps    80 triangles
//   Cube      1 x 1 x 1, 4 vertices per face             12 triangles
//   Plane     10 x 10 in x/z facing +y, 10 x 10 cells   200 triangles
//   Quad      1 x 1 in x/y facing -z                      2 triangles
// Each mesh is made once per engine run and kept until shutdown.
//
// Templates: one per kind, named after it ("Cube", ...), whose object has a
// MeshFilter with the kind's mesh and a MeshRenderer.

#include <string_view>

namespace engine {

class Mesh;
class Prefab;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// "Sphere", "Capsule", ...; empty for a value outside the enumeration.
std::string_view PrimitiveTypeName(PrimitiveType type);

struct Primitives {
    // The built-in mesh of a kind; nullptr for a value outside the enumeration.
    static Mesh* GetMesh(PrimitiveType type);
    // The built-in template of that name ("Cube", ...); nullptr for any other name.
    static const Prefab* GetTemplate(std::string_view name);
};

}  // namespace engine
