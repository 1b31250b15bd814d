#pragma once
// Scrolls the main texture of its object's renderer.
//
// When it wakes it takes its object's renderer (without one it disables
// itself and keeps the renderer the template named) and sets the
// renderer's material "_TintColor" to matDefaultColor. Before its first
// frame the renderer's own material gets the default offset and tiling.
// Each frame, unless both speed components are 0, the offset moves by
// speed x dt, dt the scaled delta time with pauseTimer (a paused game stops
// the scroll) and the unscaled one otherwise; a component above 1 loses 1,
// one below -1 gains 1. The own material is destroyed with the component.
//
// Template data: {"pauseTimer": b, "uvDefaultTiling": [x, y],
//   "uvDefaultOffset": [x, y], "uvOffsetSpeed": [x, y],
//   "matDefaultColor": colour, "_renderer": {"$object": .., "$component": ..}}.

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"

namespace vaskor::render {

class UVAnimation : public engine::MonoBehaviour {
    ENGINE_CLASS("UVAnimation")
public:
    bool pauseTimer = false;
    engine::Vector2 uvDefaultTiling{1, 1};
    engine::Vector2 uvDefaultOffset{0, 0};
    engine::Vector2 uvOffsetSpeed{0, 0};
    engine::Color matDefaultColor = engine::Color::white();
    engine::Ref<engine::Renderer> _renderer;

    engine::Vector2 offset() const { return m_offset; }
    engine::Material* ownMaterial() const { return _mat.get(); }

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Material> _mat;
    engine::Vector2 m_offset;
    engine::Vector2 m_tiling;
};

}  // namespace vaskor::render
