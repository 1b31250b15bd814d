// Cost of the camera math the world map and the culling run every frame:
// projecting points to the screen and testing boxes against the frustum,
// over 10,000 items.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"

namespace {

using namespace engine;

// Measures three kinds of camera work over one random scene: projection by a call per point,
// projection with a matrix fetched once per pass, and box tests against frustum planes. Each
// benchmark builds its own Scene, which boots the engine and places the camera before the timed
// loop, and shuts the engine down on leaving.
constexpr int kItems = 10000;

struct Scene {
    Scene() {
        EngineOptions o;
        o.clock = std::make_shared<ManualClock>();
        Engine::Boot(o);
        auto* go = GameObject::Create("cam");
        go->transform()->SetPosition({0, 40, -60});
        go->transform()->SetEulerAngles({40, 0, 0});
        camera = go->AddComponent<Camera>();
        // The fixed seed repeats the same scene for every benchmark, so their timings and the
        // visible count compare like with like.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-300, 300), size(0.5f, 8);
        for (int i = 0; i < kItems; ++i) {
            // Braced lists evaluate left to right, which fixes the order of the random draws: x,
            // z, then the three sizes.
            boxes.push_back({{pos(rng), 0, pos(rng)}, {size(rng), size(rng), size(rng)}});
            points.push_back(boxes.back().center);
        }
    }
    ~Scene() { Engine::Shutdown(); }
    Camera* camera = nullptr;
    std::vector<Bounds> boxes;
    std::vector<Vector3> points;
};

void BM_WorldToScreenPoint(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        for (const Vector3& p : s.points) benchmark::DoNotOptimize(s.camera->WorldToScreenPoint(p));
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_WorldToScreenPoint);

// The per-frame form: matrices taken once, then every point projected.
void BM_ProjectWithCachedMatrix(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        // Fetched inside the timed loop, so its cost counts, but is spread over 10,000 points.
        const Matrix4x4 vp = s.camera->worldToProjectionMatrix();
        const Rect pr = s.camera->pixelRect();
        for (const Vector3& p : s.points) {
            Vector4 c = vp * Vector4{p.x, p.y, p.z, 1};
            // A zero w would divide by zero below; negative w is projected like the rest.
            float w = c.w != 0 ? c.w : 1e-6f;
            // Maps -1..1 to pixels: c.x / w = 0.5 in an 800 wide rect starting at 0 gives 1.5 *
            // 0.5 * 800 = 600.
            benchmark::DoNotOptimize(Vector2{pr.x + (c.x / w + 1) * 0.5f * pr.width, pr.y + (c.y / w + 1) * 0.5f * pr.height});
        }
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ProjectWithCachedMatrix);

void BM_FrustumTestBoxes(benchmark::State& state) {
    Scene s;
    int visible = 0;
    for (auto _ : state) {
        const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*s.camera);
        // Reset on each pass, so the counter reports the boxes visible in one pass, not a sum over
        // iterations.
        visible = 0;
        for (const Bounds& b : s.boxes) visible += GeometryUtility::TestPlanesAABB(planes, b) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_FrustumTestBoxes);

}  // namespace
