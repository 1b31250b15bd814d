// One fixed step of 2,000 playing GPU-skinned units (each advancing one
// frame: the frame and weight written into its renderer's property block),
// against the anchor of writing those two floats into every block by hand.
// BM_StepAgainstAnchor runs both interleaved in one loop and reports the
// ratio; both step cases count the step's heap allocations, which must be 0
// in steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "animation/AnimationPlayer.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"

using vaskor::bench::gAllocations;

namespace {

using namespace vaskor::animation;

// Two paths drive one crowd of units over the same renderers: Step() goes through every unit's
// player, while Anchor() writes the property blocks directly. Building a Crowd boots the engine,
// creates the units and warms both paths, so the benchmarks begin timing and counting only once it
// exists. Its destructor shuts the engine down again, and each benchmark function holds one Crowd
// for its whole run. Allocations are read as differences of the global counter around the step,
// and a nonzero difference marks the run as failed.
constexpr int kUnits = 2000;
// 1/32 is exact as a float, so adding up steps brings no rounding error: 32 steps make exactly one
// second.
constexpr float kStep = 1.0f / 32;  // one frame per fixed step

struct Crowd {
    Crowd() {
        engine::EngineOptions o;
        o.clock = std::make_shared<engine::ManualClock>();
        engine::Engine::Boot(o);
        // The shared_ptr is a temporary, so the raw pointer relies on KeepAsset holding the
        // material. One material serves every body.
        auto* mat = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("vaskor/Unit")));
        for (int i = 0; i < kUnits; ++i) {
            auto* root = engine::GameObject::Create("Unit");
            // The root stays inactive until its player, metadata and renderer list are set, so the
            // activation at the end of the loop body meets a complete unit.
            root->SetActive(false);
            // Rows of 40: unit 85 stands at x = 85 % 40 - 20 = -15 and z = 30 + 85 / 40 = 32, the
            // integer division giving the row.
            root->transform()->SetPosition({static_cast<float>(i % 40) - 20, 0, 30.0f + static_cast<float>(i / 40)});
            auto* player = root->AddComponent<AnimationPlayer>();
            player->Identity = "bench-soldier";
            player->AnimationAlias = {{"run", "Run"}};
            auto* model = engine::GameObject::Create("Model");
            model->transform()->SetParent(root->transform(), false);
            auto* r = model->AddComponent<GPUSkinnedAnimationRenderer>();
            auto& md = r->AnimationMetadatas.emplace();
            md.BoneCount = 24;
            auto run = std::make_shared<GPUSkinnedAnimationMetadata>();
            run->AnimationName = "Run";
            run->TotalFrame = 30;
            run->FrameStep = kStep;
            // With 30 frames from index 60 the clip covers 60 to 89, the same range Anchor()
            // cycles through.
            run->StartIndex = 60;
            md.Metadatas = {run};
            auto* body = model->AddComponent<engine::MeshRenderer>();
            body->set_sharedMaterial(mat);
            r->SetRenderers(std::vector<engine::Renderer*>{body});
            player->AnimationRenderer = engine::Ref<AnimationRendererBase>(r);
            root->SetActive(true);
            players.push_back(player);
            bodies.push_back(body);
        }
        engine::GameObject::Create("Cam")->AddComponent<engine::Camera>()->Render();
        // 64 rounds run through the 30 frames twice; the id lookups in Anchor() happen here too,
        // ahead of the timed loops.
        for (int i = 0; i < 64; ++i) {  // warm: every block holds its values
            Step();
            Anchor();
        }
    }
    ~Crowd() {
        engine::Engine::Shutdown();
        AnimationPlayer::ResetSharedState();
    }
    void Step() {
        for (AnimationPlayer* p : players) p->StepClock(kStep);
    }
    void Anchor() {
        static const int frameId = engine::Shader::PropertyToID("_FrameIndex");
        static const int weightId = engine::Shader::PropertyToID("_CurrentAniBlendWeight");
        engine::MaterialPropertyBlock& b = AnimationRendererBase::PropertyBlock();
        // The remainder is taken before the addition, so calls give 61, 62, up to 89, then 60 on
        // the 30th; consecutive calls never write the same index.
        float f = static_cast<float>(++anchorFrame % 30 + 60);
        for (engine::MeshRenderer* r : bodies) {
            // Each float gets its own read, change and write back, so one call makes 4,000 round
            // trips for 2,000 units.
            r->GetPropertyBlock(b);
            b.SetFloat(frameId, f);
            r->SetPropertyBlock(b);
            r->GetPropertyBlock(b);
            b.SetFloat(weightId, 1.0f);
            r->SetPropertyBlock(b);
        }
    }
    std::vector<AnimationPlayer*> players;
    std::vector<engine::MeshRenderer*> bodies;
    int anchorFrame = 0;
};

void BM_GpuSkinnedFixedStep(benchmark::State& state) {
    Crowd c;
    // Read after the Crowd is built, so its setup allocations stay out of the difference.
    const long before = gAllocations.load();
    for (auto _ : state) c.Step();
    const double allocs = static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = allocs;
    // The inverted rate is seconds per unit: 100 iterations are 200,000 unit steps, and 0.02 s for
    // them shows as 100 ns.
    state.counters["per_unit"] = benchmark::Counter(static_cast<double>(state.iterations()) * kUnits,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The average is a fraction, so even one allocation in 1,000 iterations (0.001) fails the run.
    if (allocs != 0) state.SkipWithError("the steady-state step allocates");
}
BENCHMARK(BM_GpuSkinnedFixedStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_AnchorBlockWrites(benchmark::State& state) {
    Crowd c;
    for (auto _ : state) c.Anchor();
    state.counters["per_unit"] = benchmark::Counter(static_cast<double>(state.iterations()) * kUnits,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnchorBlockWrites)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Case and anchor in turn, timed apart, so both see the same machine state.
void BM_StepAgainstAnchor(benchmark::State& state) {
    Crowd c;
    using clock = std::chrono::steady_clock;
    double caseSec = 0, anchorSec = 0;
    long caseAllocs = 0;  // the step's own; the hand-written anchor is not the product's path
    for (auto _ : state) {
        auto t0 = clock::now();
        const long a0 = gAllocations.load(std::memory_order_relaxed);
        c.Step();
        // The difference is closed before Anchor() runs, which keeps the anchor's allocations out.
        caseAllocs += gAllocations.load(std::memory_order_relaxed) - a0;
        auto t1 = clock::now();
        c.Anchor();
        auto t2 = clock::now();
        caseSec += std::chrono::duration<double>(t1 - t0).count();
        anchorSec += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["case_ns_per_unit"] = caseSec / n / kUnits * 1e9;
    state.counters["anchor_ns_per_unit"] = anchorSec / n / kUnits * 1e9;
    // A ratio of total times, not a mean of per-round ratios, so slow rounds weigh more.
    state.counters["ratio"] = anchorSec > 0 ? caseSec / anchorSec : 0;
    state.counters["allocs_per_step"] = static_cast<double>(caseAllocs) / n;
    if (caseAllocs != 0) state.SkipWithError("the steady-state step allocates");
}
BENCHMARK(BM_StepAgainstAnchor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
