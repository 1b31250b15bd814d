/*
 * Keeps a trigger's cells as copies of grid cells under its own scene object, in a map keyed by
 * offset from the base cell. OnInit sets the base first, because adding a cell returns early
 * without one. Adding and removing a cell both send Map_Trigger_Update, so loading an area sends
 * one event per cell that changes, while Dispose sends none.
 */
#include "authoring/MapTrigger.h"

#include <cstdlib>
#include <string>

#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapGridManager.h"
#include "engine/Transform.h"

namespace vaskor::tools {

MapTrigger::MapTrigger(int32_t id) {
    Init(std::to_string(id));
    SetTriggerId(id);
}

void MapTrigger::SetTriggerId(int32_t id) {
    triggerId = id;
    tmpl = DataManager::I().triggers.GetSharedByTmplId(id);
}

void MapTrigger::SetBaseGrid(MapGrid* grid) {
    baseGrid = engine::Ref<MapGrid>(grid);
    parity = grid && std::abs(grid->col) % 2 == 1 ? 1 : -1;
}

void MapTrigger::OnInit(MapGrid* grid, const std::vector<V2Int>& triggerArea) {
    SetBaseGrid(grid);
    if (!triggerArea.empty()) SetTriggerArea(triggerArea);
    else AddArea(grid);
}

void MapTrigger::SetTriggerArea(const std::vector<V2Int>& triggerArea) {
    // A position listed twice cancels itself, since the second call removes the cell.
    for (const V2Int& v : triggerArea) AddTriggerArea(v.x, v.y);
}

void MapTrigger::AddTriggerArea(int32_t col, int32_t row) {
    const MapGrid* base = baseGrid.get();
    if (!base) return;
    // A base at row 5, column 3 and a cell at row 6, column 1 give 1 * 10000 - 2 = 9998. The key
    // MapGrid holds after SetSite in AddArea must equal this one, or the toggle would not find the
    // cell.
    const int32_t key = GetKey(row - base->row, col - base->col);
    if (grids.contains(key)) {
        RemoveArea(key);
        return;
    }
    if (const MapGrid* g = MapGridManager::I().GetMapGrid(row, col)) AddArea(g);
}

void MapTrigger::AddTriggerArea(const MapGrid* grid) {
    if (engine::IsAlive(grid)) AddTriggerArea(grid->col, grid->row);
}

void MapTrigger::AddArea(const MapGrid* grid) {
    const MapGrid* base = baseGrid.get();
    if (!engine::IsAlive(grid) || !base) return;
    MapGrid* g = grid->Clone();
    if (!g) return;
    if (engine::TextMesh* t = g->txtSite.get()) t->gameObject()->SetActive(false);
    if (engine::TextMesh* t = g->txtValue.get()) t->set_text("");
    g->SetSite(grid->row - base->row, grid->col - base->col);
    engine::Transform* t = g->transform();
    t->SetParent(transform.get(), true);
    // Read after the parent is set, so x and z keep their place under the trigger and y alone is
    // replaced.
    engine::Vector3 p = t->localPosition();
    p.y = offsetY;
    t->SetLocalPosition(p);
    g->ChangeState(MapGridState::Trigger);
    grids[g->key] = engine::Ref<MapGrid>(g);
    EventManager::I().Dispatch(Events::Map_Trigger_Update);
}

void MapTrigger::RemoveArea(int32_t key) {
    auto it = grids.find(key);
    if (it == grids.end()) return;
    if (MapGrid* g = it->second.get()) {
        g->gameObject()->SetActive(false);
        engine::Object::Destroy(g->gameObject());
    }
    grids.erase(it);
    EventManager::I().Dispatch(Events::Map_Trigger_Update);
}

std::vector<MapGrid*> MapTrigger::GetTriggerGrids() const {
    std::vector<MapGrid*> out;
    for (const auto& [key, g] : grids)
        if (MapGrid* cell = g.get()) out.push_back(cell);
    return out;
}

std::vector<V2Int> MapTrigger::GetTriggerArea() const {
    std::vector<V2Int> out;
    // Worked out from the scene position, not from the keys, so the result follows the node when
    // it has moved; the cells come in ascending key order.
    for (MapGrid* g : GetTriggerGrids())
        out.push_back(MapGridManager::GetRowColByPos(g->transform()->position() - AdventureConst::MapOffset));
    return out;
}

void MapTrigger::Dispose() {
    for (const auto& [key, g] : grids)
        if (MapGrid* cell = g.get()) engine::Object::Destroy(cell->gameObject());
    grids.clear();
    BaseGameObject::Dispose();
}

}  // namespace vaskor::tools
