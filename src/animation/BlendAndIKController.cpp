/*
 * Turns stored directions into an aim target position and animator floats. The setters store a
 * direction, and LateUpdate reads both on each frame, so the last value set before it wins. The
 * aim target is either the one the solver already had in Awake or one made by the first
 * SetAttackDirection. Its position is computed in local space, so it has to share the unit's
 * parent.
 */
#include "animation/BlendAndIKController.h"

#include "engine/Format.h"
#include "engine/GameObject.h"

namespace vaskor::animation {

void BlendAndIKController::Awake() {
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    ikContriller = engine::Ref<engine::ik::AimController>(GetComponent<engine::ik::AimController>());
    aimIK = engine::Ref<engine::ik::AimIK>(GetComponent<engine::ik::AimIK>());
    if (engine::ik::AimController* c = ikContriller.get()) IKTarget = c->target;
    const engine::Quaternion r = transform()->rotation();
    attackDir = r * transform()->forward();
}

void BlendAndIKController::SetAttackDirection(float x, float y, float z) {
    if (!IKTarget) {
        engine::Transform* unit = transform();
        engine::GameObject* target = engine::GameObject::Create(engine::FormatV("{0}-Target", gameObject()->name()));
        target->transform()->SetParent(unit->parent(), false);
        target->transform()->SetLocalPosition(unit->localPosition() + engine::Vector3{0, Height, 10});
        IKTarget = engine::Ref<engine::Transform>(target->transform());
        // The solver must be given the new target too, or it would not follow the object that
        // PlaceTarget moves.
        if (engine::ik::AimController* c = ikContriller.get()) c->target = IKTarget;
    }
    attackDir = {x, y, z};
    PlaceTarget();
}

void BlendAndIKController::PlaceTarget() {
    engine::Transform* t = IKTarget.get();
    if (!t) return;
    const engine::Vector3 p = transform()->localPosition();
    // With the unit at (2, 5, 3), Height 1 and direction (0, 0, 1), the target lands at (2, 1,
    // 13). The direction is not normalised, so a longer one pushes the target further out.
    t->SetLocalPosition({p.x + 10 * attackDir.x, Height + 10 * attackDir.y, p.z + 10 * attackDir.z});
}

void BlendAndIKController::LateUpdate() {
    PlaceTarget();
    if (moveDir == engine::Vector3::zero()) {
        targetAnimDirection = {};
    } else {
        const engine::Vector3 local = transform()->InverseTransformDirection(moveDir);
        targetAnimDirection = engine::Vector2{local.x, local.z}.Normalized();
    }
    // A factor of 1 takes over the target direction at once, without smoothing.
    curAnimDirection = engine::Vector2::Lerp(curAnimDirection, targetAnimDirection, 1.0f);
    if (engine::Animator* a = animator.get()) {
        a->SetFloat("Base_Change", curAnimDirection.y >= 0 ? 0.0f : 1.0f);
        a->SetFloat("Base_FB", curAnimDirection.y);
        a->SetFloat("Base_LR", curAnimDirection.x);
    }
}

}  // namespace vaskor::animation
