#pragma once
// Particles drawn as UI quads, so they sort and mask with the UI. The
// system's own renderer is switched off; after each frame's update the
// system is stepped by the unscaled frame time (it keeps moving while the
// game is paused) and every live particle becomes one quad of twice its
// size, turned by its rotation, with its texture-sheet tile as uv.
//
// One particle buffer (the system's maximum count) and one four-vertex
// scratch quad serve every rebuild: a steady frame allocates nothing.

#include <vector>

#include "engine/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace vaskor::ui {

class ParticleSystemCustomUGUI : public engine::ui::MaskableGraphic {
    ENGINE_CLASS("Vaskor.UI.ParticleSystemCustomUGUI")
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;  // assigned, else the one on this object

    engine::Object* mainTexture() const override { return _currTexture.get(); }
    // The uv rectangle (uMin, vTop, uMax, vBottom) of a particle's tile.
    engine::Vector4 FrameUV(const engine::Particle& p) const;
    int frames() const { return _TSAFrames; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    bool Initialize();

    std::vector<engine::Particle> _particlesList;
    engine::ui::UIVertex _uiVertexs[4];
    engine::Vector4 _initUV{0, 1, 1, 0};
    int _TSAFrames = 0;
    engine::Vector2 _TSAUVStrip;
    engine::Ref<engine::Material> _currMaterial;
    engine::Ref<engine::Object> _currTexture;
};

}  // namespace vaskor::ui
