/*
 * Calls the rectangle, polygon and cell mesh bindings from Lua and checks what comes back. Results
 * are left in Lua globals, which Eval reads as text and MeshGlobal as engine meshes. The map
 * classes keep static state between calls, so the order of calls in a script matters and the
 * fixture resets that state for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "worldmap/WorldmapStatics.h"
#include "worldmap/lua_geometry.h"

namespace {

using namespace vaskor;

class LuaGeometryTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar goes in ahead of the base set-up, so that the geometry bindings are known
        // when the script state is prepared.
        script::LuaBinder::AddRegistrar(&worldmap::RegisterGeometryArea);
        ScriptTest::SetUp();
        test::ResetWorldmapStatics();
    }
    // Reads a global as a mesh pointer and pops the value again, leaving the Lua stack as it was.
    engine::Mesh* MeshGlobal(const char* name) {
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        engine::Mesh* m = engine::lua::Stack<engine::Mesh*>::Get(L, -1);
        lua_pop(L, 1);
        return m;
    }
};

TEST_F(LuaGeometryTest, ScriptsBuildRectanglesOutlinesAndCells) {
    Do(R"(
        local URect = require('Vaskor.URect')
        r = URect.New(Engine.Vector2.New(50, 50), Engine.Vector2.New(100, 400))
        inside = tostring(r:Contains(Engine.Vector2.New(60, 60))) .. ',' .. tostring(r:Contains(Engine.Vector2.New(50, 60)))
        r2 = URect.New(Engine.Vector2.New(100, 50), Engine.Vector2.New(120, 60))
        cross = tostring(r:Cross(r2))
        width = r.Width
        r.Width = 7
        text = r:ToString()
        local P = Vaskor.Polygon
        mesh = P.CurveMeshCreate({URect.New(Engine.Vector2.New(50, 50), Engine.Vector2.New(100, 400))}, 3, 2, 5)
        cx, cy, cz = P.GetCenterPos(nil, nil, nil)
        minx, miny = P.GetMinPosition(nil, nil)
        band = P.MechCreate({r, r2})
        curve = P.CreateCurve(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(4, 0, 8), Engine.Vector3.New(8, 0, 0), 3)
        local H = Vaskor.MapMeshHelpler
        H.cellsCols = 4
        H.InitCellsMeshBegin(3, 4)
        H.RemoveCell(1, 2)
        cells = H.InitCellsMeshEnd()
        H.edgeWidth = 0.5
        empty = H.CreateKingdomEdgeEnd()
    )");
    // The rectangle spans x 50 to 100, and (50, 60) lies on its left edge: a point on that border
    // is not contained.
    EXPECT_EQ(Eval("inside"), "true,false");
    // r2 starts at x = 100, where r ends. Sharing part of an edge is enough to count as crossing.
    EXPECT_EQ(Eval("cross"), "true");
    EXPECT_EQ(Eval("width"), "50");
    // The script set Width to 7 before asking for this text, yet the right corners stay at x =
    // 100: writing the width does not move the corners.
    EXPECT_EQ(Eval("text"), "TopLeft:(50.0, 400.0), TopRight:(100.0, 400.0), BottomLeft:(50.0, 50.0), BottomRight:(100.0, 50.0)");
    // The centre belongs to the rectangle last given to CurveMeshCreate: (50 + 100) / 2 = 75 and
    // (50 + 400) / 2 = 225. The rectangle's y becomes z on the ground.
    EXPECT_EQ(Eval("cx .. ',' .. cy .. ',' .. cz"), "75,0,225");
    EXPECT_EQ(Eval("minx .. ',' .. miny"), "50,50");
    // Lists are indexed from 0 here, so curve[1] is the middle of three points. At t = 0.5 the
    // curve gives z = 0.5 * 8 = 4 and x = 0.5 * 4 + 0.25 * 8 = 4.
    EXPECT_EQ(Eval("curve.Count .. ':' .. curve[1].x .. ',' .. curve[1].z"), "3:4,4");
    EXPECT_EQ(Eval("Vaskor.MapMeshHelpler.edgeWidth .. ',' .. Vaskor.MapMeshHelpler.cellsCols"), "0.5,4");
    EXPECT_EQ(Eval("empty"), "nil");

    auto* mesh = MeshGlobal("mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 26u);
    auto* band = MeshGlobal("band");
    ASSERT_NE(band, nullptr);
    // The two touching rectangles merge into an L with corners (50, 50), (120, 50), (120, 60),
    // (100, 60), (100, 400) and (50, 400); each point gives two vertices.
    EXPECT_EQ(band->vertices.size(), 12u);  // one outline of 6 points
    auto* cells = MeshGlobal("cells");
    ASSERT_NE(cells, nullptr);
    // With 4 columns, cell (1, 2) is number 1 * 4 + 2 = 6, and at six indices per cell it starts
    // at 36. Removal zeroes its indices in place, so cell 7 still starts at 42.
    EXPECT_EQ(cells->triangles[36], 0);
    EXPECT_NE(cells->triangles[42], 0);
}

TEST_F(LuaGeometryTest, WhatScriptsGetWrongIsAScriptError) {
    // A 2 x 2 grid is begun first, so RemoveCell(2, 0) fails on its range and (1, 1), the last
    // cell, can be shown to pass.
    Do("URect = require('Vaskor.URect') "
       "function rect(a, b, c, d) return URect.New(Engine.Vector2.New(a, b), Engine.Vector2.New(c, d)) end "
       "Vaskor.MapMeshHelpler.InitCellsMeshBegin(2, 2)");
    // An error has to name the called member as well as the reason. In the cases below, 0/0 is
    // NaN, while 1e30 is finite but refused with the same words.
    struct Case {
        const char* code;
        const char* member;
        const char* says;
    } cases[] = {
        {"Vaskor.Polygon.CurveMeshCreate({rect(0, 0, 1, 1)}, 1, 2, 5)", "Vaskor.Polygon.CurveMeshCreate", "at least 2"},
        {"Vaskor.Polygon.CreateCurve(Engine.Vector3.New(0,0,0), Engine.Vector3.New(0,0,0), Engine.Vector3.New(0,0,0), 0)",
         "Vaskor.Polygon.CreateCurve", "at least 2"},
        {"Vaskor.Polygon.MechCreate({rect(0, 0, 0/0, 1)})", "Vaskor.Polygon.MechCreate", "not a finite number"},
        {"Vaskor.Polygon.MechCreate({rect(0, 0, 1e30, 1)})", "Vaskor.Polygon.MechCreate", "not a finite number"},
        {"Vaskor.MapMeshHelpler.RemoveCell(2, 0)", "Vaskor.MapMeshHelpler.RemoveCell", "outside the grid"},
        {"Vaskor.MapMeshHelpler.InitMoveLine(nil, nil, 0, 0, 1, 1)", "Vaskor.MapMeshHelpler.InitMoveLine", "nil"},
    };
    for (const auto& c : cases) {
        const std::string err = Error(c.code);
        EXPECT_NE(err.find(c.member), std::string::npos) << c.code << " -> " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.code << " -> " << err;
    }
    EXPECT_EQ(Error("Vaskor.MapMeshHelpler.RemoveCell(1, 1)"), "");
}

}  // namespace
