#pragma once
// 2-D tests of the world-map scripts: segment against segment, polygon,
// circle and triangle. Points are (x, y); polygons are point lists in order,
// closed by the edge from the last point back to the first.
//
//   IsIntersect: boxes apart -> false; else the straddle test
//       cross2(c - a, b - a) cross2(b - a, d - a) >= 0 and
//       cross2(a - c, d - c) cross2(d - c, b - c) >= 0 (touching counts)
//   PointinTriangle: barycentric u, v in [0, 1] and u + v <= 1.0001
//   IsCircleCrossLine: the nearest point of the segment within r; the
//       coordinate differences are taken in float, the rest in double
//   IsPointInArea: parity of the polygon edges crossing the segment from p to
//       (p.x + rayLength, p.y), the closing edge first
//   IsAreaIntersectArea: an edge of one polygon crosses the other's outline
//       (a polygon wholly inside the other answers false)
// A polygon of fewer than 3 points is logged as invalid and answers false.

#include <span>

#include "engine/Math.h"

namespace vaskor::worldmap {

class MapAreaMathTool {
public:
    // Points a script may hand over in one list (the area-against-area test
    // is quadratic in them).
    static constexpr size_t kMaxPoints = 4096;

    static bool IsIntersect(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d);
    static bool IsLineIntersectArea(engine::Vector2 p1, engine::Vector2 p2, std::span<const engine::Vector2> points);
    static bool IsCircleCrossTriangle(engine::Vector2 p, float r, engine::Vector2 p1, engine::Vector2 p2,
                                      engine::Vector2 p3);
    static bool IsCircleCrossLine(engine::Vector2 p, float r, engine::Vector2 p1, engine::Vector2 p2);
    static bool IsAreaIntersectArea(std::span<const engine::Vector2> _points, std::span<const engine::Vector2> points);
    static bool PointinTriangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);
    static bool IsPointInArea(engine::Vector2 p, std::span<const engine::Vector2> points, float rayLength);
};

}  // namespace vaskor::worldmap
