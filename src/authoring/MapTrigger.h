#pragma once
// A map node's trigger: a trigger template and the cells around the node
// where it fires. Each cell is a copy of a grid cell under the trigger's
// scene object, keyed relative to the node's base cell, so the trigger
// follows the node when it moves; GetTriggerArea answers the absolute
// cells. Toggling a cell that is already present removes it.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "authoring/AdventureMap.h"
#include "authoring/BaseGameObject.h"
#include "authoring/MapGrid.h"

namespace vaskor::tools {

class tpl_adventure_trigger;

class MapTrigger : public BaseGameObject {
public:
    explicit MapTrigger(int32_t triggerId);

    // Stores the id and looks its template up in the trigger table.
    void SetTriggerId(int32_t id);
    void SetBaseGrid(MapGrid* grid);
    // The cells of the area (toggled in order), or the base cell alone when
    // the area is empty.
    void OnInit(MapGrid* grid, const std::vector<V2Int>& triggerArea);
    void SetTriggerArea(const std::vector<V2Int>& triggerArea);
    // Toggles the grid cell at (row, col); a position outside the grid is ignored.
    void AddTriggerArea(int32_t col, int32_t row);
    void AddTriggerArea(const MapGrid* grid);
    void AddArea(const MapGrid* grid);
    void RemoveArea(int32_t key);

    static int32_t GetKey(int32_t row, int32_t col) { return col + row * 10000; }
    std::vector<MapGrid*> GetTriggerGrids() const;
    std::vector<V2Int> GetTriggerArea() const;
    void Dispose() override;

    std::shared_ptr<const tpl_adventure_trigger> tmpl;
    int32_t triggerId = 0;
    float offsetY = 0.01f;
    std::map<int32_t, engine::Ref<MapGrid>> grids;
    engine::Ref<MapGrid> baseGrid;
    int32_t parity = -1;  // 1 when the base column is odd; kept for the record
};

}  // namespace vaskor::tools
