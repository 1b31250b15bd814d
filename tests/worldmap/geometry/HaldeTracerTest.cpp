/*
 * Feeds small point sets to the polygon tracer, which walks from point to point and answers an
 * outline, or no value when it cannot close one. Success is checked through the outline, the
 * bounds and the pool nodes; failure through the console warning and, for a dead end, the pool
 * written to the dump file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/Log.h"
#include "core/Logman.h"
#include "support/EngineFixture.h"
#include "worldmap/geometry/HaldePolygonStack.h"

namespace {

using namespace vaskor::worldmap::halde;
using ClipperLib::Path;
using ClipperLib::Paths;

class HaldeTracerTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The switch is static and the failure tests read warnings from the console, so it is
        // turned on here and the former value put back in TearDown.
        warnings_ = vaskor::core::Logman::WarningEnable.exchange(true);
    }
    void TearDown() override {
        vaskor::core::Logman::WarningEnable = warnings_;
        EngineTest::TearDown();
    }
    bool warnings_ = false;
};

TEST_F(HaldeTracerTest, TracesASquareFromItsTopRightCorner) {
    PolygonStack s;
    auto out = s.Resort({{{10, 10}, {0, 10}, {0, 0}, {10, 0}}});
    ASSERT_TRUE(out.has_value());
    // Walked (10, 10) west, (0, 10) south, (0, 0) east, (10, 0) north; answered last pushed first.
    EXPECT_EQ(*out, (std::vector<Path>{{{10, 0}, {0, 0}, {0, 10}, {10, 10}}}));
    EXPECT_EQ(s.area.ToString(), "Area Bound: left = 0, right = 10, top = 10, down = 0, center = (5:5)");
    // Nodes keep their input order, so pool[2] is the third point, (0, 0), with id 2.
    EXPECT_EQ(s.pool[2].ToString(), "id = 2, x = 0, y = 0, trend = horizontal, toward = East, isBranch = False, isVisited = True");
    EXPECT_TRUE(s.area.Check(s.pool[1]));
    s.Destroy();
    EXPECT_TRUE(s.pool.empty());
}

TEST_F(HaldeTracerTest, TooFewPointsLeftWarnsAndAnswersNothing) {
    PolygonStack s;
    EXPECT_FALSE(s.Resort({{{0, 0}, {5, 0}, {5, 5}}}).has_value());
    EXPECT_TRUE(console_->Contains("顶点池剩下 3 个顶点，不足以完成包围"));
}

TEST_F(HaldeTracerTest, NoNextPointWarnsAndDumpsThePool) {
    PolygonStack s;
    // (5, 0) faces north along x = 5, where no point lies.
    EXPECT_FALSE(s.Resort({{{10, 10}, {0, 10}, {0, 0}, {5, 0}}}).has_value());
    EXPECT_TRUE(console_->Contains("找不到下一个节点！！！ 上一节点：id = 3, x = 5, y = 0, trend = vertical, "
                                   "toward = North, isBranch = False, isVisited = True，已处理节点：4"));
    // The warning names just the last node; the dump file must list the pool, so its first and
    // last ids are looked for.
    std::ifstream dump(vaskor::core::Log::DumpFilePath());
    std::stringstream text;
    text << dump.rdbuf();
    EXPECT_NE(text.str().find("id = 0, x = 10, y = 10"), std::string::npos);
    EXPECT_NE(text.str().find("id = 3, x = 5, y = 0"), std::string::npos);
}

}  // namespace
