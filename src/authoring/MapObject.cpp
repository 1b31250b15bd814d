/*
 * Builds what a map object shows: a model or sound cube under its own scene object, and a ring of
 * small cells around the node's shape. SetCloseGrid drops the old ring, asks CalcCloseGrids for
 * the neighbour positions and makes cells there; GetObjArea later reads the positions back from
 * those cells. Columns are staggered by half a row, so the neighbour offsets and the cell
 * placement both depend on whether a column is odd. V2Int holds the column in x and the row in y,
 * while the grid calls take the row first.
 */
#include "authoring/MapObject.h"

#include <cstdlib>
#include <string>

#include "authoring/DataManager.h"
#include "authoring/LoaderManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/ObjType.h"
#include "core/Log.h"
#include "core/MeshUtil.h"
#include "engine/Assets.h"
#include "engine/Transform.h"

namespace vaskor::tools {

namespace {

std::string CellKey(int32_t col, int32_t row) { return std::to_string(col) + "-" + std::to_string(row); }

// In C++ -3 % 2 is -1, so the absolute value is needed for negative odd columns and column
// differences to count as odd.
int32_t Parity(int32_t v) { return std::abs(v % 2); }

}  // namespace

MapObject::MapObject(int32_t type, int32_t id) : objType(type), objId(id) {
    Init(std::to_string(type) + "-" + std::to_string(id));
}

std::vector<V2Int> MapObject::CalcCloseGrids(const MapGrid* baseGrid, const std::vector<engine::Ref<MapGrid>>& shape,
                                             int32_t offsetZ) const {
    std::vector<std::pair<std::string, V2Int>> ring;  // in the order first added
    auto find = [&ring](const std::string& key) {
        for (auto it = ring.begin(); it != ring.end(); ++it)
            if (it->first == key) return it;
        return ring.end();
    };
    if (!engine::IsAlive(baseGrid)) return {};
    auto absolute = [&](const MapGrid& g) {
        // Shape cells are stored as offsets from the base cell. With base column 3, row 5, an
        // offset of column 1, row 0 and offsetZ 1, the cell is column 4, row 4; an even column
        // offset gets no row shift.
        return V2Int(baseGrid->col + g.col, baseGrid->row + g.row - offsetZ * Parity(g.col));
    };
    for (const auto& ref : shape) {
        const MapGrid* g = ref.get();
        if (!g) continue;
        const V2Int at = absolute(*g);
        // A shape cell off the grid adds no neighbours. The neighbours themselves are not checked,
        // so the ring may reach past the map's edge.
        if (!MapGridManager::I().GetMapGrid(at.y, at.x)) continue;
        const auto& offsets = Parity(at.x) == 1 ? kCloseIndexOdd : kCloseIndexEven;
        for (const auto& [dx, dy] : offsets) {
            const V2Int n(at.x + dx, at.y + dy);
            std::string key = CellKey(n.x, n.y);
            if (find(key) == ring.end()) ring.emplace_back(std::move(key), n);
        }
    }
    // Runs after all neighbours are in, since a shape cell may be found as the neighbour of a
    // later one; removing it earlier would let it come back.
    for (const auto& ref : shape) {
        const MapGrid* g = ref.get();
        if (!g) continue;
        const V2Int at = absolute(*g);
        if (auto it = find(CellKey(at.x, at.y)); it != ring.end()) ring.erase(it);
    }
    std::vector<V2Int> out;
    out.reserve(ring.size());
    for (const auto& entry : ring) out.push_back(entry.second);
    return out;
}

void MapObject::DestroyRing() {
    for (const auto& ref : closeGrids)
        if (MapGrid* g = ref.get()) engine::Object::Destroy(g->gameObject());
    closeGrids.clear();
}

void MapObject::SetCloseGrid(engine::Transform* parent, const MapGrid* baseGrid,
                             const std::vector<engine::Ref<MapGrid>>& shape, int32_t offsetZ) {
    // The old ring goes before the checks, so a call with no base cell or with kind 0 also serves
    // to clear it.
    DestroyRing();
    if (!engine::IsAlive(baseGrid) || objType <= 0) return;
    const float s = Parity(baseGrid->col) == 1 ? 1.0f : -1.0f;
    for (const V2Int& at : CalcCloseGrids(baseGrid, shape, offsetZ)) {
        MapGrid* g = MapGridManager::I().NewMapGrid();
        if (!g) break;  // no cell template (logged)
        engine::GameObject* go = g->gameObject();
        go->set_name(CellKey(at.x, at.y));
        engine::Transform* t = g->transform();
        t->SetParent(parent, false);
        g->SetSite(at.y, at.x);
        if (engine::TextMesh* site = g->txtSite.get()) site->gameObject()->SetActive(false);
        if (engine::TextMesh* value = g->txtValue.get()) value->set_text("");
        t->SetLocalScale(engine::Vector3::one() * kRingScale);
        const int32_t dc = at.x - baseGrid->col;
        const int32_t dr = at.y - baseGrid->row;
        // An odd column difference shifts the cell by half a row, up from an odd base column and
        // down from an even one. From an even base, the neighbour (1, 1) lands at GapZ - HalfGapZ
        // and (1, 0) at -HalfGapZ.
        t->SetLocalPosition({AdventureConst::GapX * static_cast<float>(dc), 0,
                             AdventureConst::GapZ * static_cast<float>(dr) +
                                 AdventureConst::HalfGapZ * s * static_cast<float>(Parity(dc))});
        g->ChangeState(MapGridState::Edge);
        closeGrids.emplace_back(g);
    }
}

void MapObject::Render() {
    engine::Transform* self = transform.get();
    if (!self) return;
    engine::GameObject* model = nullptr;
    if (objType == static_cast<int32_t>(ObjType::eSound3D)) {
        model = core::GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube);
        if (!model) return;  // logged by the helper
        model->set_name("3DSound_" + std::to_string(objId));
        model->transform()->SetParent(self, false);
        model->transform()->SetLocalScale(engine::Vector3::one() * kSoundCubeScale);
    } else {
        resPath = DataManager::I().GetResourcePath(objType, objId);
        engine::Object* asset = LoaderManager::Load<engine::Object>("Assets/" + resPath);
        if (!asset) {
            core::Log::e("无法加载资源, 交互物类型:" + std::to_string(objType) + ", 交互物id:" + std::to_string(objId) +
                         ", path = " + resPath);
            return;
        }
        model = dynamic_cast<engine::GameObject*>(engine::Instantiate(asset, self));
        if (!model) return;
        model->transform()->SetLocalScale(engine::Vector3::one());
    }
    res = engine::Ref<engine::GameObject>(model);
    model->transform()->SetLocalRotation(engine::Quaternion::identity());
    model->transform()->SetLocalPosition(engine::Vector3::zero());
}

std::vector<V2Int> MapObject::GetObjArea() const {
    std::vector<V2Int> out;
    for (const auto& ref : closeGrids)
        if (const MapGrid* g = ref.get()) out.emplace_back(g->col, g->row);
    return out;
}

void MapObject::Dispose() {
    // The ring and the object go whether or not a model was loaded: a
    // model-less object (the editor's loader yields none) would otherwise
    // leave its ring and its scene object behind under the node.
    DestroyRing();
    BaseGameObject::Dispose();
    res.reset();
}

}  // namespace vaskor::tools
