// Cost of the world map's element index: 1,000,000 elements of 0.5 x 0.5
// spread over a 10,000 x 10,000 area, asked for a 200 x 200 viewport (about
// 400 hits) and a 5 x 5 spot, split count 16, against a Boost.Geometry
// R-tree (R*, 16 per node) over the same boxes and queries, built with its
// packing constructor.
//
// Why the anchor is fair: the packed R-tree is what a user would pick for a
// static set of boxes (bulk-loaded, the best query layout Boost offers), it
// answers the same intersection queries with the same hits, and its build
// is over the same boxes. It is a floor for the build in one respect: it
// packs a set known in advance, while the quadtree takes elements one at a
// time (as scripts add them) and keeps its insertion-order rules.
//
// Two query streams: the viewport of a camera panning over the map (what the
// map asks every frame) and queries scattered over the whole area (each a
// cold walk through memory). Each round of a query benchmark times a batch of
// 64 queries on each side, the order swapping every round; each round of the
// build benchmark builds both (the quadtree's build includes placing every
// element, forced by a read). "x_median" is the median of the per-round
// ratios, printed beside each side's median time. The build takes its sizes
// from the command line (--build=250000,1000000 by default), so the way the
// gap grows with size shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <boost/geometry/index/rtree.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "worldmap/quadtree/QuadTree.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<float, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Entry = std::pair<Box, int>;
using RTree = bgi::rtree<Entry, bgi::rstar<16>>;
using vaskor::worldmap::Quad;
using Tree = vaskor::worldmap::QuadTree<int>;

constexpr int kElements = 1000000;
constexpr float kArea = 10000;
constexpr int kSplitCount = 16;
constexpr int kQueries = 4096;

struct Data {
    std::vector<Quad> boxes;
    // Scattered: each query somewhere else (every one a cold walk). Pan: the
    // viewport of a camera panning over the map, a few units per frame, as
    // the map asks every frame.
    std::vector<Quad> view, spot, panView, panSpot;
    Data() {
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> pos(0, kArea - 0.5f);
        boxes.reserve(kElements);
        for (int i = 0; i < kElements; ++i) {
            float x = pos(rng), y = pos(rng);
            boxes.emplace_back(x, y, x + 0.5f, y + 0.5f);
        }
        std::uniform_real_distribution<float> at(0, kArea - 200);
        for (int i = 0; i < kQueries; ++i) {
            float x = at(rng), y = at(rng);
            view.emplace_back(x, y, x + 200, y + 200);
            spot.emplace_back(x, y, x + 5, y + 5);
        }
        std::uniform_real_distribution<float> step(-6, 6);
        float x = 5000, y = 5000, dx = 3, dy = 2;
        for (int i = 0; i < kQueries; ++i) {
            if (i % 64 == 0) {
                dx = step(rng);
                dy = step(rng);
            }
            x = std::clamp(x + dx, 0.0f, kArea - 200);
            y = std::clamp(y + dy, 0.0f, kArea - 200);
            panView.emplace_back(x, y, x + 200, y + 200);
            panSpot.emplace_back(x + 97.5f, y + 97.5f, x + 102.5f, y + 102.5f);
        }
    }
};

const Data& TheData() {
    static const Data d;
    return d;
}

std::unique_ptr<Tree> BuildTree(int n = kElements) {
    auto tree = std::make_unique<Tree>(kSplitCount, 0, 0, kArea, kArea);
    const auto& d = TheData();
    for (int i = 0; i < n; ++i) tree->Insert(i, d.boxes[i]);
    benchmark::DoNotOptimize(tree->CountBranches());  // a read: every element placed
    return tree;
}

std::unique_ptr<RTree> BuildRTree(int n = kElements) {
    const auto& d = TheData();
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        entries.emplace_back(Box(Point(d.boxes[i].MinX, d.boxes[i].MinY), Point(d.boxes[i].MaxX, d.boxes[i].MaxY)), i);
    return std::make_unique<RTree>(entries.begin(), entries.end());  // packed
}

const Tree& TheTree() {
    static const auto t = BuildTree();
    return *t;
}
const RTree& TheRTree() {
    static const auto t = BuildRTree();
    return *t;
}

using Clock = std::chrono::steady_clock;
double Ns(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::nano>(b - a).count(); }
double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Both sides, the order swapping every round.
template <class A, class B>
void Alternate(int round, A& a, B& b) {
    if (round & 1) {
        a();
        b();
    } else {
        b();
        a();
    }
}

void Report(benchmark::State& state, const std::vector<double>& caseNs, const std::vector<double>& anchorNs) {
    std::vector<double> ratio;
    for (size_t i = 0; i < caseNs.size(); ++i) ratio.push_back(caseNs[i] / anchorNs[i]);
    state.counters["x_median"] = Median(ratio);
    state.counters["case_ns"] = Median(caseNs);
    state.counters["anchor_ns"] = Median(anchorNs);
}

// One query stream: each round 64 queries of the stream on each side.
void Queries(benchmark::State& state, const std::vector<Quad>& queries) {
    const Tree& tree = TheTree();  // made by the first query benchmark, before its rounds
    const RTree& rtree = TheRTree();
    std::vector<int> out;
    out.reserve(4096);
    std::vector<Entry> rout;
    rout.reserve(4096);
    constexpr size_t kBatch = 64;
    size_t at = 0, hits = 0, rhits = 0;
    std::vector<double> caseNs, anchorNs;
    int round = 0;
    for (auto _ : state) {
        const size_t from = at;
        at = (at + kBatch) & (kQueries - 1);
        auto runCase = [&] {
            const auto t0 = Clock::now();
            for (size_t k = 0; k < kBatch; ++k) {
                tree.SearchArea(queries[(from + k) & (kQueries - 1)], out);
                hits += out.size();
            }
            caseNs.push_back(Ns(t0, Clock::now()) / kBatch);
        };
        auto runAnchor = [&] {
            const auto t0 = Clock::now();
            for (size_t k = 0; k < kBatch; ++k) {
                const Quad& q = queries[(from + k) & (kQueries - 1)];
                rout.clear();
                rtree.query(bgi::intersects(Box(Point(q.MinX, q.MinY), Point(q.MaxX, q.MaxY))), std::back_inserter(rout));
                rhits += rout.size();
            }
            anchorNs.push_back(Ns(t0, Clock::now()) / kBatch);
        };
        Alternate(round++, runCase, runAnchor);
    }
    // Boost also counts boxes that only touch the query, the quadtree does
    // not (its test is strict): the hits agree but for those rare ones.
    if (hits > rhits || rhits - hits > rhits / 1000)
        state.SkipWithError("the quadtree and the R-tree disagree on the hits");
    Report(state, caseNs, anchorNs);
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * kBatch);
}

void BM_View(benchmark::State& s) { Queries(s, TheData().panView); }
void BM_Spot(benchmark::State& s) { Queries(s, TheData().panSpot); }
void BM_ViewScattered(benchmark::State& s) { Queries(s, TheData().view); }
void BM_SpotScattered(benchmark::State& s) { Queries(s, TheData().spot); }

void BM_Build(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> caseNs, anchorNs;
    int round = 0;
    for (auto _ : state) {
        auto runCase = [&] {
            const auto t0 = Clock::now();
            auto t = BuildTree(n);
            caseNs.push_back(Ns(t0, Clock::now()));
            t.reset();
            Tree::ClearPools();
        };
        auto runAnchor = [&] {
            const auto t0 = Clock::now();
            auto t = BuildRTree(n);
            anchorNs.push_back(Ns(t0, Clock::now()));
        };
        Alternate(round++, runCase, runAnchor);
    }
    Report(state, caseNs, anchorNs);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = vaskor::bench::ListArg(argc, argv, "--build=", {250000, kElements});
    std::erase_if(sizes, [](int v) { return v > kElements; });
    // The builds run first, before the query benchmarks make their trees:
    // each build starts from a fresh state, as a map's first build does.
    for (int n : sizes)
        benchmark::RegisterBenchmark("BM_Build", BM_Build)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3);
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> queries[] = {
        {"BM_View", BM_View}, {"BM_Spot", BM_Spot}, {"BM_ViewScattered", BM_ViewScattered}, {"BM_SpotScattered", BM_SpotScattered}};
    for (const auto& [name, fn] : queries) benchmark::RegisterBenchmark(name, fn)->Iterations(200)->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
