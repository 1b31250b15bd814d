#pragma once
// Timed fades in and out (the rule is FadeTiming's), written as the alpha of
// "_Color" and of "_TintColor" (red, green and blue kept) wherever the
// material has that property.
//
// Script_FadeInOut_new fades every renderer on its object and below it
// (inactive ones included, collected before its first frame) through each
// renderer's own material; those materials are destroyed with the
// component. Script_FadeInOut_new_Material fades one shared material, so
// every object that uses it fades together. Both hide their materials
// before the first frame when the fade-in starts later than 0.
//
// Template data: the FadeSettings fields by name; the material form also
// {"ShareMaterial": {"$asset": path}}.

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/render/Renderer.h"
#include "render/animators/FadeTiming.h"

namespace vaskor::render {

class Script_FadeInOut_new : public engine::MonoBehaviour, public FadeSettings {
    ENGINE_CLASS("Script_FadeInOut_new")
public:
    bool over() const { return timing_.isOver(); }
    void ApplyTemplateData(const nlohmann::json& fields) override { FadeSettings::Read(fields); }

protected:
    void OnEnable() override { timing_.Restart(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    FadeTiming timing_;
    std::vector<engine::Ref<engine::Material>> materials_;  // the renderers' own materials
};

class Script_FadeInOut_new_Material : public engine::MonoBehaviour, public FadeSettings {
    ENGINE_CLASS("Script_FadeInOut_new_Material")
public:
    engine::Ref<engine::Material> ShareMaterial;
    bool over() const { return timing_.isOver(); }
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void OnEnable() override { timing_.Restart(); }
    void Start() override;
    void Update() override;

private:
    FadeTiming timing_;
};

// Sets the alpha of "_Color" and "_TintColor" where `m` has them.
void SetFadeAlpha(engine::Material& m, float alpha);

}  // namespace vaskor::render
