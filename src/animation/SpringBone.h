#pragma once
// One bone of a spring chain (hair, cloth): each frame the manager moves the
// bone's tip (its child) by a Verlet step under stiffness, drag and a
// constant force, keeps the tip at the rest length, pushes it out of the
// spring colliders, and turns the bone towards it.
//
// The bone starts each update from its animated pose when it follows the
// animation: the local rotation something other than the spring last gave
// it (the engine's animator evaluates no poses, so without one that is the
// rest pose), else from its rest rotation.

#include <cstdint>
#include <vector>

#include "animation/SpringCollider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"

class SpringBone final : public engine::MonoBehaviour {
    ENGINE_CLASS("SpringBone")
public:
    int32_t ColliderCullMask = -1;
    engine::Ref<engine::Transform> Child;
    float Radius = 0.05f;
    float RadiusScale = 1;
    engine::Vector3 SpringForce;
    bool IsUseSelfSettings = false;  // stored, not read
    float StiffnessForce = 0.01f;
    float DragForce = 0.4f;

    // One update; dt > 0 (the manager skips frames without time).
    void UpdateSpring(float dt, float dt2, float softness, const std::vector<engine::Ref<SpringCollider>>& colliders,
                      bool followAnimation);

    bool Initialised() const { return m_Init; }
    float SpringLength() const { return m_SpringLength; }
    engine::Vector3 TipPosition() const { return m_CurrTipPos; }

private:
    void Init();

    float m_SpringLength = 0;
    engine::Vector3 m_CurrTipPos;
    engine::Vector3 m_PrevTipPos;
    engine::Vector3 m_NormalizedBoneDirection;
    engine::Quaternion m_LocalRotation;
    engine::Quaternion m_AnimatedLocalRotation;
    engine::Quaternion m_WrittenLocalRotation;
    bool m_Init = false;
};
