/*
 * Builds planes, derives the six frustum planes from a matrix, and tests rays and boxes against
 * planes. A camera's planes can go straight into TestPlanesAABB, which needs its box in the same
 * space as the planes; TransformBounds brings a local box there. The functions share no state.
 */
#include "engine/render/Geometry.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

Plane::Plane(Vector3 inNormal, float d) {
    // Normal (0, 2, 0) with d = 4 becomes (0, 1, 0) with 2: still the plane y = -2.
    float m = inNormal.Magnitude();
    if (m > 1e-12f) {
        normal = inNormal / m;
        distance = d / m;
    } else {
        normal = Vector3{};
        distance = d;
    }
}

Plane::Plane(Vector3 inNormal, Vector3 inPoint) {
    normal = inNormal.Normalized();
    distance = -Vector3::Dot(normal, inPoint);
}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) {
    normal = Vector3::Cross(b - a, c - a).Normalized();
    distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float vdot = Vector3::Dot(ray.direction, normal);
    const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
    // A ray lying within the plane counts as parallel too, and misses.
    if (std::fabs(vdot) < 1e-12f) {
        enter = 0;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0;
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Gribb-Hartmann: each plane is row 3 plus or minus one of rows 0..2.
    auto row = [&](int r) { return Vector4{m.m[r][0], m.m[r][1], m.m[r][2], m.m[r][3]}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside the left plane when x >= -w, so x + w >= 0: row 3 plus row 0.
    auto make = [](Vector4 a, Vector4 b, float sign) {
        return Plane(Vector3{a.x + sign * b.x, a.y + sign * b.y, a.z + sign * b.z}, a.w + sign * b.w);
    };
    return {make(r3, r0, 1), make(r3, r0, -1), make(r3, r1, 1), make(r3, r1, -1), make(r3, r2, 1), make(r3, r2, -1)};
}

FrustumPlanes GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& b) {
    const Vector3 c = b.center;
    const Vector3 e = b.size * 0.5f;
    for (const Plane& p : planes) {
        // Distance of the box corner farthest along the normal.
        const float r = e.x * std::fabs(p.normal.x) + e.y * std::fabs(p.normal.y) + e.z * std::fabs(p.normal.z);
        if (Vector3::Dot(p.normal, c) + p.distance + r < 0) return false;
    }
    return true;
}

Bounds GeometryUtility::TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.size * 0.5f;
    Vector3 we;
    // Absolute values make every axis add to the extent: a quarter turn about z takes half sizes
    // (2, 1) to (1, 2).
    we.x = std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[0][1]) * e.y + std::fabs(m.m[0][2]) * e.z;
    we.y = std::fabs(m.m[1][0]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[1][2]) * e.z;
    we.z = std::fabs(m.m[2][0]) * e.x + std::fabs(m.m[2][1]) * e.y + std::fabs(m.m[2][2]) * e.z;
    out.size = we * 2.0f;
    return out;
}

}  // namespace engine
