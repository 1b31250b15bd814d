#pragma once
// The path-finding package's local-avoidance controller.
//
// A controller moves in a 2-D plane: the ground (X, Z; up is +y) or the
// screen (X, Y; up is -z). To2D and To3D project to the plane and back.
// Its owner sets a target each frame (a point, a desired speed and a top
// speed) and asks for the movement delta of the elapsed time; the
// controller does not move its object itself.
//
// Avoidance is a small, deterministic reciprocal velocity obstacle: the
// preferred velocity heads for the target at the desired speed (never
// overshooting it within the step); when other controllers of the same
// plane stand within neighbourDist, candidate velocities (the preferred one
// turned by up to 180 degrees, to the right first, at full, half and a
// quarter of its speed, and standing still) are scored by their distance
// from the preferred velocity plus a penalty for the time to the first
// collision (1 / t, collisions later than agentTimeHorizon ignored), with
// each side taking half the turn (the other's last velocity counts for
// half). The first best candidate wins, so equal set-ups give equal
// answers. A locked controller moves along its preferred velocity and
// others avoid it by its last velocity. Cost: O(candidates x neighbours).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class MovementPlane { XZ = 0, XY = 1 };

class RVOController final : public MonoBehaviour {
    ENGINE_CLASS("Pathfinding.RVO.RVOController")
public:
    float radius = 0.5f;
    float height = 2.0f;
    float neighbourDist = 10.0f;
    float agentTimeHorizon = 2.0f;
    int maxNeighbours = 10;
    bool locked = false;
    MovementPlane movementPlane = MovementPlane::XZ;

    Vector2 To2D(Vector3 v) const;
    Vector3 To3D(Vector2 v, float elevation) const;
    // The plane's up direction.
    Vector3 up() const;

    void SetTarget(Vector3 position, float speed, float maxSpeed);
    Vector3 target() const { return target_; }
    float desiredSpeed() const { return speed_; }
    float maxSpeed() const { return maxSpeed_; }

    // The movement of this step from the object's position, avoidance
    // applied; remembers the chosen velocity for the others.
    Vector3 CalculateMovementDelta(float deltaTime);
    Vector3 CalculateMovementDelta(Vector3 position, float deltaTime);
    Vector2 velocity() const { return velocity_; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float TimeToCollision(Vector2 self, Vector2 v, const RVOController& other) const;

    Vector3 target_;
    float speed_ = 0;
    float maxSpeed_ = 0;
    Vector2 velocity_;
    bool hasTarget_ = false;
};

}  // namespace engine
