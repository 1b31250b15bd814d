#pragma once
// Ray casts against the colliders, and the contact messages of each fixed
// step.
//
// Queries: a collider counts when it participates, its layer is in the mask
// and, for triggers, when triggers are queried (queriesHitTriggers unless
// the call says otherwise). Raycast answers the nearest hit; RaycastAll and
// RaycastNonAlloc every hit in the order the colliders were added (not by
// distance); RaycastNonAlloc fills at most the buffer's size.
//
// Contacts, after the FixedUpdate calls of every fixed step: every pair of
// participating colliders whose shapes overlap raises
//   - trigger messages when either is a trigger and either has a rigid body;
//   - collision messages when neither is a trigger and either has a rigid
//     body that is not kinematic;
// Enter on the first step of an overlap, Stay once on each step after it,
// Exit on the first step without it (also when a collider was disabled or
// its object deactivated; a destroyed collider ends its pairs silently).
// Each message goes first to the first collider's side, then to the
// other's: the behaviours (PhysicsMessages) of the collider's object and,
// when its rigid body sits on another object, of that object too. Within a
// step, enters and stays come in pair order, exits after them. Steady steps
// allocate nothing.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Ray.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    float separation = 0;  // negative: depth of the overlap
};

// What a behaviour receives with a collision message: the other side.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body, if any
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity;        // the other body's velocity minus this one's
    ContactPoint contact;
    int contactCount = 1;
};

// Behaviours that want contact messages derive from this as well.
class PhysicsMessages {
public:
    virtual ~PhysicsMessages() = default;
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionStay(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
};

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct Physics {
    static constexpr int DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
    static constexpr int AllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool b);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Every queryable collider whose shape overlaps the capsule (segment
    // point0-point1, radius), in the order the colliders were added.
    static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The same into `results` (cleared first; its capacity is kept, so a
    // reused list allocates nothing once large enough); answers the count.
    static int OverlapCapsule(Vector3 point0, Vector3 point1, float radius, std::vector<Collider*>& results,
                              int layerMask = AllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Whether the two colliders' shapes overlap now.
    static bool Overlaps(const Collider& a, const Collider& b);
    // One contact step (the engine runs it after each fixed step's
    // FixedUpdate calls).
    static void Simulate();
};

}  // namespace engine

namespace engine {
// Makes the colliders and the rigid body creatable by class name.
void RegisterPhysicsComponents();
}  // namespace engine
