#pragma once
// Feeds a unit's locomotion blend parameters and points its aim solver at
// the attack direction. Each frame after all updates: the aim target sits
// 10 units along the attack direction from the unit, at `Height`; the move
// direction, turned into the unit's local space and flattened onto (x, z),
// becomes the blend direction, which the animator receives as "Base_FB"
// (forward), "Base_LR" (right) and "Base_Change" (1 when moving backwards).
// A zero move direction (or one straight up or down) blends to zero.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/animator/AimIK.h"
#include "engine/animator/Animator.h"

namespace vaskor::animation {

class BlendAndIKController final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.BlendAndIKController")
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ik::AimController> ikContriller;
    engine::Ref<engine::ik::AimIK> aimIK;
    engine::Ref<engine::Transform> IKTarget;
    float Height = 1.0f;
    engine::Vector3 attackDir;
    engine::Vector3 moveDir;
    engine::Vector2 curAnimDirection;
    engine::Vector2 targetAnimDirection;

    // Makes the aim target on first use ("{0}-Target" under the unit's
    // parent), then aims it along the direction.
    void SetAttackDirection(float x, float y, float z);
    void SetMoveDirection(float x, float y, float z) { moveDir = {x, y, z}; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PlaceTarget();
};

}  // namespace vaskor::animation
