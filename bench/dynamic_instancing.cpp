// Dynamic instancing at scale, two benchmarks.
//
// BM_DynamicInstancingFrameAgainstPlainLoop: one frame over 10,000 adopted
// units in 17 groups: the camera's culling-group pass with its visibility
// events and the component's pre-cull (copy of the visible members into the
// fixed arrays, the arrays set on each group's block, the refresh of every
// member for the next frame; draw state off, so the stand-in's draw records
// are not timed). Both sides move the same slice of units each round
// (visibility changes). Case and anchors are interleaved (PairTimer); the
// ratios are x_min and x_median. The case counts its heap allocations, which
// must be 0.
//   The plain anchor is the floor a hand-written loop reaches: it builds the
// same spheres, tests them against the same frustum and copies the matrices
// of the visible units, nothing else. The case does more that the frame
// needs (every member's values and matrix gathered, probe lighting, the
// per-instance arrays set whole), so "x_median" against it is a floor ratio;
// the full anchor beside it ("x_full_median") is the same loop doing that
// work by hand too: each member's seven animation values and matrix
// gathered, its probe lighting looked up, the visible ones copied into fixed
// arrays of 600 and every array set whole on a block per group.
//
// BM_DynamicInstancingAdoption/<n>: adopting n units in one list call into a
// fresh component (17 kinds, so n / 600 + 17 groups), against adopting the
// base count (--adopt-base, 1,000) in the same rounds; "x_median" is the
// median per-round ratio of the two times and "per_unit_x" the same per unit
// (1 when adoption is linear). The sizes come from the command line
// (--adopt=10000,100000 by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"
#include "animation/AnimationRecords.h"
#include "animation/AnimationRendererBase.h"
#include "animation/GPUInstancingDynamic.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/Geometry.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SphericalHarmonics.h"

using vaskor::bench::gAllocations;

namespace {

using namespace vaskor::animation;

constexpr int kUnits = 10000;
constexpr int kGroups = 17;
constexpr size_t kCap = kDynamicGroupCapacity;

class Driver : public AnimationRendererBase {};

// Units of 17 kinds (meshes "Soldier0".."Soldier16", one instanced material):
// a root with a child "Model" whose mesh renderer a Driver lists.
struct Units {
    Units() {
        for (int g = 0; g < kGroups; ++g) {
            auto m = std::make_shared<engine::Mesh>();
            m->set_name("Soldier" + std::to_string(g));
            m->vertices.assign(3, {});
            meshes.push_back(static_cast<engine::Mesh*>(engine::KeepAsset(m)));
        }
        auto mat = std::make_shared<engine::Material>("vaskor/GPUSkin");
        mat->enableInstancing = true;
        material = static_cast<engine::Material*>(engine::KeepAsset(mat));
    }
    // Unit i of a row of 100 per metre of depth, kind i % 17.
    void Make(int i) {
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
    std::vector<engine::Mesh*> meshes;
    engine::Material* material = nullptr;
    std::vector<engine::GameObject*> roots;
    std::vector<engine::Transform*> transforms, models;
    std::vector<Driver*> drivers;
};

void BootEngine() {
    engine::EngineOptions o;
    o.clock = std::make_shared<engine::ManualClock>();
    engine::Engine::Boot(o);
}

// The full anchor's arrays of one group: every member's values, and the
// visible ones compacted into fixed arrays of 600 set on a block.
struct HandGroup {
    std::vector<size_t> members;  // unit indices
    std::vector<engine::Matrix4x4> matrices;
    std::vector<engine::Vector3> positions;
    std::vector<float> values[6];  // frame, blend frame, weight, dissolution, particle switch, grey
    std::vector<engine::Vector4> colours;
    std::vector<engine::SphericalHarmonicsL2> probes;
    std::vector<engine::Vector4> occlusion;
    std::vector<char> visible;
    std::vector<engine::Matrix4x4> drawn = std::vector<engine::Matrix4x4>(kCap);
    std::vector<float> drawnValues[6];
    std::vector<engine::Vector4> drawnColours = std::vector<engine::Vector4>(kCap);
    std::vector<engine::SphericalHarmonicsL2> drawnProbes = std::vector<engine::SphericalHarmonicsL2>(kCap);
    std::vector<engine::Vector4> drawnOcclusion = std::vector<engine::Vector4>(kCap);
    engine::MaterialPropertyBlock block;
    HandGroup() {
        for (auto& v : values) v.reserve(kCap);
        for (auto& v : drawnValues) v.assign(kCap, 0);
        matrices.reserve(kCap);
        positions.reserve(kCap);
        colours.reserve(kCap);
        probes.assign(kCap, {});
        occlusion.assign(kCap, {});
        visible.reserve(kCap);
    }
};

struct Crowd {
    Crowd() {
        BootEngine();
        auto* camGo = engine::GameObject::Create("Cam");
        camera = camGo->AddComponent<engine::Camera>();
        dyn = camGo->AddComponent<GPUInstancingDynamic>();
        dyn->SetDrawState(false);
        units = std::make_unique<Units>();
        for (int i = 0; i < kUnits; ++i) units->Make(i);
        for (int i = 0; i < kUnits; ++i) hand[static_cast<size_t>(i % kGroups)].members.push_back(static_cast<size_t>(i));
        dyn->ADDInstancedItemToDic(units->roots);
        anchorMatrices.assign(kUnits, {});
        for (int i = 0; i < 64; ++i) {  // warm: lists, blocks and states at their size
            Case();
            Anchor();
            FullAnchor();
        }
    }
    ~Crowd() {
        units.reset();
        engine::Engine::Shutdown();
    }

    // A slice of the units walks behind the camera or back.
    void Move() {
        auto& transforms = units->transforms;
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
    float Radius(size_t i, engine::Vector3* centre) const {
        const engine::Transform* s = units->transforms[i];
        const engine::Bounds b = units->drivers[i]->_currAnimBounds;
        const engine::Vector3 scale = s->lossyScale();
        *centre = s->position() + b.center;
        return (b.size * 0.5f).Magnitude() *
               std::fmax(std::fabs(scale.x), std::fmax(std::fabs(scale.y), std::fabs(scale.z)));
    }
    void Anchor() {
        Move();
        const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(camera->worldToProjectionMatrix());
        size_t n = 0;
        for (size_t i = 0; i < units->transforms.size(); ++i) {
            engine::Vector3 centre;
            const float radius = Radius(i, &centre);
            bool in = true;
            for (const auto& p : planes)
                if (p.GetDistanceToPoint(centre) < -radius) in = false;
            if (!in) continue;
            const engine::Transform* t = units->models[i];
            anchorMatrices[n++] = engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        }
        benchmark::DoNotOptimize(anchorMatrices.data());
        visible = n;
    }
    // The frame's work written by hand for this crowd.
    void FullAnchor() {
        Move();
        const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(camera->worldToProjectionMatrix());
        static const int ids[6] = {engine::Shader::PropertyToID("_FrameIndex"), engine::Shader::PropertyToID("_FrameBlendIndex"),
                                   engine::Shader::PropertyToID("_CurrentAniBlendWeight"),
                                   engine::Shader::PropertyToID("_DissolutionFactor"),
                                   engine::Shader::PropertyToID("_ParticleOnOff"), engine::Shader::PropertyToID("_GrayIntensity")};
        static const int colourId = engine::Shader::PropertyToID("_ParticleColor");
        for (HandGroup& g : hand) {
            g.matrices.clear();
            g.positions.clear();
            g.colours.clear();
            g.visible.clear();
            for (auto& v : g.values) v.clear();
            for (size_t i : g.members) {
                const engine::Transform* t = units->models[i];
                const engine::Vector3 p = t->position();
                g.positions.push_back(p);
                g.matrices.push_back(engine::Matrix4x4::TRS(p, t->rotation(), t->lossyScale()));
                const CustomMatProperty& m = *units->drivers[i]->_myInsatncedMatProp;
                g.values[0].push_back(static_cast<float>(m._currFrameIndex));
                g.values[1].push_back(static_cast<float>(m._preFrameIndex));
                g.values[2].push_back(m._currFrameWeight);
                g.values[3].push_back(m._dissolution);
                g.values[4].push_back(m._particleOnOff);
                g.values[5].push_back(m._grayInt);
                g.colours.push_back(m._particleColor);
                engine::Vector3 centre;
                const float radius = Radius(i, &centre);
                bool in = true;
                for (const auto& pl : planes)
                    if (pl.GetDistanceToPoint(centre) < -radius) in = false;
                g.visible.push_back(in ? 1 : 0);
            }
            engine::LightProbes::CalculateInterpolatedLightAndOcclusionProbes(g.positions, g.probes, g.occlusion);
            size_t j = 0;
            for (size_t k = 0; k < g.members.size(); ++k) {
                if (!g.visible[k]) continue;
                g.drawn[j] = g.matrices[k];
                for (int v = 0; v < 6; ++v) g.drawnValues[v][j] = g.values[v][k];
                g.drawnColours[j] = g.colours[k];
                g.drawnProbes[j] = g.probes[k];
                g.drawnOcclusion[j] = g.occlusion[k];
                ++j;
            }
            for (int v = 0; v < 6; ++v) g.block.SetFloatArray(ids[v], g.drawnValues[v]);
            g.block.SetVectorArray(colourId, g.drawnColours);
            g.block.CopySHCoefficientArraysFrom(g.drawnProbes);
            g.block.CopyProbeOcclusionArrayFrom(g.drawnOcclusion);
            benchmark::DoNotOptimize(j);
        }
    }

    engine::Camera* camera = nullptr;
    GPUInstancingDynamic* dyn = nullptr;
    std::unique_ptr<Units> units;
    HandGroup hand[kGroups];
    std::vector<engine::Matrix4x4> anchorMatrices;
    size_t visible = 0;  // units in view at the plain anchor's last frame
    int round = 0;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_DynamicInstancingFrameAgainstPlainLoop(benchmark::State& state) {
    Crowd c;
    if (c.dyn->groupCount() != kGroups) {
        state.SkipWithError("the crowd did not make 17 groups");
        return;
    }
    // Each round times a batch of four frames of each side; the sides'
    // order rotates.
    constexpr int kBatch = 4;
    long caseAllocs = 0;
    long frames = 0;
    auto time = [](auto&& fn) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kBatch; ++i) fn();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / kBatch;
    };
    auto runCase = [&] {
        const long a0 = gAllocations.load(std::memory_order_relaxed);
        c.Case();
        caseAllocs += gAllocations.load(std::memory_order_relaxed) - a0;
        ++frames;
    };
    std::vector<double> caseNs, plainNs, fullNs, xPlain, xFull;
    int round = 0;
    for (auto _ : state) {
        double tc = 0, tp = 0, tf = 0;
        switch (round++ % 3) {
            case 0: tc = time(runCase); tp = time([&] { c.Anchor(); }); tf = time([&] { c.FullAnchor(); }); break;
            case 1: tp = time([&] { c.Anchor(); }); tf = time([&] { c.FullAnchor(); }); tc = time(runCase); break;
            default: tf = time([&] { c.FullAnchor(); }); tc = time(runCase); tp = time([&] { c.Anchor(); }); break;
        }
        caseNs.push_back(tc);
        plainNs.push_back(tp);
        fullNs.push_back(tf);
        xPlain.push_back(tc / tp);
        xFull.push_back(tc / tf);
    }
    state.counters["x_median"] = Median(xPlain);
    state.counters["x_min"] = *std::min_element(caseNs.begin(), caseNs.end()) / *std::min_element(plainNs.begin(), plainNs.end());
    state.counters["x_full_median"] = Median(xFull);
    state.counters["case_ns"] = Median(caseNs);
    state.counters["anchor_ns"] = Median(plainNs);
    state.counters["full_anchor_ns"] = Median(fullNs);
    state.counters["visible_share"] = static_cast<double>(c.visible) / kUnits;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(caseAllocs) / static_cast<double>(frames) : 0;
    if (caseAllocs != 0) state.SkipWithError("the steady-state frame allocates");
}

// Seconds to adopt every unit of `u` into a new component; the groups made.
double Adopt(const Units& u, int* groups = nullptr) {
    auto* camGo = engine::GameObject::Create("Cam");
    camGo->AddComponent<engine::Camera>();
    auto* dyn = camGo->AddComponent<GPUInstancingDynamic>();
    dyn->SetDrawState(false);
    const auto t0 = std::chrono::steady_clock::now();
    dyn->ADDInstancedItemToDic(u.roots);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (groups) *groups = dyn->groupCount();
    engine::Object::DestroyImmediate(camGo);
    return s;
}

int gAdoptBase = 1000;

void BM_DynamicInstancingAdoption(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BootEngine();
    {
        auto base = std::make_unique<Units>(), field = std::make_unique<Units>();
        for (int i = 0; i < gAdoptBase; ++i) base->Make(i);
        for (int i = 0; i < n; ++i) field->Make(i);
        int groups = 0;
        Adopt(*field, &groups);  // warm
        Adopt(*base);
        if (groups < kGroups) state.SkipWithError("the field did not make its groups");
        std::vector<double> ratio, caseS, baseS;
        int round = 0;
        for (auto _ : state) {
            double tc = 0, tb = 0;
            auto runBase = [&] {
                for (int k = 0; k < 3; ++k) tb += Adopt(*base) / 3;
            };
            if (round++ & 1) {
                tc = Adopt(*field);
                runBase();
            } else {
                runBase();
                tc = Adopt(*field);
            }
            state.SetIterationTime(tc);
            caseS.push_back(tc);
            baseS.push_back(tb);
            ratio.push_back(tc / tb);
        }
        state.counters["x_median"] = Median(ratio);
        state.counters["per_unit_x"] = Median(ratio) * gAdoptBase / n;
        state.counters["case_ms"] = Median(caseS) * 1e3;
        state.counters["base_ms"] = Median(baseS) * 1e3;
        state.counters["groups"] = groups;
    }
    engine::Engine::Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = vaskor::bench::ListArg(argc, argv, "--adopt=", {10000, 100000});
    gAdoptBase = vaskor::bench::ListArg(argc, argv, "--adopt-base=", {1000}).front();
    benchmark::RegisterBenchmark("BM_DynamicInstancingFrameAgainstPlainLoop", BM_DynamicInstancingFrameAgainstPlainLoop)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(40)
        ->Repetitions(3);
    for (int n : sizes)
        benchmark::RegisterBenchmark("BM_DynamicInstancingAdoption", BM_DynamicInstancingAdoption)
            ->Arg(n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n >= 100000 ? 3 : 8)
            ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
