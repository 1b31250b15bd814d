/*
 * Records forces as world-space entries, enters the body in the shared physics list between Awake
 * and OnDestroy, and reads template fields.
 */
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Transform.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { pending_.push_back({force, mode, false}); }

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Turned at the time of the call, so later rotation does not alter the record; without a
    // transform the force is kept as given.
    const Vector3 world = transform() ? transform()->rotation() * force : force;
    pending_.push_back({world, mode, true});
}

void Rigidbody::EndStep() {
    // Swapping, then clearing, keeps both buffers' storage.
    last_.swap(pending_);
    pending_.clear();
}

void Rigidbody::Awake() {
    if (registered_) return;
    registered_ = true;
    physics_detail::State().bodies.Add(this);
}

void Rigidbody::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    physics_detail::State().bodies.Remove(this);
}

void Rigidbody::ApplyTemplateData(const nlohmann::json& f) {
    // Absent or wrongly typed fields leave the current value.
    if (auto it = f.find("mass"); it != f.end() && it->is_number()) mass = it->get<float>();
    if (auto it = f.find("drag"); it != f.end() && it->is_number()) drag = it->get<float>();
    if (auto it = f.find("useGravity"); it != f.end() && it->is_boolean()) useGravity = it->get<bool>();
    if (auto it = f.find("isKinematic"); it != f.end() && it->is_boolean()) isKinematic = it->get<bool>();
}

}  // namespace engine
