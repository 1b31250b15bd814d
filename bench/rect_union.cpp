// The territory outlines: 10,000 grid-aligned rectangles (1 to 6 cells a
// side, placed on a 400 x 400 cell map, so they overlap, touch and leave
// holes) merged in one Clipper Execute.
//
//   BM_ClipperExecute  anchor: Clipper alone, over paths built beforehand
//   BM_Union           Polygon::Union: corner checks and conversion, then
//                      the same Execute
//   BM_MechCreate      the straight band over the same union: union, offsets,
//                      indices and the engine mesh
//
// Every repetition of every benchmark is one run, in shuffled order (random
// interleaving is on unless the command line sets it), so a slow spell of the
// machine falls on case and anchor alike; the ratios of the mean times to
// the anchor are printed at the end. The first figures of BM_Union and
// BM_MechCreate are the baseline later changes are held to (at most 1.2x):
// Release, 5 repetitions, 1,227 outlines of 23,198 points: Clipper alone
// 25.8 ms, BM_Union 27.2 ms (1.06x), BM_MechCreate 29.5 ms (1.15x).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/Assets.h"
#include "BenchSupport.h"
#include "engine/Engine.h"
#include "worldmap/geometry/Polygon.h"

namespace {

using vaskor::worldmap::Polygon;
using vaskor::worldmap::URect;

constexpr int kRects = 10000;

const std::vector<URect>& Rects() {
    static const std::vector<URect> rects = [] {
        std::mt19937 rng(2024);
        std::uniform_int_distribution<int> cell(0, 399), side(1, 6);
        std::vector<URect> out;
        out.reserve(kRects);
        for (int i = 0; i < kRects; ++i) {
            const int x = cell(rng), y = cell(rng);
            out.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + side(rng)),
                             static_cast<float>(y + side(rng)));
        }
        return out;
    }();
    return rects;
}

const ClipperLib::Paths& Paths() {
    static const ClipperLib::Paths paths = [] {
        ClipperLib::Paths out;
        for (const URect& r : Rects()) {
            auto p = [](engine::Vector2 v) {
                return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(v.x), static_cast<ClipperLib::cInt>(v.y));
            };
            out.push_back({p(r.bottomLeft), p(r.bottomRight), p(r.topRight), p(r.topLeft)});
        }
        return out;
    }();
    return paths;
}

void BM_ClipperExecute(benchmark::State& state) {
    size_t points = 0;
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPaths(Paths(), ClipperLib::ptSubject, true);
        ClipperLib::Paths out;
        c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        points = 0;
        for (const auto& p : out) points += p.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["points"] = static_cast<double>(points);
}

void BM_Union(benchmark::State& state) {
    size_t outlines = 0;
    for (auto _ : state) {
        auto out = Polygon::Union(Rects(), ClipperLib::ctUnion, Polygon::CornerOrder::BottomLeftFirst);
        outlines = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["outlines"] = static_cast<double>(outlines);
}

void BM_MechCreate(benchmark::State& state) {
    vaskor::bench::BootEngine("vaskor_bench_rect_union");
    size_t vertices = 0;
    for (auto _ : state) {
        engine::Mesh* m = Polygon::MechCreate(Rects());
        vertices = m->vertices.size();
        state.PauseTiming();
        engine::Object::DestroyImmediate(m);
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}

constexpr int kReps = 5;
BENCHMARK(BM_ClipperExecute)->Unit(benchmark::kMillisecond)->Repetitions(kReps);
BENCHMARK(BM_Union)->Unit(benchmark::kMillisecond)->Repetitions(kReps);
BENCHMARK(BM_MechCreate)->Unit(benchmark::kMillisecond)->Repetitions(kReps);

}  // namespace

int main(int argc, char** argv) {
    const int rc = vaskor::bench::RunInterleaved(argc, argv,
                                                 {{"BM_Union", "BM_ClipperExecute"}, {"BM_MechCreate", "BM_ClipperExecute"}},
                                                 [] {
                                                     Rects();
                                                     Paths();
                                                     vaskor::bench::BootEngine("vaskor_bench_rect_union");
                                                 });
    engine::Engine::Shutdown();
    return rc;
}
