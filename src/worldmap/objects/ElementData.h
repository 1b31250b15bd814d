#pragma once
// The state of one element of a physics scene, kept for scripts: kind,
// activity, behaviour state, ids, its body, speed and target. The accessors
// answer integers where scripts compare numbers (IsDurationSpeed: 1 or 0).
// Its start-up and per-frame hooks do nothing.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Rigidbody.h"

namespace vaskor::worldmap {

enum class ElementType : int32_t {
    Player = 1, Ball = 2, Box = 3, Thorn = 4, Monster = 5, Board = 6, Speed = 7, Target = 8, Link = 9, Fire = 10,
    BoardRound = 11, CarRound = 12, Spring = 13, Door = 14
};
enum class ElementState : int32_t { Active = 1, Inactive = 2 };
enum class ElementFSMState : int32_t {
    None = 0, Idle = 1, Dead = 2, Remove = 3, Win = 4, Hide = 5, MoveToTarget = 6, Stop = 7, MoveBack = 8,
    ClickDown = 9, Run = 10, Open = 11
};

class ElementData final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.ElementData")
public:
    ElementType type = ElementType::Player;
    ElementState state = ElementState::Active;
    ElementFSMState fsmState = ElementFSMState::None;
    int32_t gId = 0;
    engine::Ref<engine::Rigidbody> rd;
    engine::Vector3 speed;
    bool isDurationSpeed = false;
    int32_t linkGid = 0;
    int32_t intervalTime = 0;
    engine::Vector3 targetPosition;

    int32_t GetType() const { return static_cast<int32_t>(type); }
    int32_t GetState() const { return static_cast<int32_t>(state); }
    int32_t GetFsmState() const { return static_cast<int32_t>(fsmState); }
    void GetSpeed(float& x, float& y, float& z) const { x = speed.x, y = speed.y, z = speed.z; }
    void GetTargetPosition(float& x, float& y, float& z) const {
        x = targetPosition.x, y = targetPosition.y, z = targetPosition.z;
    }
    int32_t IsDurationSpeed() const { return isDurationSpeed ? 1 : 0; }
};

}  // namespace vaskor::worldmap
