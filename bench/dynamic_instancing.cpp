// One frame of dynamic instancing over 10,000 adopted units in 17 groups:
// the camera's culling-group pass with its visibility events and the
// component's pre-cull (copy of the visible members into the fixed arrays,
// the arrays set on each group's block, the refresh of every member for the
// next frame; draw state off, so the stand-in's draw records are not timed).
// The anchor is a plain loop that builds the same spheres, tests them against
// the same frustum and copies the same matrices of the visible units. Both
// sides move the same slice of units each round (visibility changes). Case
// and anchor are interleaved (PairTimer); the ratio is x_min / x_median. The
// case counts its heap allocations, which must be 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PairTiming.h"
#include "animation/AnimationRendererBase.h"
#include "animation/GPUInstancingDynamic.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Geometry.h"
#include "engine/render/MeshFilter.h"

using vaskor::bench::gAllocations;

namespace {

using namespace vaskor::animation;

constexpr int kUnits = 10000;
constexpr int kGroups = 17;

class Driver : public AnimationRendererBase {};

struct Crowd {
    Crowd() {
        engine::EngineOptions o;
        o.clock = std::make_shared<engine::ManualClock>();
        engine::Engine::Boot(o);
        auto* camGo = engine::GameObject::Create("Cam");
        camera = camGo->AddComponent<engine::Camera>();
        dyn = camGo->AddComponent<GPUInstancingDynamic>();
        dyn->SetDrawState(false);
        std::vector<engine::Mesh*> meshes;
        for (int g = 0; g < kGroups; ++g) {
            auto m = std::make_shared<engine::Mesh>();
            m->set_name("Soldier" + std::to_string(g));
            m->vertices.assign(3, {});
            meshes.push_back(static_cast<engine::Mesh*>(engine::KeepAsset(m)));
        }
        auto mat = std::make_shared<engine::Material>("vaskor/GPUSkin");
        mat->enableInstancing = true;
        auto* material = static_cast<engine::Material*>(engine::KeepAsset(mat));
        std::vector<engine::GameObject*> roots;
        for (int i = 0; i < kUnits; ++i) {
            auto* root = engine::GameObject::Create("Unit");
            root->transform()->SetPosition({static_cast<float>(i % 100) - 50, 0, 20.0f + static_cast<float>(i / 100)});
            auto* model = engine::GameObject::Create("Model");
            model->transform()->SetParent(root->transform(), false);
            model->AddComponent<engine::MeshFilter>()->set_sharedMesh(meshes[static_cast<size_t>(i % kGroups)]);
            auto* r = model->AddComponent<engine::MeshRenderer>();
            r->set_sharedMaterial(material);
            auto* d = model->AddComponent<Driver>();
            d->SetRenderers(std::vector<engine::Renderer*>{r});
            d->_currAnimBounds = {{0, 1, 0}, {1, 2, 1}};
            roots.push_back(root);
            transforms.push_back(root->transform());
            models.push_back(model->transform());
            drivers.push_back(d);
        }
        dyn->ADDInstancedItemToDic(roots);
        anchorMatrices.assign(kUnits, {});
        for (int i = 0; i < 64; ++i) {  // warm: lists, blocks and states at their size
            Case();
            Anchor();
        }
    }
    ~Crowd() { engine::Engine::Shutdown(); }

    // A slice of the units walks behind the camera or back.
    void Move() {
        for (size_t i = static_cast<size_t>(round % 50); i < transforms.size(); i += 50) {
            engine::Vector3 p = transforms[i]->position();
            p.z = -p.z;
            transforms[i]->SetPosition(p);
        }
        ++round;
    }
    void Case() {
        Move();
        engine::CullingGroup::CullFor(*camera);
        dyn->OnPreCull(*camera);
    }
    void Anchor() {
        Move();
        const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(camera->worldToProjectionMatrix());
        size_t n = 0;
        for (size_t i = 0; i < transforms.size(); ++i) {
            const engine::Transform* s = transforms[i];
            const engine::Bounds b = drivers[i]->_currAnimBounds;
            const engine::Vector3 scale = s->lossyScale();
            const float radius = (b.size * 0.5f).Magnitude() *
                                 std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
            const engine::Vector3 centre = s->position() + b.center;
            bool in = true;
            for (const auto& p : planes)
                if (p.GetDistanceToPoint(centre) < -radius) in = false;
            if (!in) continue;
            const engine::Transform* t = models[i];
            anchorMatrices[n++] = engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        }
        benchmark::DoNotOptimize(anchorMatrices.data());
        benchmark::DoNotOptimize(n);
    }

    engine::Camera* camera = nullptr;
    GPUInstancingDynamic* dyn = nullptr;
    std::vector<engine::Transform*> transforms, models;
    std::vector<Driver*> drivers;
    std::vector<engine::Matrix4x4> anchorMatrices;
    int round = 0;
};

void BM_DynamicInstancingFrameAgainstPlainLoop(benchmark::State& state) {
    Crowd c;
    if (c.dyn->groupCount() != kGroups) {
        state.SkipWithError("the crowd did not make 17 groups");
        return;
    }
    bench::PairTimer timer;
    long caseAllocs = 0;
    long frames = 0;
    auto runCase = [&] {
        const long a0 = gAllocations.load(std::memory_order_relaxed);
        c.Case();
        caseAllocs += gAllocations.load(std::memory_order_relaxed) - a0;
        ++frames;
    };
    for (auto _ : state) timer.Round(4, runCase, [&] { c.Anchor(); });
    timer.Report(state);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(caseAllocs) / static_cast<double>(frames) : 0;
    if (caseAllocs != 0) state.SkipWithError("the steady-state frame allocates");
}
BENCHMARK(BM_DynamicInstancingFrameAgainstPlainLoop)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3);

}  // namespace
