/*
 * Answers 2-D overlap questions with stateless functions built largely on one segment test. The
 * polygon tests feed their edges to IsIntersect one by one, while the circle tests measure
 * distance to a segment and add a point-in-triangle test.
 */
#include "worldmap/geometry/MapAreaMathTool.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"

namespace vaskor::worldmap {

using engine::Vector2;

namespace {
float Cross2(Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; }
float Dot2(Vector2 u, Vector2 v) { return u.x * v.x + u.y * v.y; }
}  // namespace

bool MapAreaMathTool::IsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    // The box test is needed for segments on one line: (0,0)-(1,0) and (2,0)-(3,0) give zero cross
    // products and would pass the straddle test, but 1 < 2 rejects them here.
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::min(a.x, b.x) > std::max(c.x, d.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::min(a.y, b.y) > std::max(c.y, d.y))
        return false;
    return Cross2(c - a, b - a) * Cross2(b - a, d - a) >= 0 && Cross2(a - c, d - c) * Cross2(d - c, b - c) >= 0;
}

bool MapAreaMathTool::IsLineIntersectArea(Vector2 p1, Vector2 p2, std::span<const Vector2> points) {
    if (points.size() < 3) {
        core::Log::e("线段和多边形的相交判断内，多边形不合法");
        return false;
    }
    for (size_t k = 1; k < points.size(); ++k)
        if (IsIntersect(p1, p2, points[k - 1], points[k])) return true;
    return IsIntersect(p1, p2, points.back(), points.front());
}

bool MapAreaMathTool::IsAreaIntersectArea(std::span<const Vector2> _points, std::span<const Vector2> points) {
    if (_points.size() < 3 || points.size() < 3) {
        core::Log::e("IsRectIntersectArea ： 数据不合法！");
        return false;
    }
    for (size_t k = 1; k < points.size(); ++k)
        if (IsLineIntersectArea(points[k - 1], points[k], _points)) return true;
    return IsLineIntersectArea(points.back(), points.front(), _points);
}

bool MapAreaMathTool::PointinTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 e1 = b - a, e2 = c - a, w = p - a;
    const float d11 = Dot2(e1, e1), d22 = Dot2(e2, e2), d12 = Dot2(e1, e2);
    const float w1 = Dot2(w, e1), w2 = Dot2(w, e2);
    // For a = (0,0), b = (4,0), c = (0,4) and p = (1,2), inv is 1/256, u is 0.5 towards c and v is
    // 0.25 towards b, so p is inside. A determinant of zero makes u and v infinite or NaN, and the
    // range checks then answer false.
    const float inv = 1.0f / (d11 * d22 - d12 * d12);
    const float u = (d11 * w2 - w1 * d12) * inv;
    const float v = (w1 * d22 - d12 * w2) * inv;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1 && u + v <= 1.0001f;
}

bool MapAreaMathTool::IsCircleCrossLine(Vector2 p, float r, Vector2 p1, Vector2 p2) {
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;  // float differences
    const double L = std::sqrt(dx * dx + dy * dy);
    // A segment of no length answers false here, before anything is divided by L.
    if (L == 0) return false;
    const double px = p.x - p1.x, py = p.y - p1.y;
    const double t = dx / L * px + dy / L * py;
    double nx, ny;
    if (t <= 0) {
        nx = p1.x, ny = p1.y;
    } else if (t >= L) {
        nx = p2.x, ny = p2.y;
    } else {
        nx = p1.x + dx / L * t, ny = p1.y + dy / L * t;
    }
    const double ex = p.x - nx, ey = p.y - ny;
    return ex * ex + ey * ey <= static_cast<double>(r) * r;
}

// The point test catches a small circle wholly inside the triangle, which touches no side.
bool MapAreaMathTool::IsCircleCrossTriangle(Vector2 p, float r, Vector2 p1, Vector2 p2, Vector2 p3) {
    return PointinTriangle(p, p1, p2, p3) || IsCircleCrossLine(p, r, p1, p2) || IsCircleCrossLine(p, r, p2, p3) ||
           IsCircleCrossLine(p, r, p3, p1);
}

bool MapAreaMathTool::IsPointInArea(Vector2 p, std::span<const Vector2> points, float rayLength) {
    if (points.empty()) return false;
    // The ray must reach past the polygon's right side. For the square (0,0)-(2,2) and p = (1,1),
    // a length of 10 crosses one edge and means inside, while 0.5 crosses none.
    const Vector2 end{p.x + rayLength, p.y};
    int crossings = IsIntersect(p, end, points.front(), points.back()) ? 1 : 0;
    for (size_t k = 1; k < points.size(); ++k)
        if (IsIntersect(p, end, points[k], points[k - 1])) ++crossings;
    return crossings % 2 == 1;
}

}  // namespace vaskor::worldmap
