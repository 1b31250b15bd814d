#pragma once
// Ear clipping of a simple polygon given as points whose x and y are its
// plane (z rides along), with a parallel list of the mesh indices to emit.
// Three indices per triangle.
//
// WidelyTriangleIndex, one round per cut:
//   - three points or fewer, or no reflex point: the fan of
//     ConvexTriangleIndex over what is left;
//   - a point is reflex when it lies inside the polygon of the other points
//     (IsInside); points are tested in order up to the first reflex one, r,
//     and those before it are known convex;
//   - the ear is the first i that is known convex (i < r) or, past r, not
//     reflex, and whose triangle (i - 1, i, i + 1, wrapping) holds no other
//     point; it is emitted and point i is dropped from both lists;
//   - no ear: the error "数据有误找不到可划分顶点" is logged and the
//     triangles cut so far are the answer.
// The rounds run as a loop, not as recursion, so a long outline from a script
// cannot exhaust the stack. Each round tests O(n^2) point-edge pairs, so
// callers cap the point count.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace vaskor::worldmap {

class Triangulation {
public:
    static constexpr float epsilon = 1e-7f;

    // Consumes both lists: on return they hold the points no ear was cut
    // from (none left to cut, or the round that found no ear).
    static std::vector<int32_t> WidelyTriangleIndex(std::vector<engine::Vector3>& verts, std::vector<int32_t>& indexes);
    // The fan indexes[0], indexes[k + 1], indexes[k + 2]; a last point equal
    // to the first (each coordinate within epsilon) is left out.
    static std::vector<int32_t> ConvexTriangleIndex(std::span<const engine::Vector3> verts,
                                                    std::span<const int32_t> indexes);

    // Whether o lies inside the polygon (x, y plane), by the parity of the
    // edges that a ray from o towards +y crosses. The closing edge counts
    // unless the first and last points are equal within epsilon. `skip`
    // leaves that point out of the polygon (-1: none).
    static bool IsInside(engine::Vector3 o, std::span<const engine::Vector3> polygon, int skip = -1);

private:
    static void AppendFan(std::span<const engine::Vector3> verts, std::span<const int32_t> indexes,
                          std::vector<int32_t>& out);
};

}  // namespace vaskor::worldmap
