#pragma once
// Rays, planes and the frustum tests of the engine's rendering.
//
// Plane convention: a point p is on the plane's positive side (in front)
// when Dot(normal, p) + distance > 0. Frustum planes face inward, in the
// order left, right, bottom, top, near, far.

#include <array>
#include <span>

#include "engine/Math.h"
#include "engine/Ray.h"  // the one ray type of the engine (script values use it too)

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up();  // unit length
    float distance = 0;

    Plane() = default;
    Plane(Vector3 inNormal, float d);           // normalises; d is scaled with it
    Plane(Vector3 inNormal, Vector3 inPoint);
    Plane(Vector3 a, Vector3 b, Vector3 c);     // through three points, clockwise seen from the front

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0; }
    bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    Plane flipped() const { Plane r; r.normal = -normal; r.distance = -distance; return r; }

    // Where the ray meets the plane. enter is the signed distance along the
    // ray: negative (and false answered) when the plane lies behind the
    // origin; 0 and false when the ray is parallel to the plane.
    bool Raycast(const Ray& ray, float& enter) const;
};

// The six planes of a view frustum (left, right, bottom, top, near, far).
using FrustumPlanes = std::array<Plane, 6>;

class Camera;

struct GeometryUtility {
    // Planes of the clip volume of worldToProjection (projection * view),
    // with clip space -w..w on every axis.
    static FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    static FrustumPlanes CalculateFrustumPlanes(const Camera& camera);
    // True when the box is inside the planes or crosses any of them; false
    // only when it lies wholly behind one plane. Conservative near frustum
    // edges (a box outside beyond a corner can answer true), as culling wants.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
    // The world-aligned box around a box transformed by m (3x4 part).
    static Bounds TransformBounds(const Matrix4x4& m, const Bounds& local);
};

}  // namespace engine
