#pragma once
// The navigation mesh's agent and obstacle components.
//
// NavMeshAgent holds what a mover reads back of the engine's agent: speed,
// stopping distance, automatic re-pathing, avoidance quality, the simulated
// next position and the path query from its own position. Movers that walk
// their units themselves report the position back through
// set_nextPosition; the agent steers only after SetDestination: it then
// walks its object along the path's corners at `speed` each frame (scaled
// time) until it is within the stopping distance of the path's end, and
// keeps the corners readable until the next destination or ResetPath.
// Radius and height are the body's size as data (no avoidance here).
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

    float radius = 0.5f;
    float height = 2.0f;
    bool isStopped = false;  // holds the walk where it is
    // Finds the path (complete or partial) and starts walking it; false, and
    // no walk, when there is none.
    bool SetDestination(Vector3 target);
    // The end of the current path (the object's position without one).
    Vector3 destination() const;
    // Walking a path and not yet within the stopping distance of its end.
    bool hasPath() const { return walking_; }
    const NavMeshPath& path() const { return path_; }
    // Along the path from the object to its end; 0 without a walk.
    float remainingDistance() const;
    void ResetPath();

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Update() override;

private:
    Vector3 nextPosition_;
    bool hasNextPosition_ = false;
    NavMeshPath path_;
    size_t nextCorner_ = 0;  // the corner walked towards
    bool walking_ = false;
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
