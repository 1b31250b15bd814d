/*
 * Checks the plane geometry predicates from one table of named cases: segments, triangles, circles
 * and polygons, with most weight on touching, degenerate and just-outside input. Each case gives
 * the expected answer and, where the input is invalid, the error that must reach the console. A
 * case without such a text must log no error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "worldmap/geometry/MapAreaMathTool.h"

namespace {

using engine::Vector2;
using M = vaskor::worldmap::MapAreaMathTool;

class MapAreaMathToolTest : public vaskor::test::EngineTest {};

// Corners are listed in order without repeating the first; the edge from the last point back to
// the first is implied. kInner lies wholly inside kSquare, while kAcross overlaps its upper right
// quarter and so crosses its edges.
const std::vector<Vector2> kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const std::vector<Vector2> kInner = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
const std::vector<Vector2> kAcross = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};

// The polygon tests look at edges, not at area: a segment or polygon wholly inside another one
// answers false. A point is tested with a ray of given length, so an inner point needs a ray long
// enough to reach the border, while a point on an edge is found even with length 0.
TEST_F(MapAreaMathToolTest, GeometryTestsAnswerAsTheMapExpects) {
    struct Case {
        const char* name;
        std::function<bool()> test;
        bool expected;
        const char* log = nullptr;  // error expected on the console
    };
    // Worked numbers: 0.50004 + 0.50004 = 1.00008 stays within 1.0001, but 0.5002 twice gives
    // 1.0004. The circle at (3.5, 0) is 1.5 from the end (2, 0), beyond its radius 1; the one at
    // (-0.5, 0.5) is about 0.71 from the start, so it reaches. From (2.5, 2.5) the side x + y = 4
    // is about 0.71 away, from (5, 5) about 4.24.
    const Case cases[] = {
        {"segments sharing an end point", [] { return M::IsIntersect({0, 0}, {1, 1}, {1, 1}, {2, 0}); }, true},
        {"crossing segments", [] { return M::IsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}); }, true},
        {"parallel, boxes overlapping", [] { return M::IsIntersect({0, 0}, {2, 2}, {0, 1}, {2, 3}); }, false},
        {"collinear and overlapping", [] { return M::IsIntersect({0, 0}, {2, 2}, {1, 1}, {3, 3}); }, true},
        {"boxes apart", [] { return M::IsIntersect({0, 0}, {1, 1}, {2, 2}, {3, 3}); }, false},
        {"just past the hypotenuse, within 1.0001",
         [] { return M::PointinTriangle({0.50004f, 0.50004f}, {0, 0}, {1, 0}, {0, 1}); }, true},
        {"past the tolerance", [] { return M::PointinTriangle({0.5002f, 0.5002f}, {0, 0}, {1, 0}, {0, 1}); }, false},
        {"behind a leg", [] { return M::PointinTriangle({-0.01f, 0.5f}, {0, 0}, {1, 0}, {0, 1}); }, false},
        {"circle touching a segment", [] { return M::IsCircleCrossLine({1, 1}, 1, {0, 0}, {2, 0}); }, true},
        {"circle short of a segment's end", [] { return M::IsCircleCrossLine({3.5f, 0}, 1, {0, 0}, {2, 0}); }, false},
        {"circle round a segment's start", [] { return M::IsCircleCrossLine({-0.5f, 0.5f}, 1, {0, 0}, {2, 0}); }, true},
        {"segment of length 0", [] { return M::IsCircleCrossLine({0, 0}, 5, {1, 1}, {1, 1}); }, false},
        {"small circle inside a triangle",
         [] { return M::IsCircleCrossTriangle({1, 1}, 0.1f, {0, 0}, {4, 0}, {0, 4}); }, true},
        {"circle reaching a side", [] { return M::IsCircleCrossTriangle({2.5f, 2.5f}, 1, {0, 0}, {4, 0}, {0, 4}); }, true},
        {"circle away", [] { return M::IsCircleCrossTriangle({5, 5}, 1, {0, 0}, {4, 0}, {0, 4}); }, false},
        {"point inside, long ray", [] { return M::IsPointInArea({2, 2}, kSquare, 100); }, true},
        {"point outside, long ray", [] { return M::IsPointInArea({-2, 2}, kSquare, 100); }, false},
        {"point inside, ray of length 0", [] { return M::IsPointInArea({2, 2}, kSquare, 0); }, false},
        {"point on an edge, ray of length 0", [] { return M::IsPointInArea({4, 2}, kSquare, 0); }, true},
        {"no points", [] { return M::IsPointInArea({2, 2}, {}, 100); }, false},
        {"segment into a polygon", [] { return M::IsLineIntersectArea({-1, 2}, {2, 2}, kSquare); }, true},
        {"segment crossing the closing edge", [] { return M::IsLineIntersectArea({-1, 1}, {1, 3}, kSquare); }, true},
        {"segment wholly inside", [] { return M::IsLineIntersectArea({1, 1}, {2, 2}, kSquare); }, false},
        {"polygon of two points", [] { return M::IsLineIntersectArea({0, 0}, {5, 5}, std::vector<Vector2>{{0, 5}, {5, 0}}); }, false,
         "线段和多边形的相交判断内，多边形不合法"},
        {"overlapping polygons", [] { return M::IsAreaIntersectArea(kSquare, kAcross); }, true},
        {"polygon inside another", [] { return M::IsAreaIntersectArea(kSquare, kInner); }, false},
        {"the other way round", [] { return M::IsAreaIntersectArea(kInner, kSquare); }, false},
        {"too few points", [] { return M::IsAreaIntersectArea(kSquare, std::vector<Vector2>{{0, 0}, {1, 1}}); }, false,
         "IsRectIntersectArea ： 数据不合法！"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error logged by one cannot satisfy or fail the next.
        console_->Clear();
        EXPECT_EQ(c.test(), c.expected) << c.name;
        if (c.log)
            EXPECT_TRUE(console_->Contains(c.log)) << c.name;
        else
            EXPECT_TRUE(console_->Texts(engine::LogType::Error).empty()) << c.name;
    }
}

}  // namespace
