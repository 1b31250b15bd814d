// Grid path finders on random grids with 20 % walls and equal weights.
//
//   BM_WeightedAStar/<side>  the scripts' weighted A* (heap keyed by weight,
//                            fCost, hCost and entry order, per-search stamps)
//                            against a naive binary-heap A* written here: lazy
//                            deletion, arrays made per query, the same eight
//                            moves with corner cutting, 14/10 costs and the
//                            octile estimate. Both run the same queries,
//                            interleaved; every query must cost the same.
//                            "x_naive" = weighted A* time / naive time.
//   BM_MapGridSearch/256     the map path grid's scanning search on the same
//                            kind of grid, beside the naive one (no target).
//
// Reported time is the case's own (manual time); the naive time per query
// is a counter of its own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <memory>
#include <queue>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "worldmap/AStar.h"
#include "worldmap/FindPath.h"

namespace {

using Clock = std::chrono::steady_clock;

struct World {
    int side = 0;
    std::vector<char> wall;  // [x * side + z]
    std::vector<std::pair<int, int>> queries;  // start, end indices (both free)
};

World MakeWorld(int side, int queries, uint32_t seed) {
    World w;
    w.side = side;
    std::mt19937 rng(seed);
    std::bernoulli_distribution isWall(0.2);
    w.wall.resize(static_cast<size_t>(side) * side);
    for (auto& c : w.wall) c = isWall(rng) ? 1 : 0;
    std::uniform_int_distribution<int> cell(0, side * side - 1);
    while (static_cast<int>(w.queries.size()) < queries) {
        int s = cell(rng), e = cell(rng);
        if (!w.wall[s] && !w.wall[e] && s != e) w.queries.push_back({s, e});
    }
    return w;
}

int Octile(int a, int b, int side) {
    int dx = std::abs(a / side - b / side), dz = std::abs(a % side - b % side);
    return 14 * std::min(dx, dz) + 10 * (std::max(dx, dz) - std::min(dx, dz));
}

// Cost of the cheapest path, -1 when there is none. `expanded` counts the
// cells taken off the heap (stale entries not included).
int64_t NaiveAStar(const World& w, int s, int e, int64_t* expanded = nullptr) {
    const int n = w.side;
    std::vector<int> g(w.wall.size(), INT_MAX);
    std::vector<char> closed(w.wall.size(), 0);
    std::vector<int> parent(w.wall.size(), -1);
    using Item = std::pair<int, int>;  // f, cell
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    g[s] = 0;
    open.push({Octile(s, e, n), s});
    while (!open.empty()) {
        const int c = open.top().second;
        open.pop();
        if (closed[c]) continue;  // a stale entry
        closed[c] = 1;
        if (expanded) ++*expanded;
        if (c == e) return g[c];
        const int cx = c / n, cz = c % n;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) {
                if (!dx && !dz) continue;
                const int x = cx + dx, z = cz + dz;
                if (x < 0 || z < 0 || x >= n || z >= n) continue;
                const int m = x * n + z;
                if (w.wall[m] || closed[m]) continue;
                const int cost = g[c] + ((dx && dz) ? 14 : 10);
                if (cost < g[m]) {
                    g[m] = cost;
                    parent[m] = c;
                    open.push({cost + Octile(m, e, n), m});
                }
            }
    }
    return -1;
}

template <class Path>
int64_t PathCost(const Path& path, int sx, int sz) {
    if (path.empty()) return -1;
    int64_t cost = 0;
    int px = sx, pz = sz;
    for (const auto& c : path) {
        cost += (c.first != px && c.second != pz) ? 14 : 10;
        px = c.first;
        pz = c.second;
    }
    return cost;
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void BM_WeightedAStar(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    static World worlds[2];
    World& w = worlds[side > 256 ? 1 : 0];
    if (w.side != side) w = MakeWorld(side, side > 256 ? 24 : 96, 7u + static_cast<uint32_t>(side));
    vaskor::worldmap::AStar astar(side, side);
    for (int i = 0; i < side * side; ++i)
        if (w.wall[i]) astar.SetCell(i / side, i % side, false);

    double caseTime = 0, naiveTime = 0;
    int64_t queries = 0, caseExpanded = 0, naiveExpanded = 0;
    size_t q = 0;
    std::vector<std::pair<int, int>> cells;
    for (auto _ : st) {
        const auto [s, e] = w.queries[q++ % w.queries.size()];
        auto t0 = Clock::now();
        auto path = astar.FindPath(s / side, s % side, e / side, e % side);
        auto t1 = Clock::now();
        const int64_t naive = NaiveAStar(w, s, e, &naiveExpanded);
        auto t2 = Clock::now();
        st.SetIterationTime(Seconds(t0, t1));
        caseTime += Seconds(t0, t1);
        naiveTime += Seconds(t1, t2);
        ++queries;
        caseExpanded += astar.lastExpanded();
        cells.clear();
        for (const auto& n : path) cells.push_back({n->x(), n->z()});
        if (PathCost(cells, s / side, s % side) != naive) {
            st.SkipWithError("the weighted A* and the naive A* disagree on a path cost");
            break;
        }
    }
    st.counters["naive_us"] = naiveTime / static_cast<double>(queries) * 1e6;
    st.counters["x_naive"] = caseTime / naiveTime;
    st.counters["expanded_x_naive"] = static_cast<double>(caseExpanded) / static_cast<double>(naiveExpanded);
}
BENCHMARK(BM_WeightedAStar)->Arg(256)->Arg(1024)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3);

void BM_MapGridSearch(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    vaskor::bench::BootEngine("vaskor_bench_grid");
    static World w;
    if (w.side != side) w = MakeWorld(side, 16, 99u);
    vaskor::worldmap::FindPath finder({0, 0}, side, side);
    std::vector<engine::Vector2> walls;
    for (int i = 0; i < side * side; ++i)
        if (w.wall[i]) walls.push_back({static_cast<float>(i / side), static_cast<float>(i % side)});
    finder.GridsUnWalkable(walls);

    double caseTime = 0, naiveTime = 0;
    int64_t queries = 0;
    size_t q = 0;
    for (auto _ : st) {
        const auto [s, e] = w.queries[q++ % w.queries.size()];
        auto t0 = Clock::now();
        auto path = finder.FindingPath(s / side, s % side, e / side, e % side);
        auto t1 = Clock::now();
        const int64_t naive = NaiveAStar(w, s, e);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(path);
        st.SetIterationTime(Seconds(t0, t1));
        caseTime += Seconds(t0, t1);
        naiveTime += Seconds(t1, t2);
        ++queries;
        if (path.empty() != (naive < 0)) {
            st.SkipWithError("the map grid search and the naive A* disagree on reachability");
            break;
        }
    }
    finder.OnDestory();
    st.counters["naive_us"] = naiveTime / static_cast<double>(queries) * 1e6;
    st.counters["x_naive"] = caseTime / naiveTime;
}
BENCHMARK(BM_MapGridSearch)->Arg(256)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(16)->Repetitions(3);

}  // namespace
