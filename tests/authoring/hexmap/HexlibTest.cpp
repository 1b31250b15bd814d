// The hex grid library: the checked cube constructors, arithmetic and
// rotations, rounding with its tie order, line drawing, offset and doubled
// coordinates, the layout's plane mapping and the reachability search.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "authoring/hexmap/Hexlib.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::authoring::hexmap::HexMapEditor::Hexlib;

void ExpectHex(const Hex& h, int q, int r, int s) {
    EXPECT_EQ(h.q, q);
    EXPECT_EQ(h.r, r);
    EXPECT_EQ(h.s, s);
}

void ExpectSumError(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "q + r + s must be 0");
    }
}

class HexlibTest : public vaskor::test::EngineTest {};

TEST_F(HexlibTest, CubeCellsCheckTheirSumAndDoTheirArithmetic) {
    ExpectSumError([] { Hex(1, 1, -1); });
    ExpectSumError([] { Hex(engine::Vector3Int{0, 0, 1}); });
    // The fractional form logs the three values before it throws.
    ExpectSumError([] { FractionalHex(0.5f, 0.25f, 0.0f); });
    EXPECT_TRUE(console_->Contains("0.5,0.25,0"));
    // A sum that rounds to 0 is accepted (halves to even).
    EXPECT_NO_THROW(FractionalHex(0.25f, 0.25f, 0.0f));

    EXPECT_EQ(Hex(3, -1, -2).Length(), 3);
    EXPECT_EQ(Hex(0, 0, 0).Distance(Hex(2, -3, 1)), 3);
    ExpectHex(Hex(1, -3, 2).RotateLeft(), -2, -1, 3);
    ExpectHex(Hex(1, -3, 2).RotateRight(), 3, -2, -1);
    ExpectHex(Hex(1, -3, 2).Add(Hex(2, 0, -2)), 3, -3, 0);
    ExpectHex(Hex(1, -3, 2).Subtract(Hex(2, 0, -2)), -1, -3, 4);
    ExpectHex(Hex(1, -3, 2).Scale(-2), -2, 6, -4);
    ExpectHex(Hex(0, 0, 0).Neighbor(0), 1, 0, -1);
    ExpectHex(Hex(0, 0, 0).Neighbor(5), 0, 1, -1);
    ExpectHex(Hex(1, 0, -1).DiagonalNeighbor(3), -1, 1, 0);
    EXPECT_THROW(Hex::Direction(6), std::out_of_range);
    EXPECT_THROW(Hex(0, 0, 0).Neighbor(-1), std::out_of_range);
    EXPECT_TRUE(Hex(1, -1, 0).Equals(Hex(engine::Vector3Int{1, -1, 0})));
    const engine::Vector3Int v = Hex(2, -1, -1);
    EXPECT_EQ(v, (engine::Vector3Int{2, -1, -1}));
}

TEST_F(HexlibTest, RoundingRecomputesTheComponentThatMovedMost) {
    struct Case {
        float q, r, s;
        int wq, wr, ws;
    } cases[] = {
        {0.5f, 0.5f, -1.0f, 0, 1, -1},  // qi = ri = 0 (halves to even): tie of q and r recomputes r
        {2.6f, -1.3f, -1.3f, 2, -1, -1},  // q moved most
        {1.3f, -0.6f, -0.7f, 1, 0, -1},   // r moved most
        {-1.3f, -1.3f, 2.6f, -1, -1, 2},  // s moved most
        {-0.5f, 0.0f, 0.5f, 0, 0, 0},     // q and s tie: s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.q) + " " + std::to_string(c.r));
        ExpectHex(FractionalHex(c.q, c.r, c.s).HexRound(), c.wq, c.wr, c.ws);
    }
    const FractionalHex mid = FractionalHex(0, 0, 0).HexLerp(FractionalHex(2, -2, 0), 0.25f);
    EXPECT_FLOAT_EQ(mid.q, 0.5f);
    EXPECT_FLOAT_EQ(mid.r, -0.5f);
}

TEST_F(HexlibTest, LineDrawGivesEveryCellFromEndToEnd) {
    const std::vector<Hex> line = FractionalHex::HexLinedraw(Hex(0, 0, 0), Hex(3, -3, 0));
    ASSERT_EQ(line.size(), 4u);
    for (int i = 0; i < 4; ++i) ExpectHex(line[static_cast<size_t>(i)], i, -i, 0);
    // Along a cell edge the nudge keeps every step on one side.
    const std::vector<Hex> edge = FractionalHex::HexLinedraw(Hex(0, 0, 0), Hex(2, -1, -1));
    ASSERT_EQ(edge.size(), 3u);
    ExpectHex(edge[1], 1, 0, -1);
    ExpectHex(edge[2], 2, -1, -1);
    const std::vector<Hex> one = FractionalHex::HexLinedraw(Hex(1, -1, 0), Hex(1, -1, 0));
    ASSERT_EQ(one.size(), 1u);
    ExpectHex(one[0], 1, -1, 0);
}

TEST_F(HexlibTest, OffsetAndDoubledCoordinates) {
    EXPECT_EQ(OffsetCoord::QoffsetFromCube(OffsetCoord::EVEN, Hex(1, -1, 0)), OffsetCoord(1, 0));
    EXPECT_EQ(OffsetCoord::QoffsetFromCube(OffsetCoord::ODD, Hex(1, -1, 0)), OffsetCoord(1, -1));
    // The column -1 counts as odd.
    ExpectHex(OffsetCoord::QoffsetToCube(OffsetCoord::EVEN, OffsetCoord(-1, 0)), -1, 0, 1);
    ExpectHex(OffsetCoord::QoffsetToCube(OffsetCoord::ODD, OffsetCoord(-1, 0)), -1, 1, 0);
    EXPECT_EQ(OffsetCoord::RoffsetFromCube(OffsetCoord::EVEN, Hex(0, 1, -1)), OffsetCoord(1, 1));
    EXPECT_EQ(OffsetCoord::RoffsetFromCube(OffsetCoord::ODD, Hex(0, 1, -1)), OffsetCoord(0, 1));
    // Offset rules and their inverses round-trip over a patch with negatives.
    for (int offset : {OffsetCoord::EVEN, OffsetCoord::ODD})
        for (int q = -3; q <= 3; ++q)
            for (int r = -3; r <= 3; ++r) {
                const Hex h(q, r, -q - r);
                EXPECT_EQ(OffsetCoord::QoffsetToCube(offset, OffsetCoord::QoffsetFromCube(offset, h)), h);
                EXPECT_EQ(OffsetCoord::RoffsetToCube(offset, OffsetCoord::RoffsetFromCube(offset, h)), h);
                EXPECT_EQ(floatdCoord::QfloatdFromCube(h).QfloatdToCube(), h);
                EXPECT_EQ(floatdCoord::RfloatdFromCube(h).RfloatdToCube(), h);
            }
    EXPECT_EQ(floatdCoord::QfloatdFromCube(Hex(2, -1, -1)), floatdCoord(2, 0));
    EXPECT_EQ(floatdCoord::RfloatdFromCube(Hex(2, -1, -1)), floatdCoord(3, -1));
    const engine::Vector2Int v = OffsetCoord(4, -2);
    EXPECT_EQ(v, (engine::Vector2Int{4, -2}));
}

TEST_F(HexlibTest, LayoutMapsCellsToThePlaneAndBack) {
    const Layout flat(Layout::flat, {1, 1}, {0, 0});
    const Point p = flat.HexToPixel(Hex(1, 0, -1));
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 0.8660254f);
    EXPECT_EQ(flat.PixelToHex(p).HexRound(), Hex(1, 0, -1));

    const Layout pointy(Layout::pointy, {2, 1}, {10, -5});
    const Point q = pointy.HexToPixel(Hex(1, -1, 0));
    EXPECT_FLOAT_EQ(q.x, (1.7320508f - 0.8660254f) * 2 + 10);
    EXPECT_FLOAT_EQ(q.y, -1.5f - 5);
    EXPECT_EQ(pointy.PixelToHex(q).HexRound(), Hex(1, -1, 0));

    // Corners run clockwise from the start angle: a flat cell's corner 0 is
    // on +x, corner 1 at -60 degrees.
    const std::vector<Point> corners = flat.PolygonCorners(Hex(0, 0, 0));
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_NEAR(corners[0].x, 1, 1e-6);
    EXPECT_NEAR(corners[0].y, 0, 1e-6);
    EXPECT_NEAR(corners[1].x, 0.5, 1e-6);
    EXPECT_NEAR(corners[1].y, -0.8660254, 1e-6);
    const Point pc = pointy.HexCornerOffset(0);
    EXPECT_NEAR(pc.x, 2 * 0.8660254, 1e-6);
    EXPECT_NEAR(pc.y, 0.5, 1e-6);
}

TEST_F(HexlibTest, CanMoveToSearchesOverWalkableCellsOnly) {
    const Hex start(0, 0, 0), end(2, -1, -1);
    EXPECT_TRUE(Layout::CanMoveTo(start, end, HexSet{Hex(1, 0, -1), Hex(2, -1, -1)}));
    EXPECT_FALSE(Layout::CanMoveTo(start, end, HexSet{Hex(2, -1, -1)}));
    EXPECT_FALSE(Layout::CanMoveTo(start, start, HexSet{start, Hex(1, 0, -1)}));
    // The way round a gap: a ring of road around an unwalkable middle.
    HexSet ring;
    for (const Hex& d : Hex::directions) ring.insert(d);
    EXPECT_TRUE(Layout::CanMoveTo(Hex(1, 0, -1), Hex(-1, 0, 1), ring));
    EXPECT_FALSE(Layout::CanMoveTo(Hex(1, 0, -1), Hex(0, 0, 0), ring));
}

}  // namespace
