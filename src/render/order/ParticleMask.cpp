/*
 * Sets up both halves of a stencil mask on waking: the scroll view's image gets a material of its
 * own, and the particle materials below this object are set to test against it. SetParticleMask is
 * the way to run that setup again, since nothing here reacts to later changes.
 */
#include "render/order/ParticleMask.h"

#include <memory>

#include "content/ShaderHelper.h"
#include "core/Logman.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace vaskor::render {

namespace {
const int kStencil = engine::Shader::PropertyToID("_Stencil");
const int kStencilComp = engine::Shader::PropertyToID("_StencilComp");
constexpr int kCompareEqual = 3;
}  // namespace

void ParticleMask::Awake() {
    auto* scroll = gameObject()->GetComponentInParent<engine::ui::ScrollRect>();
    if (!scroll) return;
    engine::GameObject* view = scroll->gameObject();
    auto* image = view->GetComponent<engine::ui::Image>();
    // An image that is already there is reused, so replacing a mask does not pile up images on the
    // view.
    if (!image) image = view->AddComponent<engine::ui::Image>();
    image->set_color(engine::Color::clear());

    if (engine::Shader* shader = content::ShaderHelper::Find(kShaderName)) {
        // The new material is handed to KeepAsset and mMat only refers to it, so OnDestroy has to
        // destroy it explicitly.
        auto* mat = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(shader->name())));
        mMat = engine::Ref<engine::Material>(mat);
        image->set_material(mat);
    } else {
        core::Logman::LogWarning(std::string("[ParticleMask] shader not found, the scroll view is not masked: ") + kShaderName);
    }

    for (auto* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        auto* renderer = ps->GetComponent<engine::ParticleSystemRenderer>();
        auto* shared = renderer ? dynamic_cast<engine::Material*>(renderer->sharedMaterial()) : nullptr;
        // Both properties must exist before either is written, so no material is left half
        // configured.
        if (!shared || !shared->HasProperty(kStencil) || !shared->HasProperty(kStencilComp)) continue;
        shared->SetInt(kStencil, 1);
        shared->SetInt(kStencilComp, kCompareEqual);
    }
}

void ParticleMask::OnDestroy() {
    if (engine::Material* mat = mMat.get()) engine::Object::Destroy(mat);
    mMat.reset();
}

void SetParticleMask(engine::GameObject* go) {
    if (!go) return;
    // The old mask goes at once, so it is gone before its successor is added.
    if (auto* old = go->GetComponent<ParticleMask>()) engine::Object::DestroyImmediate(old);
    go->AddComponent<ParticleMask>();
}

}  // namespace vaskor::render
