#pragma once
// Flat meshes of circles for the world-map and UI scripts: a sector, a ring
// (a sector with its middle cut out), a circle of dashes, and the curved wall
// of a sector as a collider. Angles are degrees about the vertical axis: the
// point at radius R and angle a is (R cos a, 0, -R sin a); the wall turns the
// forward point (0, 0, R) instead, to (R sin a, 0, R cos a).
//
//   sector (count segments): the origin, then count + 1 rim points;
//       triangles (0, i + 1, i + 2)
//   ring: outer point i, inner point count + 1 + i, i = 0..count; per
//       segment (count + i + 2, count + i + 1, i), (i + 1, count + i + 2, i);
//       innerR <= 0 gives the sector
//   dashes: n = floor(segCountUnit * radius), dash k from 360k/n through
//       rate * 360/n degrees, outer points 4k, 4k + 1, inner 4k + 2, 4k + 3,
//       triangles (4k, 4k + 1, 4k + 2), (4k + 2, 4k + 1, 4k + 3)
//   wall: step = 360 div count, one column of four points (radius and
//       radius + 1, each at y 0 and height) every step degrees from
//       startAngle through angle; only the wall at radius is closed
//
// Counts come from downloaded scripts: a segment count below 1, a wall count
// outside 1..360, a negative wall angle, or a mesh past kMaxVertices (the
// most a 16-bit mesh addresses) is refused with std::invalid_argument before
// anything is built.

#include <cstdint>
#include <span>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace vaskor::worldmap {

class MeshGenerate {
public:
    static constexpr int64_t kMaxVertices = 65536;

    // New meshes, owned by the caller.
    static engine::Mesh* GenSectorMesh(float r, float angle, int32_t count);
    static engine::Mesh* GenRingMesh(float r, float innerR, float angle, int32_t count);
    // No dashes (an empty mesh) when n <= 0.
    static engine::Mesh* GenDottedCircleMesh(float radius, float segWidth, int32_t segCountUnit, float rate);
    // Does nothing.
    static void AddCustomMesh(engine::GameObject* go, std::span<const engine::Vector3> verts,
                              std::span<const int32_t> idxs) {}
    // A new mesh collider on go (nothing draws the mesh); none without go.
    static void AddSector3D(engine::GameObject* go, float radius, float height, int32_t count, int32_t startAngle,
                            int32_t angle);
};

}  // namespace vaskor::worldmap
