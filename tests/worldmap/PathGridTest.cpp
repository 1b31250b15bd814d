// The map path grid and its finder: lookups, footprints, walls and weights,
// the search (edge cases and a Dijkstra oracle), debug cubes and the checks
// on cells and sizes that come from scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GridOracle.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "support/EngineFixture.h"
#include "worldmap/FindPath.h"
#include "worldmap/Grid.h"

namespace {

using namespace vaskor::worldmap;
using engine::Vector2;
using engine::Vector3;
using vaskor::test::Cell;
using NodeItem = Grid::NodeItem;

std::vector<Cell> Cells(const std::vector<Grid::NodeItemPtr>& cells) {
    std::vector<Cell> out;
    for (const auto& n : cells) out.push_back({n->x, n->y});
    return out;
}

class PathGridTest : public vaskor::test::EngineTest {
protected:
    std::shared_ptr<FindPath> Finder(int w, int h, Vector2 origin = {0, 0}) {
        return std::make_shared<FindPath>(origin, w, h);
    }
};

TEST(GridRuleTest, WhichOpenCellReplacesTheBest) {
    struct Row {
        int weight, g, h;  // the candidate; the best is weight 0, g 10, h 20 (fCost 30)
        bool replaces;
    };
    const std::vector<Row> rows = {
        {0, 5, 19, true},    // equal weight, smaller f and h
        {0, 11, 19, true},   // equal weight, equal f, smaller h
        {0, 0, 20, false},   // smaller f, h not smaller: the rule with all weights 0
        {0, 12, 19, false},  // h smaller but f greater
        {1, 50, 19, true},   // greater weight with smaller h, whatever f
        {1, 0, 20, false},   // greater weight, h not smaller
        {-1, 0, 0, false},   // a smaller weight never replaces
    };
    NodeItem best;
    best.gCost = 10;
    best.hCost = 20;
    for (const Row& r : rows) {
        NodeItem c;
        c.weight = r.weight;
        c.gCost = r.g;
        c.hCost = r.h;
        EXPECT_EQ(Grid::Replaces(c, best), r.replaces) << r.weight << " " << r.g << " " << r.h;
    }
}

TEST_F(PathGridTest, FootprintWallsAllButItsFirstRowAndColumnAndClearsAll) {
    auto f = Finder(20, 20);
    Grid& g = *f->grid();
    std::vector<Cell> cells = Cells(g.AddBuildingGrids(10, 10, 3));
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells.front(), (Cell{10, 10}));
    EXPECT_EQ(cells[1], (Cell{10, 11}));  // i outer, j inner
    EXPECT_EQ(cells.back(), (Cell{12, 12}));
    std::vector<Cell> walls;
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            if (g.Cell(x, y)->isWall) walls.push_back({x, y});
    EXPECT_EQ(walls, (std::vector<Cell>{{11, 11}, {11, 12}, {12, 11}, {12, 12}}));
    f->SetGridUnWalkable({10, 10});  // a wall from another mark
    g.DeletBuildingGrids(10, 10, 3);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) EXPECT_FALSE(g.Cell(x, y)->isWall) << x << "," << y;
    EXPECT_TRUE(g.AddBuildingGrids(0, 0, 0).empty());
}

TEST_F(PathGridTest, ClampedLookupRoundsHalvesToEvenAndClampsToTheEdge) {
    auto f = Finder(10, 6);
    struct Row {
        Vector3 p;
        Vector2 cell;
    };
    const std::vector<Row> rows = {
        {{0.25f, 0, 0.375f}, {2, 4}},  // 2.5 -> 2, 3.75 -> 4
        {{0.75f, 9, 0.125f}, {8, 1}},  // 7.5 -> 8, 1.25 -> 1
        {{0.05f * 0, 0, 0}, {0, 0}},
        {{-3, 0, 0.25f}, {0, 2}},      // beyond the low edge
        {{100, 0, 100}, {9, 5}},       // beyond the high edge
        {{std::nanf(""), 0, 0.5f}, {0, 5}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(f->GetGridIndex(r.p), r.cell) << r.p.ToString();
        auto c = f->GetNodeItem(r.p);
        EXPECT_EQ((Cell{c->x, c->y}), (Cell{static_cast<int>(r.cell.x), static_cast<int>(r.cell.y)}));
    }
    // An origin in cells shifts the grid by a tenth of it.
    auto shifted = Finder(10, 6, {-2, 3});
    EXPECT_EQ(shifted->GetGridIndex({0, 0, 0.3f}), Vector2(2, 0));
    EXPECT_TRUE(engine::Approximately(shifted->GetPosition({3, 2}), {-0.2f + 0.3f, 0.02f, 0.3f + 0.2f}));
    EXPECT_TRUE(engine::Approximately(shifted->GetPosition({3.9f, 2.7f}), shifted->GetPosition({3, 2})));
}

TEST_F(PathGridTest, StrictLookupOutsideIsAWallOfNoGrid) {
    auto f = Finder(6, 6);
    auto a = f->GetNodeItem(-1, 0), b = f->GetNodeItem(6, 2);
    for (const auto& n : {a, b}) {
        EXPECT_TRUE(n->isWall);
        EXPECT_TRUE(n->outside);
        EXPECT_EQ(n->pos, Vector3());
        EXPECT_EQ((Cell{n->x, n->y}), (Cell{0, 0}));
        EXPECT_FALSE(f->grid()->Owns(n.get()));
    }
    EXPECT_NE(a, b);  // a temporary each time, owned by its holder
    EXPECT_FALSE(f->GridWalkable({-1, 0}));
    EXPECT_FALSE(f->GridWalkable({std::numeric_limits<float>::infinity(), 0}));
    EXPECT_TRUE(f->GridWalkable({5.9f, 5.9f}));
    EXPECT_EQ(f->GetPosition({25, 0}), Vector3());
    // Searches from it start at its coordinates (0, 0); searches to it find nothing.
    EXPECT_EQ(Cells(f->FindingPath(-5, -5, 2, 2)), (std::vector<Cell>{{1, 1}, {2, 2}}));
    EXPECT_TRUE(f->FindingPath(0, 0, -1, -1).empty());
    EXPECT_FALSE(f->DestReachable({0, 0}, {9, 9}));
}

TEST_F(PathGridTest, SearchEdgeCases) {
    struct Row {
        const char* name;
        std::vector<Vector2> walls;
        Cell s, e;
        std::vector<Cell> path;
    };
    const std::vector<Row> rows = {
        {"self", {}, {3, 3}, {3, 3}, {}},
        {"diagonal", {}, {1, 1}, {5, 5}, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"corner between walls", {{1, 0}, {0, 1}}, {0, 0}, {1, 1}, {{1, 1}}},
        {"wall target", {{4, 0}}, {0, 0}, {4, 0}, {}},
        {"walled off", {{2, 0}, {2, 1}, {1, 2}, {0, 2}, {2, 2}}, {0, 0}, {6, 6}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto f = Finder(8, 8);
        if (!r.walls.empty()) f->GridsUnWalkable(r.walls);
        EXPECT_EQ(Cells(f->FindingPath(r.s.x, r.s.y, r.e.x, r.e.y)), r.path);
        EXPECT_EQ(f->DestReachable({static_cast<float>(r.s.x), static_cast<float>(r.s.y)},
                                   {static_cast<float>(r.e.x), static_cast<float>(r.e.y)}),
                  !r.path.empty());
        f->OnDestory();
    }
}

TEST_F(PathGridTest, AWallChangedBetweenSearchesCountsInTheNextOne) {
    // Column 3 of a 7 x 3 grid walled: each search meets the walls, and the
    // next one must see them as they are now, whichever way they changed.
    auto f = Finder(7, 3);
    f->GridsUnWalkable({{3, 0}, {3, 1}, {3, 2}});
    const std::vector<Cell> through = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(f->FindingPath(0, 1, 6, 1).empty());
        f->GridsWalkable({{3, 1}});
        EXPECT_EQ(Cells(f->FindingPath(0, 1, 6, 1)), through);
        f->GridsUnWalkable({{3, 1}});
    }
    f->OnDestory();
}

TEST_F(PathGridTest, CellsLeftAloneForManySearchesAreMetAfreshInTheNext) {
    // A 30 x 3 grid walled at column 15 but for its last row. Between two
    // searches across it, a growing run of short searches near the start
    // leaves the far side untouched for up to a few hundred searches; the
    // search across must find what it found the first time.
    auto f = Finder(30, 3);
    f->GridsUnWalkable({{15, 0}, {15, 1}});
    const Grid& g = *f->grid();
    const std::vector<Cell> across = Cells(f->FindingPath(0, 1, 29, 1));
    const int expanded = g.lastExpanded();
    ASSERT_FALSE(across.empty());
    for (int run = 1; run <= 100; ++run) {
        SCOPED_TRACE(run);
        for (int k = 0; k < run; ++k) ASSERT_FALSE(f->FindingPath(0, 1, 2, 1).empty());
        ASSERT_EQ(Cells(f->FindingPath(0, 1, 29, 1)), across);
        ASSERT_EQ(g.lastExpanded(), expanded);
    }
    f->OnDestory();
}

TEST_F(PathGridTest, NeighbourhoodOrderIncludesWalls) {
    auto f = Finder(4, 4);
    f->SetGridUnWalkable({1, 1});
    Grid& g = *f->grid();
    EXPECT_EQ(Cells(g.getNeibourhood(*g.Cell(0, 0))), (std::vector<Cell>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(Cells(g.getNeibourhood(*g.Cell(1, 2))),
              (std::vector<Cell>{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
}

// Random grids, 20 % walls, equal or random weights: every path found is a
// walk over free neighbouring cells that ends at the target, found exactly
// when Dijkstra reaches it.
TEST_F(PathGridTest, PathsAreValidAndFoundExactlyWhenReachable) {
    for (int maxWeight : {0, 2}) {
        for (uint32_t seed = 11; seed <= 14; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", weights 0.." + std::to_string(maxWeight));
            const int w = 21, h = 16 + static_cast<int>(seed % 3);
            auto g = vaskor::test::RandomGrid::Make(w, h, 0.2, seed, maxWeight);
            auto f = Finder(w, h);
            std::vector<Vector2> walls;
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) {
                    if (g.Wall(x, y)) walls.push_back({static_cast<float>(x), static_cast<float>(y)});
                    if (g.weight[x * h + y]) f->grid()->Cell(x, y)->weight = g.weight[x * h + y];
                }
            f->GridsUnWalkable(walls);
            std::mt19937 rng(seed);
            std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1);
            int found = 0;
            for (int q = 0; q < 60; ++q) {
                Cell s{px(rng), py(rng)}, e{px(rng), py(rng)};
                if (g.Wall(s.x, s.y)) continue;
                std::vector<Cell> path = Cells(f->FindingPath(s.x, s.y, e.x, e.y));
                auto dist = vaskor::test::Dijkstra(g, s);
                const bool reachable = !(s == e) && dist[static_cast<size_t>(e.x * h + e.y)] >= 0;
                ASSERT_EQ(!path.empty(), reachable) << "query " << q;
                if (path.empty()) continue;
                ++found;
                EXPECT_GE(vaskor::test::ValidPathCost(g, s, e, path), 0) << "query " << q;
            }
            EXPECT_GT(found, 15);
            f->OnDestory();
        }
    }
}

TEST_F(PathGridTest, MarkingOutsideTheGridIsAnErrorThatChangesNothing) {
    auto f = Finder(20, 20);
    Grid& g = *f->grid();
    EXPECT_THROW(f->GridsUnWalkable({{1, 1}, {99, 0}}), std::out_of_range);
    EXPECT_FALSE(g.Cell(1, 1)->isWall);
    EXPECT_THROW(f->GridsWalkable({{-1, 0}}), std::out_of_range);
    EXPECT_THROW(f->SetGridWeight({{0, 0}, {0, 20}}, 3), std::out_of_range);
    EXPECT_EQ(g.Cell(0, 0)->weight, 0);
    EXPECT_THROW(f->SetGridUnWalkable({std::nanf(""), 0}), std::out_of_range);
    EXPECT_THROW(g.AddBuildingGrids(18, 18, 3), std::out_of_range);
    EXPECT_FALSE(g.Cell(19, 19)->isWall);
    EXPECT_THROW(g.DeletBuildingGrids(-1, 0, 2), std::out_of_range);
    EXPECT_THROW(g.AddBuildingGrids(std::numeric_limits<int>::max(), 0, 2), std::out_of_range);
    g.AddBuildingGrids(2, 2, 3);
    EXPECT_THROW(f->MoveBuilding(2, 2, 19, 0, 3), std::out_of_range);
    EXPECT_TRUE(g.Cell(3, 3)->isWall);  // the old footprint stays where it was
    f->MoveBuilding(2, 2, 6, 6, 3);
    EXPECT_FALSE(g.Cell(3, 3)->isWall);
    EXPECT_TRUE(g.Cell(7, 7)->isWall);
}

TEST_F(PathGridTest, GridSizesAreCappedBeforeAnythingIsMade) {
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 5}, {5, -1}, {5000, 1}, {1, 4097}, {4096, 4096}}) {
        EXPECT_THROW(Finder(w, h), std::invalid_argument) << w << " x " << h;
        EXPECT_EQ(engine::GameObject::Find("MapPath"), nullptr);
    }
    auto f = Finder(3, 3);
    EXPECT_THROW(f->grid()->SetGridArea({0, 0}, 4097, 1), std::invalid_argument);
    EXPECT_EQ(f->grid()->w(), 3);
    f->OnDestory();
    EXPECT_THROW(f->GetNodeItem(0, 0), std::logic_error);  // no grid any more
}

class PathGridCubesTest : public PathGridTest {
protected:
    void SetUp() override {
        PathGridTest::SetUp();
        engine::RegisterRenderComponents();
        prefab_ = std::make_shared<engine::Prefab>();
        prefab_->root.name = "Cube";
        prefab_->root.components.push_back({"Engine.MeshRenderer", -1, nlohmann::json::object()});
        engine::KeepAsset(prefab_);
    }
    static engine::Color ColorOf(engine::GameObject* cube) {
        auto* m = dynamic_cast<engine::Material*>(cube->GetComponent<engine::Renderer>()->sharedMaterial());
        return m ? m->GetColor("_Color") : engine::Color::clear();
    }
    std::shared_ptr<engine::Prefab> prefab_;
};

TEST_F(PathGridCubesTest, CubesShowWallsWeightsAndTheLastPath) {
    auto f = Finder(6, 6);
    Grid& g = *f->grid();
    EXPECT_FALSE(g.showCubes);  // off once the component wakes
    EXPECT_EQ(g.Cube(0, 0), nullptr);
    g.set_gridPrfeb(prefab_.get());
    g.showCubes = true;
    g.SetGridArea({0, 0}, 6, 6);
    ASSERT_NE(g.Cube(5, 5), nullptr);
    EXPECT_TRUE(engine::Approximately(g.Cube(5, 5)->transform()->position(), {0.5f, 0.02f, 0.5f}));
    EXPECT_EQ(g.Cube(5, 5)->transform()->parent(), f->mapGrid()->transform());
    EXPECT_EQ(ColorOf(g.Cube(5, 5)), Grid::kFree);
    g.AddBuildingGrids(0, 4, 2);
    EXPECT_EQ(ColorOf(g.Cube(0, 4)), Grid::kWall);  // every footprint cube, walls or not
    f->SetGridWeight({{3, 3}}, 1);
    EXPECT_EQ(ColorOf(g.Cube(3, 3)), Grid::kWeighted);
    f->SetGridWeight({{3, 3}}, 2);
    EXPECT_EQ(ColorOf(g.Cube(3, 3)), Grid::kFree);

    f->FindingPath(0, 0, 3, 0);
    EXPECT_EQ(ColorOf(g.Cube(2, 0)), Grid::kPath);
    ASSERT_EQ(g.pathObjs().size(), 3u);
    f->FindingPath(0, 0, 0, 2);
    EXPECT_EQ(ColorOf(g.Cube(2, 0)), Grid::kFree);
    EXPECT_EQ(ColorOf(g.Cube(0, 2)), Grid::kPath);
    // The grid's own teardown takes the last path's cubes; the finder's
    // takes the whole "MapPath" object.
    engine::Ref<engine::GameObject> pathCube(g.Cube(0, 2)), other(g.Cube(4, 4));
    g.DestroyPathObjects();
    Frame();
    EXPECT_EQ(pathCube.get(), nullptr);
    EXPECT_NE(other.get(), nullptr);
    f->OnDestory();
    Frame();
    EXPECT_EQ(other.get(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("MapPath"), nullptr);
    EXPECT_EQ(f->grid(), nullptr);
}

}  // namespace
