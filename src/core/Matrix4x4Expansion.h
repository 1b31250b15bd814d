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

}  // namespace vaskor::core
