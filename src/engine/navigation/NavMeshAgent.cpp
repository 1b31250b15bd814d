/*
 * Moves an agent along the corners of a path from NavMesh, and answers for obstacles whether they
 * carve and which world box they cover. SetDestination stores the path and starts the walk; each
 * Update then advances the transform until the stopping distance is reached. Mesh queries call
 * Carves and worldBounds afresh, so an obstacle's current state and transform count. Template data
 * overwrites just the fields it holds with a fitting type.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {

float ReadFloat(const nlohmann::json& f, const char* key, float fallback) {
    auto it = f.find(key);
    return it != f.end() && it->is_number() ? it->get<float>() : fallback;
}

// Components fall back one by one: an object holding just y = 2 keeps the fallback's x and z.
Vector3 ReadVec3(const nlohmann::json& f, const char* key, Vector3 fallback) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_object()) return fallback;
    return {ReadFloat(*it, "x", fallback.x), ReadFloat(*it, "y", fallback.y), ReadFloat(*it, "z", fallback.z)};
}

}  // namespace

Vector3 NavMeshAgent::nextPosition() const { return hasNextPosition_ ? nextPosition_ : transform()->position(); }

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    return NavMesh::CalculatePath(transform()->position(), target, areaMask, path);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    walking_ = NavMesh::CalculatePath(transform()->position(), target, areaMask, path_);
    if (!walking_) path_.ClearCorners();
    // Corner 0 is the start, so the walk heads for corner 1.
    nextCorner_ = 1;
    // remainingDistance answers 0 unless walking_ is set, so the flag must be set before this
    // test. A target already within reach keeps its path and still answers true.
    if (walking_ && remainingDistance() <= stoppingDistance) walking_ = false;
    return path_.status() != NavMeshPathStatus::PathInvalid;
}

// For a partial path this is the reachable end, not the requested target.
Vector3 NavMeshAgent::destination() const {
    return path_.corners().empty() ? transform()->position() : path_.corners().back();
}

float NavMeshAgent::remainingDistance() const {
    if (!walking_) return 0;
    const auto& c = path_.corners();
    Vector3 at = transform()->position();
    float d = 0;
    for (size_t i = nextCorner_; i < c.size(); ++i) {
        d += Vector3::Distance(at, c[i]);
        at = c[i];
    }
    return d;
}

void NavMeshAgent::ResetPath() {
    path_.ClearCorners();
    walking_ = false;
}

void NavMeshAgent::Update() {
    if (!walking_ || isStopped) return;
    // Walk at most speed x dt, and never past the point at the stopping
    // distance from the end. Allocates nothing.
    float budget = std::min(speed * Time::deltaTime(), remainingDistance() - stoppingDistance);
    const auto& c = path_.corners();
    Vector3 at = transform()->position();
    while (budget > 0 && nextCorner_ < c.size()) {
        const float d = Vector3::Distance(at, c[nextCorner_]);
        // A corner at distance 0 is taken here, so the division below always has d above 0. With
        // budget 3 and corners 2 and 4 units apart, the agent passes the first and goes a quarter
        // of the way to the second.
        if (d <= budget) {
            at = c[nextCorner_++];
            budget -= d;
        } else {
            at = at + (c[nextCorner_] - at) * (budget / d);
            budget = 0;
        }
    }
    transform()->SetPosition(at);
    // The small tolerance absorbs rounding, which could leave the agent a hair outside the
    // stopping distance.
    if (nextCorner_ >= c.size() || remainingDistance() <= stoppingDistance + 1e-5f) walking_ = false;
}

void NavMeshAgent::ApplyTemplateData(const nlohmann::json& f) {
    radius = ReadFloat(f, "radius", radius);
    height = ReadFloat(f, "height", height);
    speed = ReadFloat(f, "speed", speed);
    stoppingDistance = ReadFloat(f, "stoppingDistance", stoppingDistance);
    if (auto it = f.find("autoRepath"); it != f.end() && it->is_boolean()) autoRepath = it->get<bool>();
    if (auto it = f.find("areaMask"); it != f.end() && it->is_number_integer()) areaMask = it->get<int>();
    // Out-of-range numbers are clamped before the cast: 7 becomes 4.
    if (auto it = f.find("obstacleAvoidanceType"); it != f.end() && it->is_number_integer())
        obstacleAvoidanceType = static_cast<ObstacleAvoidanceType>(std::clamp(it->get<int>(), 0, 4));
}

bool NavMeshObstacle::Carves() const {
    return carving_ && enabled() && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

Bounds NavMeshObstacle::worldBounds() const {
    const Transform* t = transform();
    Bounds b;
    b.center = t->TransformPoint(center);
    bool first = true;
    for (int k = 0; k < 8; ++k) {
        // The bits of k pick the corner's sides: k = 5 gives +x, -y, +z.
        const Vector3 local = center + Vector3{(k & 1 ? 0.5f : -0.5f) * size.x, (k & 2 ? 0.5f : -0.5f) * size.y,
                                               (k & 4 ? 0.5f : -0.5f) * size.z};
        const Vector3 w = t->TransformPoint(local);
        // The first corner replaces the box, so it grows from transformed corners alone.
        if (first) {
            b.center = w;
            b.size = {};
            first = false;
        } else {
            b.Encapsulate(w);
        }
    }
    return b;
}

void NavMeshObstacle::ApplyTemplateData(const nlohmann::json& f) {
    center = ReadVec3(f, "center", center);
    size = ReadVec3(f, "size", size);
    if (auto it = f.find("carving"); it != f.end() && it->is_boolean()) carving_ = it->get<bool>();
}

}  // namespace engine
