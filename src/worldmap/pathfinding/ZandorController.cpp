/*
 * Walks a unit along navigation-mesh corners by timing rather than by checking its position
 * against them. ChangeTarget fills the paths queue, ChangePath takes the next corner from it and
 * sets moveTime, and Update counts that down while it pushes the unit along its facing. Turning
 * runs beside this on its own clock: CalcRotate records the start angle, offset and duration, and
 * Update plays them back. Init has to come first, as it supplies the player transform, the agent,
 * the speed and the script callback.
 */
#include "worldmap/pathfinding/ZandorController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "core/MeshUtil.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animator/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "script/LuaDelegate.h"

namespace vaskor::worldmap {

namespace {

using engine::Vector3;

// Angle in degrees between two directions; 0 when either is (near) zero.
float AngleBetween(Vector3 a, Vector3 b) {
    const float m = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (m < 1e-15f) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp.
    return std::acos(engine::Clamp(Vector3::Dot(a, b) / m, -1.0f, 1.0f)) * engine::kRad2Deg;
}

void DestroyObject(engine::Ref<engine::GameObject>& ref) {
    if (engine::GameObject* go = ref.get()) engine::Object::Destroy(go);
    ref.reset();
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// LuaDelegate, and the unique_ptr member needs the full type to delete it.
ZandorController::ZandorController() = default;
ZandorController::~ZandorController() = default;

void ZandorController::Init(engine::lua::LuaTable self, engine::lua::LuaFunction onChangeState) {
    // Copied before self is moved into the delegate below; the other order would store an emptied
    // handle.
    self_ = self;
    if (dlgChangeState_) dlgChangeState_->Dispose();
    dlgChangeState_ = std::make_unique<script::LuaDelegate>(std::move(onChangeState), std::move(self));
    player = transform();
    navAgent = gameObject()->GetComponentInChildren<engine::NavMeshAgent>(true);
    if (engine::NavMeshAgent* a = navAgent.get()) {
        a->autoRepath = false;
        a->obstacleAvoidanceType = engine::ObstacleAvoidanceType::LowQualityObstacleAvoidance;
        moveSpeed = a->speed;
    }
    navPath.ClearCorners();
    // The cube stays where it is made; it is ours, so a second Init replaces
    // it instead of leaving one more carving obstacle behind.
    DestroyObject(obstacleCube_);
    if (engine::GameObject* cube = core::GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube)) {
        cube->AddComponent<engine::NavMeshObstacle>()->set_carving(true);
        obstacleCube_ = cube;
    }
}

void ZandorController::ChangeTarget(float x, float y, float z) {
    engine::NavMeshAgent* agent = navAgent.get();
    if (!agent) {
        core::Log::e("Fuck, could not find navAgent!!!");
        return;
    }
    const Vector3 target{x, y, z};
    // One marker per controller, moved to each new target.
    if (!markerCube_) markerCube_ = core::GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube);
    if (engine::GameObject* marker = markerCube_.get()) {
        marker->transform()->SetLocalScale(Vector3::one() * 0.1f);
        marker->transform()->SetPosition(target);
    }
    core::Log::c("Now change zandor target to " + target.ToString());

    agent->CalculatePath(target, navPath);
    // A partial path is accepted, so the last corner may lie short of the target. On a refusal the
    // queue and nextTarget are untouched and a walk under way goes on, though the marker has
    // already moved.
    if (navPath.status() == engine::NavMeshPathStatus::PathInvalid || navPath.corners().size() < 2) {
        core::Log::c("目标不可达！！！" + target.ToString());
        return;
    }
    paths.assign(navPath.corners().begin(), navPath.corners().end());
    nextTarget = target;
    if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>(true)) animator->set_enabled(true);
    ChangePath();
}

void ZandorController::ChangePath() {
    const float stopping = navAgent ? navAgent->stoppingDistance : 0.0f;
    while (!paths.empty()) {
        // Corners within the stopping distance are dropped, which also discards one at the unit's
        // own position.
        nextPos = paths.front();
        paths.pop_front();
        const float d = Vector3::Distance(nextPos, player->position());
        if (d <= stopping) continue;
        if (moveSpeed <= 0) {
            // A leg at no speed would never end.
            core::Log::e("ZandorController: the agent's speed is " + std::to_string(moveSpeed) +
                         ", the unit stands instead of walking to " + nextTarget.ToString());
            paths.clear();
            Arrive();
            return;
        }
        if (CalcRotate(nextPos)) {
            // With d = 6, moveSpeed 3, rotateSpeed 270 and a corner 60 degrees off, the turn takes
            // 0.222 s and moveTime is 0.222 + 2 - 0.222 * 0.5 = 2.111 s.
            moveTime = rotateDuration + d / moveSpeed -
                       std::fabs(rotateDuration * std::cos(rotateOffsetAngle * engine::kDeg2Rad));
        } else {
            moveTime = d / moveSpeed;
        }
        Report(AnimState::Run);
        return;
    }
    core::Log::f("当前座标 {0}, 下一座标 {1}, 目标座标 {2}", player->position().ToString(), nextPos.ToString(),
                 nextTarget.ToString());
    Arrive();
}

bool ZandorController::CalcRotate(Vector3 targetPos) {
    Vector3 flat = player->forward();
    flat.y = 0;
    const Vector3 to = targetPos - player->position();
    const float angle = AngleBetween(to, flat);
    if (angle <= 2) return false;
    // The cross product points up when the corner lies towards +X of a unit facing +Z, giving a
    // positive yaw; on the other side the offset is negative. A corner directly behind counts as
    // positive.
    const float sign = Vector3::Dot(Vector3::up(), Vector3::Cross(player->forward(), to)) < 0 ? -1.0f : 1.0f;
    rotateDuration = angle / rotateSpeed;
    rotateOffsetAngle = sign * angle;
    rotateBeginAngle = player->eulerAngles();
    rotateTime = 0;
    rotating = true;
    return true;
}

void ZandorController::Arrive() {
    // The queue is left as it is; the next successful ChangeTarget replaces it. A turn in progress
    // still plays to its end.
    moveTime = 0;
    Report(AnimState::Stand);
}

void ZandorController::Report(AnimState s) {
    // Stored before the callback runs, so a ChangeTarget made by the script from inside it is not
    // overwritten afterwards.
    state = s;
    if (dlgChangeState_) dlgChangeState_->Call(dlgChangeState_->self, static_cast<int>(s));
}

void ZandorController::Update() {
    if (!player) return;
    const float dt = engine::Time::deltaTime();
    if (state == AnimState::Run) {
        if (moveTime <= 0) {
            // The frame that starts a leg does not move the unit, but its dt is still taken off
            // the new moveTime below.
            ChangePath();
        } else {
            player->SetPosition(player->position() + player->forward() * (moveSpeed * dt));
            if (engine::NavMeshAgent* a = navAgent.get()) a->set_nextPosition(player->position());
        }
        moveTime -= dt;
    }
    if (rotating) {
        rotateTime += dt;
        const float k = rotateDuration > 0 ? std::min(rotateTime / rotateDuration, 1.0f) : 1.0f;
        // Computed from the recorded start angle, not added up per frame, so capping k at 1 ends
        // exactly on the offset. A 90 degree turn at 270 per second has k = 0.3 after 0.1 s, which
        // is 27 degrees.
        player->SetEulerAngles(rotateBeginAngle + Vector3{0, k * rotateOffsetAngle, 0});
        if (k >= 1) {
            rotating = false;
            rotateTime = 0;
            // Walking while turning carries the unit off the straight line, so a last leg with
            // over half a second left is aimed again. This has to follow the resets above, because
            // CalcRotate may set rotating once more.
            if (moveTime > 0.5f && paths.empty()) CalcRotate(nextPos);
        }
    }
}

void ZandorController::OnTriggerExit(engine::Collider* other) {
    if (state != AnimState::Run || !other || !player) return;
    const engine::BoxCollider* own = playerCollider.get();
    if (!own) return;  // set on the unit's template; without it there is no size to test
    const float a = std::max(own->size.x, own->size.z);
    const engine::Bounds ob = other->bounds();
    const float b = std::max(ob.size.x, ob.size.z);
    // For an own size of 1 by 2 and bounds of 4 by 3, a is 2 and b is 4: the walk ends if the
    // collider is within 6 units and the destination nearer than 8.
    if (Vector3::Distance(transform()->position(), other->transform()->position()) <= a + b &&
        Vector3::Distance(player->position(), nextTarget) < 2 * a + b)
        Arrive();
}

void ZandorController::OnDestroy() {
    DestroyObject(obstacleCube_);
    DestroyObject(markerCube_);
    if (dlgChangeState_) dlgChangeState_->Dispose();
    dlgChangeState_.reset();
    self_.Dispose();
}

}  // namespace vaskor::worldmap
