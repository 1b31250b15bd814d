// The map path grid's search against recorded paths: a table of seeded grids
// (open ones full of equal-cost ties, walled ones, weighted ones), each with
// a run of queries on one finder, so the costs kept from one search to the
// next count too. Each recorded query holds the number of cells expanded and
// the path as steps, so the order in which the open list hands out its cells
// is pinned down, not only the paths' costs.
//
// The fixture was recorded from the search that scans its open list in full
// for every expansion. Run with VASKOR_RECORD_PATH_GRID=1 to write it anew
// (only after a change that is meant to change the paths).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/SourceDir.h"
#include "worldmap/FindPath.h"
#include "worldmap/Grid.h"

namespace {

using namespace vaskor::worldmap;
using engine::Vector2;

// Steps as digits in the neighbourhood order of the grid.
constexpr int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};

struct GridCase {
    const char* name;
    int w, h;
    int wallPercent;
    int maxWeight;  // weights 0..maxWeight
    uint32_t seed;
    int queries;
};

const GridCase kCases[] = {
    {"open, equal weights", 32, 32, 0, 0, 2, 48},
    {"open, weights 0..2", 20, 20, 0, 2, 6, 40},
    {"20% walls", 24, 17, 20, 0, 1, 48},
    {"30% walls, weights 0..1", 40, 28, 30, 1, 3, 40},
    {"15% walls, weights 0..3", 33, 45, 15, 3, 4, 40},
    {"25% walls, larger", 64, 64, 25, 0, 5, 32},
    {"35% walls, narrow", 48, 16, 35, 0, 7, 40},
};

std::filesystem::path FixturePath() { return vaskor::test::SourceDir() / "tests/worldmap/fixtures/path_grid_paths.txt"; }

struct Query {
    int sx, sy, ex, ey;
};

// The grid and queries of a case, from the raw output of mt19937 (which the
// standard fixes), so every library draws the same.
struct Drawn {
    std::vector<Vector2> walls;
    std::map<int, std::vector<Vector2>> weights;
    std::vector<Query> queries;
};

Drawn Draw(const GridCase& c) {
    std::mt19937 rng(c.seed);
    Drawn d;
    for (int x = 0; x < c.w; ++x)
        for (int y = 0; y < c.h; ++y) {
            const Vector2 cell(static_cast<float>(x), static_cast<float>(y));
            if (static_cast<int>(rng() % 100) < c.wallPercent) d.walls.push_back(cell);
            const int weight = static_cast<int>(rng() % static_cast<uint32_t>(c.maxWeight + 1));
            if (weight) d.weights[weight].push_back(cell);
        }
    auto at = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    for (int q = 0; q < c.queries; ++q) {
        Query k{at(c.w), at(c.h), at(c.w), at(c.h)};
        if (q % 13 == 5) k.sx = -1;        // a start outside: searched from (0, 0)
        if (q % 17 == 9) k.ey = c.h + 2;   // an end outside: never reached
        if (q % 11 == 3) k.ex = k.sx, k.ey = k.sy;  // to itself
        d.queries.push_back(k);
    }
    return d;
}

// "<sx> <sy> <ex> <ey> <expanded> <steps or ->".
std::string Record(const Query& q, int expanded, const std::vector<Grid::NodeItemPtr>& path) {
    std::ostringstream out;
    out << q.sx << ' ' << q.sy << ' ' << q.ex << ' ' << q.ey << ' ' << expanded << ' ';
    if (path.empty()) return out.str() + "-";
    int px = q.sx, py = q.sy;
    if (px < 0 || py < 0) px = py = 0;  // the outside cell's coordinates
    for (const auto& n : path) {
        char step = '?';
        for (int k = 0; k < 8; ++k)
            if (n->x - px == kSteps[k][0] && n->y - py == kSteps[k][1]) step = static_cast<char>('0' + k);
        out << step;
        px = n->x;
        py = n->y;
    }
    return out.str();
}

std::vector<std::string> RunCase(const GridCase& c) {
    const Drawn d = Draw(c);
    FindPath f({0, 0}, c.w, c.h);
    if (!d.walls.empty()) f.GridsUnWalkable(d.walls);
    for (const auto& [weight, cells] : d.weights) f.SetGridWeight(cells, weight);
    std::vector<std::string> lines;
    for (const Query& q : d.queries) {
        auto path = f.FindingPath(q.sx, q.sy, q.ex, q.ey);
        lines.push_back(Record(q, f.grid()->lastExpanded(), path));
    }
    f.OnDestory();
    return lines;
}

class PathGridFixtureTest : public vaskor::test::EngineTest {};

TEST_F(PathGridFixtureTest, SearchesReturnTheRecordedPathsAndExpansionCounts) {
    if (const char* rec = std::getenv("VASKOR_RECORD_PATH_GRID"); rec && *rec == '1') {
        std::ofstream out(FixturePath());
        ASSERT_TRUE(out) << FixturePath();
        for (const GridCase& c : kCases) {
            out << "grid " << c.name << '\n';
            for (const std::string& l : RunCase(c)) out << l << '\n';
        }
        GTEST_SKIP() << "recorded " << FixturePath();
    }
    std::ifstream in(FixturePath());
    ASSERT_TRUE(in) << FixturePath();
    std::map<std::string, std::vector<std::string>> recorded;
    std::vector<std::string>* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("grid ", 0) == 0) current = &recorded[line.substr(5)];
        else if (current && !line.empty()) current->push_back(line);
    }
    int nonEmpty = 0;
    for (const GridCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(recorded.count(c.name), 1u);
        const std::vector<std::string>& want = recorded[c.name];
        const std::vector<std::string> got = RunCase(c);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], want[i]) << "query " << i;
            if (got[i].back() != '-') ++nonEmpty;
        }
    }
    EXPECT_GT(nonEmpty, 150);  // the table is mostly paths found, not misses
}

}  // namespace
