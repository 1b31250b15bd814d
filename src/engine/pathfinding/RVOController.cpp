/*
 * Steers a controller around its neighbours by sampling velocities and keeping the cheapest one.
 * Awake enters the controller in a shared list and OnDestroy takes it out; that list is how
 * controllers find one another. SetTarget stores the goal, then CalculateMovementDelta turns it
 * into a preferred velocity, gathers neighbours, scores candidates through TimeToCollision and
 * returns a displacement. The chosen velocity stays in velocity_, which the other controllers read
 * in their own calls, so the order of the calls within a frame affects the results.
 */
#include "engine/pathfinding/RVOController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Turns tried, in degrees; negative turns to the right in the plane.
constexpr float kTurns[] = {0, -15, 15, -30, 30, -45, 45, -60, 60, -75, 75, -90, 90, -120, 120, -150, 150, 180};
constexpr float kScales[] = {1.0f, 0.5f, 0.25f};

// The shutdown hook is added on the first call only. It empties the list but keeps the vector
// itself, so a controller destroyed later just finds nothing to erase.
std::vector<RVOController*>& Controllers() {
    static std::vector<RVOController*> list;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(EngineHook::Shutdown, [] { list.clear(); });
    }
    return list;
}

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Positive degrees turn counter-clockwise: (1, 0) turned by 90 gives (0, 1).
Vector2 Turn(Vector2 v, float deg) {
    const float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float ReadFloat(const nlohmann::json& f, const char* key, float fallback) {
    auto it = f.find(key);
    return it != f.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

Vector2 RVOController::To2D(Vector3 v) const {
    return movementPlane == MovementPlane::XZ ? Vector2{v.x, v.z} : Vector2{v.x, v.y};
}

Vector3 RVOController::To3D(Vector2 v, float elevation) const {
    return movementPlane == MovementPlane::XZ ? Vector3{v.x, elevation, v.y} : Vector3{v.x, v.y, elevation};
}

Vector3 RVOController::up() const { return movementPlane == MovementPlane::XZ ? Vector3::up() : Vector3{0, 0, -1}; }

// The top speed is raised to zero or more first, since std::clamp needs its upper bound not below
// its lower one. A speed of 5 with a top speed of 3 is stored as 3.
void RVOController::SetTarget(Vector3 position, float speed, float maxSpeed) {
    target_ = position;
    maxSpeed_ = std::max(maxSpeed, 0.0f);
    speed_ = std::clamp(speed, 0.0f, maxSpeed_);
    hasTarget_ = true;
}

void RVOController::Awake() { Controllers().push_back(this); }
void RVOController::OnDestroy() { std::erase(Controllers(), this); }

Vector3 RVOController::CalculateMovementDelta(float deltaTime) {
    return CalculateMovementDelta(transform()->position(), deltaTime);
}

// Solves |p - vrel * t| = r for the earlier root, where r is the sum of both radii. With p = (4,
// 0), r = 1 and vrel = (2, 0): c = 15, pv = 8, a = 4, disc = 4, so t = (8 - 2) / 4 = 1.5, when the
// gap has shrunk from 4 to 1. Infinity means no collision ahead.
float RVOController::TimeToCollision(Vector2 self, Vector2 v, const RVOController& other) const {
    const Vector2 p = other.To2D(other.transform()->position()) - self;
    const float r = radius + other.radius;
    // Reciprocal: each side turns half, so the other's last velocity counts
    // for half and this side's candidate for the rest; a locked other keeps
    // its whole velocity.
    const Vector2 vrel = other.locked ? v - other.velocity_ : v * 2.0f - velocity_ - other.velocity_;
    const float c = Dot(p, p) - r * r;
    const float pv = Dot(p, vrel);
    if (c < 0) return pv > 0 ? 0.0f : kInf;  // overlapping: only closing in is a collision
    const float a = Dot(vrel, vrel);
    // Without relative motion the distance never changes, and the division by a below would fail.
    if (a < 1e-9f) return kInf;
    const float disc = pv * pv - a * c;
    if (disc < 0) return kInf;
    const float t = (pv - std::sqrt(disc)) / a;
    return t >= 0 ? t : kInf;
}

Vector3 RVOController::CalculateMovementDelta(Vector3 position, float deltaTime) {
    // The velocity is cleared too, so neighbours treat this controller as standing still.
    if (deltaTime <= 0 || !hasTarget_) {
        velocity_ = {};
        return {};
    }
    const Vector2 self = To2D(position);
    const Vector2 toTarget = To2D(target_) - self;
    const float dist = toTarget.Magnitude();
    // Caps the speed so that one step ends at the target at most: 0.1 units away with a step of
    // 0.05 s allows 2 units per second.
    const float speed = std::min(speed_, dist / deltaTime);
    const Vector2 preferred = dist > 1e-5f ? toTarget / dist * speed : Vector2{};

    // The neighbours in registration order, up to maxNeighbours.
    const RVOController* near[32];
    int count = 0;
    // The upper limit must match the size of the near array, or a larger maxNeighbours would write
    // past its end.
    const int cap = std::clamp(maxNeighbours, 0, 32);
    // A locked controller gathers no neighbours, so count stays 0 and the preferred velocity is
    // used as it is.
    if (!locked) {
        for (const RVOController* o : Controllers()) {
            if (count >= cap) break;
            if (o == this || o->movementPlane != movementPlane || o->IsDestroyed() || !o->gameObject() ||
                !o->gameObject()->activeInHierarchy())
                continue;
            const Vector2 d = o->To2D(o->transform()->position()) - self;
            if (d.Magnitude() <= neighbourDist + radius + o->radius) near[count++] = o;
        }
    }

    Vector2 chosen = preferred;
    if (count > 0 && speed > 0) {
        float best = kInf;
        auto score = [&](Vector2 v) {
            float tc = kInf;
            for (int i = 0; i < count; ++i) tc = std::min(tc, TimeToCollision(self, v, *near[i]));
            // The infinite time of a free path gives no penalty, and the tiny-time case avoids
            // dividing by zero. A collision in 0.5 s costs 2, which at speed 3 adds 6 to the
            // score.
            const float penalty = tc > agentTimeHorizon ? 0.0f : (tc <= 1e-6f ? 1e6f : 1.0f / tc);
            const float s = (v - preferred).Magnitude() + penalty * std::max(speed, 1.0f);
            if (s < best) best = s, chosen = v;
        };
        for (float scale : kScales)
            for (float turn : kTurns) score(Turn(preferred * scale, turn));
        // Standing still is scored last, so it wins only when strictly better than every turned
        // candidate.
        score({});
    }
    velocity_ = chosen;
    return To3D(chosen * deltaTime, 0.0f);
}

void RVOController::ApplyTemplateData(const nlohmann::json& f) {
    radius = ReadFloat(f, "radius", radius);
    height = ReadFloat(f, "height", height);
    neighbourDist = ReadFloat(f, "neighbourDist", neighbourDist);
    agentTimeHorizon = ReadFloat(f, "agentTimeHorizon", agentTimeHorizon);
    if (auto it = f.find("maxNeighbours"); it != f.end() && it->is_number_integer()) maxNeighbours = it->get<int>();
    if (auto it = f.find("locked"); it != f.end() && it->is_boolean()) locked = it->get<bool>();
    if (auto it = f.find("movementPlane"); it != f.end() && it->is_number_integer())
        movementPlane = it->get<int>() == 1 ? MovementPlane::XY : MovementPlane::XZ;
}

}  // namespace engine
