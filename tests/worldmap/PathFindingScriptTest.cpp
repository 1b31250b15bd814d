// Both path finders as scripts see them: a real Lua state bound with the
// path-finding registrar, 0-based tables built by the script, paths walked
// through parentNode, host lists of cells, and script errors for what
// downloaded scripts may get wrong.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "worldmap/AStar.h"
#include "worldmap/Move.h"
#include "worldmap/lua_pathfinding.h"

namespace {

using namespace vaskor;

// Drives the bindings from Lua. Do runs a chunk, Eval gives an expression's value as text, and
// Error gives the message of a chunk that fails. Names that chunks set without local stay in the
// Lua state for the rest of a test, so later chunks and checks act on what earlier ones left and
// their order matters. The last test also hands a C++ component to the script and reads its fields
// directly from C++.
class PathFindingScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar goes in ahead of the base SetUp, so the bindings are there when the
        // require calls run.
        script::LuaBinder::AddRegistrar(&worldmap::RegisterPathFindingArea);
        ScriptTest::SetUp();
        Do("AStar = require('Vaskor.AStar') Node = require('Vaskor.Node') "
           "FindPath = require('AStarPathFinding.FindPath')");
    }
};

TEST_F(PathFindingScriptTest, ScriptBuildsZeroBasedTablesAndWalksANodePath) {
    Do(R"(
        t = {}
        for x = 0, 5 do
            t[x] = {}
            for z = 0, 3 do t[x][z] = 1 end
        end
        t[2][0] = -1; t[2][1] = -1; t[2][2] = -1
        a = AStar.New(6, 4, t)
        local n = a:NodePath(0, 0, 5, 0)
        local cells = {}
        while n do
            cells[#cells + 1] = n.x .. ',' .. n.z
            n = n.parentNode
        end
        walked = table.concat(cells, ' ')
    )");
    // The same 6 x 4 grid built in C++; the script's walk must match its path cell for cell.
    worldmap::AStar ref(6, 4);
    for (int z = 0; z < 3; ++z) ref.SetCell(2, z, -1);
    std::string expected;
    for (const auto& n : ref.FindPath(0, 0, 5, 0)) expected += (expected.empty() ? "" : " ") + std::to_string(n->x()) + "," + std::to_string(n->z());
    EXPECT_EQ(Eval("walked"), expected);
    // Column 2 is blocked at z 0..2, so (2,3) is its only gap. This also rules out two empty
    // paths, which would pass the equality above.
    EXPECT_NE(expected.find("2,3"), std::string::npos);  // around the blocked column
    EXPECT_EQ(Eval("a:NodePath(1, 1, 1, 1)"), "nil");
    // Columns run 0..5. GetNode answers nil outside the grid, where GetCellWeight raises an error.
    EXPECT_EQ(Eval("a:GetNode(6, 0)"), "nil");
    EXPECT_EQ(Eval("a:GetNode(3, 2).x"), "3");
    EXPECT_EQ(Eval("a:GetNode(3, 2) == a:GetNode(3, 2)"), "true");
}

TEST_F(PathFindingScriptTest, TableValuesAndOverloadsByType) {
    // A missing value is weight 0, walkable.
    Do("b = AStar.New(2, 2, {[0] = {[0] = 3, [1] = 4}, [1] = {[0] = 5}})");
    // The outer key is x and the inner key is z, so the 4 at [0][1] belongs to cell (0, 1).
    EXPECT_EQ(Eval("b:GetCellWeight(0, 1)"), "4");
    EXPECT_EQ(Eval("b:GetCellWeight(1, 1)"), "0");
    EXPECT_EQ(Eval("b:GetCellWalkable(1, 1)"), "true");
    // A boolean sets the flag only; a number sets the weight.
    Do("b:SetCell(1, 0, false)");
    EXPECT_EQ(Eval("b:GetCellWalkable(1, 0)"), "false");
    EXPECT_EQ(Eval("b:GetCellWeight(1, 0)"), "5");
    // SetGrid: 5 blocks and keeps the weight; SetCell(x, z, 5) opens again.
    Do("b:SetGrid({[0] = {[0] = 0, [1] = 5}, [1] = {}})");
    EXPECT_EQ(Eval("b:GetCellWalkable(0, 1)"), "false");
    EXPECT_EQ(Eval("b:GetCellWeight(0, 1)"), "4");
    EXPECT_EQ(Eval("b:GetCellWalkable(1, 0)"), "true");  // a missing value reads 0
    Do("b:SetCell(0, 1, 5)");
    EXPECT_EQ(Eval("b:GetCellWalkable(0, 1)"), "true");
    Do("b:SetCell(0, 0, 2, 1, {[0] = {[0] = -1}, [1] = {[0] = 7}})");
    // The block is 2 cells in x by 1 in z from (0, 0): row 0 blocks (0, 0) with -1, row 1 gives
    // (1, 0) weight 7.
    EXPECT_EQ(Eval("b:GetCellWalkable(0, 0)"), "false");
    EXPECT_EQ(Eval("b:GetCellWeight(1, 0)"), "7");
    // Nodes of their own.
    Do("n = Node.New() n.x = 4 n.Weight = -1");
    EXPECT_EQ(Eval("n.isWalkable"), "false");
    Do("n.Weight = 2");
    // Lua's "and" yields its second operand only if the first is true, so "2" shows both the
    // weight and the reopened node.
    EXPECT_EQ(Eval("n.isWalkable and n.Weight"), "2");
    Do("n.parentNode = b:GetNode(1, 1)");
    EXPECT_EQ(Eval("n.parentNode.x"), "1");
}

TEST_F(PathFindingScriptTest, WhatScriptsGetWrongIsAScriptError) {
    const struct {
        const char* code;
        const char* message;
    } rows[] = {
        {"AStar.New(2, 2, {[0] = {}})", "row 1 of the table is missing"},
        {"AStar.New(2, 2, nil)", "the table is missing"},
        {"AStar.New(1, 1, {[0] = {[0] = 'abc'}})", "t[0][0] is not an integer"},
        {"AStar.New(1, 1, {[0] = {[0] = 2^40}})", "is not an integer"},
        {"AStar.New(5000, 5000)", "grid size"},
        {"AStar.New(2, 2):GetCellWeight(2, 0)", "outside the grid"},
        {"AStar.New(2, 2):SetCell(0, -1, true)", "outside the grid"},
        {"AStar.New(2, 2):SetCell(0, 0, 3, 1, {[0] = {}, [1] = {}, [2] = {}})", "reach outside the grid"},
        {"AStar.New(2, 2):SetCell('x', 0, 1)", "Vaskor.AStar.SetCell"},
        {"FindPath.New({x = 0, y = 0}, 0, 4)", "size"},
        {"FindPath.New({x = 0, y = 0}, 4, 4):GridsUnWalkable({{x = 9, y = 0}})", "outside the grid"},
        {"FindPath.New({x = 0, y = 0}, 4, 4):FindingPath(nil, nil, nil)", "the cell is nil"},
    };
    for (const auto& r : rows) {
        const std::string err = Error(r.code);
        EXPECT_NE(err.find(r.message), std::string::npos) << r.code << " -> " << err;
    }
    // A failed table form changed nothing.
    Do("c = AStar.New(2, 2) pcall(function() c:SetCell(0, 0, 2, 2, {[0] = {[0] = -1, [1] = -1}}) end)");
    // Row 0 was valid and would have blocked (0, 0), but row 1 is missing: no cell may be written
    // before the whole table has passed.
    EXPECT_EQ(Eval("c:GetCellWalkable(0, 0)"), "true");
}

TEST_F(PathFindingScriptTest, MapFinderFollowersAndCellLists) {
    Do(R"(
        f = FindPath.New({x = 0, y = 0}, 8, 8)
        f:GridsUnWalkable({{x = 1, y = 0}, {x = 1, y = 1}})
        p = f:FindingPath(nil, 0, 0, 3, 0)
        q = f:FindingPath(nil, {x = 0, y = 0, z = 0}, {x = 0.3, y = 0, z = 0})
        item = f:GetNodeItem(2, 2)
        g = f.grid
    )");
    // The walls at (1,0) and (1,1) force a detour through (1,2): (0,1), (1,2), (2,1), (3,0). The
    // start is not counted.
    EXPECT_EQ(Eval("p.Count"), "4");
    // World positions are ten cells to a unit, so x 0.3 is cell 3 and the query is the same.
    EXPECT_EQ(Eval("q.Count"), "4");
    // From p[0], cell (0,1), to p[3], cell (3,0), three steps remain.
    EXPECT_EQ(Eval("f:FindingPath(nil, p[0], p[3]).Count"), "3");
    EXPECT_EQ(Eval("f:GridWalkable({x = 1, y = 0})"), "false");
    EXPECT_EQ(Eval("f:DestReachable({x = 0, y = 0}, {x = 7, y = 7})"), "true");
    // Cell (2,2) has all eight neighbours, the wall at (1,1) included.
    EXPECT_EQ(Eval("g:getNeibourhood(item).Count"), "8");
    EXPECT_EQ(Eval("g:GetGridIndex({x = 0.25, y = 0, z = 0.75})"), "(2.0, 7.0)");  // 2.5 -> 2; 7.5 clamped to 7

    // A follower on a unit object, handed to the script.
    auto* move = engine::GameObject::Create("Unit")->AddComponent<worldmap::Move>();
    lua_State* L = state_->L();
    engine::lua::Stack<worldmap::Move*>::Push(L, move);
    // Pops the value just pushed, leaving the Lua stack as it was.
    lua_setglobal(L, "move");
    Do("move:SetFindPath(f) move.moveSpeed = 2 move:SetTarget(3, 0)");
    EXPECT_EQ(move->pathPoints().size(), 4u);
    EXPECT_FLOAT_EQ(move->moveSpeed, 2.0f);
    // Setting a target does not clear arrival by itself; it still reads true until a frame has
    // run.
    EXPECT_EQ(Eval("move:IsArrived()"), "true");
    Do("f:SetGridUnWalkable({x = 3, y = 0})");  // its target: moved back along the path
    // The cell before (3,0) on the path is (2,1).
    EXPECT_EQ(move->target->x, 2);
    Do("move.target = f:GetNodeItem(5, 5) move:SetGridTarget({x = 6.9, y = 6.2})");
    // Cell coordinates are cut to whole numbers, not rounded: 6.9 gives 6.
    EXPECT_EQ(move->target->x, 6);
    EXPECT_EQ(move->target->y, 6);
    EXPECT_EQ(Eval("move:NowPoint() == f:GetNodeItem(0, 0)"), "true");
    Frame();
    EXPECT_EQ(Eval("move:IsArrived()"), "false");
    Do("move:Stop() f:OnDestory()");
    // The script's finder object outlives its grid, so a late lookup must end in a script error.
    EXPECT_NE(Error("f:GetNodeItem(0, 0)").find("no grid"), std::string::npos);
}

}  // namespace
