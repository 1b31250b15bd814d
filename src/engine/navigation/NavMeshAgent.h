#pragma once
// The navigation mesh's agent and obstacle components.
//
// NavMeshAgent holds what a mover reads back of the engine's agent: speed,
// stopping distance, automatic re-pathing, avoidance quality, the simulated
// next position and the path query from its own position. It steers
// nothing itself: the client's movers walk their units and report the
// position back through set_nextPosition.
//
// NavMeshObstacle is a box (centre and size in the object's local space,
// following its position, rotation and scale); with carving on it closes
// the polygons under it while it is enabled and its object active.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

class NavMeshAgent final : public Behaviour {
    ENGINE_CLASS("Engine.AI.NavMeshAgent")
public:
    float speed = 3.5f;
    float stoppingDistance = 0;
    bool autoRepath = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    int areaMask = NavMesh::AllAreas;

    // The simulated position; the object's position until it is set.
    Vector3 nextPosition() const;
    void set_nextPosition(Vector3 p) {
        nextPosition_ = p;
        hasNextPosition_ = true;
    }

    // A path from the object's position to target over the agent's areas.
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    Vector3 nextPosition_;
    bool hasNextPosition_ = false;
};

class NavMeshObstacle final : public Behaviour {
    ENGINE_CLASS("Engine.AI.NavMeshObstacle")
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    bool carving() const { return carving_; }
    void set_carving(bool c) { carving_ = c; }
    // Enabled, its object active, carving on.
    bool Carves() const;
    // The world box around the obstacle (rotation and scale applied).
    Bounds worldBounds() const;

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    // Listed from waking to destruction; whether it carves is read live.
    void Awake() override { nav_detail::AddObstacle(this); }
    void OnDestroy() override { nav_detail::RemoveObstacle(this); }

private:
    bool carving_ = false;
};

}  // namespace engine
