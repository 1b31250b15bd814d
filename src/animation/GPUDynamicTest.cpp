/*
 * Spawns copies of two templates on key presses and passes them to a GPUInstancingDynamic to be
 * added or removed, timing the batch operations. Awake finds or creates that component, and Update
 * does nothing without it. Copies of the first template collect in `spawned_` and are handled as a
 * batch; copies of the second go to `extras_`, are added at once and are removed one at a time.
 */
#include "animation/GPUDynamicTest.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <limits>
#include <random>

#include "animation/AnimationPlayer.h"
#include "animation/GPUInstancingDynamic.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "animation/SoliderLineControl.h"
#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"

namespace vaskor::animation {

using core::Log;

namespace {
// One generator, seeded on first use, serves the positions, the greys and the random pick for
// removal.
std::minstd_rand& Gen() {
    static std::minstd_rand gen{std::random_device{}()};
    return gen;
}
float RandomRange(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(Gen()); }

// Runs `fn` at once and logs the time it took. The steady clock can't jump when the system time is
// changed, so the difference is never negative.
template <class Fn>
void Timed(const char* what, size_t n, Fn&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Log::e("{0} {1} objects: {2}s", what, static_cast<int>(n), s);
}
}  // namespace

// Each call builds a new mesh. The corners run bottom left, top left, top right, bottom right, and
// the two triangles share the edge from corner 1 to corner 3; the uv list follows the same corner
// order.
engine::Mesh* GPUDynamicTest::QuadMesh() {
    auto m = std::make_shared<engine::Mesh>();
    m->set_name("SoliderLine");
    m->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    m->triangles = {0, 1, 3, 3, 1, 2};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    constexpr float big = std::numeric_limits<float>::max();
    m->set_bounds({{0, 0, 0}, {big, big, big}});
    return static_cast<engine::Mesh*>(engine::KeepAsset(m));
}

// A missing or non-integer count keeps the current one. Zero or a negative number makes the G key
// spawn nothing.
void GPUDynamicTest::ApplyTemplateData(const nlohmann::json& f) {
    if (auto it = f.find("count"); it != f.end() && it->is_number_integer()) count = it->get<int>();
}

void GPUDynamicTest::Awake() {
    auto* d = GetComponent<GPUInstancingDynamic>();
    if (!d) d = gameObject()->AddComponent<GPUInstancingDynamic>();
    dynamic_ = engine::Ref<GPUInstancingDynamic>(d);
}

// Returns null when there is no template or the copy is not a GameObject, so callers must check.
// Only the local x is replaced; the copy keeps its own local y and z.
engine::GameObject* GPUDynamicTest::Spawn(engine::Object* original, float x) {
    if (!original) return nullptr;
    auto* go = dynamic_cast<engine::GameObject*>(engine::Instantiate(original, parentNode.get()));
    if (!go) return nullptr;
    engine::Vector3 p = go->transform()->localPosition();
    p.x = x;
    go->transform()->SetLocalPosition(p);
    return go;
}

// Skips references that have become empty. The result holds plain pointers, so it is collected
// afresh for each key press and not stored.
std::vector<engine::GameObject*> GPUDynamicTest::Live() const {
    std::vector<engine::GameObject*> out;
    for (const auto& r : spawned_)
        if (r) out.push_back(r.get());
    return out;
}

void GPUDynamicTest::Update() {
    GPUInstancingDynamic* d = dynamic_.get();
    if (!d) return;
    using engine::Input;
    using engine::KeyCode;
    engine::Object* first = templates.empty() ? nullptr : templates[0].get();
    engine::Object* second = templates.size() < 2 ? nullptr : templates[1].get();

    if (Input::GetKeyDown(KeyCode::G)) {
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = Spawn(first, RandomRange(-18, 18));
            // A failed spawn ends the batch, as the same template would be tried again.
            if (!go) break;
            spawned_.emplace_back(go);
            if (go->GetComponentInChildren<GPUSkinnedAnimationRenderer>(true)) {
                const float grey = RandomRange(0, 1);
                Log::i("color:" + std::to_string(grey));
                if (auto* player = go->GetComponentInChildren<AnimationPlayer>(true)) player->SetCurrentGrayIntensity(grey);
            }
        }
    }
    if (Input::GetKeyDown(KeyCode::Space)) {
        // The list is gathered before the clock starts, so only the instancing calls are timed.
        // Removing copies leaves them in `spawned_`, so they can be added again.
        const auto live = Live();
        Timed("ADD", live.size(), [&] {
            for (auto* go : live) d->ADDInstancedItemToDic(go);
        });
    }
    if (Input::GetKeyDown(KeyCode::L)) {
        const auto live = Live();
        Timed("ADD list", live.size(), [&] { d->ADDInstancedItemToDic(live); });
    }
    if (Input::GetKeyDown(KeyCode::A)) {
        const auto live = Live();
        Timed("REMOVE", live.size(), [&] {
            for (auto* go : live) d->SubtractInstancedItemFromDic(go);
        });
    }
    if (Input::GetKeyDown(KeyCode::S)) {
        const auto live = Live();
        Timed("REMOVE list", live.size(), [&] { d->SubtractInstancedItemFromDic(live); });
    }
    if (Input::GetKeyDown(KeyCode::C)) {
        if (engine::GameObject* go = Spawn(second, RandomRange(-18, 18))) {
            extras_.emplace_back(go);
            d->ADDInstancedItemToDic(go);
        }
    }
    if (Input::GetKeyDown(KeyCode::B)) {
        const float x = parentNode ? parentNode->localPosition().x : 0.0f;
        if (engine::GameObject* go = Spawn(second, x)) {
            // The world position replaces the x given to Spawn; without a parent node the copy
            // stays at local x 0.
            if (parentNode) go->transform()->SetPosition(parentNode->position());
            engine::MeshFilter* filter = nullptr;
            // The filter beside the line control's renderer is preferred, and the first one found
            // in the copy is the fallback. The mesh is swapped before the copy is added, so
            // instancing receives an object that already has the quad.
            if (auto* line = go->GetComponentInChildren<SoliderLineControl>(true); line && line->_renderer)
                filter = line->_renderer->gameObject()->GetComponent<engine::MeshFilter>();
            if (!filter) filter = go->GetComponentInChildren<engine::MeshFilter>(true);
            if (filter) filter->set_sharedMesh(QuadMesh());
            extras_.emplace_back(go);
            d->ADDInstancedItemToDic(go);
        }
    }
    if (Input::GetKeyDown(KeyCode::D)) {
        // Empty references go first, so the pick can only hit a live copy. The check that follows
        // matters too: with no entries, `size() - 1` would wrap to a huge index.
        std::erase_if(extras_, [](const auto& r) { return !r; });
        if (!extras_.empty()) {
            const auto i = std::uniform_int_distribution<size_t>(0, extras_.size() - 1)(Gen());
            d->SubtractInstancedItemFromDic(extras_[i].get());
            extras_.erase(extras_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace vaskor::animation
