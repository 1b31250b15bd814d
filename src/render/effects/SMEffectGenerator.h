#pragma once
// Spawns random copies of its child objects for a while after it is enabled.
//
// Enabled: the direct children become the templates (each hidden), then a
// routine waits out `startDelay` (spending the setting itself, so only the
// first enabling waits) and makes a copy every `overThisTime` /
// `thisManyTimes` seconds while the count is at most `thisManyTimes`: that
// is thisManyTimes + 1 copies, as the content was tuned. Each copy is a
// random child (round(u x n), halves to even, n read as the last), placed
// within half of (xWidth, yWidth, zWidth) around the generator with its
// rotation, turned by a random offset of up to the Rot maxima in degrees
// (added to the generator rotation's own quaternion component per axis),
// shown, kept under the generator unless `detachToWorld`, and destroyed
// `duration` seconds later. Disabling stops the routine.
//
// Copies are made from the children's authored forms. A generator without
// children makes nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace vaskor::render {

class SMEffectGenerator final : public engine::MonoBehaviour {
    ENGINE_CLASS("SM_effectGenerator")
public:
    int thisManyTimes = 3;
    float overThisTime = 1;
    float xWidth = 0, yWidth = 0, zWidth = 0;
    float xRotMax = 0, yRotMax = 180, zRotMax = 0;
    bool allUseSameRotation = false;
    bool detachToWorld = true;
    float duration = 1;
    float startDelay = 0;

    std::vector<engine::Ref<engine::GameObject>> createThis;
    float rndNr = 0;
    float x_cur = 0, y_cur = 0, z_cur = 0;
    float xRotCur = 0, yRotCur = 0, zRotCur = 0;
    bool allRotationDecided = false;
    float timeCounter = 0;
    float effectCounter = 0;
    float trigger = 0;

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Spawn();
    void SpawnOne();
    engine::Coroutine routine_;
};

}  // namespace vaskor::render
