// Cost of the world map's element searches: 1,000,000 elements of 0.5 x 0.5
// spread over a 10,000 x 10,000 area, asked for a 200 x 200 viewport (about
// 400 hits) and a 5 x 5 spot, against a packed Boost.Geometry R-tree (R*,
// 16 per node) over the same boxes and queries, split count 16. Two query
// streams: the viewport of a camera panning over the map (what the map asks
// every frame) and queries scattered over the whole area (each a cold walk
// through memory). Case and anchor run interleaved: every repetition of every
// benchmark is one run, in shuffled order (random interleaving is on unless
// the command line sets it), so a slow spell of the machine falls on both;
// the ratios of the mean times are printed at the end. Build times are
// measured beside the R-tree's packing.
#include <benchmark/benchmark.h>

#include <algorithm>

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

std::unique_ptr<Tree> BuildTree() {
    auto tree = std::make_unique<Tree>(kSplitCount, 0, 0, kArea, kArea);
    const auto& d = TheData();
    for (int i = 0; i < kElements; ++i) tree->Insert(i, d.boxes[i]);
    return tree;
}

std::unique_ptr<RTree> BuildRTree() {
    const auto& d = TheData();
    std::vector<Entry> entries;
    entries.reserve(kElements);
    for (int i = 0; i < kElements; ++i)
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

void QuadQuery(benchmark::State& state, const std::vector<Quad>& queries) {
    const Tree& tree = TheTree();
    std::vector<int> out;
    out.reserve(4096);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        tree.SearchArea(queries[i++ & (kQueries - 1)], out);
        hits += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void RTreeQuery(benchmark::State& state, const std::vector<Quad>& queries) {
    const RTree& tree = TheRTree();
    std::vector<Entry> out;
    out.reserve(4096);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Quad& q = queries[i++ & (kQueries - 1)];
        out.clear();
        tree.query(bgi::intersects(Box(Point(q.MinX, q.MinY), Point(q.MaxX, q.MaxY))), std::back_inserter(out));
        hits += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_QuadTreeView(benchmark::State& s) { QuadQuery(s, TheData().panView); }
void BM_RTreeView(benchmark::State& s) { RTreeQuery(s, TheData().panView); }
void BM_QuadTreeSpot(benchmark::State& s) { QuadQuery(s, TheData().panSpot); }
void BM_RTreeSpot(benchmark::State& s) { RTreeQuery(s, TheData().panSpot); }
void BM_QuadTreeViewScattered(benchmark::State& s) { QuadQuery(s, TheData().view); }
void BM_RTreeViewScattered(benchmark::State& s) { RTreeQuery(s, TheData().view); }
void BM_QuadTreeSpotScattered(benchmark::State& s) { QuadQuery(s, TheData().spot); }
void BM_RTreeSpotScattered(benchmark::State& s) { RTreeQuery(s, TheData().spot); }

void BM_QuadTreeBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto t = BuildTree();
        benchmark::DoNotOptimize(t.get());
        state.PauseTiming();
        t.reset();
        Tree::ClearPools();
        state.ResumeTiming();
    }
}
void BM_RTreeBuild(benchmark::State& state) {
    for (auto _ : state) {
        auto t = BuildRTree();
        benchmark::DoNotOptimize(t.get());
        state.PauseTiming();
        t.reset();
        state.ResumeTiming();
    }
}

constexpr int kReps = 5;
BENCHMARK(BM_QuadTreeView)->Repetitions(kReps);
BENCHMARK(BM_RTreeView)->Repetitions(kReps);
BENCHMARK(BM_QuadTreeSpot)->Repetitions(kReps);
BENCHMARK(BM_RTreeSpot)->Repetitions(kReps);
BENCHMARK(BM_QuadTreeViewScattered)->Repetitions(kReps);
BENCHMARK(BM_RTreeViewScattered)->Repetitions(kReps);
BENCHMARK(BM_QuadTreeSpotScattered)->Repetitions(kReps);
BENCHMARK(BM_RTreeSpotScattered)->Repetitions(kReps);
BENCHMARK(BM_QuadTreeBuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RTreeBuild)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    // Both structures are built before any timing, so the first query case
    // does not pay for them.
    return vaskor::bench::RunInterleaved(argc, argv,
                                         {{"BM_QuadTreeView", "BM_RTreeView"},
                                          {"BM_QuadTreeSpot", "BM_RTreeSpot"},
                                          {"BM_QuadTreeViewScattered", "BM_RTreeViewScattered"},
                                          {"BM_QuadTreeSpotScattered", "BM_RTreeSpotScattered"},
                                          {"BM_QuadTreeBuild", "BM_RTreeBuild"}},
                                         [] {
                                             TheTree();
                                             TheRTree();
                                         });
}
