// Rebuilding 1,000 live UI particles per frame (the system stepped by the
// frame time, every particle turned into a quad with its sheet tile, the
// mesh handed to the canvas renderer), and the heap allocations of a steady
// frame (expected 0).
//   x_median   anchor: the same 1,000 quads, made up front, filled into a
//              vertex helper. Only a floor: it steps no particle and
//              computes no quad.
//   x2_median  the fair peer: the same system stepped the same way, then a
//              loop written by hand for this system (fixed tile grid,
//              linear frame curve, no rotation) reads the particles and
//              builds the same quads into a vertex helper, which a canvas
//              renderer of its own takes as the graphic's does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "PairTiming.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "ui/graphics/ParticleSystemCustomUGUI.h"

namespace {

using namespace engine;

constexpr int kParticles = 1000;

void BM_UiParticlesRebuild(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    EngineOptions o;
    o.clock = clock;
    Engine::Boot(o);
    Screen::Set(1920, 1080);
    GameObject* root = ui::CreateUIObject("Canvas");
    root->AddComponent<ui::Canvas>();
    GameObject* fx = ui::CreateUIObject("Fx", root->transform());
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.maxParticles = kParticles;
    ps->textureSheetAnimation.enabled = true;
    ps->textureSheetAnimation.numTilesX = 4;
    ps->textureSheetAnimation.numTilesY = 4;
    ps->textureSheetAnimation.frameOverTime.curve = AnimationCurve::Linear(0, 0, 1, 1);
    auto* uiFx = fx->AddComponent<vaskor::ui::ParticleSystemCustomUGUI>();
    for (int i = 0; i < kParticles; ++i) {
        ParticleSystem::EmitParams e;
        e.position = Vector3{static_cast<float>(i % 40) * 10, static_cast<float>(i / 40) * 10, 0};
        e.velocity = Vector3{1, 0, 0};
        e.startLifetime = ParticleSystem::kInfiniteLifetime;
        e.startSize = 4;
        ps->Emit(e, 1);
    }
    // The anchor's quads: the same corners, colours and uvs, made up front.
    std::vector<ui::UIVertex> quads;
    uiFx->Rebuild();
    quads = uiFx->mesh().vertices();
    ui::VertexHelper direct;

    auto runCase = [&] {
        ps->Simulate(1.0f / 60, false, false, false);
        uiFx->Rebuild();
    };
    auto runAnchor = [&] {
        direct.Clear();
        for (size_t q = 0; q + 4 <= quads.size(); q += 4) {
            const ui::UIVertex quad[4] = {quads[q], quads[q + 1], quads[q + 2], quads[q + 3]};
            direct.AddUIVertexQuad(quad);
        }
        benchmark::DoNotOptimize(direct.vertices().data());
    };
    for (int i = 0; i < 3; ++i) {
        runCase();
        runAnchor();
    }
    // The peer: the same stepping, the quads by hand.
    GameObject* handGo = ui::CreateUIObject("Hand", root->transform());
    auto* handRenderer = handGo->AddComponent<ui::CanvasRenderer>();
    std::vector<Particle> particles(kParticles);
    ui::VertexHelper hand;
    auto runHand = [&] {
        ps->Simulate(1.0f / 60, false, false, false);
        const int n = ps->GetParticles(particles);
        hand.Clear();
        for (int i = 0; i < n; ++i) {
            const Particle& p = particles[static_cast<size_t>(i)];
            const float t = 1 - (p.startLifetime != 0 ? p.remainingLifetime / p.startLifetime : 0);
            const int tile = std::min(static_cast<int>(t * 16), 15);
            const float u0 = static_cast<float>(tile % 4) * 0.25f, v1 = 1 - static_cast<float>(tile / 4) * 0.25f;
            const float sz = ps->GetCurrentSize(p);
            const Color32 c = ps->GetCurrentColor(p);
            ui::UIVertex q[4];
            q[0] = ui::UIVertex::Simple({p.position.x - sz, p.position.y - sz, 0}, c, {u0, v1 - 0.25f, 0, 0});
            q[1] = ui::UIVertex::Simple({p.position.x + sz, p.position.y - sz, 0}, c, {u0 + 0.25f, v1 - 0.25f, 0, 0});
            q[2] = ui::UIVertex::Simple({p.position.x + sz, p.position.y + sz, 0}, c, {u0 + 0.25f, v1, 0, 0});
            q[3] = ui::UIVertex::Simple({p.position.x - sz, p.position.y + sz, 0}, c, {u0, v1, 0, 0});
            hand.AddUIVertexQuad(q);
        }
        handRenderer->SetMesh(hand);
        benchmark::DoNotOptimize(hand.vertices().data());
    };
    for (int i = 0; i < 3; ++i) runHand();
    if (hand.currentVertCount() != uiFx->mesh().currentVertCount()) state.SkipWithError("the peer built other quads");

    const long before = vaskor::bench::benchAllocations();
    runCase();
    const long allocs = vaskor::bench::benchAllocations() - before;

    bench::PairTimer timer;
    for (auto _ : state) timer.Round(20, runCase, runAnchor, runHand);
    timer.Report(state);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs);
    if (uiFx->mesh().currentVertCount() != 4 * kParticles) state.SkipWithError("expected one quad per particle");
    Engine::Shutdown();
    Screen::Reset();
}
BENCHMARK(BM_UiParticlesRebuild)->Iterations(50);

}  // namespace
