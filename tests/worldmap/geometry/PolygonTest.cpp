/*
 * Checks the rectangle type, the union of rectangles into integer outlines, and the two border
 * bands built around those outlines. Union turns the rectangles into closed paths; MechCreate puts
 * one straight-edged band around them, and CurveMeshCreate rounds the corners and leaves the
 * bounds and centre in static getters. Mesh vertices follow the outline order that Union returns,
 * so several tests call Union again to find which vertices belong to a corner. Random sets are
 * checked against a simple grid count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "support/EngineFixture.h"
#include "worldmap/geometry/Polygon.h"
#include "worldmap/geometry/URect.h"

namespace {

using namespace vaskor::worldmap;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;
using engine::Vector2;
using engine::Vector3;

using PolygonTest = vaskor::test::EngineTest;

// The default tolerance suits expected values written with two decimals.
void ExpectNear(Vector3 got, Vector3 want, const std::string& where, float eps = 0.01f) {
    EXPECT_NEAR(got.x, want.x, eps) << where;
    EXPECT_NEAR(got.y, want.y, eps) << where;
    EXPECT_NEAR(got.z, want.z, eps) << where;
}

// Contains leaves out the border, so (0, 5) and (5, 20) are outside, while Cross counts a shared
// edge or corner as touching. Top means the larger y in ToString.
TEST(URectTest, CentreStrictContainsAndTouchingCross) {
    const URect r(Vector2(0, 0), Vector2(10, 20));
    EXPECT_EQ(r.center, Vector2(5, 10));
    EXPECT_FLOAT_EQ(r.width, 10);
    EXPECT_FLOAT_EQ(r.height, 20);
    struct Case {
        Vector2 p;
        bool inside;
    } cases[] = {{{0, 5}, false}, {{5, 5}, true}, {{10, 5}, false}, {{5, 20}, false}, {{9.9f, 19.9f}, true}, {{-1, 5}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.ToString();

    EXPECT_TRUE(r.Cross(URect(10, 0, 20, 20)));    // sharing an edge
    EXPECT_TRUE(r.Cross(URect(10, 20, 11, 21)));   // sharing a corner
    EXPECT_TRUE(r.Cross(URect(2, 2, 3, 3)));       // inside
    EXPECT_FALSE(r.Cross(URect(10.5f, 0, 20, 20)));
    EXPECT_FALSE(r.Cross(URect(0, 20.5f, 10, 30)));

    EXPECT_EQ(URect(50, 50, 100, 400).ToString(),
              "TopLeft:(50.0, 400.0), TopRight:(100.0, 400.0), BottomLeft:(50.0, 50.0), BottomRight:(100.0, 50.0)");
}

// The union pinned against the installed Clipper: outer outlines
// counter-clockwise in (x, z), holes clockwise, in Clipper's point order.
TEST(PolygonUnionTest, OutlinesOfRectangleSets) {
    // Rectangles that share an edge merge, and the points where they met on a straight side
    // disappear. Those that share just a corner stay two outlines through the same point. A hole
    // is a path of its own and can come before the outer one. Rectangles without area give no
    // outline.
    struct Case {
        const char* name;
        std::vector<URect> rects;
        Paths outlines;
    } cases[] = {
        {"square", {URect(0, 0, 10, 10)}, {{{10, 10}, {0, 10}, {0, 0}, {10, 0}}}},
        {"overlapping", {URect(0, 0, 10, 10), URect(5, 5, 15, 15)},
         {{{10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}, {0, 10}, {0, 0}, {10, 0}}}},
        {"apart", {URect(0, 0, 10, 10), URect(20, 0, 30, 10)},
         {{{10, 10}, {0, 10}, {0, 0}, {10, 0}}, {{30, 10}, {20, 10}, {20, 0}, {30, 0}}}},
        {"sharing an edge", {URect(0, 0, 10, 10), URect(10, 0, 20, 10)}, {{{0, 0}, {20, 0}, {20, 10}, {0, 10}}}},
        {"sharing a corner", {URect(0, 0, 10, 10), URect(10, 10, 20, 20)},
         {{{20, 20}, {10, 20}, {10, 10}, {20, 10}}, {{10, 10}, {0, 10}, {0, 0}, {10, 0}}}},
        {"ring with a hole",
         {URect(0, 0, 30, 10), URect(0, 20, 30, 30), URect(0, 10, 10, 20), URect(20, 10, 30, 20)},
         {{{20, 10}, {10, 10}, {10, 20}, {20, 20}}, {{0, 30}, {0, 0}, {30, 0}, {30, 30}}}},
        {"L shape", {URect(0, 0, 20, 10), URect(0, 10, 10, 20)},
         {{{20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}}}},
        {"degenerate", {URect(0, 0, 0, 10), URect(0, 0, 10, 0)}, {}},
        {"empty", {}, {}},
        {"truncated toward zero", {URect(-0.9f, -0.9f, 10.9f, 10.9f)}, {{{10, 10}, {0, 10}, {0, 0}, {10, 0}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Polygon::Union(c.rects, ClipperLib::ctUnion, Polygon::CornerOrder::BottomLeftFirst), c.outlines)
            << c.name;
        // The rounded band's XOR over the other corner order is the same union.
        EXPECT_EQ(Polygon::Union(c.rects, ClipperLib::ctXor, Polygon::CornerOrder::TopLeftFirst), c.outlines) << c.name;
        for (const Path& p : c.outlines) EXPECT_EQ(ClipperLib::Orientation(p), ClipperLib::Area(p) > 0) << c.name;
    }
}

TEST(PolygonUnionTest, AreaEqualsARasterisedUnionOnRandomSets) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 40), size(0, 12), count(1, 25);
    for (int round = 0; round < 200; ++round) {
        std::vector<URect> rects;
        // Coordinates reach at most 40 + 12 = 52, so a 64 x 64 grid holds them. A cell is set to 1
        // and not counted up, so overlaps count once; a size of 0 marks no cell.
        std::vector<char> cells(64 * 64, 0);
        const int n = count(rng);
        for (int i = 0; i < n; ++i) {
            const int x = coord(rng), y = coord(rng), w = size(rng), h = size(rng);
            rects.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                               static_cast<float>(y + h));
            for (int cx = x; cx < x + w; ++cx)
                for (int cy = y; cy < y + h; ++cy) cells[cx * 64 + cy] = 1;
        }
        double raster = 0;
        for (char c : cells) raster += c;
        double area = 0;
        for (const Path& p : Polygon::Union(rects, ClipperLib::ctUnion, Polygon::CornerOrder::BottomLeftFirst)) {
            // Holes run the other way and have a negative area, so the plain sum is already the
            // net area. The values are small whole numbers, which a double holds exactly, so the
            // comparison needs no tolerance.
            area += ClipperLib::Area(p);
        }
        ASSERT_EQ(area, raster) << "round " << round;
    }
}

TEST(PolygonUnionTest, CornersClipperCannotTakeAndLongListsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<URect> bad[] = {
        {URect(0, 0, 10, 10), URect(nan, 0, 1, 1)},
        {URect(0, 0, inf, 10)},
        {URect(-1e30f, 0, 10, 10)},
        {URect(0, 0, 10, 5e18f)},  // past Clipper's 2^62 range, still within int64
    };
    for (const auto& rects : bad) {
        EXPECT_THROW(Polygon::Union(rects, ClipperLib::ctUnion, Polygon::CornerOrder::BottomLeftFirst),
                     std::invalid_argument);
    }
    std::vector<URect> many(Polygon::kMaxRects + 1, URect(0, 0, 1, 1));
    EXPECT_THROW(Polygon::MechCreate(many), std::length_error);
    // 4e18 is still below 2^62, about 4.61e18, so this corner is accepted where 5e18 was not.
    EXPECT_NO_THROW(Polygon::Union({URect(0, 0, 4e18f, 4e18f)}, ClipperLib::ctUnion, Polygon::CornerOrder::BottomLeftFirst));
}

TEST_F(PolygonTest, StraightBandOfOneSquare) {
    engine::Mesh* m = Polygon::MechCreate({URect(0, 0, 10, 10)});
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->vertices.size(), 8u);
    ASSERT_EQ(m->triangles.size(), 24u);
    // Outline (10, 10), (0, 10), (0, 0), (10, 0), then the offsets.
    ExpectNear(m->vertices[3], {10, 0, 0}, "corner");
    // The band is 10 wide along the corner's diagonal, which is 10 / sqrt(2) = 7.07 on each axis.
    // The four corners come first and their offsets follow in the same order, so corner i pairs
    // with vertex i + 4.
    ExpectNear(m->vertices[7], {17.07f, 0, -7.07f}, "band of (10, 0)");
    ExpectNear(m->vertices[4], {17.07f, 0, 17.07f}, "band of (10, 10)");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->uv[i], Vector2(1, 1));
    for (int i = 4; i < 8; ++i) EXPECT_EQ(m->uv[i], Vector2(0, 0));
    // Side i joins corners i and i + 1 with their offsets. The last side has to wrap from corner 3
    // back to corner 0, and from offset 7 to offset 4.
    const std::vector<int> firstSide = {5, 0, 1, 5, 4, 0}, lastSide = {4, 3, 0, 4, 7, 3};
    EXPECT_EQ(std::vector<int>(m->triangles.begin(), m->triangles.begin() + 6), firstSide);
    EXPECT_EQ(std::vector<int>(m->triangles.end() - 6, m->triangles.end()), lastSide);
}

TEST_F(PolygonTest, StraightBandOutlineCountsAndTheHoleBandInsideTheHole) {
    EXPECT_EQ(Polygon::MechCreate({URect(0, 0, 10, 10), URect(5, 5, 15, 15)})->vertices.size(), 16u);  // 1 x 8 points
    engine::Mesh* apart = Polygon::MechCreate({URect(0, 0, 10, 10), URect(20, 0, 30, 10)});
    EXPECT_EQ(apart->vertices.size(), 16u);  // 2 x 4 points
    EXPECT_EQ(apart->triangles.size(), 48u);
    // The second outline's indices start at its own base, 8.
    EXPECT_EQ(apart->triangles[24], 13);
    EXPECT_EQ(apart->triangles[25], 8);

    engine::Mesh* ring =
        Polygon::MechCreate({URect(0, 0, 30, 10), URect(0, 20, 30, 30), URect(0, 10, 10, 20), URect(20, 10, 30, 20)});
    ASSERT_EQ(ring->vertices.size(), 16u);
    // The hole comes first; its band lies inside the hole, the outer band outside the ring.
    for (int i = 4; i < 8; ++i) {
        const Vector3 v = ring->vertices[i];
        EXPECT_TRUE(v.x > 10 && v.x < 20 && v.z > 10 && v.z < 20) << v.ToString();
    }
    // The hole runs clockwise, so the same sideways offset that leads out of an outer outline
    // leads into the hole: (10, 10) moves to (17.07, 17.07).
    ExpectNear(ring->vertices[5], {17.07f, 0, 17.07f}, "band of hole corner (10, 10)");
    for (int i = 12; i < 16; ++i) {
        const Vector3 v = ring->vertices[i];
        EXPECT_TRUE(v.x < 0 || v.x > 30 || v.z < 0 || v.z > 30) << v.ToString();
    }
    EXPECT_TRUE(Polygon::MechCreate({})->vertices.empty());
}

TEST_F(PolygonTest, RoundedBandOfTheTallRectangle) {
    // The arguments after the rectangles are 3 points a corner, a cut of 2 and a border of 5. Four
    // corners give 12 points; each ring adds a closing copy, so ring A is 0 to 12 and ring B is 13
    // to 25. Twelve quads make 72 indices.
    engine::Mesh* m = Polygon::CurveMeshCreate({URect(50, 50, 100, 400)}, 3, 2, 5);
    ASSERT_EQ(m->vertices.size(), 26u);
    ASSERT_EQ(m->triangles.size(), 72u);
    EXPECT_EQ(Polygon::GetMinPosition(), Vector2(50, 50));
    EXPECT_EQ(Polygon::GetMaxPosition(), Vector2(100, 400));
    EXPECT_EQ(Polygon::GetCenterPos(), Vector3(75, 0, 225));
    // Corner (100, 400) first: from 2 below it, through it, to 2 left of it.
    ExpectNear(m->vertices[0], {100, 0, 398}, "A0");
    ExpectNear(m->vertices[1], {99.5f, 0, 399.5f}, "A1");
    ExpectNear(m->vertices[2], {98, 0, 400}, "A2");
    // Every corner is convex: ring B is the per-point offset, outside the rectangle.
    for (int i = 13; i < 25; ++i) {
        const Vector3 v = m->vertices[i];
        EXPECT_TRUE(v.x > 100 || v.x < 50 || v.z > 400 || v.z < 50) << i << " " << v.ToString();
    }
    // B0: A0 offset by 5 between the side below it and the curve after it.
    ExpectNear(m->vertices[13], {104.94f, 0, 398.80f}, "B0");
    // The seam point needs u = 0 where the band starts and the full length where it ends, so it
    // exists twice. Wrapping the last quad back to vertex 0 would squeeze the whole texture run
    // into it.
    EXPECT_EQ(m->vertices[12], m->vertices[0]);   // closing copies
    EXPECT_EQ(m->vertices[25], m->vertices[13]);
    // u grows by length / (L / p * 5); the closing copies carry the total.
    float u = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(m->uv[i].x, u, 1e-3f) << i;
        EXPECT_EQ(m->uv[i].y, 1);
        // Ring B takes u from its partner in ring A, not from its own longer path, so the texture
        // is not skewed across the band.
        EXPECT_NEAR(m->uv[13 + i].x, u, 1e-3f) << i;
        EXPECT_EQ(m->uv[13 + i].y, 0);
        u += (m->vertices[i + 1] - m->vertices[i]).Magnitude() / (2.0f / 3 * 5);
    }
    EXPECT_NEAR(m->uv[12].x, u, 1e-3f);
    EXPECT_NEAR(m->uv[25].x, u, 1e-3f);
    const std::vector<int> first = {0, 14, 13, 0, 1, 14}, last = {11, 25, 24, 11, 12, 25};
    EXPECT_EQ(std::vector<int>(m->triangles.begin(), m->triangles.begin() + 6), first);
    EXPECT_EQ(std::vector<int>(m->triangles.end() - 6, m->triangles.end()), last);
}

TEST_F(PolygonTest, RoundedBandCurvesRingBAtAReflexCorner) {
    // L shape: (20, 0), (20, 10), (10, 10) reflex, (10, 20), (0, 20), (0, 0).
    engine::Mesh* m = Polygon::CurveMeshCreate({URect(0, 0, 20, 10), URect(0, 10, 10, 20)}, 3, 2, 5);
    ASSERT_EQ(m->vertices.size(), 2u * 18 + 2);
    const Vector3 mid(10 + 5 / std::sqrt(2.0f), 0, 10 + 5 / std::sqrt(2.0f));
    const float f = 1.5f * 2;  // neither neighbour is reflex
    const size_t b = 19 + 2 * 3;  // ring B of corner 2
    // Ring A has 6 * 3 points and a closing copy, so ring B starts at 19 and corner 2 at 25. The
    // offset corner mid is about (13.54, 13.54). The curve starts and ends 1.5 * 2 = 3 from it
    // along the two sides with mid as control point, so its middle lies only 3 / 4 away on each
    // axis.
    ExpectNear(m->vertices[b], mid + Vector3(f, 0, 0), "B start");
    ExpectNear(m->vertices[b + 1], mid + Vector3(f / 4, 0, f / 4), "B mid");
    ExpectNear(m->vertices[b + 2], mid + Vector3(0, 0, f), "B end");

    // A notch: its two inner corners are reflex neighbours, so their ring B
    // curves reach only 0.1 from the offset corner.
    const std::vector<URect> notch = {URect(0, 0, 30, 20), URect(0, 20, 10, 30), URect(20, 20, 30, 30)};
    // The mesh does not tell which vertices belong to which corner, so the outline is rebuilt with
    // XOR and TopLeftFirst to get the same corner order. The two offset corners are at x = 13.54
    // and 16.46, just 2.93 apart, so curves reaching 3 from each would pass one another.
    const auto outline = Polygon::Union(notch, ClipperLib::ctXor, Polygon::CornerOrder::TopLeftFirst);
    ASSERT_EQ(outline.size(), 1u);
    engine::Mesh* n = Polygon::CurveMeshCreate(notch, 3, 2, 5);
    const size_t N = outline[0].size() * 3;
    int reflexSeen = 0;
    for (size_t k = 0; k < outline[0].size(); ++k) {
        const IntPoint c = outline[0][k];
        if (c.Y != 20 || (c.X != 10 && c.X != 20)) continue;
        ++reflexSeen;
        const Vector3 cornerMid(static_cast<float>(c.X) + (c.X == 20 ? -1 : 1) * 5 / std::sqrt(2.0f), 0,
                                20 + 5 / std::sqrt(2.0f));
        const Vector3 first = n->vertices[N + 1 + k * 3], last = n->vertices[N + 3 + k * 3];
        EXPECT_NEAR((first - cornerMid).Magnitude(), 0.1f, 1e-4f);
        EXPECT_NEAR((last - cornerMid).Magnitude(), 0.1f, 1e-4f);
        ExpectNear(n->vertices[N + 2 + k * 3], (first + cornerMid * 2 + last) / 4, "notch B mid", 1e-4f);
    }
    // Without this count the loop would pass even if it matched no corner.
    EXPECT_EQ(reflexSeen, 2);
}

TEST_F(PolygonTest, RoundedBandKeepsACurvePointAtTheOrigin) {
    // The reflex corner at (-3, 0) with no border: its ring B curve starts
    // at (-3, 0) + 1.5 * 2 along the side, exactly the origin.
    engine::Mesh* m = Polygon::CurveMeshCreate({URect(-13, -10, 7, 0), URect(-13, 0, -3, 10)}, 3, 2, 0);
    const auto outline = Polygon::Union({URect(-13, -10, 7, 0), URect(-13, 0, -3, 10)}, ClipperLib::ctXor,
                                        Polygon::CornerOrder::TopLeftFirst);
    ASSERT_EQ(outline.size(), 1u);
    size_t k = 0;
    while (k < outline[0].size() && !(outline[0][k].X == -3 && outline[0][k].Y == 0)) ++k;
    ASSERT_LT(k, outline[0].size());
    const size_t N = outline[0].size() * 3;
    // A point at the origin equals a zero vector, so it must not be mistaken for an unset entry
    // and dropped. Both neighbours of the corner are convex, so the curve has its full reach of 3:
    // -3 + 3 = 0.
    EXPECT_EQ(m->vertices[N + 1 + k * 3], Vector3(0, 0, 0));
}

TEST_F(PolygonTest, RoundedBandEdgeCasesAndErrors) {
    // No offset length: the ring collapses onto the corners and u stays 0, no NaN.
    engine::Mesh* flat = Polygon::CurveMeshCreate({URect(0, 0, 10, 10)}, 2, 0, 1);
    for (const Vector2& uv : flat->uv) EXPECT_EQ(uv.x, 0) << uv.ToString();
    for (const Vector3& v : flat->vertices) EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.z)) << v.ToString();

    engine::Mesh* none = Polygon::CurveMeshCreate({}, 3, 2, 5);
    EXPECT_TRUE(none->vertices.empty());
    // The bounds start at the opposite float limits and no rectangle narrows them. The call also
    // replaces the bounds of the square before it, so the getters describe the latest band.
    EXPECT_EQ(Polygon::GetMinPosition(), Vector2(3.4028235e38f, 3.4028235e38f));
    EXPECT_EQ(Polygon::GetMaxPosition(), Vector2(-3.4028235e38f, -3.4028235e38f));
    EXPECT_EQ(Polygon::GetCenterPos(), Vector3(0, 0, 0));

    EXPECT_THROW(Polygon::CurveMeshCreate({URect(0, 0, 1, 1)}, 1, 2, 5), std::invalid_argument);
    EXPECT_THROW(Polygon::CurveMeshCreate({URect(0, 0, 1, 1)}, Polygon::kMaxCurvePoints + 1, 2, 5), std::length_error);
}

TEST(PolygonCurveTest, QuadraticCurvePoints) {
    const Vector3 s(0, 0, 0), m(4, 0, 8), e(8, 0, 0);
    const auto three = Polygon::CreateCurve(s, m, e, 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], s);
    // The middle is (4, 0, 4), half way to the control point (4, 0, 8): the curve is pulled
    // towards m but does not pass through it.
    EXPECT_EQ(three[1], (s + m * 2 + e) / 4);
    EXPECT_EQ(three[2], e);
    EXPECT_EQ(Polygon::CreateCurve(s, m, e, 2), (std::vector<Vector3>{s, e}));
    // A curve contains both its ends, so fewer than 2 points cannot describe one.
    EXPECT_THROW(Polygon::CreateCurve(s, m, e, 1), std::invalid_argument);
    EXPECT_THROW(Polygon::CreateCurve(s, m, e, 0), std::invalid_argument);
}

}  // namespace
