#pragma once
// Script-visible queries of the engine's navigation mesh (NavMeshHelp), and
// the plain holder of agent attributes that scripts read and write
// (ViewRVOAgentAttr; no client code reads it).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/navigation/NavMesh.h"

namespace vaskor::worldmap {

struct NavMeshHelp {
    // The mesh's path between the two points over the area mask, into
    // `path`; whether a path was found (complete or partial).
    static bool CalculatePath1(engine::Vector3 sourcePosition, engine::Vector3 targetPosition, int areaMask,
                               engine::NavMeshPath& path) {
        return engine::NavMesh::CalculatePath(sourcePosition, targetPosition, areaMask, path);
    }
};

class ViewRVOAgentAttr : public engine::MonoBehaviour {
    ENGINE_CLASS("ViewRVOAgentAttr")
public:
    int agentNo = 0;
    bool enable = false;
    int uid = 0;
    float maxSpeed = 0;
    float speed = 0;
    engine::Vector2 velocity;
    engine::Vector3 destination;
    engine::Vector3 nextPoint;
    float nextTime = 0;
    float nextIndex = 0;
    int pathLength = 0;
    engine::Vector3 currPos;
};

}  // namespace vaskor::worldmap
