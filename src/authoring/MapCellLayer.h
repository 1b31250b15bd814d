#pragma once
// What the map's two cell layers share (the map grid and the area grid):
// a root scene object at AdventureConst::MapOffset with unit scale, the
// cells by (row, column), and the grid size of the current map file's
// scene. Building one starts the same way every time: the old layer goes
// (deactivated at once, destroyed at the frame's end), a new root is made
// and the size is taken from the map file and logged.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/MapGrid.h"
#include "engine/GameObject.h"

namespace vaskor::tools {

class tpl_adventure_point;

class MapCellLayer {
public:
    explicit MapCellLayer(std::string_view rootName) : rootName_(rootName) {}
    virtual ~MapCellLayer() = default;

    // Activate or deactivate the root, when there is one.
    void Show() { SetLayerActive(true); }
    void Hide() { SetLayerActive(false); }
    void SetLayerActive(bool active);
    // Forgets the cells; deactivates and destroys the root.
    void Clear();
    MapGrid* GetGrid(int32_t row, int32_t col) const { return grids.At(row, col); }

    int32_t rows = 0;
    int32_t cols = 0;

protected:
    // A new root (named as the layer is) at MapOffset with unit scale.
    engine::GameObject* NewRoot();
    // Clear, a new root, then the size of the current map file (logged);
    // none when no map file is current (warned) or its scene gives no grid
    // (an error, GridRowsFor), the layer then empty.
    const tpl_adventure_point* BeginBuild(std::string_view owner);
    // Calls `fn(row, col, value)` for every value of a row-major table
    // that lies inside the layer and has a cell.
    void ForEachCellValue(const std::vector<std::vector<int32_t>>& table,
                          const std::function<void(MapGrid&, int32_t)>& fn) const;
    // `rows` lists of `cols` values of `fn(cell)`, `none` where a cell is missing.
    std::vector<std::vector<int32_t>> Table(int32_t none, const std::function<int32_t(const MapGrid&)>& fn) const;

    engine::Ref<engine::GameObject> root_;
    MapGridArray grids;

private:
    std::string rootName_;
};

}  // namespace vaskor::tools
