#pragma once
// The map path grid (AStarPathFinding.Grid): square cells 0.1 world units
// wide on the ground plane, with walls, weights and building footprints, and
// the path search over them.
//
// Cell (i, j) of a grid made with the origin (ox, oy), in cells, lies at
// world (ox * 0.1 + i * 0.1, height, oy * 0.1 + j * 0.1); i runs along X, j
// along Z. Lookups:
//   clamped  a world position to the nearest cell, halves to even, clamped
//            into the grid (getItem(position), GetGridIndex);
//   strict   cell (x, y) when inside the grid; otherwise a fresh wall at the
//            zero position with x = y = 0 that belongs to no grid, owned by
//            whoever holds it (getItem(x, y)).
// Marking operations (footprints, walls, weights) need every named cell
// inside the grid; they check the whole list first and change nothing when
// one is outside (std::out_of_range, a script error at the script
// interface).
//
// Search: 14 per diagonal and 10 per straight step, diagonals taken whatever
// the cells beside them are, walls never entered. The next cell to expand is
// the one a scan of the open list in arrival order picks: a cell replaces the
// best so far when (its weight is greater and its hCost smaller) or (its
// weight is equal, its fCost not greater and its hCost smaller). That rule is
// not an order, so no heap reproduces it; PathGridOpenList finds the scan's
// pick in logarithmic time instead. Membership of the open list and the
// closed set are per-search stamps. Costs are not reset between searches.
//
// Debug cubes (showCubes, off once the component wakes): one copy of
// gridPrfeb per cell, white; walls red, weight 1 yellow, the last path green.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "worldmap/PathGridOpenList.h"

namespace vaskor::worldmap {

class Grid : public engine::MonoBehaviour {
    ENGINE_CLASS("AStarPathFinding.Grid")
public:
    static constexpr int kMaxSide = 4096;
    static constexpr int64_t kMaxCells = int64_t{1} << 22;
    static constexpr float kCellSize = 0.1f;

    // One cell. Scripts see no members: they get cells in lists and hand
    // them back as they are.
    struct NodeItem {
        bool isWall = false;
        engine::Vector3 pos;
        int x = 0;
        int y = 0;
        int gCost = 0;
        int hCost = 0;
        int32_t parent = -1;  // index of the predecessor in its grid; kForeignStart for a start outside it
        int weight = 0;
        // The strict lookup's stand-in for a cell outside the grid.
        bool outside = false;
        int fCost() const;
    };
    using NodeItemPtr = std::shared_ptr<NodeItem>;
    static constexpr int32_t kForeignStart = PathGridOpenList::kOutside;

    // Throws std::invalid_argument unless 1 <= w, h <= kMaxSide and
    // w * h <= kMaxCells.
    static void CheckArea(int w, int h);

    // Stores the size and origin and rebuilds every cell (walls, weights and
    // footprints are lost; cubes of the old cells are destroyed).
    void SetGridArea(engine::Vector2 origin, int w, int h);
    void CreateGridData();

    // The size x size footprint at (posX, posY), i outer, j inner. Adding
    // walls every cell with i > 0 and j > 0 (the first row and column keep
    // their flag); deleting clears every cell.
    std::vector<NodeItemPtr> AddBuildingGrids(int posX, int posY, int size);
    std::vector<NodeItemPtr> DeletBuildingGrids(int posX, int posY, int size);
    // Cells named by 2-vectors (components truncated toward zero).
    std::vector<NodeItemPtr> GridsUnWalkable(const std::vector<engine::Vector2>& cells);
    std::vector<NodeItemPtr> GridsWalkable(const std::vector<engine::Vector2>& cells);
    void SetGridWeight(const std::vector<engine::Vector2>& cells, int value);

    NodeItemPtr getItem(engine::Vector3 position) const;  // clamped
    NodeItemPtr getItem(int x, int y) const;              // strict
    engine::Vector2 GetGridIndex(engine::Vector3 position) const;
    // The strict lookup's position of a cell (the zero vector outside).
    engine::Vector3 GetPosition(engine::Vector2 cell) const;
    // The existing cells around the node, walls included, in (dx, dy) order
    // (-1,-1) (-1,0) (-1,1) (0,-1) (0,1) (1,-1) (1,0) (1,1).
    std::vector<NodeItemPtr> getNeibourhood(const NodeItem& node) const;
    // With cubes on: the previous path's cubes white, these cells' green.
    void updatePath(const std::vector<NodeItemPtr>& lines);
    // Destroys the cubes of the last path (also when the component goes).
    void DestroyPathObjects();

    // The path from the first step after start to end (start not included);
    // empty when end is not reached. Either cell may come from elsewhere: a
    // start outside this grid searches from its coordinates, an end outside
    // it is never reached.
    std::vector<NodeItemPtr> Search(const NodeItem& start, const NodeItem& end);

    static int getDistanceNodes(const NodeItem& a, const NodeItem& b);
    // The scan's rule: does open cell c replace the best so far?
    static bool Replaces(const NodeItem& c, const NodeItem& best) {
        return (c.weight > best.weight && c.hCost < best.hCost) ||
               (c.weight == best.weight && c.fCost() <= best.fCost() && c.hCost < best.hCost);
    }
    // Truncates toward zero; false for NaN, infinities and values outside int.
    static bool TruncateCell(engine::Vector2 v, int& x, int& y);

    int w() const { return w_; }
    int h() const { return h_; }
    engine::Vector3 position() const { return position_; }
    float height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    bool Owns(const NodeItem* n) const;
    NodeItem* Cell(int x, int y) const;
    engine::GameObject* Cube(int x, int y) const;
    const std::vector<engine::Ref<engine::GameObject>>& pathObjs() const { return pathObjs_; }
    // Nodes expanded by the last search.
    int lastExpanded() const { return lastExpanded_; }

    engine::Object* gridPrfeb() const { return gridPrfeb_.get(); }
    void set_gridPrfeb(engine::Object* o) { gridPrfeb_ = engine::Ref<engine::Object>(o); }
    bool showCubes = false;
    engine::GameObject* GridContainer() const { return gridContainer_.get(); }
    void set_GridContainer(engine::GameObject* g) { gridContainer_ = engine::Ref<engine::GameObject>(g); }

    static constexpr engine::Color kFree{1, 1, 1, 1};
    static constexpr engine::Color kWall{1, 0, 0, 1};
    static constexpr engine::Color kWeighted{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kPath{0, 1, 0, 1};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int32_t Index(int x, int y) const { return x * h_ + y; }
    NodeItemPtr Handle(int32_t i) const;
    NodeItemPtr Outside() const;
    void Paint(int32_t i, engine::Color c) const;
    std::vector<int32_t> CheckedCells(const std::vector<engine::Vector2>& cells, const char* member) const;
    std::vector<int32_t> CheckedFootprint(int posX, int posY, int size, const char* member) const;
    void DestroyCubes();

    engine::Ref<engine::Object> gridPrfeb_;
    std::shared_ptr<std::vector<NodeItem>> grid_;  // [x * h + y]
    int w_ = 0;
    int h_ = 0;
    std::vector<engine::Ref<engine::GameObject>> pathObjs_;
    std::vector<engine::Ref<engine::GameObject>> pathGrids_;  // [x * h + y], empty until cubes are made
    engine::Vector3 position_;
    engine::Ref<engine::GameObject> gridContainer_;
    float height_ = 0.02f;

    // Search state per cell, one byte each so that a search's neighbour
    // checks stay in a small, dense array: stamp_ (open list), stamp_ + 1
    // (closed set) or stamp_ + 2 (a wall met by this search). A byte lasts
    // 85 searches; the array is cleared then.
    std::vector<uint8_t> seen_;
    PathGridOpenList openList_;
    uint8_t stamp_ = 0;
    int lastExpanded_ = 0;
};

}  // namespace vaskor::worldmap
