/*
 * Drives one agent from path request to per-frame movement. Goto and the timed re-plan in Update
 * both go through RecalculatePath and Request, and the answer lands in OnPathComplete, which
 * copies the corners into vectorPath_ and sets the waypoint index wp_. From then on Update hands
 * those corners to Steer, takes a movement delta back from the controller and writes rotation and
 * position to the transform. canSearchAgain_ holds back the timed re-plan while an answer to
 * RecalculatePath is due, and isMoving decides whether Update does anything.
 */
#include "worldmap/pathfinding/RVOComponent.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/pathfinding/RVOController.h"
#include "engine/pathfinding/Seeker.h"
#include "engine/physics/Physics.h"
#include "engine/render/LayerMask.h"

namespace vaskor::worldmap {

namespace {

using engine::Vector2;
using engine::Vector3;

// Spherical interpolation of unit rotations, t clamped to [0, 1].
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = engine::Clamp01(t);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation, so flipping b when the dot product is
    // negative makes the blend take the shorter way round.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    // Nearly equal rotations make sin(omega) approach 0, and the division below would blow up; a
    // linear blend is as good at that size.
    if (cosom > 0.9995f) return engine::Quaternion::Lerp(a, b, t);
    const float omega = std::acos(cosom), s = std::sin(omega);
    const float ka = std::sin((1 - t) * omega) / s, kb = std::sin(t * omega) / s;
    return engine::Quaternion{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb}
        .Normalized();
}

float Distance2D(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

std::function<float()> SeededRandom() {
    // The generator sits behind a shared_ptr, so copies of the returned function draw on one
    // sequence instead of each repeating it.
    auto gen = std::make_shared<std::mt19937>(std::random_device{}());
    return [gen] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*gen); };
}

}  // namespace

RVOComponent::~RVOComponent() = default;

engine::Seeker* RVOComponent::seeker() const { return seeker_.get(); }
engine::RVOController* RVOComponent::controller() const { return controller_.get(); }

void RVOComponent::Init() {
    seeker_ = GetComponent<engine::Seeker>();
    controller_ = GetComponent<engine::RVOController>();
    // Runs again from Goto while either component is missing, and then overwrites a groundMask
    // that was set by hand.
    groundMask = engine::LayerMask::GetMask("Terrain");
}

void RVOComponent::Goto(float x, float y, float z) {
    if (!seeker_ || !controller_) Init();
    targetPos = {x, y, z};
    isFinding = true;
    RecalculatePath();
}

void RVOComponent::RecalculatePath() {
    if (!seeker_) {
        // Without a seeker no answer would ever come and the agent would
        // never plan again: leave the flags as they are.
        core::Log::e("RVOComponent.RecalculatePath: no seeker on " + gameObject()->name());
        return;
    }
    // Cleared before the request goes out, since OnPathComplete is what sets it again.
    canSearchAgain_ = false;
    if (!random_) random_ = SeededRandom();
    // With repathRate 2 and a random number of 0.25 the next plan is due after 2 * (0.25 + 0.5) =
    // 1.5 seconds. The spread keeps agents started together from planning in the same frame.
    nextRepath_ = engine::Time::time() + repathRate * (engine::Clamp01(random_()) + 0.5f);
    Request(targetPos);
}

void RVOComponent::StartPath(Vector3 target) {
    if (!seeker_) {
        core::Log::e("RVOComponent.StartPath: no seeker on " + gameObject()->name());
        return;
    }
    Request(target);
}

void RVOComponent::Request(Vector3 target) {
    // The callback may outlive this component, so it holds a Ref and checks it rather than
    // capturing this.
    engine::Ref<RVOComponent> self(this);
    seeker_->StartPath(transform()->position(), target, [self](const std::shared_ptr<engine::Path>& p) {
        if (RVOComponent* c = self.get()) c->OnPathComplete(p);
    });
}

void RVOComponent::OnPathComplete(const std::shared_ptr<engine::Path>& p) {
    canSearchAgain_ = true;
    if (path_) path_->Release(this);
    path_ = p;
    if (path_) path_->Claim(this);
    // After a failed answer the corners are dropped, and a moving agent is halted by the next
    // Update through hasVectorPath_.
    if (!p || p->error) {
        wp_ = 0;
        hasVectorPath_ = false;
        vectorPath_.clear();
        return;
    }
    vectorPath_ = p->vectorPath;
    hasVectorPath_ = true;
    wp_ = 0;

    // Catch up with the way made while the path was computed: walk sample
    // points from the requested start to the present position, moving the
    // waypoint on past those already within reach.
    engine::RVOController* c = controller_.get();
    Vector3 p2 = transform()->position();
    Vector3 p1 = p->originalStartPoint;
    // Height is levelled out so that d measures ground travel only.
    p1.y = p2.y;
    const float d = (p2 - p1).Magnitude();
    const int last = static_cast<int>(vectorPath_.size()) - 1;
    // The step is a multiple of moveNextDist, so a value of 0 would never end the loop. With
    // moveNextDist 1 and d = 1.5 the samples lie at 0, 0.6 and 1.2; with d = 0 the start alone is
    // tested.
    if (moveNextDist > 0 && c && last >= 0) {
        const Vector3 dir = d > 0 ? (p2 - p1) / d : Vector3{};
        for (float t = 0; t <= d; t += moveNextDist * 0.6f) {
            const Vector3 s = p1 + dir * t;
            while (wp_ != last && c->To2D(s - vectorPath_[static_cast<size_t>(wp_)]).Magnitude() < moveNextDist) ++wp_;
        }
    }
    isMoving = true;
    isFinding = false;
}

bool RVOComponent::IsArrived() {
    // Also refreshes the public distance field. The measure includes height, unlike the flat
    // distances in Steer.
    distance = Vector3::Distance(transform()->position(), targetPos);
    const engine::RVOController* c = controller_.get();
    return distance <= (c ? c->radius : 0.0f);
}

void RVOComponent::SetOnCompletePath(engine::lua::LuaFunction function, engine::lua::LuaTable table) {
    // The handles held before are released here, not left to the collector.
    luaOnPathComplete_.Dispose();
    luaInstance_.Dispose();
    luaOnPathComplete_ = std::move(function);
    luaInstance_ = std::move(table);
}

float RVOComponent::LineCircleIntersectionFactor(Vector2 c, Vector2 p, Vector2 q, float r) {
    const Vector2 seg = q - p;
    const float len = seg.Magnitude();
    if (len <= 0.00001f) return 1;
    const Vector2 u = seg / len;
    const Vector2 s = p - c;
    // Solves |s + t * u| = r for t, taking the larger root, where the line leaves the circle. For
    // c = (0, 0), p = (-1, 0), q = (3, 0) and r = 1, k is -1 and disc is 1, giving (1 + 1) / 4 =
    // 0.5, the point (1, 0). The result can fall outside 0 to 1, so Steer clamps it.
    const float k = s.x * u.x + s.y * u.y;
    const float disc = k * k - (s.x * s.x + s.y * s.y - r * r);
    return (-k + std::sqrt(std::max(disc, 0.0f))) / len;
}

void RVOComponent::Steer(engine::RVOController& c, Vector3 position) {
    const int n = static_cast<int>(vectorPath_.size());
    const Vector2 here = c.To2D(position);
    // Index 0 is always passed, because the segment steered along runs from corner wp_ - 1 to
    // corner wp_. The last corner is kept however close it is. Update guarantees the two corners
    // this relies on.
    while ((wp_ != n - 1 && Distance2D(here, c.To2D(vectorPath_[static_cast<size_t>(wp_)])) < moveNextDist) || wp_ == 0)
        ++wp_;
    const Vector3 a = vectorPath_[static_cast<size_t>(wp_ - 1)];
    const Vector3 b = vectorPath_[static_cast<size_t>(wp_)];
    const float f = engine::Clamp01(LineCircleIntersectionFactor(here, c.To2D(a), c.To2D(b), moveNextDist));
    const Vector3 w = a + (b - a) * f;
    // On the XZ plane, take corners (0,0,0), (4,0,0), (4,0,3), an agent at the first and
    // moveNextDist 1. The look-ahead point w is (1,0,0), and remaining is 1 + 3 + 3 = 7.
    float remaining = c.To2D(w - position).Magnitude() + c.To2D(w - b).Magnitude();
    for (int i = wp_; i + 1 < n; ++i)
        remaining += c.To2D(vectorPath_[static_cast<size_t>(i + 1)] - vectorPath_[static_cast<size_t>(i)]).Magnitude();
    const float slow = slowdownDistance > 0 ? engine::Clamp01(remaining / slowdownDistance) : 1.0f;
    c.SetTarget(position + (w - position).Normalized() * remaining, slow * maxSpeed, maxSpeed);
}

void RVOComponent::Update() {
    if (!isMoving) return;
    engine::Transform* t = transform();
    Vector3 position = t->position();
    // Clearing the flags stops later frames; the rest of this one still steers and moves the
    // agent.
    if (IsArrived()) {
        isMoving = false;
        isFinding = false;
    }
    if (engine::Time::time() >= nextRepath_ && canSearchAgain_) RecalculatePath();

    engine::RVOController* c = controller_.get();
    if (!c) {
        core::Log::e("RVOComponent: no avoidance controller on " + gameObject()->name());
        // Stopping here also keeps the error from being logged every frame.
        Stop();
        return;
    }
    // A usable path has two corners at least (a segment to steer along).
    if (hasVectorPath_ && vectorPath_.size() >= 2 && wp_ < static_cast<int>(vectorPath_.size())) {
        Steer(*c, position);
    } else {
        isMoving = false;
        isFinding = false;
    }

    const float dt = engine::Time::deltaTime();
    const Vector3 delta = c->CalculateMovementDelta(position, dt);
    // Below 0.01 units per second the direction of delta means little, so the agent keeps its
    // facing. The dt test avoids a division by zero while time stands still.
    if (dt > 0 && delta.Magnitude() / dt > 0.01f) {
        engine::Quaternion look = engine::Quaternion::LookRotation(delta, c->up());
        if (c->movementPlane == engine::MovementPlane::XY) look = look * engine::Quaternion::Euler(-90, 180, 0);
        t->SetRotation(Slerp(t->rotation(), look, dt * 5));
    }
    position = position + delta;
    if (c->movementPlane == engine::MovementPlane::XZ) {
        engine::RaycastHit hit;
        // The ray runs from 1 above the new position to 1 below it: at height 5 it finds ground
        // between 6 and 4. On a miss the height stays as it was.
        if (engine::Physics::Raycast(engine::Ray(position + Vector3::up(), -Vector3::up()), hit, 2.0f, groundMask))
            position.y = hit.point.y;
    }
    t->SetPosition(position);
}

void RVOComponent::OnDestroy() {
    // Gives back the claim taken in OnPathComplete.
    if (path_) path_->Release(this);
    path_.reset();
    luaOnPathComplete_.Dispose();
    luaInstance_.Dispose();
}

void RVOComponent::ApplyTemplateData(const nlohmann::json& f) {
    auto num = [&](const char* key, float& v) {
        // A key that is absent or not a number leaves the field at its present value.
        if (auto it = f.find(key); it != f.end() && it->is_number()) v = it->get<float>();
    };
    num("moveNextDist", moveNextDist);
    num("maxSpeed", maxSpeed);
    num("slowdownDistance", slowdownDistance);
    num("repathRate", repathRate);
}

}  // namespace vaskor::worldmap
