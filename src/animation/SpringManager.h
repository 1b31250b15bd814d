#pragma once
// Runs the spring bones of a model, in list order, each frame after all
// updates. A frame without time (0 or less) is skipped: the step divides by
// the squared frame time.

#include <vector>

#include "animation/SpringBone.h"
#include "animation/SpringCollider.h"
#include "engine/Component.h"

// A stored curve of the settings (time, value keys); the update does not
// read it.
struct SpringCurveKey {
    float time = 0;
    float value = 0;
};

class SpringManager final : public engine::MonoBehaviour {
    ENGINE_CLASS("SpringManager")
public:
    float Softness = 1;
    float StiffnessForce = 2;                                    // stored, not read
    std::vector<SpringCurveKey> StiffnessCurve{{0, 1}, {1, 1}};  // stored, not read
    float DragForce = 2;                                         // stored, not read
    std::vector<SpringCurveKey> DragCurve{{0, 1}, {1, 1}};       // stored, not read
    bool FollowAnimation = true;
    std::vector<engine::Ref<SpringBone>> ListBone;
    std::vector<engine::Ref<SpringCollider>> ListCollider;

    // One update over `dt` seconds (LateUpdate passes the frame's time).
    void Step(float dt);

protected:
    void LateUpdate() override;
};
