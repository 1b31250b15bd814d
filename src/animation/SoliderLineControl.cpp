/*
 * Holds one line's width, height, tiling, colour and speed and copies them into its renderer's
 * property block. Template data is read first and stores only a renderer path and sizes; Awake
 * then resolves the path, picks a colour and writes the block once. From there Update rewrites the
 * block each frame until startInstancedProxy is set. The shared _lineItem is what the block is
 * filled from, so the setters keep it equal to the public fields.
 */
#include "animation/SoliderLineControl.h"

#include <nlohmann/json.hpp>

#include <random>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::animation {

namespace {
float RandomFraction() {
    // One generator serves all lines and is seeded once, on the first call.
    static std::minstd_rand gen{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen);
}

struct LineIds {
    int wide = engine::Shader::PropertyToID("_Wide");
    int high = engine::Shader::PropertyToID("_High");
    int tiling = engine::Shader::PropertyToID("_Tiling");
    int color = engine::Shader::PropertyToID("Color_M");
    int speed = engine::Shader::PropertyToID("_Speed_M");
};
const LineIds& Ids() {
    // The names are turned into ids on the first write and kept, so the per-frame writes do no
    // string lookups.
    static const LineIds ids;
    return ids;
}
}  // namespace

void SoliderLineControl::ApplyTemplateData(const nlohmann::json& f) {
    if (auto it = f.find("_renderer"); it != f.end() && it->is_string()) {
        // Only the path is kept here; the search through the hierarchy waits for Awake. A missing
        // or non-string entry leaves the flag false.
        rendererPath_ = it->get<std::string>();
        rendererPathSet_ = true;
    }
    for (auto [key, field] : {std::pair{"_wide", &_wide}, {"_height", &_height}, {"_tiling", &_tiling}})
        if (auto it = f.find(key); it != f.end() && it->is_number()) *field = it->get<float>();
}

void SoliderLineControl::Awake() {
    // The flag tells an empty path, meaning this object, from no path at all, in which case a
    // _renderer assigned before Awake is kept. A path that finds nothing clears _renderer, and
    // WriteBlock then does nothing.
    if (rendererPathSet_) {
        engine::Transform* t = rendererPath_.empty() ? transform() : transform()->Find(rendererPath_);
        _renderer = engine::Ref<engine::Renderer>(t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr);
        rendererPathSet_ = false;
    }
    startInstancedProxy = false;
    const float t = RandomFraction();
    // A fraction of 0.25 gives (0.75, 0, 0.25, 1), a mostly red line.
    const engine::Color color(1.0f - t, 0.0f, t, 1.0f);  // red to blue
    _speed = 0;
    SetSoliderLineProperties(color, _wide, _height, _tiling, 0);
    WriteBlock();
}

void SoliderLineControl::Update() {
    if (!startInstancedProxy) WriteBlock();
}

void SoliderLineControl::SetSoliderLineProperties(engine::Color color, float wide, float high, float tiling,
                                                  float speed) {
    _color = color;
    _wide = wide;
    _height = high;
    _tiling = tiling;
    _speed = speed;
    // _lineItem must not be null here. Assigning _wide or another public field directly does not
    // reach the renderer; the value has to pass through this method.
    _lineItem->_color = color;
    _lineItem->_wide = wide;
    _lineItem->_height = high;
    _lineItem->_tiling = tiling;
    _lineItem->_speed = speed;
}

void SoliderLineControl::SetSoliderLineColor(engine::Color color) {
    _color = color;
    // The colour shows at the next WriteBlock, since nothing is written to the renderer here.
    _lineItem->_color = color;
    core::Log::i("color:" + color.ToString());
}

void SoliderLineControl::WriteBlock() {
    engine::Renderer* r = _renderer.get();
    if (!r) return;
    // Starts from the renderer's present block so that properties other than these five survive
    // the write back.
    r->GetPropertyBlock(block_);
    const LineIds& ids = Ids();
    block_.SetFloat(ids.wide, _lineItem->_wide);
    block_.SetFloat(ids.high, _lineItem->_height);
    block_.SetFloat(ids.tiling, _lineItem->_tiling);
    block_.SetColor(ids.color, _lineItem->_color);
    block_.SetFloat(ids.speed, _lineItem->_speed);
    r->SetPropertyBlock(block_);
}

}  // namespace vaskor::animation
