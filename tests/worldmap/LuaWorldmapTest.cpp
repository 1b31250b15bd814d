/*
 * Runs Lua chunks against the world map's script bindings and reads the outcome back through
 * script globals. The fixture rebuilds the singleton managers and a camera looking straight down
 * for each test, and tears them down only after decoding has ended and the script state is gone.
 * Element searches, mesh limits and script errors are checked directly. Map data takes a longer
 * path: a script call starts a decode on another thread, the test waits for it, and the next frame
 * delivers the callbacks.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "content/MapDataWriter.h"
#include "render/cameras/CameraManager.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "script/ScriptFixture.h"
#include "worldmap/data/MapCustomMesh.h"
#include "worldmap/data/MapDataManager.h"
#include "worldmap/quadtree/QuadTree.h"
#include "worldmap/quadtree/QuadTreeManager.h"
#include "worldmap/lua_worldmap.h"

namespace {

using namespace std::chrono_literals;
using vaskor::render::CameraManager;
using vaskor::worldmap::MapCustomMesh;
using vaskor::worldmap::MapDataManager;
using vaskor::worldmap::QuadTreeManager;
namespace md = vaskor::content::mapdata;

class LuaWorldmapTest : public vaskor::test::ScriptTest {
protected:
    // The registrar goes in before the base SetUp, so the bindings are known when the script state
    // is built. Destroying the managers gives each test fresh instances. An orthographic size of
    // 50 on a square screen makes the view reach from -50 to 50 on both ground axes around the
    // origin.
    void SetUp() override {
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::worldmap::RegisterWorldMapArea);
        engine::Screen::SetResolution(1000, 1000);
        ScriptTest::SetUp();
        CameraManager::DestroyInstance();
        QuadTreeManager::DestroyInstance();
        MapDataManager::DestroyInstance();
        MapDataManager::SetMapAreaSize(1280, 1280);
        auto* go = engine::GameObject::Create("Main");
        go->set_tag("MainCamera");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->set_orthographic(true);
        cam->set_orthographicSize(50);
        go->transform()->SetPosition({0, 100, 0});
        go->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    }
    void TearDown() override {
        // Must come first: a decode still running would otherwise overlap the destruction of the
        // managers below.
        MapDataManager::Instance().WaitForDecoding(10s);
        state_.reset();  // scripts first: they hold the managers' lists
        MapDataManager::DestroyInstance();
        QuadTreeManager::DestroyInstance();
        CameraManager::DestroyInstance();
        // The pools and the scratch buffer are static, so they outlive the managers and would
        // carry over into the next test.
        vaskor::worldmap::QuadTree<int>::ClearPools();
        MapCustomMesh::ReleaseScratch();
        ScriptTest::TearDown();
        engine::Screen::Reset();
    }
    // Built from an iterator range because the bytes are binary: a zero byte must not end the
    // text.
    engine::TextAsset* Text(const std::vector<uint8_t>& bytes) {
        return static_cast<engine::TextAsset*>(
            engine::KeepAsset(std::make_shared<engine::TextAsset>(std::string(bytes.begin(), bytes.end()))));
    }
};

TEST_F(LuaWorldmapTest, ElementRegistryAnswersNumbersAndHandsOutItsOneList) {
    Do("local QT = Vaskor.Core.QuadTree.Runtime.QuadTreeManager "
       "qt = QT.Instance "
       "same = tostring(rawequal(qt, Vaskor.Core.Runtime.Singleton_Vaskor_Core_QuadTree_Runtime_QuadTreeManager.Instance)) "
       "qt:Init(4, 0, 1, 0, 0, 0, 0, 1000, 1000, 5, 0, 5) "
       "answers = qt:AddElement(1, 0, 0, 0, 10, 10) .. ',' .. qt:AddElement(2, 300, 0, 300, 10, 10) .. ',' .. "
       "  qt:AddElement(3, 20, 0, 20, 4, 4) "
       "local list = qt:SearchElement(0, 0, 10, 10) "
       "first = list.Count .. ':' .. list[0] "
       "qt:SearchElement(300, 300, 4, 4) "
       "after = list.Count .. ':' .. list[0] "
       "local x, z = qt:GetCameraVisualAreaLeftBottom(nil, nil) "
       "local function r(v) return math.floor(v * 1000 + 0.5) / 1000 end "
       "corner = r(x) .. ',' .. r(z) "
       "local d = qt:DeleteElement(10, 10, 40, 40) "
       "local t = d:ToTable() "
       "deleted = d.Count .. ':' .. t[1] .. ',' .. t[3] .. ':' .. d[3] "
       "ok, err = pcall(function() return d[99] end) "
       "err = tostring(err) "
       "local c = qt.CameraVisualAreaCenter "
       "center = r(c.x) .. ',' .. r(c.z) "
       "seen = qt:SearchElementByMainCamera().Count "
       "ok2, err2 = pcall(function() return qt:AddElement('x', 0, 0, 0, 1, 1) end) "
       "err2 = tostring(err2)");
    EXPECT_EQ(Global("same"), "true");
    // Elements 1 and 3, at 0,0 and 20,20, lie in the camera's view and answer 1. Element 2, at
    // 300,300, lies outside and answers 0.
    EXPECT_EQ(Global("answers"), "1,0,1");
    EXPECT_EQ(Global("first"), "1:1");
    // The second search's result is never assigned, yet the list kept from the first search now
    // holds element 2. A script that needs a result beyond the next search must copy it.
    EXPECT_EQ(Global("after"), "1:2") << "the list handed out is the manager's own";
    // The view's own corner is at -50, so the answer reaches 5 further out on each axis.
    EXPECT_EQ(Global("corner"), "-55,-55");
    // The deletion takes elements 1 and 3. Its result is keyed by element number, and ToTable
    // keeps those keys, hence t[1] and t[3] with no entry for 2.
    EXPECT_EQ(Global("deleted"), "2:1,1:1");
    // Reading an absent key raises a script error instead of giving nil.
    EXPECT_NE(Global("err").find("not present"), std::string::npos);
    EXPECT_EQ(Global("center"), "0,0");
    // Elements 1 and 3 are deleted by now and 2 is out of view.
    EXPECT_EQ(Global("seen"), "0");
    EXPECT_NE(Global("err2").find("AddElement"), std::string::npos) << Global("err2");
}

TEST_F(LuaWorldmapTest, CallsBeforeInitAreScriptErrors) {
    Do("ok, err = pcall(function() return Vaskor.Core.QuadTree.Runtime.QuadTreeManager.Instance:SearchElement(0, 0, 1, 1) end) "
       "err = tostring(err)");
    // SetUp made the manager anew, so no Init from another test can hide the error.
    EXPECT_NE(Global("err").find("Init"), std::string::npos) << Global("err");
}

TEST_F(LuaWorldmapTest, ASurfaceMeshAskedForTooManyQuadsIsAScriptError) {
    auto* mesh = engine::GameObject::Create("Surface")->AddComponent<MapCustomMesh>();
    Push("mesh", mesh);
    Do("require 'Vaskor.MapCustomMesh' "
       "ok, err = pcall(function() mesh:Init(Engine.Vector2.New(100, 100), 10, 2048) end) err = tostring(err) "
       "fine = pcall(function() mesh:Init(Engine.Vector2.New(100, 100), 10, 16) end)");
    // 2048 quads a side would be 4194304 in all, far over the limit, which equals 256 x 256.
    EXPECT_NE(Global("err").find("at most 65536"), std::string::npos) << Global("err");
    EXPECT_EQ(Eval("fine"), "true");
    // 16 x 16 quads from the accepted Init. The refused call before it has not enlarged the
    // scratch buffer.
    EXPECT_EQ(MapCustomMesh::ScratchQuads(), 256u);
}

TEST_F(LuaWorldmapTest, StoreDecodesOnItsThreadAndCallsTheScriptBack) {
    auto* surface = Text(md::WriteSurface({{0, {md::TileGridData{1, 1, {42}}}}}));
    md::TerrainRecord t;
    t.resourceId = 5;
    t.posX = 1.5f;
    auto* terrain = Text(md::WriteTerrainObjects({t}));
    auto* mountains = Text(md::WriteMountains({{9, {t}}}));
    auto* deco = Text(md::WriteDecorations({{77, 1, 2, 3, 4}}));
    // Each callback adds a letter for its request and the success flag, so one string shows which
    // answers came and in what order. Everything after the first bar in read's result comes from
    // the decoded data.
    Do("MD = require 'Vaskor.MapDataManager' "
       "md = Vaskor.MapDataManager.Instance "
       "same = tostring(rawequal(md, Vaskor.Core.Runtime.Singleton_Vaskor_MapDataManager.Instance)) "
       "results = {} "
       "function load(s, t, m) "
       "  md:DeserializeSurfaceData(s, function(ok) results[#results + 1] = 's' .. tostring(ok) end) "
       "  md:DeserializeTerrainDynamicData(t, function(ok) results[#results + 1] = 't' .. tostring(ok) end) "
       "  md:DeserializeMountainData(m, function(ok) results[#results + 1] = 'm' .. tostring(ok) end) "
       "  md:DeserializeSurfaceData(nil, function(ok) results[#results + 1] = 'n' .. tostring(ok) end) "
       "end "
       "function read(d) "
       "  local list = md:GetTerrainDynamicData() "
       "  list[0].posX = 8 "
       "  local groups = md:GetMountainData() "
       "  local decos = md:GetDecorateData(d) "
       "  local fresh = TerrainDynamicData.New() fresh.width = 255 "
       "  return table.concat(results, ' ') .. '|' .. "
       "    md:GetUVIndexByPosition(MD.LayerEnum.eSurface, 0, Engine.Vector2.New(-640, -640), 10, 0) .. '|' .. "
       "    list.Count .. ':' .. list[0].resourceId .. ':' .. md:GetTerrainDynamicData()[0].posX .. '|' .. "
       "    groups[0].key .. ':' .. groups[0].posX .. ':' .. md:GetMountainGroup(9).Count .. '|' .. "
       "    decos[0].resourceId .. ':' .. decos[0].height .. '|' .. fresh.width "
       "end");
    EXPECT_EQ(Global("same"), "true");
    Fn("load").Call(surface, terrain, mountains);
    // Waiting only ends the decoding. The callbacks run in the frame after it, so without that
    // Frame the results would lack the three decodes.
    ASSERT_TRUE(MapDataManager::Instance().WaitForDecoding(10s));
    Frame();
    std::string got = Fn("read").Invoke<std::string>(deco);
    // The text asset check answers at once; the decodes arrive in the frame.
    EXPECT_EQ(got.substr(0, 6), "nfalse");
    // Searched for anywhere in the string, so the order among the three decodes is left open.
    EXPECT_NE(got.find("strue"), std::string::npos);
    EXPECT_NE(got.find("ttrue"), std::string::npos);
    EXPECT_NE(got.find("mtrue"), std::string::npos);
    // The 42 is the surface value at the corner of the 1280 x 1280 area, whose origin is its
    // centre. The 8 was written through one fetched list and read through another, so both reach
    // the same record. The mountain group keeps 1.5 although it was written from the same source
    // record, because it is decoded separately.
    EXPECT_EQ(got.substr(got.find('|')), "|42|1:5:8|9:1.5:1|77:4|255");
    // Only group 9 was loaded, and asking for an unknown group is an error, not an empty list.
    Do("ok, err = pcall(function() return md:GetMountainGroup(1) end) err = tostring(err)");
    EXPECT_NE(Global("err").find("key not found"), std::string::npos) << Global("err");
}

}  // namespace
