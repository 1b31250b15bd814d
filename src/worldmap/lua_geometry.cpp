// What scripts see of the world map's overlay meshes and outlines.
//
//   local H = Vaskor.MapMeshHelpler
//   H.InitCellsMeshBegin(rows, cols); H.RemoveCell(r, c); local m = H.InitCellsMeshEnd()
//   H.CreateKingdomEdgeBegin(0.1); H.AddKingdomEdge(0, 0, 5, 0); local e = H.CreateKingdomEdgeEnd()
//   H.edgeWidth, H.cellsCols                    -- read and write
//
//   require "Vaskor.URect"
//   local r = Vaskor.URect.New(Vector2.New(0, 0), Vector2.New(10, 20))
//   r:Contains(Vector2.New(5, 5)), r:Cross(other), r.Center, tostring(r)
//   local mesh = Vaskor.Polygon.MechCreate({r1, r2})   -- a table or a URect list
//   local mesh = Vaskor.Polygon.CurveMeshCreate(rects, 3, 2, 5)
//   local x, y, z = Vaskor.Polygon.GetCenterPos(nil, nil, nil)
//   local pts = Vaskor.Polygon.CreateCurve(a, b, c, 5)  -- host list, 0-based
//
// Rectangle lists, counts and cells come from downloaded scripts: the
// geometry caps and checks them before anything is built, and what it
// refuses is a script error naming the member.

#include "worldmap/lua_geometry.h"

#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/render/Renderer.h"
#include "worldmap/geometry/MapMesh.h"
#include "worldmap/geometry/MapMeshHelpler.h"
#include "worldmap/geometry/Polygon.h"
#include "worldmap/geometry/URect.h"

namespace vaskor::worldmap {

using namespace engine::lua;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Sprite;
using engine::Vector2;
using engine::Vector3;

// Makes MapMesh known to the component factory. This is separate from the script rows below, which
// declare no class for MapMesh itself.
void RegisterGeometryComponents() { engine::ComponentFactory::Register<MapMesh>(); }

// Adds three script classes and one list type to the registry. The mesh helper and the polygon
// functions are static tables whose lambdas forward to C++ statics, while URect is a value that
// scripts create, hold and pass back in.
void RegisterGeometryArea(Registry& r) {
    using H = MapMeshHelpler;
    // An empty local type that gives the registry a distinct C++ type to hang the row on. No
    // object of it is created here; the calls go to MapMeshHelpler.
    struct MapMeshHelplerStatics {};
    auto h = r.Class<MapMeshHelplerStatics>("Vaskor.MapMeshHelpler");
    // Marks the row as one with static members only, so scripts call it with a dot on the class
    // and not on an instance.
    h.info()->staticOnly = true;
    // Both variables are bound by address, so a script's write changes the very value the C++
    // helpers use and stays until something writes it again. The lambdas below fix the argument
    // types that the binding reads from the script, and the ones without a return hand nothing
    // back.
    h.StaticVariable("edgeWidth", &H::edgeWidth)
        .StaticVariable("cellsCols", &H::cellsCols)
        .Method("InitMapMesh", [](Mesh* m, int rows, int cols) { H::InitMapMesh(m, rows, cols); })
        .Method("RemoveMapMeshCell", [](Mesh* m, int cols, int row, int col) { H::RemoveMapMeshCell(m, cols, row, col); })
        .Method("InitCellsMeshBegin", [](int rows, int cols) { H::InitCellsMeshBegin(rows, cols); })
        .Method("RemoveCell", [](int x, int y) { H::RemoveCell(x, y); })
        .Method("InitCellsMeshEnd", [] { return H::InitCellsMeshEnd(); })
        .Method("InitMoveLine", [](GameObject* obj, GameObject* point, float bx, float bz, float ex, float ez) {
            H::InitMoveLine(obj, point, bx, bz, ex, ez);
        })
        .Method("CreateNormalGameObject",
                [](float length, float width, Material* mat) { return H::CreateNormalGameObject(length, width, mat); })
        .Method("CreateManorMeshBegin", [] { H::CreateManorMeshBegin(); })
        .Method("AddManor", [](float x, float y) { H::AddManor(x, y); })
        .Method("CreateManorMeshEnd", [] { return H::CreateManorMeshEnd(); })
        .Method("CreateKingdomEdgeBegin", [](float width) { H::CreateKingdomEdgeBegin(width); })
        .Method("AddKingdomEdge", [](float x1, float y1, float x2, float y2) { H::AddKingdomEdge(x1, y1, x2, y2); })
        .Method("CreateKingdomEdgeEnd", [] { return H::CreateKingdomEdgeEnd(); })
        .Method("CreateAreaSizeEffect",
                [](float size, Material* v, Material* hz) { return H::CreateAreaSizeEffect(size, v, hz); })
        .Method("SetGameObjectMaterial", [](GameObject* obj, Material* mat) { H::SetGameObjectMaterial(obj, mat); })
        .Method("SetGameObjectSkinMaterial", [](GameObject* obj, Material* mat) { H::SetGameObjectSkinMaterial(obj, mat); })
        .Method("GetGameObjectMaterial", [](GameObject* obj) { return H::GetGameObjectMaterial(obj); })
        .Method("GetGameObjectSkinMaterial", [](GameObject* obj) { return H::GetGameObjectSkinMaterial(obj); })
        .Method("GetMeshRenderer", [](GameObject* obj) { return H::GetMeshRenderer(obj); })
        // A list or table of materials, else one material for every slot.
        .Method("SetMeshRendererMaterials",
                [](GameObject* obj, std::vector<Material*> mats) { H::SetMeshRendererMaterials(obj, mats); })
        .Method("SetMeshRendererMaterials", [](GameObject* obj, Material* mat) { H::SetMeshRendererMaterials(obj, mat); })
        .Method("GetAllMeshRenderer", [](GameObject* obj) { return H::GetAllMeshRenderer(obj); })
        .Method("SetTextureOffsetAndTill", [](Material* mat, const std::string& name, Sprite* sprite) {
            // The second argument is a property name here and an integer id in the next
            // registration. Both share one script name, so that argument's type is what tells the
            // two calls apart.
            H::SetTextureOffsetAndTill(mat, name, sprite);
        })
        .Method("SetTextureOffsetAndTill",
                [](Material* mat, int id, Sprite* sprite) { H::SetTextureOffsetAndTill(mat, id, sprite); });

    // A second empty type is needed because each class row is keyed to its own C++ type; the
    // helper's tag would not do for this table.
    struct PolygonStatics {};
    auto p = r.Class<PolygonStatics>("Vaskor.Polygon");
    p.info()->staticOnly = true;
    p.Method("CurveMeshCreate",
             [](std::vector<URect> rects, int numberOfPoints, float offsetLength, float border) {
                 // The rectangles arrive by value, so the lambda owns the vector for the length of
                 // the call and adding or removing entries in it would not change the script's own
                 // table.
                 return Polygon::CurveMeshCreate(rects, numberOfPoints, offsetLength, border);
             })
        .Method("CreateCurve", [](Vector3 start, Vector3 mid, Vector3 end, int numberOfPoints) {
            return Polygon::CreateCurve(start, mid, end, numberOfPoints);
        })
        .Method("MechCreate", [](std::vector<URect> rects) { return Polygon::MechCreate(rects); })
        .Method("GetCenterPos",
                [](double& x, double& y, double& z) {
                    // The three double references are outputs: the script passes three
                    // placeholders, such as nil, and receives three numbers. The centre is fetched
                    // once, so the components belong together; a centre of (1.5, 0, -2) comes back
                    // as 1.5, 0, -2.
                    const Vector3 c = Polygon::GetCenterPos();
                    x = c.x, y = c.y, z = c.z;
                })
        .Method("GetMinPosition",
                [](double& x, double& y) {
                    // Two outputs this time, so the script passes two placeholders. The floats
                    // widen to double, the width of a Lua number.
                    const Vector2 v = Polygon::GetMinPosition();
                    x = v.x, y = v.y;
                })
        .Method("GetMaxPosition", [](double& x, double& y) {
            // Same pattern as the minimum: one fetch, then both components copied out, so x and y
            // come from the same corner.
            const Vector2 v = Polygon::GetMaxPosition();
            x = v.x, y = v.y;
        });

    // Being lazy, the row needs the script to require "Vaskor.URect" before use. New takes either
    // no arguments or two Vector2 corners; the second form makes a shared_ptr, so script and C++
    // can hold the same rectangle. The ToString method and Lua's tostring both end in
    // URect::ToString and give the same text.
    r.Class<URect>("Vaskor.URect", RowKind::Lazy)
        .Constructor<>()
        .Factory([](Vector2 s, Vector2 e) { return std::make_shared<URect>(s, e); })
        .Field("TopLeft", &URect::topLeft)
        .Field("TopRight", &URect::topRight)
        .Field("BottomRight", &URect::bottomRight)
        .Field("BottomLeft", &URect::bottomLeft)
        .Field("Center", &URect::center)
        .Field("Width", &URect::width)
        .Field("Height", &URect::height)
        .Method("Draw", &URect::Draw)
        .Method("ToString", &URect::ToString)
        .Method("Contains", &URect::Contains)
        .Method("Cross", &URect::Cross)
        .ToString([](const URect& u) { return u.ToString(); });
    // Makes a host list of URect usable from scripts, so the polygon mesh functions can be given
    // such a list as well as a plain table.
    r.List<URect>("System.Collections.Generic.List_Vaskor_URect", RowKind::Lazy);
}

}  // namespace vaskor::worldmap
