// The scripts' weighted grid A*: its edge cases, a literal
// list-scanning search as the reference for the heap's choice of the next
// node, and a Dijkstra oracle for path costs.
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GridOracle.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "support/EngineFixture.h"
#include "worldmap/AStar.h"
#include "worldmap/AStarDebug.h"

namespace {

using namespace vaskor::worldmap;
using vaskor::test::Cell;
using vaskor::test::RandomGrid;

std::vector<Cell> Cells(const std::vector<std::shared_ptr<AStarNode>>& path) {
    std::vector<Cell> out;
    for (const auto& n : path) out.push_back({n->x(), n->z()});
    return out;
}

// The search exactly as described: the open list a plain list scanned in
// full, the closed set a set, costs kept between searches.
class LiteralAStar {
public:
    LiteralAStar(int w, int h) : w_(w), h_(h), walk_(w * h, 1), weight_(w * h, 1), g_(w * h), hc_(w * h), parent_(w * h, -1) {}
    void Set(int x, int z, bool walk, int weight) {
        walk_[x * h_ + z] = walk;
        weight_[x * h_ + z] = weight;
    }
    std::vector<Cell> Find(Cell s, Cell e) {
        auto dist = [&](int a, int b) {
            int dx = std::abs(a / h_ - b / h_), dz = std::abs(a % h_ - b % h_);
            return 14 * std::min(dx, dz) + 10 * (std::max(dx, dz) - std::min(dx, dz));
        };
        const int si = s.x * h_ + s.y, ei = e.x * h_ + e.y;
        std::vector<int> open{si};
        std::vector<char> closed(walk_.size(), 0);
        while (!open.empty()) {
            size_t bi = 0;
            for (size_t k = 1; k < open.size(); ++k) {
                int c = open[k], b = open[bi];
                float fc = g_[c] + hc_[c], fb = g_[b] + hc_[b];
                if (weight_[c] < weight_[b] || (weight_[c] == weight_[b] && fc < fb) ||
                    (weight_[c] == weight_[b] && fc == fb && hc_[c] < hc_[b]))
                    bi = k;
            }
            const int cur = open[bi];
            open.erase(open.begin() + static_cast<long>(bi));
            closed[cur] = 1;
            if (cur == ei) {
                std::vector<Cell> out;
                for (int n = ei; n != si;) {
                    out.push_back({n / h_, n % h_});
                    int p = parent_[n];
                    parent_[n] = -1;
                    n = p;
                }
                std::reverse(out.begin(), out.end());
                return out;
            }
            const int cx = cur / h_, cz = cur % h_;
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 1; ++j) {
                    if (!i && !j) continue;
                    const int nx = cx + i, nz = cz + j;
                    if (nx < 0 || nz < 0 || nx >= w_ || nz >= h_) continue;
                    const int n = nx * h_ + nz;
                    if (!walk_[n] || closed[n]) continue;
                    const float cost = g_[cur] + static_cast<float>(dist(cur, n));
                    const bool inOpen = std::find(open.begin(), open.end(), n) != open.end();
                    if (cost < g_[n] || !inOpen) {
                        g_[n] = cost;
                        hc_[n] = static_cast<float>(dist(n, ei));
                        parent_[n] = cur;
                        if (!inOpen) open.push_back(n);
                    }
                }
        }
        return {};
    }

private:
    int w_, h_;
    std::vector<char> walk_;
    std::vector<int> weight_;
    std::vector<float> g_, hc_;
    std::vector<int> parent_;
};

struct EdgeCase {
    const char* name;
    int w, h;
    std::vector<Cell> blocked;
    Cell start, end;
    std::vector<Cell> path;
};

TEST(AStarTest, EdgeCasesOfTheSearch) {
    const std::vector<EdgeCase> cases = {
        {"self", 5, 5, {}, {2, 2}, {2, 2}, {}},
        {"diagonal of four steps", 6, 6, {}, {0, 0}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"corner between two blocked cells", 2, 2, {{1, 0}, {0, 1}}, {0, 0}, {1, 1}, {{1, 1}}},
        {"blocked start is still left", 3, 1, {{0, 0}}, {0, 0}, {2, 0}, {{1, 0}, {2, 0}}},
        {"blocked end", 3, 1, {{2, 0}}, {0, 0}, {2, 0}, {}},
        {"end walled off", 4, 3, {{2, 0}, {2, 1}, {2, 2}}, {0, 0}, {3, 0}, {}},
        {"end outside", 3, 3, {}, {0, 0}, {5, 5}, {}},
        {"start outside", 3, 3, {}, {-1, 0}, {2, 2}, {}},
        {"straight line", 5, 1, {}, {4, 0}, {0, 0}, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        AStar a(c.w, c.h);
        for (Cell b : c.blocked) a.SetCell(b.x, b.y, false);
        EXPECT_EQ(Cells(a.FindPath(c.start.x, c.start.y, c.end.x, c.end.y)), c.path);
        AStar b(c.w, c.h);
        for (Cell bl : c.blocked) b.SetCell(bl.x, bl.y, false);
        EXPECT_EQ(b.NodePath(c.start.x, c.start.y, c.end.x, c.end.y) == nullptr, c.path.empty());
    }
}

TEST(AStarTest, LighterCellsAreExpandedFirstEvenOnALongerRoute) {
    // The straight route along z = 0 weighs 2 and costs 60; the route over
    // z = 1 weighs 1 and costs 68. The weight-1 cells go first, so the end
    // (weight 1) is reached over them before any weight-2 cell is expanded.
    AStar a(7, 3);
    for (int x = 1; x <= 5; ++x) a.SetCell(x, 0, 2);
    EXPECT_EQ(Cells(a.FindPath(0, 0, 6, 0)), (std::vector<Cell>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 0}}));
    // The same grid with equal weights goes straight.
    AStar b(7, 3);
    EXPECT_EQ(Cells(b.FindPath(0, 0, 6, 0)), (std::vector<Cell>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
}

TEST(AStarTest, NodePathLinksCopiesAndLeavesTheGridPathWithoutParents) {
    AStar a(8, 8);
    std::shared_ptr<AStarNode> first = a.NodePath(0, 0, 5, 3);
    ASSERT_TRUE(first);
    std::vector<Cell> chain;
    for (auto n = first; n; n = n->parentNode()) {
        chain.push_back({n->x(), n->z()});
        EXPECT_EQ(n->store(), nullptr);  // a copy, not the grid's node
        EXPECT_EQ(n->Weight(), 0);
        EXPECT_TRUE(n->isWalkable());
        EXPECT_EQ(n->gCost(), 0);
        if (n->parentNode() == nullptr) EXPECT_EQ(n->hCost(), 0);  // the end
    }
    ASSERT_EQ(chain.size(), 5u);
    EXPECT_EQ(chain.back(), (Cell{5, 3}));
    for (const Cell& c : chain) EXPECT_EQ(a.GetNode(c.x, c.y)->parentNode(), nullptr);
    // A cell reached but not on the path keeps its parent from the search.
    EXPECT_NE(a.GetNode(0, 1)->parentNode(), nullptr);
    EXPECT_EQ(a.GetNode(0, 1)->parentNode().get(), a.NodeAt(0, 0));
}

TEST(AStarTest, CostsStayBetweenSearchesUntilResetGrid) {
    AStar a(6, 1);
    a.FindPath(0, 0, 3, 0);
    EXPECT_EQ(a.NodeAt(3, 0)->gCost(), 30);
    // The start keeps its old cost: every cost of the next search sits on it.
    a.FindPath(3, 0, 5, 0);
    EXPECT_EQ(a.NodeAt(5, 0)->gCost(), 50);
    a.SetCell(1, 0, 7);
    a.ResetGrid();
    for (int x = 0; x < 6; ++x) {
        const AStarNode* n = a.NodeAt(x, 0);
        EXPECT_EQ(n->gCost(), 0);
        EXPECT_EQ(n->hCost(), 0);
        EXPECT_EQ(n->Weight(), 1);
        EXPECT_TRUE(n->isWalkable());
        EXPECT_EQ(n->parentNode(), nullptr);
    }
}

TEST(AStarTest, CellsWeightsAndWalkability) {
    AStar a(3, 2);
    EXPECT_EQ(a.GetCellWeight(2, 1), 1);
    // SetGrid: 0 opens, anything else blocks; weights stay.
    a.SetGrid({0, 0, 5, 0, 0, 0});  // [x * maxZ + z]: cell (1, 0) gets 5
    EXPECT_FALSE(a.GetCellWalkable(1, 0));
    EXPECT_EQ(a.GetCellWeight(1, 0), 1);
    a.SetCell(1, 0, 5);  // 5 is not -1: open again
    EXPECT_TRUE(a.GetCellWalkable(1, 0));
    EXPECT_EQ(a.GetCellWeight(1, 0), 5);
    a.SetCell(1, 0, -1);
    EXPECT_FALSE(a.GetCellWalkable(1, 0));
    a.SetCell(1, 0, true);  // the flag alone
    EXPECT_TRUE(a.GetCellWalkable(1, 0));
    EXPECT_EQ(a.GetCellWeight(1, 0), -1);
    a.SetCells(1, 0, 3, 2, {4, -1, 0, 9});
    EXPECT_EQ(a.GetCellWeight(1, 0), 4);
    EXPECT_FALSE(a.GetCellWalkable(1, 1));
    EXPECT_EQ(a.GetCellWeight(2, 0), 0);
    EXPECT_EQ(a.GetCellWeight(2, 1), 9);
    a.SetCells(2, 0, 2, 5, {});  // empty range: nothing, whatever its ends
    EXPECT_EQ(a.GetCellWeight(2, 0), 0);
    EXPECT_EQ(a.GetCellWeight(2, 1), 9);
}

TEST(AStarTest, CellsOutsideTheGridAreErrorsAndSizesAreCapped) {
    AStar a(3, 3);
    EXPECT_THROW(a.GetCellWalkable(3, 0), std::out_of_range);
    EXPECT_THROW(a.GetCellWeight(0, -1), std::out_of_range);
    EXPECT_THROW(a.SetCell(-1, 0, true), std::out_of_range);
    EXPECT_THROW(a.SetCell(0, 3, 2), std::out_of_range);
    EXPECT_THROW(a.SetCells(1, 1, 4, 2, {1, 1, 1}), std::out_of_range);
    EXPECT_EQ(a.GetCellWeight(1, 1), 1);  // nothing changed
    EXPECT_EQ(a.GetNode(3, 0), nullptr);
    EXPECT_EQ(a.GetNode(0, -1), nullptr);
    for (auto [w, h] : std::vector<std::pair<int, int>>{{-1, 1}, {1, -5}, {4097, 1}, {1, 4097}, {4096, 4096}, {2049, 2048}})
        EXPECT_THROW(AStar(w, h), std::invalid_argument) << w << " x " << h;
    EXPECT_NO_THROW(AStar(0, 0));
    EXPECT_NO_THROW(AStar(1, 4096));
}

TEST(AStarTest, NodeWeightAndScriptParents) {
    AStarNode n;
    EXPECT_TRUE(n.isWalkable());
    EXPECT_EQ(n.Weight(), 0);
    n.SetWeight(-1);
    EXPECT_FALSE(n.isWalkable());
    n.SetWeight(3);
    EXPECT_TRUE(n.isWalkable());
    // A grid node pointed at a node of its own grid, then at a free one.
    AStar a(2, 2);
    std::shared_ptr<AStarNode> g00 = a.GetNode(0, 0), g11 = a.GetNode(1, 1);
    g00->set_parentNode(g11);
    EXPECT_EQ(g00->parentNode(), g11);
    auto free = std::make_shared<AStarNode>(7, 8);
    g00->set_parentNode(free);
    EXPECT_EQ(g00->parentNode(), free);
    g00->set_parentNode(nullptr);
    EXPECT_EQ(g00->parentNode(), nullptr);
    // A handle keeps the grid's cells alive after the finder is gone.
    std::shared_ptr<AStarNode> kept;
    {
        AStar b(2, 2);
        kept = b.GetNode(1, 0);
    }
    EXPECT_EQ(kept->x(), 1);
}

TEST(AStarTest, LongPathChainsAreFreedWithoutDeepRecursion) {
    // Freed on a thread with a small stack of known size, so that a chain
    // freed one nested destructor per node overflows it wherever the test
    // runs; every node must be gone afterwards.
    constexpr int kNodes = 200000;
    std::weak_ptr<AStarNode> middle, last;
    std::shared_ptr<AStarNode> head = std::make_shared<AStarNode>();
    AStarNode* tail = head.get();
    for (int i = 0; i < kNodes; ++i) {
        auto n = std::make_shared<AStarNode>(i, 0);
        tail->set_parentNode(n);
        tail = n.get();
        if (i == kNodes / 2) middle = n;
        if (i == kNodes - 1) last = n;
    }
    struct Job {
        std::shared_ptr<AStarNode> head;
    } job{std::move(head)};
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 512 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* j) -> void* {
                      static_cast<Job*>(j)->head.reset();
                      return nullptr;
                  },
                  &job),
              0);
    pthread_attr_destroy(&attr);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    EXPECT_TRUE(middle.expired());
    EXPECT_TRUE(last.expired());
}

TEST(AStarTest, ANodeMovedByAScriptIsSearchedFromItsOwnCoordinates) {
    AStar a(5, 1);
    EXPECT_EQ(a.FindPath(0, 0, 4, 0).size(), 4u);
    a.GetNode(2, 0)->set_x(10);  // its neighbours are now around (10, 0): none
    EXPECT_TRUE(a.FindPath(0, 0, 4, 0).empty());
    EXPECT_EQ(a.NodeAt(2, 0)->gCost(), 10 + 90);  // reached from (1, 0), nine cells away now
    a.GetNode(2, 0)->set_x(2);
    EXPECT_EQ(Cells(a.FindPath(0, 0, 4, 0)), (std::vector<Cell>{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST(AStarTest, NeighbourNodeNeedsBothSideCellsForADiagonal) {
    AStar a(3, 3);
    const AStarNode& c = *a.NodeAt(1, 1);
    EXPECT_EQ(a.GetNeighbourNode(2, 2, false, c), a.GetNode(2, 2));
    a.SetCell(2, 1, false);
    EXPECT_EQ(a.GetNeighbourNode(2, 2, true, c), nullptr);
    EXPECT_EQ(a.GetNeighbourNode(1, 2, false, c), a.GetNode(1, 2));
    EXPECT_EQ(a.GetNeighbourNode(2, 1, false, c), nullptr);  // blocked itself
    EXPECT_EQ(a.GetNeighbourNode(3, 1, false, c), nullptr);  // outside
}

// Random grids, 20 % blocked, many queries on one finder (so kept costs
// count too): the heap picks exactly the node the literal scan picks, and
// with equal weights every path costs what Dijkstra finds.
TEST(AStarTest, MatchesTheLiteralSearchAndTheOracleOnRandomGrids) {
    // Weights: all equal; small ones; and ones spread over the whole int
    // range (the heap's keys then do not pack into one integer).
    for (int maxWeight : {0, 3, -3}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", weights " + std::to_string(maxWeight));
            const int w = 23 + static_cast<int>(seed), h = 17;
            RandomGrid g = RandomGrid::Make(w, h, 0.2, seed, std::abs(maxWeight));
            if (maxWeight < 0)
                for (int& v : g.weight) v = v * 700000000 - 1000000000;
            AStar a(w, h);
            LiteralAStar lit(w, h);
            for (int x = 0; x < w; ++x)
                for (int y = 0; y < h; ++y) {
                    const int weight = maxWeight ? g.weight[x * h + y] : 1;
                    a.SetCell(x, y, weight);
                    a.SetCell(x, y, !g.Wall(x, y));
                    lit.Set(x, y, !g.Wall(x, y), weight);
                }
            std::mt19937 rng(seed * 77);
            std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1);
            int found = 0;
            for (int q = 0; q < 60; ++q) {
                const Cell s{px(rng), py(rng)}, e{px(rng), py(rng)};
                const std::vector<Cell> path = Cells(a.FindPath(s.x, s.y, e.x, e.y));
                ASSERT_EQ(path, lit.Find(s, e)) << "query " << q;
                const std::vector<int64_t> dist = vaskor::test::Dijkstra(g, s);
                const bool reachable = !(s == e) && dist[static_cast<size_t>(e.x * h + e.y)] >= 0;
                ASSERT_EQ(!path.empty(), reachable) << "query " << q;
                if (path.empty()) continue;
                ++found;
                const int64_t cost = vaskor::test::ValidPathCost(g, s, e, path);
                ASSERT_GE(cost, 0) << "query " << q;
                if (maxWeight == 0) EXPECT_EQ(cost, dist[static_cast<size_t>(e.x * h + e.y)]) << "query " << q;
            }
            EXPECT_GT(found, 20);
        }
    }
}

class AStarDebugTest : public vaskor::test::EngineTest {};

TEST_F(AStarDebugTest, BoardShowsWeightsAndColoursAPath) {
    AStar a(4, 3);
    a.SetCell(2, 1, 7);
    a.AttachDebug(std::make_shared<AStarDebug>(a, 42u));
    AStarDebug& d = *a.debug();
    engine::GameObject* q = d.Quad(2, 1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->name(), "2_1");
    EXPECT_TRUE(engine::Approximately(q->transform()->position(), {0.2f, 0, 0.1f}));
    EXPECT_TRUE(engine::Approximately(q->transform()->localScale(), {0.1f, 0.1f, 0.1f}));
    auto* mat = dynamic_cast<engine::Material*>(q->GetComponent<engine::Renderer>()->sharedMaterial());
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->GetColor("_Color"), AStarDebug::kCellColor);
    engine::TextMesh* label = d.Label(2, 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "7");
    EXPECT_FLOAT_EQ(label->characterSize(), 0.5f);
    EXPECT_TRUE(engine::Approximately(label->transform()->localPosition(), {-0.4f, 0.6f, 0}));
    EXPECT_EQ(d.Quad(4, 0), nullptr);  // outside the finder's grid: no quad
    a.SetCell(2, 1, 3);
    EXPECT_EQ(label->text(), "3");

    const engine::Color before = d.Label(3, 0)->color();
    std::shared_ptr<AStarNode> first = a.NodePath(0, 0, 3, 0);
    ASSERT_TRUE(first);
    const engine::Color shown = d.Label(first->x(), first->z())->color();
    EXPECT_NE(shown, before);
    for (auto n = first->parentNode(); n && n->parentNode(); n = n->parentNode())
        EXPECT_EQ(d.Label(n->x(), n->z())->color(), shown);
    EXPECT_EQ(d.Label(3, 0)->color(), before);  // the last node has no next node
}

}  // namespace
