#pragma once
// Feedback on a city building: a colour pulse (a brightness flash) and a
// bob up and down, started by the city scripts.
//
// Pulse curve, shared by both: t = elapsed / length clamped to [0, 1] (a
// length of 0 gives t = 0 and the cycle never ends); the value is
// from + (to - from) t while t < 0.5 and to + (from - to) t from then on:
// up to the midpoint of from and to at half time and back to from at the
// end (to itself is never reached).
//
// Colour, by `_ojbType`: 1 the active sprite renderers tagged
// "CityObjEffect" on the object and below get the sprite colour (v, v, v,
// 1); 2 every active renderer's shared material gets "_Color"; 3 as 1 plus
// the shared materials of the active renderers below the descendant named
// "Zombies" (any case). Renderers named with "shadow" (any case) are never
// coloured through their material. The lists are built on the first frame
// of the first pulse and kept. Shared materials are shared: every object
// using one pulses along.
//
// Per frame: the colour step, then the bob step (the local height).

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace vaskor::render {

class IEffectServices;

class BuildEffect final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.BuildEffect")
public:
    explicit BuildEffect(IEffectServices* services = nullptr);

    static float PulseValue(float from, float to, float elapsed, float length);

    void PlayEffect(float effectFrom, float effectTo, float totalTime, bool isLoop = true, int loopNum = 1,
                    int objType = 1);
    void PlaySelectedEffect(float effectFrom, float effectTo, float totalTime);
    void PlayMoveEffect(float targetPos, float totalTime, bool isLoop = true);
    void MoveReset();
    void SelectedReset() { EffectReset(); }
    void Reset();
    void EffectReset();

    int _ojbType = 1;
    float _effectFrom = 1, _effectTo = 1;
    float _effectTotalTime = 0.5f;
    float _effectCurTime = 0;
    bool _effectIsPlay = false, _effectIsLoop = false;
    int _effectLoopCount = 0, _effectLoopNum = 0;
    float _moveFrom = 0, _moveTo = 0;
    float _moveTotalTime = 1;
    float _moveCurTime = 0;
    bool _moveIsPlay = false, _isLoop = false;

    // The lists, once built (hasList / hasList2 tell "not built" from empty).
    const std::vector<engine::Ref<engine::SpriteRenderer>>& list() const { return list_; }
    const std::vector<engine::Ref<engine::Renderer>>& list2() const { return list2_; }
    bool hasList() const { return hasList_; }
    bool hasList2() const { return hasList2_; }

protected:
    void Update() override;

private:
    void BuildLists();
    void ColourSprites(engine::Color c);
    void ColourMaterials(engine::Color c);
    void AddMaterialRenderers(engine::GameObject& root);

    IEffectServices* services_;
    std::vector<engine::Ref<engine::SpriteRenderer>> list_;
    std::vector<engine::Ref<engine::Renderer>> list2_;
    bool hasList_ = false, hasList2_ = false;
};

// Pumps "_AllPower" of the upgrade materials ("Fxpublicmtl296") of the
// object's active mesh renderers between 0.3 and 3: 0.0685 a frame (per
// frame, not per second). It takes each renderer's own material instance
// before its first frame, logging each name, and destroys the instances it
// took when it is destroyed.
class BuildUpgradeEffAnim final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.BuildUpgradeEffAnim")
public:
    static constexpr float kStep = 0.0685f;
    float allPower = 0;
    std::vector<engine::Ref<engine::Material>> _materials;
    std::vector<bool> _isFlag;  // per kept material: rising

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<engine::Material>> taken_;
};

}  // namespace vaskor::render
