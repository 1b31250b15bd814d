// Grid path finders on random grids with 20 % walls and equal weights, at
// the sides given on the command line (--sizes=256,512,1024 by default; a
// scale sweep: the end of the run prints how the time per query grows with
// the cell count, t ~ cells^k, between each pair of sizes).
//
//   BM_WeightedAStar/<side>  the scripts' weighted A* (heap keyed by weight,
//                            fCost, hCost and entry order, per-search stamps)
//                            against the naive binary-heap A* below. Both run
//                            the same queries, interleaved; every query must
//                            cost the same. "x_naive" = weighted A* time /
//                            naive time.
//   BM_MapGridSearch/<side>  the map path grid's search (FindPath.FindingPath,
//                            cell handles of the path included) against the
//                            same naive A*, one query per side each round, the
//                            three sides' order rotating, so a slow spell of
//                            the machine falls on all; "x_median" is the
//                            median of the per-round ratios, "x_kept" the
//                            same against the kept-array heap A*.
//
// Why the anchors are fair: the naive A* is what a user would write instead
// of ours for the same job: std::priority_queue with lazy deletion, the same
// eight moves with corner cutting, 14/10 costs and the octile estimate, and
// its g, closed and parent arrays made afresh for every query (it does no
// work ours skips: it builds a path's parents too). Its arrays cost it
// O(cells) per query, which ours avoids with per-search stamps, so the
// kept-array heap A* stands beside it: the same heap with its arrays kept
// and stamped, nothing made per query; it is the tighter peer. The map grid
// search expands by its own rule (smaller hCost first under an fCost bound),
// not by the least fCost, so the cells expanded differ from A*'s; they are
// counted ("expanded_x_naive"), and both must agree on which queries have a
// path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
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

// Calls fn(m, step) for each free neighbour m of cell c: the eight moves with
// corner cutting, step 14 diagonal and 10 straight.
template <class Fn>
void ForFreeNeighbours(const World& w, int c, Fn&& fn) {
    const int n = w.side, cx = c / n, cz = c % n;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz) {
            if (!dx && !dz) continue;
            const int x = cx + dx, z = cz + dz;
            if (x < 0 || z < 0 || x >= n || z >= n) continue;
            const int m = x * n + z;
            if (!w.wall[m]) fn(m, (dx && dz) ? 14 : 10);
        }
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
        ForFreeNeighbours(w, c, [&](int m, int step) {
            if (closed[m]) return;
            const int cost = g[c] + step;
            if (cost < g[m]) {
                g[m] = cost;
                parent[m] = c;
                open.push({cost + Octile(m, e, n), m});
            }
        });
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

// The naive A* with its arrays kept across queries: a search stamp per cell
// instead of arrays filled per query.
class KeptAStar {
public:
    explicit KeptAStar(const World& w) : w_(w), g_(w.wall.size()), parent_(w.wall.size()), stamp_(w.wall.size(), 0) {}
    int64_t Find(int s, int e) {
        const int n = w_.side;
        const uint32_t open = ++search_ * 2, closed = open + 1;
        heap_.clear();
        g_[s] = 0;
        stamp_[s] = open;
        heap_.push_back({Octile(s, e, n), s});
        auto later = [](const Item& a, const Item& b) { return a > b; };
        while (!heap_.empty()) {
            std::pop_heap(heap_.begin(), heap_.end(), later);
            const int c = heap_.back().second;
            heap_.pop_back();
            if (stamp_[c] == closed) continue;
            stamp_[c] = closed;
            if (c == e) return g_[c];
            ForFreeNeighbours(w_, c, [&](int m, int step) {
                if (stamp_[m] == closed) return;
                const int cost = g_[c] + step;
                if (stamp_[m] != open || cost < g_[m]) {
                    stamp_[m] = open;
                    g_[m] = cost;
                    parent_[m] = c;
                    heap_.push_back({cost + Octile(m, e, n), m});
                    std::push_heap(heap_.begin(), heap_.end(), later);
                }
            });
        }
        return -1;
    }

private:
    using Item = std::pair<int, int>;  // f, cell
    const World& w_;
    std::vector<int> g_, parent_;
    std::vector<uint32_t> stamp_;
    std::vector<Item> heap_;
    uint32_t search_ = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_MapGridSearch(benchmark::State& st) {
    const int side = static_cast<int>(st.range(0));
    vaskor::bench::BootEngine("vaskor_bench_grid");
    static World w;
    if (w.side != side) w = MakeWorld(side, 32, 99u + static_cast<uint32_t>(side));
    vaskor::worldmap::FindPath finder({0, 0}, side, side);
    std::vector<engine::Vector2> walls;
    for (int i = 0; i < side * side; ++i)
        if (w.wall[i]) walls.push_back({static_cast<float>(i / side), static_cast<float>(i % side)});
    finder.GridsUnWalkable(walls);
    KeptAStar kept(w);

    std::vector<double> caseNs, naiveNs, keptNs, xNaive, xKept;
    int64_t caseExpanded = 0, naiveExpanded = 0;
    size_t q = 0;
    int round = 0;
    for (auto _ : st) {
        const auto [s, e] = w.queries[q++ % w.queries.size()];
        double tc = 0, tn = 0, tk = 0;
        bool pathFound = false;
        int64_t naive = 0, keptCost = 0;
        auto runCase = [&] {
            auto t0 = Clock::now();
            auto path = finder.FindingPath(s / side, s % side, e / side, e % side);
            tc = Seconds(t0, Clock::now());
            pathFound = !path.empty();
            caseExpanded += finder.grid()->lastExpanded();
        };
        auto runNaive = [&] {
            auto t0 = Clock::now();
            naive = NaiveAStar(w, s, e, &naiveExpanded);
            tn = Seconds(t0, Clock::now());
        };
        auto runKept = [&] {
            auto t0 = Clock::now();
            keptCost = kept.Find(s, e);
            tk = Seconds(t0, Clock::now());
        };
        switch (round++ % 3) {
            case 0: runCase(); runNaive(); runKept(); break;
            case 1: runNaive(); runKept(); runCase(); break;
            default: runKept(); runCase(); runNaive(); break;
        }
        st.SetIterationTime(tc);
        caseNs.push_back(tc * 1e9);
        naiveNs.push_back(tn * 1e9);
        keptNs.push_back(tk * 1e9);
        xNaive.push_back(tc / tn);
        xKept.push_back(tc / tk);
        if (pathFound != (naive >= 0) || keptCost != naive) {
            st.SkipWithError("the map grid search and the heap A*s disagree on a path");
            break;
        }
    }
    finder.OnDestory();
    st.counters["x_median"] = Median(xNaive);
    st.counters["x_kept"] = Median(xKept);
    st.counters["case_ns"] = Median(caseNs);
    st.counters["naive_ns"] = Median(naiveNs);
    st.counters["kept_ns"] = Median(keptNs);
    st.counters["expanded_x_naive"] = static_cast<double>(caseExpanded) / static_cast<double>(naiveExpanded);
}

// Prints, for each finder, the median time per query ("case_ns") at each size
// and the exponent k of t ~ cells^k between consecutive sizes.
class SweepReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::map<int, double>> caseNs;  // finder -> side -> median ns
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            const std::string& name = r.run_name.function_name;
            const int side = std::atoi(r.run_name.args.c_str());
            auto c = r.counters.find("case_ns");
            if (c != r.counters.end()) caseNs[name][side] = c->second.value;
            else caseNs[name][side] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = vaskor::bench::ListArg(argc, argv, "--sizes=", {256, 512, 1024});
    std::erase_if(sizes, [](int v) { return v < 8 || v > 4096; });
    for (int side : sizes) {
        benchmark::RegisterBenchmark("BM_WeightedAStar", BM_WeightedAStar)
            ->Arg(side)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(3);
        benchmark::RegisterBenchmark("BM_MapGridSearch", BM_MapGridSearch)
            ->Arg(side)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(24)
            ->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    SweepReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, bySide] : reporter.caseNs) {
        if (bySide.size() > 2) {
            // Over the whole sweep: each size has its own random queries, so
            // a single step of the sweep also carries their spread.
            const auto& lo = *bySide.begin();
            const auto& hi = *bySide.rbegin();
            const double cellsRatio = (static_cast<double>(hi.first) * hi.first) / (static_cast<double>(lo.first) * lo.first);
            std::printf("%s: %d^2 -> %d^2 time ~ cells^%.2f (whole sweep)\n", name.c_str(), lo.first, hi.first,
                        std::log(hi.second / lo.second) / std::log(cellsRatio));
        }
        for (auto it = bySide.begin(); it != bySide.end(); ++it) {
            auto next = std::next(it);
            if (next == bySide.end()) break;
            const double cellsRatio = (static_cast<double>(next->first) * next->first) / (static_cast<double>(it->first) * it->first);
            std::printf("%s: %d^2 -> %d^2 time ~ cells^%.2f\n", name.c_str(), it->first, next->first,
                        std::log(next->second / it->second) / std::log(cellsRatio));
        }
    }
    benchmark::Shutdown();
    return 0;
}
