/*
 * Pins the text forms of rectangles and tracer nodes, and the values behind them, then passes
 * vectors of both to Log::a. Each such call must give a single console entry that holds one line
 * per element.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "support/EngineFixture.h"
#include "worldmap/geometry/HaldeNode.h"
#include "worldmap/geometry/URect.h"

namespace {

using namespace vaskor::worldmap;

// Start is the lower left corner and end the upper right, with y growing upwards, so the top
// corners take y = 10.
TEST(URectTest, CornersFromStartAndEnd) {
    URect r(1, 2, 5, 10);
    EXPECT_EQ(r.topLeft, engine::Vector2(1, 10));
    EXPECT_EQ(r.topRight, engine::Vector2(5, 10));
    EXPECT_EQ(r.bottomRight, engine::Vector2(5, 2));
    EXPECT_EQ(r.bottomLeft, engine::Vector2(1, 2));
    EXPECT_EQ(r.center, engine::Vector2(3, 6));
    EXPECT_FLOAT_EQ(r.width, 4);
    EXPECT_FLOAT_EQ(r.height, 8);
    EXPECT_EQ(r.ToString(), "TopLeft:(1.0, 10.0), TopRight:(5.0, 10.0), BottomLeft:(1.0, 2.0), BottomRight:(5.0, 2.0)");
}

TEST(HaldeNodeTest, TextAndReverse) {
    halde::Node n;
    n.id = 7;
    n.data = ClipperLib::IntPoint(3, -4);
    n.trend = halde::LineTrend::vertical;
    // Only the trend was set, so toward still shows its default, West, beside a vertical trend.
    EXPECT_EQ(n.ToString(), "id = 7, x = 3, y = -4, trend = vertical, toward = West, isBranch = False, isVisited = False");
    EXPECT_FALSE(n.IsFront());
    n.Reverse();
    EXPECT_EQ(n.m_toward, halde::Toward::East);
    EXPECT_TRUE(n.IsFront());
}

using LogDumpTest = vaskor::test::EngineTest;

TEST_F(LogDumpTest, RectangleAndNodeListsDumpOneLineEach) {
    vaskor::core::Log::a(std::vector<URect>{URect(0, 0, 1, 1), URect(2, 2, 3, 4)});
    halde::Node n;
    vaskor::core::Log::a(std::vector<halde::Node>{n});
    auto lines = console_->Texts(engine::LogType::Log);
    ASSERT_EQ(lines.size(), 2u);
    // Two rectangles give two newlines, so the last line is ended as well.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\n'), 2);
    EXPECT_EQ(lines[0].rfind("TopLeft:(0.0, 1.0)", 0), 0u);
    EXPECT_EQ(lines[1], "id = 0, x = 0, y = 0, trend = horizontal, toward = West, isBranch = False, isVisited = False\n");
}

}  // namespace
