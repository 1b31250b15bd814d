// What scripts see of the path finders.
//
//   local finder = AStarPathFinding.FindPath.New(Vector2(ox, oy), w, h)
//   finder:MoveBuilding(x, y, newX, newY, size)
//   finder:GridsUnWalkable({Vector2(3, 4), ...})     -- followers re-plan
//   local cells = finder:FindingPath(unitObj, 0, 0, 9, 9)   -- host list, 0-based
//   move:SetFindPath(finder); move:SetTarget(9, 9)
//
//   local a = Vaskor.AStar.New(maxX, maxZ[, t])     -- t[x][z], 0-based keys
//   a:SetCell(0, 0, maxX, maxZ, t); a:SetCell(x, z, true); a:SetCell(x, z, 5)
//   local n = a:NodePath(0, 0, 9, 9)
//   while n do print(n.x, n.z); n = n.parentNode end
//
// Grid sizes, cells and tables come from downloaded scripts: sizes are
// capped before anything is allocated, every cell is checked, and a table
// row that is missing (or a value that is no integer) is a script error
// before any cell changes.

#include "worldmap/lua_pathfinding.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentFactory.h"
#include "engine/lua/Lua.h"
#include "worldmap/AStar.h"
#include "worldmap/AStarNode.h"
#include "worldmap/FindPath.h"
#include "worldmap/Grid.h"
#include "worldmap/GridController.h"
#include "worldmap/Move.h"

namespace vaskor::worldmap {
namespace {

using namespace engine::lua;
using engine::Vector2;
using engine::Vector3;
using NodeItem = Grid::NodeItem;
using NodeItemPtr = Grid::NodeItemPtr;

// One cell value of a script table as an integer: numbers truncate toward
// zero, nil counts as 0, booleans as 1 / 0, numeric texts as their number.
int CellValue(lua_State* L, int idx, const std::string& where) {
    // Only ToInteger writes this, and it is returned only when ToInteger reports success.
    int out = 0;
    switch (lua_type(L, idx)) {
        case LUA_TNIL: return 0;
        case LUA_TBOOLEAN: return lua_toboolean(L, idx) ? 1 : 0;
        case LUA_TNUMBER:
        case LUA_TSTRING:
            // lua_isnumber also accepts a string that converts to a number, so "12" gives 12 and
            // 2.7 gives 2. A text such as "abc", or a number that ToInteger rejects, falls through
            // to the throw.
            if (lua_isnumber(L, idx) && ToInteger(lua_tonumber(L, idx), out)) return out;
            break;
        default: break;
    }
    // The caller's text names the exact cell, for example "Vaskor.AStar.SetGrid: t[3][4] is not an
    // integer".
    throw ScriptError(where + " is not an integer");
}

// t[x][z] for x in [x0, x1), z in [z0, z1), x outer, keys from 0.
std::vector<int> ReadCells(const LuaTable& t, int x0, int z0, int x1, int z1, const std::string& member) {
    // One value is appended per cell, so t[x][z] lands at (x - x0) * (z1 - z0) + (z - z0). For x
    // in [1, 3) and z in [2, 5) that makes 6 values, with t[2][3] at index 1 * 3 + 1 = 4.
    std::vector<int> out;
    // An empty or reversed range returns before the table is looked at, so a missing table is an
    // error only when there are cells to read.
    if (x0 >= x1 || z0 >= z1) return out;
    lua_State* L = t.state();
    if (!L || t.type() != LUA_TTABLE) throw ScriptError(member + ": the table is missing");
    // Both factors are widened before the multiplication, which keeps the product out of int
    // arithmetic. The bounds are not checked here; SetCellTable does that before it calls, and
    // SetGrid passes the grid's own size.
    out.reserve(static_cast<size_t>(x1 - x0) * static_cast<size_t>(z1 - z0));
    // The table pushed below is not popped by hand, and a throw inside the loops leaves the row
    // and perhaps a cell on the stack too. Restoring the stack is left to this guard.
    StackGuard guard(L);
    // Three slots are the deepest use: the table, the current row and the current cell.
    if (!lua_checkstack(L, 3)) throw ScriptError(member + ": out of stack");
    t.Push(L);
    // The absolute index keeps pointing at the table while rows and cells are pushed above it.
    const int ti = lua_gettop(L);
    for (int x = x0; x < x1; ++x) {
        // Raw access runs no metamethods. Keys start at 0, so a table written as {{1, 2}} has its
        // first row at key 1, and a read from x = 0 fails with "row 0 of the table is missing".
        lua_rawgeti(L, ti, x);
        if (!lua_istable(L, -1)) throw ScriptError(member + ": row " + std::to_string(x) + " of the table is missing");
        for (int z = z0; z < z1; ++z) {
            // The row is on top of the stack at this point. Unlike an absent row, an absent cell
            // is no error: it arrives as nil and CellValue makes it 0.
            lua_rawgeti(L, -1, z);
            out.push_back(CellValue(L, -1, member + ": t[" + std::to_string(x) + "][" + std::to_string(z) + "]"));
            lua_pop(L, 1);
        }
        // Drops the row so that the next lookup starts again with the table on top.
        lua_pop(L, 1);
    }
    return out;
}

// Serves both the AStar factory that takes a table and the SetCell form with a rectangle. The
// upper bounds are exclusive, so on a 10 by 10 grid x1 = 10 is accepted and x1 = 11 is an error.
void SetCellTable(AStar& a, int x0, int z0, int x1, int z1, const LuaTable& t) {
    // The check comes before ReadCells so that a huge rectangle is refused before memory is
    // reserved for it. An empty rectangle skips the check, whatever its coordinates, and passes an
    // empty vector on to SetCells.
    if (x0 < x1 && z0 < z1 && (x0 < 0 || z0 < 0 || x1 > a.maxX() || z1 > a.maxZ()))
        throw ScriptError("Vaskor.AStar.SetCell: cells (" + std::to_string(x0) + ", " + std::to_string(z0) + ") to (" +
                          std::to_string(x1) + ", " + std::to_string(z1) + ") reach outside the grid");
    // ReadCells finishes as an argument before SetCells is entered, so a bad value anywhere in the
    // table leaves the grid as it was.
    a.SetCells(x0, z0, x1, z1, ReadCells(t, x0, z0, x1, z1, "Vaskor.AStar.SetCell"));
}

// Turns a null cell pointer into a script error before it is dereferenced, for the bindings whose
// C++ methods take a cell by reference.
const NodeItem& Required(const NodeItem* n) {
    if (!n) throw ScriptError("the cell is nil");
    return *n;
}

}  // namespace

// FindPath, AStar and AStarNode are absent because scripts create them through the factories and
// the constructor declared in RegisterPathFindingArea.
void RegisterPathFindingComponents() {
    engine::ComponentFactory::Register<Grid>();
    engine::ComponentFactory::Register<Move>();
    engine::ComponentFactory::Register<GridController>();
}

// Where a name is registered several times, each lambda fixes one argument list and the C++ call
// that belongs to it. A new form needs a signature that differs from those already under that
// name.
void RegisterPathFindingArea(Registry& r) {
    // Cells have no members for scripts: they travel in lists and as
    // Move.target and come back as they are.
    r.Class<NodeItem>("AStarPathFinding.Grid.NodeItem", RowKind::Lazy);

    // No factory or constructor is declared here, as Grid is a component. The script name
    // OnDestroy is bound to DestroyPathObjects.
    r.Class<Grid, engine::Object>("AStarPathFinding.Grid")
        .Method("SetGridArea", [](Grid& g, Vector2 origin, int w, int h) { g.SetGridArea(origin, w, h); })
        .Method("AddBuildingGrids", &Grid::AddBuildingGrids)
        .Method("DeletBuildingGrids", &Grid::DeletBuildingGrids)
        .Method("GridsUnWalkable", &Grid::GridsUnWalkable)
        .Method("GridsWalkable", &Grid::GridsWalkable)
        .Method("SetGridWeight", &Grid::SetGridWeight)
        .Method("getItem", [](const Grid& g, Vector3 p) { return g.getItem(p); })
        .Method("getItem", [](const Grid& g, int x, int y) { return g.getItem(x, y); })
        .Method("GetGridIndex", &Grid::GetGridIndex)
        .Method("GetPosition", &Grid::GetPosition)
        .Method("getNeibourhood", [](const Grid& g, NodeItem* n) { return g.getNeibourhood(Required(n)); })
        .Method("updatePath", &Grid::updatePath)
        .Method("OnDestroy", &Grid::DestroyPathObjects)
        .Property("gridPrfeb", [](const Grid& g) { return g.gridPrfeb(); },
                  [](Grid& g, engine::Object* o) { g.set_gridPrfeb(o); })
        .Field("showCubes", &Grid::showCubes);

    // The factory returns a shared_ptr, the type that Move's SetFindPath takes, so a finder can be
    // shared between the script and its movers. The four FindingPath forms differ in what follows
    // the ignored first argument: a call with (unit, 0, 0, 9, 9) matches the one with four ints.
    r.Class<FindPath>("AStarPathFinding.FindPath", RowKind::Lazy)
        .Factory([](Vector2 origin, int w, int h) { return std::make_shared<FindPath>(origin, w, h); })
        .Property("grid", [](const FindPath& f) { return f.grid(); }, [](FindPath& f, Grid* g) { f.set_grid(g); })
        .Method("AddBuilding", &FindPath::AddBuilding)
        .Method("RemoveBuilding", &FindPath::RemoveBuilding)
        .Method("MoveBuilding", &FindPath::MoveBuilding)
        .Method("GridsUnWalkable", &FindPath::GridsUnWalkable)
        .Method("SetGridUnWalkable", &FindPath::SetGridUnWalkable)
        .Method("GridsWalkable", &FindPath::GridsWalkable)
        .Method("SetGridWalkable", &FindPath::SetGridWalkable)
        .Method("SetGridWeight", &FindPath::SetGridWeight)
        .Method("GridWalkable", &FindPath::GridWalkable)
        .Method("DestReachable", &FindPath::DestReachable)
        // The first argument (the moving object) is not used.
        .Method("FindingPath", [](FindPath& f, LuaRef, Vector3 s, int ex, int ey) { return f.FindingPath(s, ex, ey); })
        .Method("FindingPath",
                [](FindPath& f, LuaRef, int sx, int sy, int ex, int ey) { return f.FindingPath(sx, sy, ex, ey); })
        .Method("FindingPath", [](FindPath& f, LuaRef, NodeItem* s, NodeItem* e) {
            // Both cells are checked before the search is entered, so a nil at either end raises
            // the script error instead.
            return f.FindingPath(Required(s), Required(e));
        })
        .Method("FindingPath", [](FindPath& f, LuaRef, Vector3 s, Vector3 e) { return f.FindingPath(s, e); })
        .Method("GetNodeItem", [](const FindPath& f, int x, int y) { return f.GetNodeItem(x, y); })
        .Method("GetNodeItem", [](const FindPath& f, Vector3 p) { return f.GetNodeItem(p); })
        .Method("GetGridIndex", &FindPath::GetGridIndex)
        .Method("GetPosition", &FindPath::GetPosition)
        .Method("CheckMoveData", &FindPath::CheckMoveData)
        .Method("AddMove", [](FindPath& f, Move* m) { f.AddMove(m); })
        .Method("RemoveMove", [](FindPath& f, Move* m) { f.RemoveMove(m); })
        .Method("OnDestory", &FindPath::OnDestory);

    // SetFindPath and the target setter take their shared_ptr by value and move it on, which
    // avoids a second change of the reference count.
    r.Class<Move, engine::Object>("AStarPathFinding.Move", RowKind::Lazy)
        .Method("CheckPathChange", &Move::CheckPathChange)
        .Method("NowPoint", &Move::NowPoint)
        .Method("IsArrived", &Move::IsArrived)
        .Method("Stop", &Move::Stop)
        .Method("SetFindPath", [](Move& m, std::shared_ptr<FindPath> f) { m.SetFindPath(std::move(f)); })
        .Method("SetTarget", [](Move& m, int x, int y) { m.SetTarget(x, y); })
        .Method("SetTarget", [](Move& m, Vector3 p) { m.SetTarget(p); })
        .Method("SetGridTarget", &Move::SetGridTarget)
        .Method("SetIndexTarget", &Move::SetIndexTarget)
        .Property("target", [](const Move& m) { return m.target; }, [](Move& m, NodeItemPtr t) { m.target = std::move(t); })
        .Field("moveSpeed", &Move::moveSpeed);

    // SetCell has three forms: a rectangle filled from a table, one cell's walkable flag as a
    // boolean, and one cell's weight as an integer. The script value's type therefore decides
    // whether the flag or the weight is set.
    r.Class<AStar>("Vaskor.AStar", RowKind::Lazy)
        .Factory([](int maxX, int maxZ) { return std::make_shared<AStar>(maxX, maxZ); })
        .Factory([](int maxX, int maxZ, LuaTable t) {
            // The grid must exist first, because SetCellTable compares the rectangle with its maxX
            // and maxZ. If the table is bad, the exception releases this object and the script
            // receives no half-filled grid. With sizes 2 and 3, six cells are read, from t[0][0]
            // to t[1][2].
            auto a = std::make_shared<AStar>(maxX, maxZ);
            SetCellTable(*a, 0, 0, maxX, maxZ, t);
            return a;
        })
        .Method("SetCell", [](AStar& a, int x0, int z0, int x1, int z1, LuaTable t) { SetCellTable(a, x0, z0, x1, z1, t); })
        .Method("SetCell", [](AStar& a, int x, int z, bool walk) { a.SetCell(x, z, walk); })
        .Method("SetCell", [](AStar& a, int x, int z, int weight) { a.SetCell(x, z, weight); })
        .Method("GetCellWalkable", &AStar::GetCellWalkable)
        .Method("GetCellWeight", &AStar::GetCellWeight)
        .Method("SetGrid", [](AStar& a, LuaTable t) {
            // The whole table is read before the grid is touched, so an error here changes no
            // cell.
            std::vector<int> v = ReadCells(t, 0, 0, a.maxX(), a.maxZ(), "Vaskor.AStar.SetGrid");
            // ReadCells yields one value per cell or throws, so the vector is empty only when the
            // grid has no cells in one direction; SetGrid is then not called.
            if (!v.empty()) a.SetGrid(v);
        })
        .Method("ResetGrid", &AStar::ResetGrid)
        .Method("NodePath", &AStar::NodePath)
        .Method("GetNode", &AStar::GetNode);

    // A path is walked through parentNode until it is nil. Each step hands out a shared_ptr, so
    // the node a script holds stays alive while it moves along the chain.
    r.Class<AStarNode>("Vaskor.Node", RowKind::Lazy)
        .Constructor<>()
        .Property("x", [](const AStarNode& n) { return n.x(); }, [](AStarNode& n, int v) { n.set_x(v); })
        .Property("z", [](const AStarNode& n) { return n.z(); }, [](AStarNode& n, int v) { n.set_z(v); })
        .Property("parentNode", [](const AStarNode& n) { return n.parentNode(); },
                  [](AStarNode& n, std::shared_ptr<AStarNode> p) { n.set_parentNode(std::move(p)); })
        .Property("isWalkable", [](const AStarNode& n) { return n.isWalkable(); },
                  [](AStarNode& n, bool v) { n.set_isWalkable(v); })
        .Property("Weight", [](const AStarNode& n) { return n.Weight(); }, [](AStarNode& n, int v) { n.SetWeight(v); });
}

}  // namespace vaskor::worldmap
