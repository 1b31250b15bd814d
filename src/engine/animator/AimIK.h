#pragma once
// The aim solver package, as far as this client uses it: the solver
// component and its controller, whose target transform the unit controllers
// move. The solver itself (turning a bone chain towards the target) is not
// computed.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine::ik {

class AimIK final : public MonoBehaviour {
    ENGINE_CLASS("Engine.IK.AimIK")
public:
    float IKPositionWeight = 1.0f;
};

class AimController final : public MonoBehaviour {
    ENGINE_CLASS("Engine.IK.AimController")
public:
    Ref<Transform> target;
    float weight = 1.0f;
};

}  // namespace engine::ik
