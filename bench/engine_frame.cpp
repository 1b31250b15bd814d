// Cost of one steady-state frame of the engine stand-in with many live
// behaviours (the per-frame path must not grow with anything but the object
// count).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

class Spinner : public engine::MonoBehaviour {
    ENGINE_CLASS("Bench.Spinner")
protected:
    void Update() override { transform()->Rotate({0, 1, 0}); }
};

void BM_EngineFrame(benchmark::State& state) {
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions o;
    o.clock = clock;
    engine::Engine::Boot(o);
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("s")->AddComponent<Spinner>();
    for (auto _ : state) {
        clock->Advance(1.0 / 60);
        engine::Engine::Tick();
    }
    engine::Engine::Shutdown();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
