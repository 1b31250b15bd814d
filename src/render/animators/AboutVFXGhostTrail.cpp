/*
 * Keeps a list of baked poses that LateUpdate adds to, fades, draws and ages, in that order.
 * AddGhost gives each entry its own mesh and material, and Release destroys both when the fade
 * ends or in OnDestroy. Start has to find the skinned renderer before AddGhost can add anything.
 */
#include "render/animators/AboutVFXGhostTrail.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "render/EffectFields.h"
#include "render/animators/MaterialIds.h"

namespace vaskor::render {

void AboutVFXGhostTrail::Start() {
    skinnedMesh = engine::Ref<engine::SkinnedMeshRenderer>(
        gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(false));
}

void AboutVFXGhostTrail::AddGhost() {
    // Both are checked before any asset is made. A failed attempt still uses up the interval,
    // since LateUpdate has already reset updateTime.
    engine::SkinnedMeshRenderer* skin = skinnedMesh.get();
    engine::Material* source = ghostMaterial.get();
    if (!skin || !source) return;
    auto* mesh = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    skin->BakeMesh(*mesh);
    // A copy per ghost, because each one gets its own opacity.
    engine::Material* mat = engine::Material::CreateCopy(*source);
    ghostList.emplace_back(mesh, transform()->localToWorldMatrix(), mat);
}

void AboutVFXGhostTrail::Release(AboutVFXGhostItem& ghost) {
    if (engine::Mesh* m = ghost.Mesh.get()) engine::Object::Destroy(m);
    if (engine::Material* m = ghost.Mat.get()) engine::Object::Destroy(m);
}

void AboutVFXGhostTrail::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (openGhostTrail) {
        updateTime += dt;
        if (updateTime >= intervalTime) {
            // The excess is dropped: with 0.15 s frames and a 0.2 s interval a ghost comes every
            // 0.3 s.
            updateTime = 0;
            AddGhost();
        }
    }
    // Newest to oldest.
    for (size_t i = ghostList.size(); i-- > 0;) {
        // Going backwards, the erase below shifts only entries already visited.
        AboutVFXGhostItem& g = ghostList[i];
        if (g.Age <= lifeTime) continue;
        // A fadeTime of 0 gives infinity or NaN, which fails the test below, so the ghost goes at
        // once.
        g.FadeLerp += dt / fadeTime;
        g.Alpha = engine::Clamp01(1 - g.FadeLerp);
        if (g.FadeLerp <= 1) {
            if (engine::Material* m = g.Mat.get()) m->SetFloat(ids::Opacity(), g.Alpha);
        } else {
            Release(g);
            ghostList.erase(ghostList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    const int layer = gameObject()->layer();
    for (AboutVFXGhostItem& g : ghostList) {
        engine::Mesh* mesh = g.Mesh.get();
        engine::Material* mat = g.Mat.get();
        if (mesh && mat) engine::Graphics::DrawMesh(mesh, g.Matrix, mat, layer);
        g.Age += dt;
    }
}

void AboutVFXGhostTrail::OnDestroy() {
    for (AboutVFXGhostItem& g : ghostList) Release(g);
    ghostList.clear();
}

void AboutVFXGhostTrail::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    fields::Read(j, "openGhostTrail", openGhostTrail);
    fields::ReadRef(j, "ghostMaterial", ghostMaterial, scope);
    fields::Read(j, "intervalTime", intervalTime);
    fields::Read(j, "lifeTime", lifeTime);
    fields::Read(j, "fadeTime", fadeTime);
}

}  // namespace vaskor::render
