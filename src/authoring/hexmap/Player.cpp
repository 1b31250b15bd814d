/*
 * Walks a figure over road cells by mouse click, lays dots along its path and moves a camera after
 * it. Update turns a click into a ray hit, snaps it to a cell centre and starts Move, which checks
 * the target, sends the agent off and draws the path a frame later. Update also notices the end of
 * a walk and calls EndMove. playerStop_ and destination_ carry the state of the walk between the
 * two, while LateUpdate handles the camera on its own.
 */
#include "authoring/hexmap/Player.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "authoring/hexmap/a_Util.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animator/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

namespace {

// Height is left out, so (0, 0, 0) and (3, 10, 4) are 5 apart and uneven ground does not affect
// the arrival test.
float GroundDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

void ReadFloat(const nlohmann::json& f, const char* key, float& out) {
    if (auto it = f.find(key); it != f.end() && it->is_number()) out = it->get<float>();
}

}  // namespace

engine::Quaternion Player::CameraRotation() const {
    return engine::Quaternion::Euler(static_cast<float>(angel.x), static_cast<float>(angel.y), 0);
}

engine::Vector3 Player::CameraPoint() const {
    // Steps back from the figure along the view direction, so a camera at this point with
    // CameraRotation looks straight at it.
    return transform()->position() - (CameraRotation() * engine::Vector3::forward()) * distance;
}

void Player::Awake() {
    Cam = engine::Camera::main();
    agent = GetComponent<engine::NavMeshAgent>();
    if (transform()->childCount() > 0) anim = transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
}

void Player::Start() {
    pathPar_ = engine::GameObject::Create("path");
    if (engine::Camera* cam = Cam.get()) {
        cam->set_fieldOfView(static_cast<float>(fov));
        cam->transform()->SetPosition(CameraPoint());
        cam->transform()->SetRotation(CameraRotation());
    }
    if (engine::NavMeshAgent* a = agent.get()) {
        a->stoppingDistance = stopDistance;
        a->radius = radius;
        a->height = height;
        a->speed = moveSpeed;
    }
    EndMove();
}

void Player::Update() {
    // This runs before the click is handled, so a walk begun in this frame is first tested in the
    // next. Losing the path ends the walk as arriving does.
    if (!playerStop_) {
        const engine::NavMeshAgent* a = agent.get();
        if (GroundDistance(transform()->position(), destination_) < kArrived || (a && !a->hasPath())) EndMove();
    }
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = Cam.get();
    if (!cam || !layout) return;
    const int terrain = a_Util::layer();
    // The layer becomes a shift count below, and shifting by a negative number is undefined.
    if (terrain < 0) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, kRayLength,
                                  1 << terrain))
        return;
    const engine::Vector3 target = a_Util::GetMapCollidPos(layout->PosToCenter(hit.point), 0);
    StartCoroutine(Move(target));
}

// The cheap tests come first: the cell must be on the road and the target away from the figure
// before the search over cells is run.
bool Player::CanWalkTo(engine::Vector3 target) const {
    if (!layout || !agent) return false;
    const engine::Vector3Int cell = layout->PosToCube(target);
    if (!road.contains(cell)) return false;
    if (GroundDistance(target, transform()->position()) <= kArrived) return false;
    return a_Layout::CanMoveTo(layout->PosToCube(transform()->position()), cell, road);
}

engine::Routine Player::Move(engine::Vector3 target) {
    // Refusing before anything is touched leaves a walk in progress, and its dots, as they were.
    if (!CanWalkTo(target)) co_return;
    ClearDots();
    playerStop_ = false;
    if (engine::Animator* a = anim.get()) a->Play("run");
    agent->SetDestination(target);
    destination_ = target;
    // The path is read a frame after SetDestination. The agent may be gone by then, so it is
    // tested again.
    co_await engine::NextFrame{};
    if (!agent) co_return;
    DrawPath();
    // From here arrival is measured against the agent's own destination. DrawPath comes first, so
    // the dots still lead to the requested target.
    destination_ = agent->destination();
}

void Player::DrawPath() {
    std::vector<engine::Vector3> points = agent->path().corners();
    // A path that stops short of the target gets one more straight leg, so the dots reach it.
    if (!points.empty() && GroundDistance(points.back(), destination_) > kArrived) points.push_back(destination_);
    for (size_t i = 1; i < points.size(); ++i) PlaceDots(points[i - 1], points[i]);
}

void Player::PlaceDots(engine::Vector3 from, engine::Vector3 to) {
    const float d = GroundDistance(from, to);
    // A gap of 0 or less would ask for endless dots.
    if (d < kArrived || !(gap > 0) || !dot) return;
    const int k = static_cast<int>(std::floor(d / gap));
    // A leg shorter than the gap gets no dots, and the division by k below cannot meet 0.
    if (k <= 0) return;
    // The spacing is stretched so that k equal steps cover the leg: a length of 10 with a gap of 3
    // gives k = 3, steps of about 3.33 and four dots, both ends included.
    const float stepX = (to.x - from.x) / static_cast<float>(k), stepZ = (to.z - from.z) / static_cast<float>(k);
    for (int i = 0; i <= k; ++i) {
        auto* made = dynamic_cast<engine::GameObject*>(engine::Instantiate(dot.get(), pathPar_.get() ? pathPar_->transform() : nullptr));
        if (!made) return;
        made->transform()->SetPosition({from.x + stepX * static_cast<float>(i), from.y, from.z + stepZ * static_cast<float>(i)});
        made->transform()->SetRotation(engine::Quaternion::identity());
        pool.emplace_back(made);
    }
}

void Player::ClearDots() {
    for (auto& ref : pool)
        if (engine::GameObject* go = ref.get()) engine::Object::Destroy(go);
    pool.clear();
}

void Player::EndMove() {
    playerStop_ = true;
    if (engine::Animator* a = anim.get()) a->Play("stand");
    ClearDots();
}

void Player::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // Scrolling forward brings the camera closer.
    distance += engine::Input::GetAxis("Mouse ScrollWheel") * fovSpeed * dt * -20;
    engine::Camera* cam = Cam.get();
    if (!cam) return;
    const engine::Vector3 point = CameraPoint();
    const engine::Vector3 at = cam->transform()->position();
    const engine::Vector3 toPoint = point - at;
    const float gapToPoint = toPoint.Magnitude();
    // One step is moveSmooth * dt, and the camera snaps when nearer than two steps: with
    // moveSmooth 5 and dt 0.02, that is below 0.2. While the step is positive, this also catches a
    // gap of 0 before the division below.
    if (gapToPoint < moveSmooth * 2 * dt) {
        cam->transform()->SetPosition(point);
        camStop_ = true;
    } else {
        // Dividing by the gap makes the offset a unit direction, so the camera moves at a steady
        // speed whatever its distance.
        cam->transform()->SetPosition(at + toPoint * (moveSmooth * dt / gapToPoint));
        camStop_ = false;
    }
    cam->transform()->SetRotation(CameraRotation());
    cam->set_fieldOfView(static_cast<float>(fov));
}

void Player::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    if (!f.is_object()) return;
    std::string error;
    if (f.contains("dot") && !engine::fields::ReadObject(f, "dot", dot, scope, error))
        engine::Debug::LogWarning("HexMapEditor.Player: " + error);
    // An absent key or a value of another type leaves the number as it is. fov and the two parts
    // of angel take integers only, while the ReadFloat fields accept any JSON number.
    if (auto it = f.find("fov"); it != f.end() && it->is_number_integer()) fov = it->get<int>();
    ReadFloat(f, "distance", distance);
    ReadFloat(f, "moveSpeed", moveSpeed);
    ReadFloat(f, "stopDistance", stopDistance);
    ReadFloat(f, "radius", radius);
    ReadFloat(f, "height", height);
    ReadFloat(f, "angularSpeed", angularSpeed);
    ReadFloat(f, "gap", gap);
    ReadFloat(f, "moveSmooth", moveSmooth);
    ReadFloat(f, "fovSpeed", fovSpeed);
    if (auto it = f.find("angel"); it != f.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number_integer() &&
                                     (*it)[1].is_number_integer())
        angel = {(*it)[0].get<int32_t>(), (*it)[1].get<int32_t>()};
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor
