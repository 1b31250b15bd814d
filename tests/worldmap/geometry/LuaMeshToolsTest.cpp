/*
 * Runs the mesh builders, the area tests and two map components from Lua. The first test covers
 * good and nil arguments, the second the exact error texts for bad ones, and the last the traffic
 * between script and component: fields written from Lua are read in C++, and a Lua function stored
 * on a component is called from C++.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/physics/Collider.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "worldmap/geometry/DrawBeizerLine.h"
#include "worldmap/geometry/WorldMapDrag.h"
#include "worldmap/lua_meshes.h"

namespace {

using namespace vaskor;

class LuaMeshToolsTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&worldmap::RegisterMeshToolArea);
        ScriptTest::SetUp();
        // Short global constructors, used by the scripts in the tests below.
        Do("V2 = Engine.Vector2.New; V3 = Engine.Vector3.New");
    }
    // Publishes a C++ object under a global name. Push leaves one value on the Lua stack and
    // lua_setglobal takes it off again, so the stack stays balanced.
    template <class T>
    void SetGlobal(const char* name, T* obj) {
        engine::lua::Stack<T*>::Push(state_->L(), obj);
        lua_setglobal(state_->L(), name);
    }
};

TEST_F(LuaMeshToolsTest, ScriptsBuildMeshesAndAskTheGeometryTests) {
    SetGlobal("areaObj", engine::GameObject::Create("Area"));
    SetGlobal("wallObj", engine::GameObject::Create("Wall"));
    // AddCustomMesh with three nils has no result to check. An error there would stop the script,
    // and the globals assigned after it would then be nil.
    Do(R"(
        local G = Vaskor.MeshGenerate
        sector = G.GenSectorMesh(1, 90, 2)
        G.AddCustomMesh(nil, nil, nil)
        G.AddSector3D(wallObj, 5, 2, 36, 0, 90)
        local square = {V3(0, 0, 0), V3(0, 0, 1), V3(1, 0, 1), V3(1, 0, 0)}
        diy = Vaskor.MeshCreater.CreatePolygon2DMesh(areaObj, square)
        none = Vaskor.MeshCreater.CreatePolygon2DMesh(nil, square)
        noTable = Vaskor.MeshCreater.CreatePolygon2DMesh(areaObj, nil)
        local T = Vaskor.MapAreaMathTool
        local area = {V2(0, 0), V2(4, 0), V2(4, 4), V2(0, 4)}
        inside = T.IsPointInArea(V2(2, 2), area, 100)
        zeroRay = T.IsPointInArea(V2(2, 2), area, 0)
        empty = T.IsPointInArea(V2(2, 2), {}, 100)
        nested = T.IsAreaIntersectArea(area, {V2(1, 1), V2(3, 1), V2(3, 3)})
        touch = T.IsIntersect(V2(0, 0), V2(1, 1), V2(1, 1), V2(2, 0))
    )");
    EXPECT_EQ(Eval("sector ~= nil"), "true");
    EXPECT_EQ(Eval("diy ~= nil"), "true");
    // A missing object or a missing point table is answered with nil and does not raise an error.
    EXPECT_EQ(Eval("none"), "nil");
    EXPECT_EQ(Eval("noTable"), "nil");
    EXPECT_EQ(Eval("inside"), "true");
    // The same inner point counts as outside once the ray has length 0, because such a ray reaches
    // no edge.
    EXPECT_EQ(Eval("zeroRay"), "false");
    EXPECT_EQ(Eval("empty"), "false");
    // The triangle lies wholly within the square. Areas intersect when their edges meet, so
    // containment alone answers false.
    EXPECT_EQ(Eval("nested"), "false");
    EXPECT_EQ(Eval("touch"), "true");
    auto* wall = engine::GameObject::Find("Wall")->GetComponent<engine::MeshCollider>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->sharedMesh()->vertices.size(), 40u);
    // Four points make two triangles, hence 6 indices. The object was created bare, so the
    // collider holding this mesh came from the call.
    EXPECT_EQ(engine::GameObject::Find("Area")->GetComponent<engine::MeshCollider>()->sharedMesh()->triangles.size(), 6u);
}

TEST_F(LuaMeshToolsTest, WhatScriptsGetWrongIsAScriptError) {
    SetGlobal("areaObj", engine::GameObject::Create("Area"));
    // Limits are tried just past their end, such as 1025 points against 1024 and 4097 against
    // 4096. Points are numbered from 1 in the messages, so a bad second entry is "point 2".
    // AddSector3D gets a nil object here and must still complain about its count or angle.
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"Vaskor.MeshGenerate.AddSector3D(nil, 5, 2, 0, 0, 90)", "AddSector3D: count 0 is outside 1..360"},
        {"Vaskor.MeshGenerate.AddSector3D(nil, 5, 2, 400, 0, 90)", "AddSector3D: count 400 is outside 1..360"},
        {"Vaskor.MeshGenerate.AddSector3D(nil, 5, 2, 36, 0, -1)", "AddSector3D: angle -1 is negative"},
        {"Vaskor.MeshCreater.CreatePolygon2DMesh(areaObj, {V3(0, 0, 0), 'x', V3(1, 0, 1)})",
         "Vaskor.MeshCreater.CreatePolygon2DMesh: point 2 is not a Vector3"},
        {"local t = {} for i = 1, 1025 do t[i] = V3(i, 0, i % 7) end "
         "Vaskor.MeshCreater.CreateMeshMask(areaObj, t, nil)",
         "Vaskor.MeshCreater.CreateMeshMask: 1025 points, at most 1024"},
        {"Vaskor.MapAreaMathTool.IsPointInArea(V2(0, 0), {V2(0, 0), 5}, 10)",
         "Vaskor.MapAreaMathTool.IsPointInArea: point 2 is not a Vector2"},
        {"local t = {} for i = 1, 4097 do t[i] = V2(i, 0) end Vaskor.MapAreaMathTool.IsAreaIntersectArea(t, t)",
         "IsAreaIntersectArea: 4097 points, at most 4096"},
    };
    for (const Case& c : cases) {
        const std::string err = Error(c.code);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.code << "\n  gave: " << err;
    }
    // Two of the failing calls were given areaObj. Bad points must be rejected before the object
    // is touched, so it still has no collider.
    EXPECT_EQ(engine::GameObject::Find("Area")->GetComponent<engine::MeshCollider>(), nullptr);
}

TEST_F(LuaMeshToolsTest, ComponentsOpenOnRequire) {
    auto* obj = engine::GameObject::Create("Line");
    auto* line = obj->AddComponent<worldmap::DrawBeizerLine>();
    auto* drag = obj->AddComponent<worldmap::WorldMapDrag>();
    // Both types are opened by require before their objects are handed to the script.
    Do("require('Vaskor.DrawBeizerLine'); require('Vaskor.WorldMapDrag')");
    SetGlobal("line", line);
    SetGlobal("drag", drag);
    SetGlobal("lineObj", obj);
    Do(R"(
        line.numsPos = 3
        line.addHeight = 2
        line._startPoint = lineObj
        downs = 0
        drag.pointerDown = function() downs = downs + 1 end
    )");
    EXPECT_EQ(Eval("line.numsPos .. ',' .. line.addHeight .. ',' .. line._startPoint.name"), "3,2,Line");
    EXPECT_EQ(line->_startPoint.get(), obj);
    // The setter's refusal reaches Lua as an error naming the field, and the earlier value 3
    // survives.
    EXPECT_NE(Error("line.numsPos = -2").find("numsPos"), std::string::npos);
    EXPECT_EQ(line->numsPos(), 3);
    // The script stored a Lua closure in the component; calling it from C++ must run it in the
    // same state, which raises downs to 1.
    drag->pointerDown().Call();
    EXPECT_EQ(Eval("downs"), "1");
}

}  // namespace
