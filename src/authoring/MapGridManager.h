#pragma once
// The editor's map grid: one cell object per (row, column) of the current
// map file's scene, laid over it whenever a map scene has loaded
// (EDITOR_SCENE_LOADED), the position <-> cell conversions every editor
// layer uses, and the road pattern in the map file's `paths` form.
//
// Geometry: columns are GapX apart along x, rows GapZ apart along z, odd
// columns shifted half a row towards -z. Positions are in the grid frame,
// whose origin is at AdventureConst::MapOffset (a world position minus
// MapOffset). Both counts are odd, so a centre cell exists; the grid layer
// is placed so that the centre cell lies at the world origin.
//
// Rounding to the nearest cell sends halves to the even neighbour, and the
// column parity is the remainder with the dividend's sign (-1 mod 2 is -1),
// so positions left of column 0 find columns below 0 and fall outside.
//
// Cells are copies of ResourceManager's cell template; without one the grid
// is sized and placed but holds no cells (logged once per build).

#include <cstdint>
#include <string_view>
#include <vector>

#include "authoring/AdventureMap.h"
#include "authoring/Events.h"
#include "authoring/MapCellLayer.h"
#include "authoring/MapGrid.h"
#include "authoring/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace vaskor::tools {

class MapGridManager : public Singleton<MapGridManager>, public MapCellLayer {
public:
    MapGridManager() : MapCellLayer(kGridLayerName) {}

    static constexpr std::string_view kLayerName = "Terrain";
    static constexpr std::string_view kGridLayerName = "GridLayer";

    // Rebuilds the grid from the current map file (see the source).
    void InitGrids();
    // A new root "GridLayer" at MapOffset with unit scale; becomes tfGridLayer.
    engine::GameObject* NewGridLayer() { return NewRoot(); }
    engine::GameObject* tfGridLayer() const { return root_.get(); }
    // A copy of the cell template with a MapGrid added, at the scene's root;
    // none (logged) without a template.
    MapGrid* NewMapGrid();
    // A grid cell of a layer: a template copy named "col-row" under `parent`
    // at local scale `scale` and the cell's grid-frame position, with a mesh
    // collider and a sited MapGrid; none (not logged) without a template.
    static MapGrid* NewCell(engine::Transform* parent, int32_t row, int32_t col, engine::Vector3 scale);
    // Show, Hide and Clear come with the layer; this is the same switch.
    void SetPathsVisible(bool visible) { SetLayerActive(visible); }

    static engine::Vector3 GetPosByRowCol(int32_t row, int32_t col);
    // x = column, y = row of the nearest cell; no bounds check.
    static V2Int GetRowColByPos(engine::Vector3 pos);
    // The centre of the nearest cell, whether or not that cell exists.
    static engine::Vector3 GetPosByWorldPos(engine::Vector3 pos);
    MapGrid* GetGridByPos(engine::Vector3 pos) const;
    using MapCellLayer::GetGrid;
    MapGrid* GetMapGrid(int32_t row, int32_t col) const { return grids.At(row, col); }
    MapGrid* GetGrid(V2Int site) const { return grids.At(site.y, site.x); }
    // `rows` lists of `cols` values: 0 for a road cell, 1 elsewhere.
    std::vector<std::vector<int32_t>> GetMapPaths() const;

    int32_t layer = -1;
    int32_t layerMask = 0;
    engine::Ref<MapGrid> curGrid;  // the cell the editor's panels work on

protected:
    void Init() override;
    void Dispose() override { Clear(); }

private:
    void OnSceneLoaded(IEvent*) { InitGrids(); }
};

// Rounds to the nearest integer, halves to the even neighbour.
int32_t RoundHalfEven(float v);

}  // namespace vaskor::tools
