/*
 * Spawns test particles from held keys and switches renderers and materials for the test scenes.
 * Update picks a launch point and a seed for each key and hands them to Burst, which copies the
 * seed, launches the copies and records them in _particleList. The two Start methods each look up
 * the renderer on their own object and do nothing without one.
 */
#include "render/FluidTestComponents.h"

#include "render/AuthoredFields.h"
#include "core/Logman.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody.h"

namespace vaskor::render {

void ParticleTypeData::SetRendererState(bool state) {
    for (auto& ref : _particles)
        if (engine::Renderer* r = ref.get()) r->set_enabled(state);
}

void ParticleGenerator::Update() {
    // A test-scene aid: shipped builds spawn nothing from the keyboard.
    if (!engine::Debug::isDebugBuild()) return;
    // The keys are tested separately, so holding both gives two bursts in one frame, 20 copies
    // with the default count.
    if (engine::Input::GetKey(engine::KeyCode::Space)) {
        Burst(_lanch.get(), _seed.get());
        // Comes after Burst so that the new copies exist when the masks are collected; it also
        // runs when Burst returned early.
        if (CameraRednerControl* c = _renderControl.get()) c->ReInit();
    }
    if (engine::Input::GetKey(engine::KeyCode::A)) {
        Burst(_lanch_1.get(), _seedMagma.get());
        if (CameraRednerControl* c = _renderControl.get()) c->ReInit();
    }
}

void ParticleGenerator::Burst(engine::Transform* launch, engine::Object* seed) {
    // Each burst checks the template it copies (the magma burst too).
    if (!launch || !seed) return;
    for (int i = 0; i < _count; ++i) {
        auto* go = dynamic_cast<engine::GameObject*>(engine::Instantiate(seed));
        // A seed that is not a GameObject ends the burst here. Copies already made stay in the
        // list.
        if (!go) return;
        _particleList.emplace_back(go);
        if (auto* body = go->GetComponent<engine::Rigidbody>()) {
            body->velocity = _lanch_vec * 2.0f;
            body->AddRelativeForce({-4, -10, 0});
        }
        if (engine::Transform* s = go->transform()->Find("Seed")) s->SetLocalScale({_particle_size, _particle_size, 1});
        // A launch point at y = 2 puts the copy between 2 and 2.5, with x and z unchanged.
        go->transform()->SetPosition(launch->position() + engine::Vector3{0, engine::Random::Range(0.0f, 0.5f), 0});
        go->transform()->SetParent(launch, true);
    }
    // Counts the copies of all bursts so far, from both seeds, not just this one.
    core::Logman::LogFormat("particle count:{0}", static_cast<int>(_particleList.size()));
}

void EditorGameHide::Start() {
    if (auto* r = GetComponent<engine::Renderer>())
        if (engine::Material* m = r->material()) {
            // Kept so that OnDestroy can destroy this same material; without a renderer it stays
            // empty and nothing is destroyed.
            _mat = engine::Ref<engine::Material>(m);
            m->SetFloat("_HideInGame", 0);
        }
}

void EditorGameHide::OnDestroy() {
    if (engine::Material* m = _mat.get()) engine::Object::Destroy(m);
    _mat.reset();
}

void ImageAddControl::Start() {
    _renderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    if (engine::Renderer* r = _renderer.get()) r->set_enabled(true);
}

void ParticleGenerator::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    namespace a = authored;
    a::Reference(f, "_seed", _seed, scope, *this);
    a::Reference(f, "_seedMagma", _seedMagma, scope, *this);
    a::Reference(f, "_lanch", _lanch, scope, *this);
    a::Reference(f, "_lanch_1", _lanch_1, scope, *this);
    a::Vector(f, "_lanch_vec", _lanch_vec);
    a::Number(f, "_count", _count);
    a::Reference(f, "_renderControl", _renderControl, scope, *this);
    a::Number(f, "_particle_size", _particle_size);
}

}  // namespace vaskor::render
