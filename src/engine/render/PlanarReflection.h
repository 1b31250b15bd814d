#pragma once
// The maths of a render through a flat mirror, shared by every planar
// reflection (water, mirrors).
//
// A plane is (a, b, c, d) with unit normal (a, b, c): the points p with
// a*p.x + b*p.y + c*p.z + d = 0. Camera space is the engine's (looks down
// -z, Camera.h); projections map the view volume to clip space -w..w.
//
//   ReflectionMatrix(plane)        the mirror image of every point in the plane
//   CameraSpacePlane(view, p, n, side, offset)
//                                  the plane through p + n * offset with normal
//                                  n, in the camera space of `view`, its normal
//                                  normalised and multiplied by `side`
//   ObliqueProjection(P, c)        P with its near plane replaced by the
//                                  camera-space plane c (c facing away from the
//                                  eye): points of c land on NDC z = -1, the far
//                                  plane stays where P put it as far as the
//                                  oblique frustum allows

#include "engine/Math.h"

namespace engine::reflection {

// The plane with normal n through point p, moved `offset` along n.
Vector4 PlaneThrough(Vector3 p, Vector3 n, float offset = 0);
Matrix4x4 ReflectionMatrix(Vector4 plane);
Vector4 CameraSpacePlane(const Matrix4x4& worldToCamera, Vector3 pos, Vector3 normal, float sideSign, float clipOffset);
Matrix4x4 ObliqueProjection(const Matrix4x4& projection, Vector4 clipPlane);

}  // namespace engine::reflection
