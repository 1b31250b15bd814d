#pragma once
// State of the physics stand-in shared by its own sources. Not for client
// code. Lives for the process; the engine's shutdown hook empties it.

#include <vector>

#include "engine/Object.h"
#include "engine/OrderedRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine::physics_detail {

struct ActivePair {
    int idA = 0, idB = 0;  // instance ids, idA < idB
    bool trigger = false;
    Ref<Collider> a, b;
};

struct StepEntry {
    Collider* collider = nullptr;
    Shape shape;
    Bounds box;
};

struct PhysicsState {
    // Colliders that woke, in wake order; each removes itself when destroyed.
    OrderedRegistry<Collider> colliders;
    OrderedRegistry<Rigidbody> bodies;  // likewise
    std::vector<ContactPoint> contacts;  // of `current`, in its order before sorting
    std::vector<ActivePair> previous, current;  // sorted by (idA, idB)
    std::vector<StepEntry> entries;             // the step's colliders, reused
    bool queriesHitTriggers = true;
};

// The state; installs the engine hooks on first use.
PhysicsState& State();

// Closest distance tests between world shapes; on overlap fill a contact
// (point, normal from b towards a, separation).
bool ShapesOverlap(const Shape& a, const Shape& b, Vector3& point, Vector3& normal, float& separation);
Bounds ShapeBounds(const Shape& s);
// The ray's nearest entry into the shape within maxDistance; none from inside.
bool RayShape(const Shape& s, const Ray& ray, float maxDistance, Vector3& normal, float& distance);

}  // namespace engine::physics_detail
