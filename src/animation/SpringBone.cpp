/*
 * Simulates one bone's tip and turns the bone to follow it. The first UpdateSpring captures the
 * rest state through Init; each later one restores a base pose, moves the tip, corrects it for
 * length and colliders, and blends the bone's rotation towards the result. The current and
 * previous tip positions carry the motion between frames, and the last written rotation shows
 * whether something else has posed the bone since.
 */
#include "animation/SpringBone.h"

#include "engine/Application.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

bool SameRotation(const Quaternion& a, const Quaternion& b) {
    // Exact comparison is intended: the stored value was read back from the transform, so any
    // difference means another writer.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

void SpringBone::Init() {
    m_Init = true;
    engine::Transform* t = transform();
    engine::Transform* child = Child.get();
    m_SpringLength = Vector3::Distance(t->position(), child->position());
    // The direction is kept in the bone's local space, so turning it by the current rotation gives
    // the rest aim in any pose.
    m_NormalizedBoneDirection = t->InverseTransformPoint(child->position()).Normalized();
    m_LocalRotation = t->localRotation();
    m_AnimatedLocalRotation = m_LocalRotation;
    m_WrittenLocalRotation = m_LocalRotation;
    // Equal positions mean the tip starts without velocity.
    m_CurrTipPos = m_PrevTipPos = child->position();
}

void SpringBone::UpdateSpring(float dt, float dt2, float softness,
                              const std::vector<engine::Ref<SpringCollider>>& colliders, bool followAnimation) {
    // Written as negated comparisons so that a NaN time is rejected too.
    if (!Child || !(dt > 0) || !(dt2 > 0)) return;
    if (!m_Init) Init();
    engine::Transform* t = transform();

    // 2. Start from the animated pose (or the rest pose).
    if (!SameRotation(t->localRotation(), m_WrittenLocalRotation)) m_AnimatedLocalRotation = t->localRotation();
    // The base pose must be restored before the world rotation is read below, or each frame's turn
    // would add to the last one.
    t->SetLocalRotation(followAnimation ? m_AnimatedLocalRotation : m_LocalRotation);

    // 3. Stiffness per the frame rate the game runs at.
    const int target = engine::Application::targetFrameRate();
    const float fps = target > 0 ? static_cast<float>(target) : 1.0f / dt;
    // At a target of 60, a StiffnessForce of 0.01 becomes 0.005 per step; at 30 it stays 0.01.
    const float stiffness = StiffnessForce * 30.0f / fps;

    // 4. Forces.
    const Quaternion rot = t->rotation();
    const Vector3 pos = t->position();
    // The division by dt2 cancels against the multiplication in the Verlet step, so these terms
    // act as distances per step. A DragForce of 0.4 takes away 40% of the last step's motion.
    const Vector3 force =
        (rot * (m_NormalizedBoneDirection * stiffness) + (m_PrevTipPos - m_CurrTipPos) * DragForce + rot * SpringForce) /
        dt2;

    // 5. Verlet step, back at the spring's length.
    const Vector3 before = m_CurrTipPos;
    Vector3 tip = m_CurrTipPos + (m_CurrTipPos - m_PrevTipPos) + force * dt2;
    tip = (tip - pos).Normalized() * m_SpringLength + pos;

    // 6. Out of the colliders this bone sees.
    for (const auto& ref : colliders) {
        SpringCollider* c = ref.get();
        // The layer is used as a shift count into a 32-bit mask, so values outside 0 to 31 are
        // skipped.
        if (!c || c->Layer < 0 || c->Layer > 31) continue;
        if ((ColliderCullMask & static_cast<int32_t>(1u << c->Layer)) == 0) continue;
        const float r = Radius * RadiusScale + c->Radius;
        const int spheres = c->HasChild() ? c->Count : (c->Count > 0 ? 1 : 0);
        for (int i = 0; i < spheres; ++i) {
            const Vector3 centre = c->GetColliderPos(i);
            if ((tip - centre).SqrMagnitude() > r * r) continue;
            tip = centre + (tip - centre).Normalized() * r;
            // The push changes the distance to the bone, so the length is restored before the next
            // sphere is tested against the moved tip.
            tip = (tip - pos).Normalized() * m_SpringLength + pos;
        }
    }

    // 7.
    m_PrevTipPos = before;
    m_CurrTipPos = tip;

    // 8. Turn the bone towards the tip, by the softness.
    const Vector3 aim = rot * m_NormalizedBoneDirection;
    const Quaternion turn = Quaternion::FromToRotation(aim, tip - pos);
    // A softness of 0 keeps the base pose and 1 turns the bone fully to the tip.
    t->SetRotation(Quaternion::Lerp(rot, turn * rot, softness));
    m_WrittenLocalRotation = t->localRotation();
}
