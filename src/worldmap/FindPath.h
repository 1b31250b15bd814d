#pragma once
// The map path finder for scripts (AStarPathFinding.FindPath): owns a path
// grid on a scene object named "MapPath", places and moves building
// footprints on it, marks walls and weights, finds paths between cells, and
// tells its path followers (Move) when cells on their way change.
//
// Walls made by footprints and GridsUnWalkable are handed to every follower
// in moveList (CheckMoveData); clearing walls and setting weights tell
// nobody. After OnDestory the finder has no grid, and every call that needs
// one fails (std::logic_error, a script error at the script interface).

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "worldmap/Grid.h"

namespace vaskor::worldmap {

class Move;

class FindPath {
public:
    using NodeItem = Grid::NodeItem;
    using NodeItemPtr = Grid::NodeItemPtr;

    // A new "MapPath" object with a Grid of w x h cells at origin (in cells).
    FindPath(engine::Vector2 origin, int w, int h);

    Grid* grid() const { return grid_.get(); }
    void set_grid(Grid* g) { grid_ = engine::Ref<Grid>(g); }
    engine::GameObject* mapGrid() const { return mapGrid_.get(); }

    // Accept a footprint and change nothing.
    void AddBuilding(int x, int y, int size) {}
    void RemoveBuilding(int x, int y, int size) {}
    // Clears the footprint at (x, y), marks the one at (newX, newY) and hands
    // the cells of both to CheckMoveData. Both must lie inside the grid.
    void MoveBuilding(int x, int y, int newX, int newY, int size);
    void GridsUnWalkable(const std::vector<engine::Vector2>& cells);
    void SetGridUnWalkable(engine::Vector2 cell) { GridsUnWalkable({cell}); }
    void GridsWalkable(const std::vector<engine::Vector2>& cells);
    void SetGridWalkable(engine::Vector2 cell) { GridsWalkable({cell}); }
    void SetGridWeight(const std::vector<engine::Vector2>& cells, int value);
    // The cell (truncated toward zero) exists and is not a wall.
    bool GridWalkable(engine::Vector2 cell) const;
    // A search between the two cells finds at least one step.
    bool DestReachable(engine::Vector2 startCell, engine::Vector2 destCell);

    // Searches, then shows the path with the grid's debug cubes. World
    // positions take the clamped lookup, cell indices the strict one.
    std::vector<NodeItemPtr> FindingPath(engine::Vector3 start, int endX, int endY);
    std::vector<NodeItemPtr> FindingPath(int startX, int startY, int endX, int endY);
    std::vector<NodeItemPtr> FindingPath(engine::Vector3 start, engine::Vector3 end);
    std::vector<NodeItemPtr> FindingPath(const NodeItem& start, const NodeItem& end);

    NodeItemPtr GetNodeItem(int x, int y) const;             // strict
    NodeItemPtr GetNodeItem(engine::Vector3 position) const;  // clamped
    engine::Vector2 GetGridIndex(engine::Vector3 position) const;
    engine::Vector3 GetPosition(engine::Vector2 cell) const;

    // CheckPathChange(cells) on every follower in moveList, in list order.
    void CheckMoveData(const std::vector<NodeItemPtr>& cells);
    void AddMove(Move* move);
    void RemoveMove(Move* move);
    // Live followers, in list order.
    std::vector<Move*> moveList() const;

    // Destroys "MapPath" and the last path's cubes and forgets the grid.
    void OnDestory();

private:
    Grid& RequireGrid() const;

    engine::Ref<Grid> grid_;
    engine::Ref<engine::GameObject> mapGrid_;
    std::vector<engine::Ref<Move>> moveList_;
};

}  // namespace vaskor::worldmap
