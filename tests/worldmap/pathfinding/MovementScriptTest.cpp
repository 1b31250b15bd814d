// The movement agents' rows as scripts see them: the navigation query with
// a path object made by the script, the attribute holder's fields, and the
// argument checks of the bound members.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "worldmap/pathfinding/NavMeshHelp.h"
#include "worldmap/pathfinding/RVOComponent.h"
#include "worldmap/pathfinding/lua_movement.h"

namespace {

using namespace vaskor;
using engine::Vector3;

// Exercises the movement bindings from Lua on a small mesh with a wall, so that a path has to
// bend. The fixture registers the area, brings up the script state, sets the mesh and makes
// NavMeshPath a global for the scripts. One test lets a script own the path object that the query
// fills, one passes values through the attribute holder's fields, and one checks that bad
// arguments raise errors naming the bound member.
class MovementScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&worldmap::RegisterMovementArea);
        ScriptTest::SetUp();
        // 3 x 3 cells, the middle column walled but for its top cell.
        engine::NavMesh::SetData(engine::NavMeshData::FromGrid(
            Vector3{0, 0, 0}, 3, 3, 1.0f, [](int c, int r) { return c == 1 && r < 2 ? -1 : 0; }));
        Do("NavMeshPath = require('Engine.AI.NavMeshPath')");
    }
};

TEST_F(MovementScriptTest, NavMeshHelpFillsAScriptsPath) {
    Do(R"(
        path = NavMeshPath.New()
        found = NavMeshHelp.CalculatePath1({x = 0.5, y = 0, z = 0.5}, {x = 2.5, y = 0, z = 0.5}, -1, path)
        local c = path.corners
        n = c.Count
        bend = c[1].x .. ',' .. c[1].z
        lost = NavMeshHelp.CalculatePath1({x = 40, y = 0, z = 40}, {x = 2.5, y = 0, z = 0.5}, -1, path)
    )");
    EXPECT_EQ(Eval("found"), "true");
    // The straight way is walled, so the path runs from the start over the wall's two upper
    // corners, (1,2) and (2,2), to the end: four points.
    EXPECT_EQ(Eval("n"), "4");
    // Corners are indexed from 0, so c[1] is the first bend and not the start.
    EXPECT_EQ(Eval("bend"), "1,2");
    EXPECT_EQ(Eval("lost"), "false");
    // The same path object served both queries, and the failed one has overwritten its status.
    EXPECT_EQ(Eval("path.status"), "2");
    // A nil path must end in a Lua error that names the function.
    const std::string noPath =
        Error("NavMeshHelp.CalculatePath1({x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, -1, nil)");
    EXPECT_NE(noPath.find("CalculatePath1"), std::string::npos);
}

TEST_F(MovementScriptTest, TheAttributeHolderKeepsWhatScriptsWrite) {
    auto* go = engine::GameObject::Create("Attr");
    auto* attr = go->AddComponent<worldmap::ViewRVOAgentAttr>();
    engine::lua::Stack<worldmap::ViewRVOAgentAttr*>::Push(state_->L(), attr);
    lua_setglobal(state_->L(), "attr");
    // These are the values of a fresh holder, read before a script writes anything.
    EXPECT_EQ(Eval("attr.agentNo .. ',' .. tostring(attr.enable) .. ',' .. attr.pathLength"), "0,false,0");
    // Plain tables are accepted for vectors, with x and y for the two-part velocity and x, y and z
    // for the position.
    Do("attr.agentNo = 7; attr.enable = true; attr.speed = 1.5; attr.velocity = {x = 1, y = 2}; "
       "attr.currPos = {x = 1, y = 2, z = 3}");
    EXPECT_EQ(attr->agentNo, 7);
    EXPECT_TRUE(attr->enable);
    EXPECT_FLOAT_EQ(attr->speed, 1.5f);
    EXPECT_EQ(attr->velocity, (engine::Vector2{1, 2}));
    EXPECT_EQ(attr->currPos, (Vector3{1, 2, 3}));
}

TEST_F(MovementScriptTest, WrongArgumentsNameTheMember) {
    auto* go = engine::GameObject::Create("Agent");
    auto* agent = go->AddComponent<worldmap::RVOComponent>();
    engine::lua::Stack<worldmap::RVOComponent*>::Push(state_->L(), agent);
    lua_setglobal(state_->L(), "agent");
    // A string in a number's place is refused under the member's full dotted name.
    EXPECT_NE(Error("agent:Goto('a', 0, 0)").find("Vaskor.RVOComponent.Goto"), std::string::npos);
    EXPECT_NE(Error("agent:OnPathComplete(nil)").find("OnPathComplete"), std::string::npos);
    EXPECT_EQ(Eval("require('Vaskor.Logic.ZandorController') ~= nil"), "true");
}

}  // namespace
