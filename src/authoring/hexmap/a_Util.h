#pragma once
// The hex map's helpers: terrain height under a point (a ray straight down
// on the "Terrain" layer), cell neighbourhoods, the conflict test between
// two nodes, and small vector conversions (Core).

#include <array>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "authoring/hexmap/a_Layout.h"
#include "authoring/hexmap/a_MapNode.h"
#include "engine/Math.h"
#include "engine/MathInt.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"

namespace engine {
class Transform;
}

namespace vaskor::authoring::hexmap::HexMapEditor {

class MapNode;

struct a_Util {
    static const std::array<engine::Vector3Int, 6> cube_directions;
    // The ray cast down: from y kRayHeight, at most kRayLength long.
    static constexpr float kRayHeight = 500;
    static constexpr float kRayLength = 1000;

    // The slot of the layer named "Terrain" (-1 when no slot has the name).
    static int layer();

    // (pos.x, terrain height + fixheight, pos.z) where the ray down hits the
    // terrain, with the rotation that turns the up axis onto the surface's
    // normal; pos unchanged and the identity rotation on a miss.
    static engine::Vector3 GetMapCollidPos(engine::Vector3 pos, float fixheight);
    static engine::Vector3 GetMapCollidPos(engine::Vector3 pos, float fixheight, engine::Quaternion& rotation);
    // Every hit of the same ray.
    static std::vector<engine::RaycastHit> GetMapCollidPosAll(engine::Vector3 pos);
    // Destroys every child object at once.
    static void ClearChild(engine::Transform* transform);

    static std::array<engine::Vector3Int, 6> GetNeighbor(engine::Vector3Int pos);
    // Every cell within `length` steps of pos, pos included, ring by ring.
    static std::vector<engine::Vector3Int> GetNeighbor(engine::Vector3Int pos, int length);
    // pos and pos + each offset of neb; with withNeighb also the six
    // neighbours of each of these.
    static CellSet GetPointRanges(engine::Vector3Int pos, const std::vector<engine::Vector3Int>& neb, bool withNeighb);

    static int32_t HexDistance(engine::Vector3Int p1, engine::Vector3Int p2) { return a_Layout::Distance(p1, p2); }
    // By the conflict kind of the two types, once the nodes are within the
    // sum of their nodeScale plus 2 of each other.
    static bool CheckConflict(const a_MapNode& n1, const a_MapNode& n2);
    // Whether the occupied cells (with neighbours: and theirs) overlap.
    static bool CheckConflictByPointRanges(const a_MapNode& n1, const a_MapNode& n2, bool withNeighb);
    static bool IsValid(const a_IValid* target) { return target != nullptr && target->IsValid(); }
};

struct Core {
    static engine::Vector2Int V2ToV2Int(engine::Vector2 v);  // halves to even
    static engine::Vector2 V2IntToV2(engine::Vector2Int v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y)};
    }
    static engine::Vector2 V3toV2(engine::Vector3 v) { return {v.x, v.z}; }
    static engine::Vector3 V2toV3(engine::Vector2 v) { return {v.x, 0, v.y}; }
    static engine::Vector3 V2toV3(engine::Vector2 v, float height) { return {v.x, height, v.y}; }
    // The smallest id >= min that no node of the dictionary has; -1 when the
    // search reaches the largest integer.
    static int32_t GetVacantIndex(const std::map<int32_t, engine::Ref<MapNode>>& dict, int32_t min);
    static std::vector<engine::Vector3Int> HashSetToArray(const CellSet& set) { return {set.begin(), set.end()}; }
};

struct MehtondExtension {
    // Sets the world y, keeping x and z.
    static void SetHeight(engine::Transform* transform, float height);
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor
