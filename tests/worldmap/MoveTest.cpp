// Path followers on the engine's frames with a manual clock: walking a path,
// re-targeting and re-planning when their finder reports changed cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "GridOracle.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"
#include "worldmap/FindPath.h"
#include "worldmap/Move.h"

namespace {

using namespace vaskor::worldmap;
using engine::Vector2;
using engine::Vector3;
using vaskor::test::Cell;

std::vector<Cell> Cells(const std::vector<Grid::NodeItemPtr>& cells) {
    std::vector<Cell> out;
    for (const auto& n : cells) out.push_back({n->x, n->y});
    return out;
}

class MoveTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        finder_ = std::make_shared<FindPath>(Vector2{0, 0}, 20, 10);
        unit_ = engine::GameObject::Create("Unit");
        unit_->transform()->SetPosition(finder_->GetPosition({0, 0}));
        move_ = unit_->AddComponent<Move>();
        move_->SetFindPath(finder_);
    }
    void TearDown() override {
        finder_.reset();
        EngineTest::TearDown();
    }
    bool Listed() const {
        for (Move* m : finder_->moveList())
            if (m == move_) return true;
        return false;
    }
    Cell Now() const {
        auto n = move_->NowPoint();
        return {n->x, n->y};
    }

    std::shared_ptr<FindPath> finder_;
    engine::GameObject* unit_ = nullptr;
    Move* move_ = nullptr;
};

TEST_F(MoveTest, WalksItsPathAndLeavesTheListOnArrival) {
    move_->SetTarget(4, 0);
    EXPECT_EQ(Cells(move_->pathPoints()), (std::vector<Cell>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_TRUE(Listed());
    EXPECT_TRUE(move_->IsArrived());
    Frame(0.05);  // picks up the first cell, does not move yet
    EXPECT_FALSE(move_->IsArrived());
    EXPECT_EQ(move_->currentTarget()->x, 1);
    EXPECT_TRUE(engine::Approximately(unit_->transform()->position(), finder_->GetPosition({0, 0})));
    Frame(0.05);  // 0.5 units/s for 0.05 s
    EXPECT_NEAR(unit_->transform()->position().x, 0.025f, 1e-5f);
    EXPECT_NEAR(unit_->transform()->forward().x, 1.0f, 1e-4f);  // looks at the cell
    int frames = 0;
    while (!(move_->IsArrived() && move_->pathPoints().empty() && !Listed()) && frames < 100) {
        Frame(0.05);
        ++frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_TRUE(engine::Approximately(unit_->transform()->position(), finder_->GetPosition({4, 0}), 1e-4f));
    EXPECT_EQ(Now(), (Cell{4, 0}));
}

TEST_F(MoveTest, ATargetThatBecomesAWallIsMovedBackAlongThePath) {
    move_->SetTarget(6, 0);
    Frames(6, 0.05);  // on its way to (2, 0)
    ASSERT_EQ(move_->currentTarget()->x, 2);
    const auto current = move_->currentTarget();
    finder_->SetGridUnWalkable({6, 0});
    EXPECT_EQ((Cell{move_->target->x, move_->target->y}), (Cell{5, 0}));
    // Planned again from its present cell; the present step stays.
    EXPECT_EQ(Cells(move_->pathPoints()), (std::vector<Cell>{{2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    EXPECT_EQ(move_->currentTarget(), current);
}

TEST_F(MoveTest, CellsOnThePathMakeItPlanAgainButItsOwnCellDoesNot) {
    move_->SetTarget(6, 0);
    Frame(0.05);  // current (1, 0); five cells left
    ASSERT_EQ(move_->pathPoints().size(), 5u);
    // Its own present cell: nothing changes (a new plan would list six cells).
    finder_->GridsUnWalkable({{0, 0}, {4, 0}});
    EXPECT_EQ(move_->pathPoints().size(), 5u);
    finder_->GridsWalkable({{0, 0}});
    // Clearing walls tells nobody.
    finder_->GridsWalkable({{4, 0}});
    EXPECT_EQ(move_->pathPoints().size(), 5u);
    // A wall on the remaining path: a new plan from the present cell around it.
    finder_->SetGridUnWalkable({3, 0});
    const std::vector<Cell> path = Cells(move_->pathPoints());
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), (Cell{6, 0}));
    for (const Cell& c : path) EXPECT_FALSE(c == (Cell{3, 0}));
    EXPECT_EQ(path.size(), 6u);
    // A building moved onto the path counts as well: its 2 x 2 footprint at
    // (2, 0) walls its inner cell (3, 1), which the path takes around (3, 0).
    ASSERT_NE(std::find(path.begin(), path.end(), Cell{3, 1}), path.end());
    finder_->MoveBuilding(10, 5, 2, 0, 2);
    ASSERT_FALSE(finder_->GridWalkable({3, 1}));
    const std::vector<Cell> around = Cells(move_->pathPoints());
    ASSERT_FALSE(around.empty());
    for (const Cell& c : around)
        EXPECT_TRUE(finder_->GridWalkable({static_cast<float>(c.x), static_cast<float>(c.y)})) << c.x << "," << c.y;
    EXPECT_EQ(around.back(), (Cell{6, 0}));
}

TEST_F(MoveTest, TargetsWithoutAPathLeaveTheUnitWhereItIs) {
    const Vector3 start = unit_->transform()->position();
    // Outside the grid: no path (not one towards cell (0, 0)).
    unit_->transform()->SetPosition(finder_->GetPosition({3, 3}));
    move_->SetTarget(-3, 7);
    EXPECT_TRUE(move_->pathPoints().empty());
    move_->SetGridTarget({25, 3});
    EXPECT_TRUE(move_->pathPoints().empty());
    EXPECT_FALSE(Listed());
    Frames(10, 0.05);
    EXPECT_TRUE(engine::Approximately(unit_->transform()->position(), finder_->GetPosition({3, 3})));
    // A wall: no path either.
    unit_->transform()->SetPosition(start);
    finder_->SetGridUnWalkable({5, 5});
    move_->SetTarget(5, 5);
    EXPECT_TRUE(move_->pathPoints().empty());
    Frames(5, 0.05);
    EXPECT_TRUE(engine::Approximately(unit_->transform()->position(), start));
    // A world-position target takes the clamped cell.
    move_->SetTarget(Vector3{100, 0, 0.25f});
    EXPECT_EQ((Cell{move_->target->x, move_->target->y}), (Cell{19, 2}));
    EXPECT_EQ(Cells(move_->pathPoints()).back(), (Cell{19, 2}));
}

TEST_F(MoveTest, StopKeepsTheFollowerListedAndAFollowerWithoutFinderIsIdle) {
    move_->SetTarget(3, 3);
    Frames(3, 0.05);
    move_->Stop();
    EXPECT_TRUE(move_->IsArrived());
    EXPECT_TRUE(move_->pathPoints().empty());
    const Vector3 at = unit_->transform()->position();
    Frames(5, 0.05);
    EXPECT_TRUE(Listed());
    EXPECT_TRUE(engine::Approximately(unit_->transform()->position(), at));

    Move* idle = engine::GameObject::Create("Idle")->AddComponent<Move>();
    EXPECT_THROW(idle->SetTarget(1, 1), std::logic_error);
    Frames(2, 0.05);
    EXPECT_TRUE(idle->IsArrived());
    EXPECT_EQ(Move::GetVector2Int({-1.7f, 2.9f}), Vector2(-1, 2));
}

}  // namespace
