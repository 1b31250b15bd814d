/*
 * Ties one grid component to its scene object and answers path, wall and coordinate requests
 * through that grid. Path requests turn both ends into cells and meet in the overload that takes
 * two cells, which searches and then refreshes the debug display. Moving a building or adding
 * walls changes the grid first and passes the touched cells to the listed followers afterwards, so
 * a follower that looks at the grid sees the new state. Grid and followers are held as references
 * that can turn up empty, so they are resolved at each use.
 */
#include "worldmap/FindPath.h"

#include <algorithm>
#include <stdexcept>

#include "worldmap/Move.h"

namespace vaskor::worldmap {

FindPath::FindPath(engine::Vector2 origin, int w, int h) {
    Grid::CheckArea(w, h);  // before any object is made
    engine::GameObject* go = engine::GameObject::Create("MapPath");
    mapGrid_ = engine::Ref<engine::GameObject>(go);
    Grid* g = go->AddComponent<Grid>();
    grid_ = engine::Ref<Grid>(g);
    g->SetGridArea(origin, w, h);
}

// Resolves the reference on every call, so an empty one, as after OnDestory, ends in an exception
// here and callers can use the result without a null test.
Grid& FindPath::RequireGrid() const {
    Grid* g = grid_.get();
    if (!g) throw std::logic_error("FindPath: the path finder has no grid");
    return *g;
}

void FindPath::MoveBuilding(int x, int y, int newX, int newY, int size) {
    Grid& g = RequireGrid();
    // Both footprints are checked before either changes: clearing the old
    // one and failing on the new one would leave the building nowhere.
    if (size > 0) {
        // The sum is taken in 64 bits because px + size could overflow int and pass as a small
        // number.
        auto inside = [&](int px, int py) {
            return px >= 0 && py >= 0 && static_cast<int64_t>(px) + size <= g.w() && static_cast<int64_t>(py) + size <= g.h();
        };
        if (!inside(x, y) || !inside(newX, newY))
            throw std::out_of_range("FindPath.MoveBuilding: a footprint reaches outside the grid");
    }
    // Clearing must come before marking: where the footprints overlap, the reverse order would
    // wipe the new walls. A cell in both is listed twice; moving size 2 from (3, 3) to (4, 4)
    // hands over (4, 4) two times.
    std::vector<NodeItemPtr> cells = g.DeletBuildingGrids(x, y, size);
    std::vector<NodeItemPtr> added = g.AddBuildingGrids(newX, newY, size);
    cells.insert(cells.end(), added.begin(), added.end());
    CheckMoveData(cells);
}

// A cell outside the grid throws before anything is marked, so followers are not told in that
// case.
void FindPath::GridsUnWalkable(const std::vector<engine::Vector2>& cells) {
    CheckMoveData(RequireGrid().GridsUnWalkable(cells));
}

void FindPath::GridsWalkable(const std::vector<engine::Vector2>& cells) { RequireGrid().GridsWalkable(cells); }

void FindPath::SetGridWeight(const std::vector<engine::Vector2>& cells, int value) {
    RequireGrid().SetGridWeight(cells, value);
}

bool FindPath::GridWalkable(engine::Vector2 cell) const {
    Grid& g = RequireGrid();
    int x = 0, y = 0;
    // Truncation makes (-0.5, 2) name cell (0, 2). A cell outside the grid is simply not walkable;
    // only a finder without a grid throws.
    if (!Grid::TruncateCell(cell, x, y)) return false;
    const NodeItem* c = g.Cell(x, y);
    return c && !c->isWall;
}

// Runs a full search and so also repaints the debug path. Equal start and end cells give an empty
// path and therefore false.
bool FindPath::DestReachable(engine::Vector2 startCell, engine::Vector2 destCell) {
    int sx = 0, sy = 0, ex = 0, ey = 0;
    Grid& g = RequireGrid();
    // A component outside int names no cell: the strict lookup's outside cell.
    NodeItemPtr s = Grid::TruncateCell(startCell, sx, sy) ? g.getItem(sx, sy) : g.getItem(-1, -1);
    NodeItemPtr e = Grid::TruncateCell(destCell, ex, ey) ? g.getItem(ex, ey) : g.getItem(-1, -1);
    return !FindingPath(*s, *e).empty();
}

std::vector<FindPath::NodeItemPtr> FindPath::FindingPath(const NodeItem& start, const NodeItem& end) {
    Grid& g = RequireGrid();
    std::vector<NodeItemPtr> path = g.Search(start, end);
    // Runs for an empty path too, which turns the previous path's cubes back to white.
    g.updatePath(path);
    return path;
}

// A start off the map is moved to the nearest border cell, while an end off the map is never
// reached.
std::vector<FindPath::NodeItemPtr> FindPath::FindingPath(engine::Vector3 start, int endX, int endY) {
    NodeItemPtr s = GetNodeItem(start), e = GetNodeItem(endX, endY);
    return FindingPath(*s, *e);
}

std::vector<FindPath::NodeItemPtr> FindPath::FindingPath(int startX, int startY, int endX, int endY) {
    NodeItemPtr s = GetNodeItem(startX, startY), e = GetNodeItem(endX, endY);
    return FindingPath(*s, *e);
}

std::vector<FindPath::NodeItemPtr> FindPath::FindingPath(engine::Vector3 start, engine::Vector3 end) {
    NodeItemPtr s = GetNodeItem(start), e = GetNodeItem(end);
    return FindingPath(*s, *e);
}

FindPath::NodeItemPtr FindPath::GetNodeItem(int x, int y) const { return RequireGrid().getItem(x, y); }
FindPath::NodeItemPtr FindPath::GetNodeItem(engine::Vector3 p) const { return RequireGrid().getItem(p); }
engine::Vector2 FindPath::GetGridIndex(engine::Vector3 p) const { return RequireGrid().GetGridIndex(p); }
engine::Vector3 FindPath::GetPosition(engine::Vector2 cell) const { return RequireGrid().GetPosition(cell); }

void FindPath::CheckMoveData(const std::vector<NodeItemPtr>& cells) {
    // A follower that re-plans may join the list; the ones listed now are told.
    const std::vector<engine::Ref<Move>> listed = moveList_;
    for (const auto& m : listed)
        if (Move* move = m.get()) move->CheckPathChange(cells);
}

void FindPath::AddMove(Move* move) {
    if (!move) return;
    // Keeps a follower from being listed twice, so one change reaches it once.
    for (const auto& m : moveList_)
        if (m.get() == move) return;
    moveList_.emplace_back(move);
}

// Also drops references that have become empty; passing null removes just those.
void FindPath::RemoveMove(Move* move) {
    moveList_.erase(std::remove_if(moveList_.begin(), moveList_.end(),
                                   [move](const engine::Ref<Move>& m) { return !m.get() || m.get() == move; }),
                    moveList_.end());
}

std::vector<Move*> FindPath::moveList() const {
    std::vector<Move*> out;
    for (const auto& m : moveList_)
        if (Move* move = m.get()) out.push_back(move);
    return out;
}

void FindPath::OnDestory() {
    if (Grid* g = grid_.get()) g->DestroyPathObjects();
    if (engine::GameObject* go = mapGrid_.get()) engine::Object::Destroy(go);
    // With both references empty a second call does nothing. The follower list is left as it is.
    mapGrid_.reset();
    grid_.reset();
}

}  // namespace vaskor::worldmap
