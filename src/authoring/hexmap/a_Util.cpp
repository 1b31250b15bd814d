/*
 * Finds terrain heights by casting rays straight down, builds sets of hex cells, and decides
 * whether two nodes conflict by intersecting those sets. The conflict test takes its kind from the
 * type table, rules out distant pairs cheaply and only then builds the sets. Helpers for free ids,
 * rounding and heights complete it.
 */
#include "authoring/hexmap/a_Util.h"

#include <cmath>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/LayerMask.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

namespace {

// Starts at a fixed height, so the y of pos has no influence.
engine::Ray DownRay(engine::Vector3 pos) { return {{pos.x, a_Util::kRayHeight, pos.z}, {0, -1, 0}}; }

// A missing layer gives an empty mask, since shifting by a negative count is undefined.
int TerrainMask() {
    const int l = a_Util::layer();
    return l < 0 ? 0 : 1 << l;
}

}  // namespace

// Each direction sums to 0, so a step keeps q + r + s = 0. They run round the cell, with opposite
// directions three entries apart.
const std::array<engine::Vector3Int, 6> a_Util::cube_directions{
    engine::Vector3Int{1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {-1, 1, 0}, {-1, 0, 1}, {0, -1, 1}};

int a_Util::layer() {
    // Read each time: hosts and tests may rename the layer slots.
    return engine::LayerMask::NameToLayer("Terrain");
}

engine::Vector3 a_Util::GetMapCollidPos(engine::Vector3 pos, float fixheight) {
    engine::Quaternion unused;
    return GetMapCollidPos(pos, fixheight, unused);
}

// fixheight is added only on a hit. On a miss pos comes back unchanged with no rotation, so the
// result does not tell a miss from a hit.
engine::Vector3 a_Util::GetMapCollidPos(engine::Vector3 pos, float fixheight, engine::Quaternion& rotation) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(DownRay(pos), hit, kRayLength, TerrainMask())) {
        rotation = engine::Quaternion::FromToRotation(engine::Vector3::up(), hit.normal);
        return {pos.x, hit.point.y + fixheight, pos.z};
    }
    rotation = engine::Quaternion::identity();
    return pos;
}

std::vector<engine::RaycastHit> a_Util::GetMapCollidPosAll(engine::Vector3 pos) {
    return engine::Physics::RaycastAll(DownRay(pos), kRayLength, TerrainMask());
}

void a_Util::ClearChild(engine::Transform* transform) {
    if (!transform) return;
    // Destroying a child takes it out of the list: copy the list first.
    const std::vector<engine::Transform*> children = transform->children();
    for (engine::Transform* child : children) engine::Object::DestroyImmediate(child->gameObject());
}

std::array<engine::Vector3Int, 6> a_Util::GetNeighbor(engine::Vector3Int pos) {
    std::array<engine::Vector3Int, 6> out;
    for (size_t i = 0; i < 6; ++i) out[i] = pos + cube_directions[i];
    return out;
}

// Grows outward ring by ring, so the result is ordered by distance and starts with pos itself.
// Length 2 gives 1 + 6 + 12 = 19 cells; 0 or less gives only pos.
std::vector<engine::Vector3Int> a_Util::GetNeighbor(engine::Vector3Int pos, int length) {
    std::vector<engine::Vector3Int> out{pos};
    CellSet seen{pos};
    std::vector<engine::Vector3Int> ring{pos}, next;
    for (int step = 0; step < length; ++step) {
        for (const auto& cell : ring)
            for (const auto& n : GetNeighbor(cell))
                if (seen.insert(n).second) {
                    next.push_back(n);
                    out.push_back(n);
                }
        ring.swap(next);
        next.clear();
    }
    return out;
}

CellSet a_Util::GetPointRanges(engine::Vector3Int pos, const std::vector<engine::Vector3Int>& neb, bool withNeighb) {
    CellSet cells{pos};
    for (const auto& offset : neb) cells.insert(pos + offset);
    if (withNeighb) {
        // Copied first because inserting can rehash the set under the loop, and new cells would
        // spread past one ring.
        const std::vector<engine::Vector3Int> base(cells.begin(), cells.end());
        for (const auto& cell : base)
            for (const auto& n : GetNeighbor(cell)) cells.insert(n);
    }
    return cells;
}

bool a_Util::CheckConflict(const a_MapNode& n1, const a_MapNode& n2) {
    const a_MapNodeConflict kind = a_EnumTools::GetConflictType(n1.type, n2.type);
    // The extra 2 allows for the one ring that ConflictAll adds around each node. With nodeScale 1
    // on both, nodes more than 4 apart are never compared, so nodeScale has to cover the reach of
    // objArea.
    if (HexDistance(n1.pos, n2.pos) > n1.nodeScale + n2.nodeScale + 2) return false;
    switch (kind) {
        case a_MapNodeConflict::ConflictByPos: return n1.pos == n2.pos;
        case a_MapNodeConflict::ConflictByNodeGroup: return CheckConflictByPointRanges(n1, n2, false);
        case a_MapNodeConflict::ConflictAll: return CheckConflictByPointRanges(n1, n2, true);
        case a_MapNodeConflict::None: break;
    }
    return false;
}

// Compares the nodes' own cells and objArea; triggerArea plays no part.
bool a_Util::CheckConflictByPointRanges(const a_MapNode& n1, const a_MapNode& n2, bool withNeighb) {
    const CellSet a = GetPointRanges(n1.pos, n1.objArea, withNeighb);
    const CellSet b = GetPointRanges(n2.pos, n2.objArea, withNeighb);
    for (const auto& cell : a)
        if (b.contains(cell)) return true;
    return false;
}

// In the default rounding mode halves go to the even neighbour: 0.5 gives 0 and 1.5 gives 2.
engine::Vector2Int Core::V2ToV2Int(engine::Vector2 v) {
    return {static_cast<int32_t>(std::nearbyint(v.x)), static_cast<int32_t>(std::nearbyint(v.y))};
}

// Finds the lowest free id from min up: 1, 2 and 4 in use give 3. Ids come from the live records,
// not the keys, so the id of a destroyed node is free again.
int32_t Core::GetVacantIndex(const std::map<int32_t, engine::Ref<MapNode>>& dict, int32_t min) {
    std::unordered_set<int32_t> used;
    for (const auto& [key, ref] : dict)
        if (const MapNode* n = ref.get()) used.insert(n->data.id);
    for (int32_t id = min; id < INT32_MAX; ++id)
        if (!used.contains(id)) return id;
    return -1;
}

// Works on the world position, whatever the parent's placement.
void MehtondExtension::SetHeight(engine::Transform* transform, float height) {
    engine::Vector3 p = transform->position();
    p.y = height;
    transform->SetPosition(p);
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor
