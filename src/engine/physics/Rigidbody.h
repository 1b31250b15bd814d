#pragma once
// A rigid body as data: nothing integrates it (no gravity, no motion), but
// its flags decide which contact messages its colliders raise, and it
// records the forces asked of it: those added since the last fixed step
// and those of the step before (kept in two lists that swap, so a body that
// is pushed every step allocates nothing once they have grown).

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
// How fast bodies are kept from passing through colliders (kept as data).
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

struct AppliedForce {
    Vector3 force;  // world space
    ForceMode mode = ForceMode::Force;
    bool relative = false;  // given in the body's local space
};

class Rigidbody final : public Component {
    ENGINE_CLASS("Engine.Rigidbody")
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    Vector3 velocity;
    Vector3 angularVelocity;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // A force in the body's local space (recorded turned into world space).
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    const std::vector<AppliedForce>& pendingForces() const { return pending_; }
    const std::vector<AppliedForce>& lastStepForces() const { return last_; }
    // The physics step's turn: the pending forces become the last step's.
    void EndStep();

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class> friend class OrderedRegistry;
    bool registered_ = false;
    size_t registrySlot_ = 0;  // in the physics state's list
    std::vector<AppliedForce> pending_;
    std::vector<AppliedForce> last_;
};

}  // namespace engine
