// What scripts see of the world map's element registry, data store and
// terrain surface mesh.
//
//   local qt = Vaskor.Core.QuadTree.Runtime.QuadTreeManager.Instance
//   qt:Init(splitCount, nx, ny, nz, cx, cy, cz, sizeX, sizeZ, bx, by, bz)
//   qt:AddElement(id, x, y, z, sizeX, sizeZ)       -> 1 visible / 0 not
//   qt:UpdateElement(...), qt:DeleteElement(id)    -> 1 / 0
//   qt:DeleteElement(x, z, sizeX, sizeZ)           -> dictionary id -> 1 / 0
//   qt:SearchElement(x, z, sizeX, sizeZ), qt:SearchElementByMainCamera()
//                                                  -> the manager's one list
//   local x, z = qt:GetCameraVisualAreaLeftBottom(nil, nil)
//
//   local md = Vaskor.MapDataManager.Instance     -- after require "Vaskor.MapDataManager"
//   md:DeserializeSurfaceData(textAsset, function(ok) ... end)
//   md:GetUVIndexByPosition(md.LayerEnum.eSurface, 0, Engine.Vector2.New(x, y), 10, level)
//
// Lists and dictionaries arrive by reference (0-based lists; see
// engine/lua/HostCollections.h). Calls before QuadTreeManager.Init, an
// unknown mountain group and an empty one fail with a script error.

#include "worldmap/lua_worldmap.h"

#include <memory>

#include "engine/Console.h"
#include "engine/lua/HostCollections.h"
#include "engine/lua/Lua.h"
#include "worldmap/data/MapCustomMesh.h"
#include "worldmap/data/MapDataManager.h"
#include "worldmap/data/MapRecords.h"
#include "worldmap/quadtree/QuadTreeManager.h"

namespace vaskor::worldmap {

using namespace engine::lua;

namespace {

// A script function as the store's finish callback: called with the outcome
// on the main thread, a script error inside it logged, the reference
// released with the callback (on the main thread).
MapDataManager::Finish FinishOf(LuaFunction fn) {
    if (!fn.IsAlive()) return nullptr;
    auto holder = std::make_shared<LuaFunction>(std::move(fn));
    return [holder](bool ok) {
        try {
            holder->Call(ok);
        } catch (const LuaException& e) {
            engine::Debug::LogException(e);
        }
    };
}

}  // namespace

void RegisterWorldMapArea(Registry& r) {
    // Host collections the classes below hand out.
    DescribeListClass<std::vector<int>>(r, "System.Collections.Generic.List_int", RowKind::Lazy);
    DescribeIntDictionaryClass(r, "System.Collections.Generic.Dictionary_int_int", RowKind::Lazy);

    // The element registry.
    r.Class<core::Singleton<QuadTreeManager>>(
         "Vaskor.Core.Runtime.Singleton_Vaskor_Core_QuadTree_Runtime_QuadTreeManager")
        .Static("Instance", [] { return &QuadTreeManager::Instance(); });
    r.Class<QuadTreeManager, core::Singleton<QuadTreeManager>>("Vaskor.Core.QuadTree.Runtime.QuadTreeManager")
        .Constructor<>()
        .Method("Init", &QuadTreeManager::Init)
        .Method("AddElement", &QuadTreeManager::AddElement)
        .Method("UpdateElement", &QuadTreeManager::UpdateElement)
        .Method("DeleteElement", [](QuadTreeManager& m, int id) { return m.DeleteElement(id); })
        .Method("DeleteElement",
                [](QuadTreeManager& m, float x, float z, float sx, float sz) { return m.DeleteElement(x, z, sx, sz); })
        .Method("SearchElement",
                [](QuadTreeManager& m, float x, float z, float sx, float sz) { return &m.SearchElement(x, z, sx, sz); })
        .Method("SearchElementByMainCamera", [](QuadTreeManager& m) { return &m.SearchElementByMainCamera(); })
        .Method("GetCameraVisualAreaLeftBottom",
                [](QuadTreeManager& m, double& x, double& z) {
                    float fx = 0, fz = 0;
                    m.GetCameraVisualAreaLeftBottom(fx, fz);
                    x = fx;
                    z = fz;
                })
        .Method("Clear", &QuadTreeManager::Clear)
        .Property("CameraVisualAreaCenter", [](QuadTreeManager& m) { return m.CameraVisualAreaCenter(); })
        .ToString([](const QuadTreeManager&) { return std::string("Vaskor.Core.QuadTree.Runtime.QuadTreeManager"); });

    // The data store and its records.
    r.Class<core::Singleton<MapDataManager>>("Vaskor.Core.Runtime.Singleton_Vaskor_MapDataManager")
        .Static("Instance", [] { return &MapDataManager::Instance(); });

    r.Class<DecorateData>("DecorateData", RowKind::Lazy)
        .Constructor<>()
        .Field("resourceId", &DecorateData::resourceId)
        .Field("posX", &DecorateData::posX)
        .Field("posY", &DecorateData::posY)
        .Field("width", &DecorateData::width)
        .Field("height", &DecorateData::height);
    DescribeListClass<DecorateDataList>(r, "System.Collections.Generic.List_DecorateData", RowKind::Lazy);

    r.Class<MapDataManager, core::Singleton<MapDataManager>>("Vaskor.MapDataManager", RowKind::Lazy)
        .Constructor<>()
        .Method("SetMapAreaSize", [](MapDataManager&, int x, int y) { MapDataManager::SetMapAreaSize(x, y); })
        .Method("DeserializeSurfaceData",
                [](MapDataManager& m, engine::Object* obj, LuaFunction fn) {
                    m.DeserializeSurfaceData(obj, FinishOf(std::move(fn)));
                })
        .Method("DeserializeTerrainDynamicData",
                [](MapDataManager& m, engine::Object* obj, LuaFunction fn) {
                    m.DeserializeTerrainDynamicData(obj, FinishOf(std::move(fn)));
                })
        .Method("DeserializeMountainData",
                [](MapDataManager& m, engine::Object* obj, LuaFunction fn) {
                    m.DeserializeMountainData(obj, FinishOf(std::move(fn)));
                })
        .Method("GetUVIndexByPosition",
                [](MapDataManager& m, int layer, int index, engine::Vector2 pos, float cellSize, int level) {
                    return m.GetUVIndexByPosition(static_cast<MapDataManager::LayerEnum>(layer), index, pos, cellSize,
                                                  level);
                })
        .Method("GetDecorateData", [](MapDataManager& m, engine::Object* obj) { return m.GetDecorateData(obj); })
        .Method("GetTerrainDynamicData", &MapDataManager::GetTerrainDynamicData)
        .Method("GetMountainData", &MapDataManager::GetMountainData)
        .Method("GetMountainGroup", &MapDataManager::GetMountainGroup)
        .Method("OnClear", &MapDataManager::OnClear)
        .OnOpen([](lua_State* L) {
            // MapDataManager.LayerEnum.eTerrain / .eSurface, as numbers.
            lua_pushstring(L, "LayerEnum");
            lua_createtable(L, 0, 2);
            lua_pushnumber(L, static_cast<int>(MapDataManager::LayerEnum::eTerrain));
            lua_setfield(L, -2, "eTerrain");
            lua_pushnumber(L, static_cast<int>(MapDataManager::LayerEnum::eSurface));
            lua_setfield(L, -2, "eSurface");
            lua_rawset(L, -3);
        });

    r.Class<TerrainDynamicData>("TerrainDynamicData", RowKind::Lazy)
        .Constructor<>()
        .Field("resourceId", &TerrainDynamicData::resourceId)
        .Field("posX", &TerrainDynamicData::posX)
        .Field("posY", &TerrainDynamicData::posY)
        .Field("width", &TerrainDynamicData::width)
        .Field("height", &TerrainDynamicData::height)
        .Field("rotationY", &TerrainDynamicData::rotationY)
        .Field("layerIndex", &TerrainDynamicData::layerIndex)
        .Field("scaleX", &TerrainDynamicData::scaleX)
        .Field("scaleY", &TerrainDynamicData::scaleY)
        .Field("scaleZ", &TerrainDynamicData::scaleZ);
    DescribeListClass<TerrainDynamicDataList>(r, "System.Collections.Generic.List_TerrainDynamicData", RowKind::Lazy);

    r.Class<MapElementBase>("MapElementBase", RowKind::Lazy)
        .Constructor<>()
        .Field("key", &MapElementBase::key)
        .Field("posX", &MapElementBase::posX)
        .Field("posY", &MapElementBase::posY)
        .Field("width", &MapElementBase::width)
        .Field("height", &MapElementBase::height)
        .Field("layerIndex", &MapElementBase::layerIndex)
        .Field("scaleX", &MapElementBase::scaleX)
        .Field("scaleY", &MapElementBase::scaleY)
        .Field("scaleZ", &MapElementBase::scaleZ);
    DescribeListClass<MapElementBaseList>(r, "System.Collections.Generic.List_MapElementBase", RowKind::Lazy);

    // The terrain surface mesh.
    r.Class<MapCustomMesh, engine::Object>("Vaskor.MapCustomMesh", RowKind::Lazy)
        .Method("Init", &MapCustomMesh::Init)
        .Method("ReBuildMesh", &MapCustomMesh::ReBuildMesh)
        .Method("SetCellSize", &MapCustomMesh::SetCellSize)
        .Method("CreateQuadToArrays", [](MapCustomMesh& m, engine::Vector2 pos, int index, int uvindex) {
            m.CreateQuadToArrays(pos, index, uvindex);
        });
}

}  // namespace vaskor::worldmap
