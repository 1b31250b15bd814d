/*
 * Computes a projector's world-to-clip matrix from its lens values and its transform, or from an
 * identity frame without one. Unit scale keeps the object's own scale out.
 */
#include "engine/render/Projector.h"

#include "engine/Transform.h"

namespace engine {

Matrix4x4 Projector::worldToProjectionMatrix() const {
    const float s = orthographicSize;
    const Matrix4x4 proj = orthographic ? Matrix4x4::Ortho(-s * aspectRatio, s * aspectRatio, -s, s, nearClipPlane, farClipPlane)
                                        : Matrix4x4::Perspective(fieldOfView, aspectRatio, nearClipPlane, farClipPlane);
    const Transform* t = transform();
    Matrix4x4 view = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).Inverse() : Matrix4x4::identity();
    // Negates view z, so a point 5 units ahead ends up at -5.
    for (int j = 0; j < 4; ++j) view.m[2][j] = -view.m[2][j];
    return proj * view;
}

}  // namespace engine
