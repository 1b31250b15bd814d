/*
 * Steps a particle system by hand and rebuilds it as canvas quads. Awake runs Initialize, which
 * takes over the system and caches its material, texture, particle buffer and tile layout.
 * LateUpdate then simulates, marks the graphic dirty and runs Initialize again when the material,
 * its texture or its shader no longer matches the cache. The rebuild reaches OnPopulateMesh, which
 * fills the buffer and asks FrameUV for each particle's tile.
 */
#include "ui/graphics/ParticleSystemCustomUGUI.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace vaskor::ui {

using engine::Particle;
using engine::ParticleSystem;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

void ParticleSystemCustomUGUI::Awake() {
    MaskableGraphic::Awake();
    raycastTarget = false;
    // Without a system there is nothing to step or draw, so the component switches itself off.
    if (!Initialize()) set_enabled(false);
}

bool ParticleSystemCustomUGUI::Initialize() {
    if (!_particleSystem) _particleSystem = engine::Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    ParticleSystem* ps = _particleSystem.get();
    if (!ps) return false;
    ps->main.scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
    if (auto* r = ps->renderer()) {
        r->set_sharedMaterial(nullptr);
        r->set_enabled(false);
    }
    engine::Material* m = material();
    _currMaterial = engine::Ref<engine::Material>(m);
    if (m && m->HasProperty("_MainTex")) {
        // An empty _MainTex slot falls back to the white texture; a material without that property
        // leaves _currTexture as it was.
        engine::Texture2D* t = m->GetTexture("_MainTex");
        _currTexture = engine::Ref<engine::Object>(t ? static_cast<engine::Object*>(t) : whiteTexture());
    }
    set_material(m);
    // A negative maximum would become a huge size_t, hence the floor of 0. The buffer follows
    // maxParticles only when Initialize runs.
    _particlesList.resize(static_cast<size_t>(std::max(ps->main.maxParticles, 0)));
    const auto& tsa = ps->textureSheetAnimation;
    // Both tile counts must be above 0 before they divide; _TSAFrames of 0 makes FrameUV return
    // the full texture.
    if (tsa.enabled && tsa.numTilesX > 0 && tsa.numTilesY > 0) {
        _TSAFrames = tsa.numTilesX * tsa.numTilesY;
        _TSAUVStrip = {1.0f / static_cast<float>(tsa.numTilesX), 1.0f / static_cast<float>(tsa.numTilesY)};
    } else {
        _TSAFrames = 0;
        _TSAUVStrip = {};
    }
    return true;
}

void ParticleSystemCustomUGUI::LateUpdate() {
    ParticleSystem* ps = _particleSystem.get();
    if (ps) {
        ps->Simulate(engine::Time::unscaledDeltaTime(), false, false, true);
        SetAllDirty();
        engine::Material* kept = _currMaterial.get();
        const bool textureChanged = kept && kept->HasProperty("_MainTex") &&
                                    static_cast<engine::Object*>(kept->GetTexture("_MainTex")) != _currTexture.get();
        const bool shaderChanged = kept && material()->shaderName() != kept->shaderName();
        if (textureChanged || shaderChanged) {
            _particleSystem.reset();
            Initialize();
        }
    }
    if (material() != _currMaterial.get()) Initialize();
}

Vector4 ParticleSystemCustomUGUI::FrameUV(const Particle& p) const {
    const ParticleSystem* ps = _particleSystem.get();
    if (!ps || _TSAFrames <= 0 || !ps->textureSheetAnimation.enabled) return _initUV;
    const auto& tsa = ps->textureSheetAnimation;
    // A start lifetime of 0 counts as finished: life 0, t 1.
    const float life = p.startLifetime != 0 ? p.remainingLifetime / p.startLifetime : 0;
    const float t = 1 - life;
    float f = 0;
    if (tsa.frameOverTime.curveMin)
        f = tsa.frameOverTime.curveMin->Evaluate(t);
    else if (tsa.frameOverTime.curve)
        f = tsa.frameOverTime.curve->Evaluate(t);
    else if (tsa.frameOverTime.constant > 0)
        f = tsa.frameOverTime.constant - life;
    // Only the fraction within the current cycle counts: f = 0.4 with 3 cycles gives 1.2, so v is
    // 0.2.
    float v = std::fmod(f * static_cast<float>(tsa.cycleCount), 1.0f);
    int index = 0;
    if (tsa.animation == engine::ParticleSystemAnimationType::WholeSheet)
        index = static_cast<int>(std::floor(v * static_cast<float>(_TSAFrames)));
    else if (tsa.animation == engine::ParticleSystemAnimationType::SingleRow)
        index = static_cast<int>(std::floor(v * static_cast<float>(tsa.numTilesX))) + tsa.rowIndex * tsa.numTilesX;
    // Brings a rowIndex beyond the sheet, or a negative curve value, back into 0.._TSAFrames - 1.
    index %= _TSAFrames;
    if (index < 0) index += _TSAFrames;
    // At the end of life f can reach 1 and wrap to 0, which would flash the first tile; the last
    // one is held instead.
    if (index == 0 && t >= 0.99f) index = _TSAFrames - 1;
    // Tiles count from the top left. On a 4 x 2 sheet v = 0.7 gives index 5, so row 1, column 1
    // and the rectangle (0.25, 0.5, 0.5, 0).
    const int row = index / tsa.numTilesX, column = index % tsa.numTilesX;
    const float uMin = static_cast<float>(column) * _TSAUVStrip.x;
    const float vTop = 1 - static_cast<float>(row) * _TSAUVStrip.y;
    return {uMin, vTop, uMin + _TSAUVStrip.x, vTop - _TSAUVStrip.y};
}

void ParticleSystemCustomUGUI::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
    if (!gameObject()->activeInHierarchy()) return;
    ParticleSystem* ps = _particleSystem.get();
    if (!ps) return;
    const int count = ps->GetParticles(_particlesList);
    const auto space = ps->main.simulationSpace;
    const bool toLocal = space == engine::ParticleSystemSimulationSpace::World ||
                         space == engine::ParticleSystemSimulationSpace::Custom;
    const engine::ui::Canvas* cv = ps->main.scalingMode == engine::ParticleSystemScalingMode::Shape ? canvas() : nullptr;
    const engine::Transform* self = transform();
    for (int i = 0; i < count; ++i) {
        const Particle& p = _particlesList[static_cast<size_t>(i)];
        Vector3 pos = toLocal ? self->InverseTransformPoint(p.position) : p.position;
        if (cv && cv->scaleFactor() != 0) pos = pos / cv->scaleFactor();
        const Vector4 uv = FrameUV(p);
        const engine::Color32 c = ps->GetCurrentColor(p);
        // Only position, colour and uv change from quad to quad; the other
        // channels of the scratch quad stay zero.
        for (auto& v : _uiVertexs) v.color = c;
        // The quad runs bottom left, bottom right, top right, top left, matching corners below;
        // uv.w is the bottom edge and uv.y the top.
        _uiVertexs[0].uv0 = {uv.x, uv.w, 0, 0};
        _uiVertexs[1].uv0 = {uv.z, uv.w, 0, 0};
        _uiVertexs[2].uv0 = {uv.z, uv.y, 0, 0};
        _uiVertexs[3].uv0 = {uv.x, uv.y, 0, 0};
        const float s = ps->GetCurrentSize(p);
        // Negated because the formula below turns anticlockwise for positive angles: a rotation of
        // 90 moves the top right corner (s, s) to (s, -s), which is clockwise.
        const float r = -p.rotation() * std::numbers::pi_v<float> / 180;
        const float cr = std::cos(r), sr = std::sin(r);
        const Vector2 corners[4] = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
        for (int k = 0; k < 4; ++k) {
            const Vector2 q = corners[k];
            _uiVertexs[k].position = {pos.x + q.x * cr - q.y * sr, pos.y + q.x * sr + q.y * cr, 0};
        }
        vh.AddUIVertexQuad(_uiVertexs);
    }
}

}  // namespace vaskor::ui
