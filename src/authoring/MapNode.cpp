/*
 * Turns a node record into scene objects and keeps the two in step while the node is edited. Init
 * binds the base cell first, because the height, shape, object and trigger built after it all
 * start from that cell. The node and its base cell point at each other, and SetBaseGrid and
 * Dispose maintain both ends. Facing, height and scale are applied to holder children, so they
 * outlast a change of the object inside. ToData collects the live state back into the record.
 */
#include "authoring/MapNode.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "authoring/CameraManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/TableRows.h"
#include "core/Log.h"
#include "engine/Transform.h"
#include "engine/render/LayerMask.h"

namespace vaskor::tools {

namespace {

engine::GameObject* ChildOf(engine::Transform* t, std::string_view name) {
    engine::Transform* c = t->Find(name);
    return c ? c->gameObject() : nullptr;
}

engine::GameObject* NewChild(engine::Transform* parent, std::string name) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name));
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(engine::Vector3::zero());
    return go;
}

void SetLocalY(engine::GameObject* go, float y) {
    if (!go) return;
    engine::Vector3 p = go->transform()->localPosition();
    p.y = y;
    go->transform()->SetLocalPosition(p);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

int32_t BuildLayer() { return engine::LayerMask::NameToLayer(MapNodeManager::kLayerName); }

}  // namespace

MapNode::MapNode() = default;
MapNode::~MapNode() = default;

// The holders made here receive the shape cells, the ring and the model later. Arrow and Flag may
// be missing from the template, which is why later uses test for null.
void MapNode::Awake() {
    engine::Transform* t = transform();
    goDirection = ChildOf(t, "Arrow");
    goFlag = ChildOf(t, "Flag");
    goShape = NewChild(t, "Shape");
    goClosed = NewChild(t, "Closed");
    goObject = NewChild(t, "Object");
}

bool MapNode::Init(const MapNodeData& record) {
    data = record;
    // The record stores x as column and y as row, while the lookup takes the row first.
    MapGrid* base = MapGridManager::I().GetMapGrid(data.y, data.x);
    if (!base) {
        core::Log::e("MapNode " + std::to_string(data.tmplId) + ": base cell (row " + std::to_string(data.y) +
                     ", column " + std::to_string(data.x) + ") lies outside the grid; the node is skipped");
        return false;
    }
    SetBaseGrid(base);
    transform()->SetLocalScale(engine::Vector3::one());

    const engine::Vector3 p = base->transform()->position();
    // A stored height of 0 counts as not set and is probed from the terrain. If the probe misses,
    // offsetY_ keeps its value, 0 on a new node, and that goes into the record.
    if (data.offsetY != 0) {
        set_offsetY(data.offsetY);
    } else {
        SetOffsetY({p.x, 0.01f, p.z});
        data.offsetY = offsetY_;
    }
    // The root stays at world height 0.01; the terrain height lives in the children's local y
    // instead.
    transform()->SetPosition({p.x, 0.01f, p.z});

    // The shape comes before SetObject, which hands the cells in grids to the object for its ring.
    ResetGrids();
    Refresh();
    SetObject(data.objectType, data.objectId);
    SetDir(data.forward);
    // A copy, because SetTrigger takes the area by reference and updates data before it reads the
    // area; a reference into data could change underneath it.
    const std::vector<V2Int> area = data.triggerArea;
    SetTrigger(data.triggerId, area);

    if (data.name.empty()) data.name = "Node-" + std::to_string(data.tmplId);
    gameObject()->set_name(data.name);
    RefreshScale();
    return true;
}

// Moves the two-way link from the old cell to the new one and passes the new cell on to the
// trigger. Null only unlinks: data.x and data.y keep the last site, and the trigger is not told.
void MapNode::SetBaseGrid(MapGrid* grid) {
    // Cells are compared by row and column, so dragging within one cell does no work. A base cell
    // that no longer exists is not equal to anything, so the link is then made afresh.
    if (grid && grid->Equal(baseGrid.get())) return;
    if (MapGrid* old = baseGrid.get()) old->SetMapNode(nullptr);
    baseGrid = engine::Ref<MapGrid>(grid);
    if (!grid) return;
    grid->SetMapNode(this);
    // Parity of the base column, 0 or 1, which SetObject passes on for the ring; column 7 gives 1.
    offsetZ = std::abs(grid->col) % 2;
    data.x = grid->col;
    data.y = grid->row;
    if (mTrigger) mTrigger->SetBaseGrid(grid);
}

void MapNode::SetDir(int32_t dir) {
    data.forward = dir;
    const engine::Vector3 e{0, static_cast<float>(dir), 0};
    if (engine::GameObject* a = goDirection.get()) a->transform()->SetLocalEulerAngles(e);
    if (engine::GameObject* o = goObject.get()) o->transform()->SetLocalEulerAngles(e);
}

// Wraps at a full turn: with a step of 10, 350 goes to 0.
void MapNode::Rotate() { SetDir((data.forward + AdventureConst::NodeRotateGap) % 360); }

void MapNode::set_offsetY(float v) {
    // For example 1.234 becomes 123.4, rounds to 123 and is kept as 1.23.
    offsetY_ = static_cast<float>(RoundHalfEven(v * 100.0f)) / 100.0f;
    PlaceChildrenAt(offsetY_);
}

void MapNode::PlaceChildrenAt(float y) {
    SetLocalY(goFlag.get(), y);
    SetLocalY(goDirection.get(), y);
    SetLocalY(goObject.get(), y);
}

void MapNode::SetOffsetY(engine::Vector3 pos) {
    float hitY = 0;
    // A miss leaves the previous height in place, since hitY then holds no terrain height.
    if (CameraManager::I()->GetTerrainOffsetY(pos, hitY)) set_offsetY(hitY);
}

void MapNode::RefreshScale() {
    // Scales the holder, not the model, so an object set later takes on the same scale.
    if (engine::GameObject* o = goObject.get()) o->transform()->SetLocalScale(engine::Vector3::one() * data.scale);
}

// Makes one cell under Shape whose site is an offset from the base cell, not a place in the map;
// GetOccupyArea relies on that. The site label is hidden and the value label emptied. Without a
// cell template the answer is null, and NewMapGrid has logged it.
MapGrid* MapNode::NewShapeCell(std::string name, int32_t row, int32_t col, engine::Vector3 localPos) {
    MapGrid* g = MapGridManager::I().NewMapGrid();
    if (!g) return nullptr;
    engine::GameObject* go = g->gameObject();
    go->transform()->SetParent(goShape ? goShape->transform() : transform(), false);
    go->transform()->SetLocalPosition(localPos);
    go->set_layer(BuildLayer());
    go->set_name(std::move(name));
    g->SetSite(row, col);
    if (engine::TextMesh* site = g->txtSite.get()) site->gameObject()->SetActive(false);
    if (engine::TextMesh* value = g->txtValue.get()) value->set_text("");
    return g;
}

void MapNode::ResetGrids() {
    for (const auto& ref : grids) {
        if (MapGrid* g = ref.get()) {
            // Hidden first, so the old shape is out of sight even if the destruction takes effect
            // later.
            g->gameObject()->SetActive(false);
            engine::Object::Destroy(g->gameObject());
        }
    }
    grids.clear();
    // The marker has offset 0, 0 and so stands for the base cell itself. It is made before the
    // cell template lookup, so a node with an unknown grid type still has one cell to see.
    if (MapGrid* marker = NewShapeCell(std::string(kBaseMarkerName), 0, 0, engine::Vector3::zero()))
        grids.emplace_back(marker);
    const tpl_adventure_cell* cell = data.Cell();
    if (!cell) {
        core::Log::e("MapNode " + std::to_string(data.tmplId) + ": no cell template " +
                     std::to_string(data.gridType) + "; the node has no shape beyond its base");
        return;
    }
    for (const TblAdventureCellPart& part : cell->offsetList)
        if (MapGrid* g = NewShapeCell(part.name, part.offsetZ, part.offsetX, CalcPos(part.offsetZ, part.offsetX)))
            grids.emplace_back(g);
}

void MapNode::Refresh() {
    const MapGridState s = mObject ? MapGridState::Object : MapGridState::Node;
    for (const auto& ref : grids)
        if (MapGrid* g = ref.get()) g->ChangeState(s);
}

// Replaces the object; type 0 means none and brings the flag back. The old object is disposed
// before the record changes. The new one gets its parent and ring data before Render.
void MapNode::SetObject(int32_t objType, int32_t objId) {
    if (mObject) {
        mObject->Dispose();
        mObject.reset();
    }
    data.SetObject(objType, objId);
    if (objType != 0) {
        mObject = std::make_unique<MapObject>(objType, objId);
        SetActive(goFlag.get(), false);
        mObject->SetParent(goObject ? goObject->transform() : transform());
        mObject->SetCloseGrid(goClosed ? goClosed->transform() : transform(), baseGrid.get(), grids, offsetZ);
        mObject->Render();
    } else {
        SetActive(goFlag.get(), true);
    }
    // The cell colour depends on whether mObject is set, so it is refreshed after the swap.
    Refresh();
}

void MapNode::SetTrigger(int32_t triggerId, const std::vector<V2Int>& triggerArea) {
    data.SetTrigger(triggerId);
    if (triggerId > 0) {
        if (mTrigger) {
            // An existing trigger changes its id and keeps its cells; triggerArea is used just
            // when a trigger is first made.
            mTrigger->SetTriggerId(triggerId);
            return;
        }
        mTrigger = std::make_unique<MapTrigger>(triggerId);
        mTrigger->SetParent(transform());
        mTrigger->OnInit(baseGrid.get(), triggerArea);
    } else if (mTrigger) {
        mTrigger->Dispose();
        mTrigger.reset();
    }
}

void MapNode::AddTriggerArea(const MapGrid* grid) {
    if (mTrigger && engine::IsAlive(grid)) mTrigger->AddTriggerArea(grid->col, grid->row);
}

void MapNode::SetObjectVisible(bool visible) {
    SetActive(goObject.get(), visible);
    SetActive(goClosed.get(), visible);
    SetActive(goFlag.get(), !visible);
}

void MapNode::SetTriggerVisible(bool visible) {
    if (mTrigger) mTrigger->set_visible(visible);
}

void MapNode::OnMove(engine::Vector3 worldPos) {
    // From here on positions are in the grid frame, which is also the node layer's local frame, as
    // that layer stands at MapOffset. The centre's y of 0 puts the node back at world height 0.01.
    const engine::Vector3 p = worldPos - AdventureConst::MapOffset;
    const engine::Vector3 centre = MapGridManager::GetPosByWorldPos(p);
    transform()->SetLocalPosition(centre);
    float hitY = 0;
    if (CameraManager::I()->GetTerrainOffsetY(centre + AdventureConst::MapOffset, hitY)) set_offsetY(hitY);
    // Dragged outside the grid, the node still stands at the computed centre but has no base cell
    // until it is moved back.
    SetBaseGrid(MapGridManager::I().GetGridByPos(p));
}

// Writes live values into the record before answering, so it is not const, and the reference lasts
// as long as the node. Without a trigger or an object, the matching area in the record stays as it
// was.
const MapNodeData& MapNode::ToData() {
    if (mTrigger) data.triggerArea = mTrigger->GetTriggerArea();
    if (mObject) data.objArea = mObject->GetObjArea();
    data.offsetY = offsetY_;
    data.area = MapAreaManager::I().GetAreaByPos(data.y, data.x);
    return data;
}

engine::Vector3 MapNode::CalcPos(int32_t row, int32_t col) {
    // Unlike MapGridManager::GetPosByRowCol, the parity is made positive, because offsets left of
    // the base are ordinary here: columns -1 and 1 both shift by -HalfGapZ.
    return {AdventureConst::GapX * static_cast<float>(col), 0,
            AdventureConst::GapZ * static_cast<float>(row) - AdventureConst::HalfGapZ * static_cast<float>(std::abs(col % 2))};
}

std::vector<V2Int> MapNode::GetOccupyArea() const {
    std::vector<V2Int> out;
    const MapGrid* base = baseGrid.get();
    if (!base) return out;
    // Adds each offset to the base site: base column 10, row 4 with offset column 2, row -1 gives
    // (12, 3). The sums are not checked against the grid's bounds.
    for (const auto& ref : grids)
        if (const MapGrid* g = ref.get()) out.emplace_back(g->col + base->col, g->row + base->row);
    return out;
}

std::vector<V2Int> MapNode::GetWarnningArea() const { return mObject ? mObject->GetObjArea() : std::vector<V2Int>{}; }

// Inverse of CalcPos, column first because the row shift depends on it. x = -GapX, z = -HalfGapZ
// gives column -1, then row 0.
V2Int MapNode::CalcRowCol(float x, float z) {
    const int32_t col = RoundHalfEven(x / AdventureConst::GapX);
    const int32_t row = RoundHalfEven((z + AdventureConst::HalfGapZ * static_cast<float>(std::abs(col % 2))) / AdventureConst::GapZ);
    return {col, row};
}

void MapNode::Dispose() {
    // The base cell forgets the node: a click on it must not reach a
    // deleted node.
    if (MapGrid* base = baseGrid.get()) base->SetMapNode(nullptr);
    baseGrid.reset();
    // Drops the references without destroying the cells, which hang under the node's own scene
    // object. A second call finds nothing left to do.
    grids.clear();
    if (mTrigger) {
        mTrigger->Dispose();
        mTrigger.reset();
    }
}

}  // namespace vaskor::tools
