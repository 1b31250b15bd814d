#pragma once
// Decomposition of a transform matrix (translation, rotation, scale) for the
// unit animation code.

#include "engine/Math.h"

namespace vaskor::core {

class Matrix4x4Expansion {
public:
    // (m03, m13, m23)
    static engine::Vector3 GetPosition(const engine::Matrix4x4& m) { return m.GetPosition(); }
    // The rotation of the upper 3x3 with the scale divided out of each column;
    // identity for a degenerate matrix.
    static engine::Quaternion GetRotation(const engine::Matrix4x4& m);
    // Lengths of the three basis columns; a mirrored matrix (negative
    // determinant) reports its x scale negative.
    static engine::Vector3 GetScale(const engine::Matrix4x4& m);
};

// The primitive shapes of the engine and their built-in meshes' triangle
// counts: Sphere 768, Capsule 832, Cylinder 80, Cube 12, Plane 200, Quad 2.
enum class PrimitiveType : int32_t { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class MeshUtil {
public:
    // The shape's triangle count; 0 for a number outside 0..5.
    static int32_t GetPrimitiveMeshTriCount(int32_t type);
    // Built-in mesh resource name of the shape ("New-Sphere.fbx", ...); empty
    // outside 0..5.
    static const char* GetPrimitiveMeshName(int32_t type);
};

}  // namespace vaskor::core
