#pragma once
// Helpers of the fluid's test scenes.
//
// ParticleGenerator spawns particles from the keyboard (development builds
// only): while Space is held, a burst of `_count` copies of `_seed` from
// `_lanch` each frame; while A is held, the same of `_seedMagma` from
// `_lanch_1`. Each particle is launched with twice `_lanch_vec` and a push
// of (-4, -10, 0) in its own frame, its child "Seed" scaled to the particle
// size, and placed at its launch point raised by 0 .. 0.5. After each burst
// the render control collects its masks again.
//
// EditorGameHide shows in game what the editor hides ("_HideInGame" 0 on its
// renderer's own material); ImageAddControl switches its renderer on.

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "render/CameraRednerControl.h"

namespace vaskor::render {

// A particle kind: its material and the renderers drawn with it.
struct ParticleTypeData {
    engine::Ref<engine::Material> _mat;
    std::vector<engine::Ref<engine::Renderer>> _particles;
    void SetRendererState(bool state);
};

class ParticleGenerator : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Fluid.ParticleGenerator")
public:
    engine::Ref<engine::Object> _seed, _seedMagma;  // templates (or objects built from one)
    engine::Ref<engine::Transform> _lanch, _lanch_1;
    engine::Vector3 _lanch_vec;
    int _count = 10;
    engine::Ref<CameraRednerControl> _renderControl;
    float _particle_size = 3;

    const std::vector<engine::Ref<engine::GameObject>>& particles() const { return _particleList; }
    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Update() override;

private:
    void Burst(engine::Transform* launch, engine::Object* seed);
    std::vector<engine::Ref<engine::GameObject>> _particleList;
};

class EditorGameHide : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Fluid.EditorGameHide")
public:
    engine::Material* material() const { return _mat.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Material> _mat;
};

class ImageAddControl : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Fluid.ImageAddControl")
protected:
    void Start() override;

private:
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace vaskor::render
