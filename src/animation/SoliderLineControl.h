#pragma once
// A march line: the textured strip that shows a troop's route on the map.
// The control holds the line's shader values and writes them into its
// renderer's property block every frame, until dynamic instancing takes the
// line over (startInstancedProxy) and sends the same values per instance.
//
// Drawn alone the line shader reads "_Wide", "_High", "_Tiling", "Color_M"
// and "_Speed_M"; drawn instanced it reads the per-instance "_Color" and
// "_Speed" instead of the last two.
//
// Template data: {"_renderer": "Strip", "_wide": 1, "_height": 100,
// "_tiling": 100}; the renderer is a path below this object ("" is the
// object itself).

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace vaskor::animation {

// The values the renderer and dynamic instancing use.
struct SoliderLineMatProps {
    float _wide = 0;
    float _height = 0;
    float _tiling = 0;
    engine::Color _color;
    float _speed = 0;
};

class SoliderLineControl : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.GPUInstancing.Dynamic.SoliderLineControl")
public:
    std::shared_ptr<SoliderLineMatProps> _lineItem = std::make_shared<SoliderLineMatProps>();
    engine::Ref<engine::Renderer> _renderer;
    float _wide = 1;
    float _height = 100;
    float _tiling = 100;
    engine::Color _color;
    float _speed = 0;
    // True while dynamic instancing draws the line.
    bool startInstancedProxy = false;

    void SetSoliderLineProperties(engine::Color color, float wide, float high, float tiling, float speed);
    // Only the colour changes (logged).
    void SetSoliderLineColor(engine::Color color);

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    // Picks a start colour between red and blue and speed 0, keeping the
    // scene's width, height and tiling.
    void Awake() override;
    void Update() override;

private:
    void WriteBlock();
    engine::MaterialPropertyBlock block_;  // reused every frame
    std::string rendererPath_;
    bool rendererPathSet_ = false;
};

}  // namespace vaskor::animation
