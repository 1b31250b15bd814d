#pragma once
// A unit that walks a navigation-mesh path corner by corner with its own
// turn-then-walk timing (Vaskor.Logic.ZandorController), reporting its
// animation state to a script function: 3 (Run) when a leg starts, 2
// (Stand) on arrival.
//
// A leg heads for the next corner farther than the agent's stopping
// distance. When the corner lies more than 2 degrees off the unit's facing,
// the unit turns at rotateSpeed degrees per second while it walks along its
// facing, and the leg lasts turn + d / speed - |turn x cos(angle)| seconds;
// straight ahead it lasts d / speed. When a leg's time is up the next one
// starts; with no corner left the unit stands. A trigger exit of a nearby
// collider while running also ends the walk when the unit is close to its
// destination.
//
// Scene objects it makes (the cube with a carving obstacle made by Init,
// the one marker cube that shows the latest target) are its own and are
// destroyed with it.

#include <deque>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/lua/Lua.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"

namespace engine {
class BoxCollider;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace vaskor::script {
class LuaDelegate;
}

namespace vaskor::worldmap {

class ZandorController : public engine::MonoBehaviour, public engine::PhysicsMessages {
    ENGINE_CLASS("Vaskor.Logic.ZandorController")
public:
    enum class AnimState { None = 0, Walk = 1, Stand = 2, Run = 3 };

    ZandorController();
    ~ZandorController() override;

    AnimState state = AnimState::None;
    float moveTime = 0;
    float moveSpeed = 0;
    float rotateSpeed = 270;
    engine::Transform* player = nullptr;
    engine::Ref<engine::NavMeshAgent> navAgent;
    engine::Ref<engine::Rigidbody> rigidBody;  // not used
    engine::Ref<engine::BoxCollider> playerCollider;
    engine::Vector3 nextTarget;
    std::deque<engine::Vector3> paths;
    engine::Vector3 nextPos;
    engine::NavMeshPath navPath;
    bool rotating = false;
    float rotateTime = 0;
    float rotateDuration = 0;
    float rotateOffsetAngle = 0;
    engine::Vector3 rotateBeginAngle;

    void Init(engine::lua::LuaTable self, engine::lua::LuaFunction onChangeState);
    void ChangeTarget(float x, float y, float z);

    // The objects it made (for tests and diagnostics).
    engine::GameObject* obstacleCube() const { return obstacleCube_.get(); }
    engine::GameObject* markerCube() const { return markerCube_.get(); }

    void OnTriggerExit(engine::Collider* other) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ChangePath();
    bool CalcRotate(engine::Vector3 targetPos);
    void Arrive();
    void Report(AnimState s);

    engine::lua::LuaTable self_;
    std::unique_ptr<script::LuaDelegate> dlgChangeState_;
    engine::Ref<engine::GameObject> obstacleCube_;
    engine::Ref<engine::GameObject> markerCube_;
};

}  // namespace vaskor::worldmap
