#include "engine/render/PlanarReflection.h"

namespace engine::reflection {

namespace {
float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
}  // namespace

Vector4 PlaneThrough(Vector3 p, Vector3 n, float offset) { return {n.x, n.y, n.z, -Vector3::Dot(p, n) - offset}; }

Matrix4x4 ReflectionMatrix(Vector4 plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    Matrix4x4 r;
    r.m[0][0] = 1 - 2 * a * a;
    r.m[0][1] = -2 * a * b;
    r.m[0][2] = -2 * a * c;
    r.m[0][3] = -2 * a * d;
    r.m[1][0] = -2 * b * a;
    r.m[1][1] = 1 - 2 * b * b;
    r.m[1][2] = -2 * b * c;
    r.m[1][3] = -2 * b * d;
    r.m[2][0] = -2 * c * a;
    r.m[2][1] = -2 * c * b;
    r.m[2][2] = 1 - 2 * c * c;
    r.m[2][3] = -2 * c * d;
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0;
    r.m[3][3] = 1;
    return r;
}

Vector4 CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 pos, Vector3 normal, float sideSign, float clipOffset) {
    const Vector3 offsetPos = pos + normal * clipOffset;
    const Vector3 cpos = worldToCamera.MultiplyPoint3x4(offsetPos);
    const Vector3 cnormal = worldToCamera.MultiplyVector(normal).Normalized() * sideSign;
    return {cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal)};
}

Matrix4x4 ObliqueProjection(const Matrix4x4& projection, Vector4 c) {
    // The clip-space corner of the frustum opposite the plane; scaling the
    // plane so that corner stays on the far plane keeps depth in range.
    const Vector4 q = projection.Inverse() * Vector4{Sign(c.x), Sign(c.y), 1, 1};
    const float dot = Dot(c, q);
    Matrix4x4 p = projection;
    if (dot == 0) return p;  // a plane through the eye has no oblique near plane
    const float s = 2.0f / dot;
    const Vector4 cs{c.x * s, c.y * s, c.z * s, c.w * s};
    p.m[2][0] = cs.x - p.m[3][0];
    p.m[2][1] = cs.y - p.m[3][1];
    p.m[2][2] = cs.z - p.m[3][2];
    p.m[2][3] = cs.w - p.m[3][3];
    return p;
}

}  // namespace engine::reflection
