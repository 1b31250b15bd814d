#pragma once
// Outlines of a territory handed over as a list of rectangles, and the flat
// meshes drawn along them on the ground (y = 0).
//
// Clipper merges the rectangles: every rectangle is one closed subject path
// of its four corners truncated toward zero, and the whole list is one
// Execute under the non-zero fill rule. Clipper hands outer outlines back
// counter-clockwise in (x, z) and holes clockwise, so "to the right of the
// direction of travel" is always outside the filled area: that is the side
// the bands lie on.
//
// Outward offset of an outline point P by d, from its neighbours prev and
// next: with toPrev = |prev - P|, toNext = |next - P|, fromNext = |P - next|
// (a zero vector normalises to zero) and s the sign (-1, 0, +1) of
// cross2(toPrev, fromNext) on (x, z), the point is P - s * d * |toPrev + toNext|.
// s = -1 marks a reflex corner of an outer outline (a convex one of a hole);
// a straight or doubled-back point stays where it is.
//
// Lists and sizes come from downloaded scripts: the rectangle count, the
// curve point count and the mesh size are capped, and a corner that is not
// a finite number within Clipper's coordinate range is refused, before
// Clipper runs (std::invalid_argument / std::length_error).

#include <clipper.hpp>
#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "worldmap/geometry/URect.h"

namespace engine {
class Mesh;
}

namespace vaskor::worldmap {

class Polygon {
public:
    static constexpr size_t kMaxRects = 100000;
    static constexpr int kMaxCurvePoints = 1024;
    // Ring points of one rounded band (outline points x curve points).
    static constexpr size_t kMaxRingPoints = size_t{1} << 22;

    // The order each rectangle's corners are added in.
    enum class CornerOrder {
        BottomLeftFirst,  // bottomLeft, bottomRight, topRight, topLeft
        TopLeftFirst,     // topLeft, bottomLeft, bottomRight, topRight
    };
    // The merged outlines (outer outlines and holes) in Clipper's order.
    // With subject paths only, union and XOR both give the union.
    static ClipperLib::Paths Union(const std::vector<URect>& rects, ClipperLib::ClipType type, CornerOrder order);

    // A band 10 units wide outside every outline: per outline of n points,
    // the n points (UV (1, 1)) then their offsets (UV (0, 0)), two triangles
    // per side. A new mesh, owned by the caller.
    static engine::Mesh* MechCreate(const std::vector<URect>& rects);
    // A band `border` wide outside the outline whose corners are rounded by
    // quadratic curves of `numberOfPoints` points reaching `offsetLength`
    // along each side; u runs along the outline and repeats every
    // 5 * offsetLength / numberOfPoints units. Sets the centre, min and max
    // below. A new mesh, owned by the caller.
    static engine::Mesh* CurveMeshCreate(const std::vector<URect>& rects, int numberOfPoints, float offsetLength,
                                         float border);
    // n points of the quadratic Bezier curve, t = i / (n - 1); n >= 2.
    static std::vector<engine::Vector3> CreateCurve(engine::Vector3 start, engine::Vector3 mid, engine::Vector3 end,
                                                    int numberOfPoints);

    static engine::Vector3 OutwardOffset(engine::Vector3 p, engine::Vector3 prev, engine::Vector3 next, float d);

    // As the last CurveMeshCreate left them: the mean of the outline points
    // (the zero vector without points) and their bounds.
    static engine::Vector3 centerPos;
    static engine::Vector2 minPos;
    static engine::Vector2 maxPos;
    static engine::Vector3 GetCenterPos() { return centerPos; }
    static engine::Vector2 GetMinPosition() { return minPos; }
    static engine::Vector2 GetMaxPosition() { return maxPos; }
};

}  // namespace vaskor::worldmap
