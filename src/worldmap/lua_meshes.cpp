// What scripts see of the mesh tools and the 2-D geometry tests.
//
//   local m = Vaskor.MeshGenerate.GenSectorMesh(5, 90, 18)
//   Vaskor.MeshGenerate.AddSector3D(go, 5, 2, 36, 0, 90)    -- a wall collider
//   local diy = Vaskor.MeshCreater.CreatePolygon2DMesh(go, {Vector3.New(0, 0, 0), ...})
//   Vaskor.MapAreaMathTool.IsPointInArea(Vector2.New(1, 1), {Vector2.New(0, 0), ...}, 1000)
//   require "Vaskor.DrawBeizerLine"; line._startPoint = a; line.numsPos = 20
//   require "Vaskor.WorldMapDrag"; drag.pointerDown = function() ... end
//
// Point tables and lists come from downloaded scripts: they are read from
// key 1 to their length, a list longer than the tool's cap or an entry that
// is not a vector is a script error naming the member, and so are counts
// the generators refuse.

#include "worldmap/lua_meshes.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "worldmap/geometry/DottedRing.h"
#include "worldmap/geometry/DrawBeizerLine.h"
#include "worldmap/geometry/GeometryDebugComponents.h"
#include "worldmap/geometry/MapAreaMathTool.h"
#include "worldmap/geometry/MeshCreater.h"
#include "worldmap/geometry/MeshGenerate.h"
#include "worldmap/geometry/WorldMapDrag.h"

namespace vaskor::worldmap {

using namespace engine::lua;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;

namespace {

// Overloads picked by pointer type alone. The pointer is not read, which is why ReadPoints can
// pass a null one to get the type's name for its error text.
const char* VectorName(const Vector2*) { return "Vector2"; }
const char* VectorName(const Vector3*) { return "Vector3"; }

// The points t[1] .. t[#t]; false (nothing read) when t is no table.
template <class V>
bool ReadPoints(const LuaTable& t, size_t cap, const std::string& member, std::vector<V>& out) {
    // Emptied before the first return, so a caller that ignores a false result works with no
    // points and not with old ones.
    out.clear();
    lua_State* L = t.state();
    if (!L || t.type() != LUA_TTABLE) return false;
    // The table pushed below is not popped by hand, and an entry is still on the stack when a bad
    // point throws. The guard puts the stack back on each of these exits.
    StackGuard guard(L);
    // Two slots are enough, one for the table and one for the current entry, because each entry is
    // popped before the next is pushed.
    if (!lua_checkstack(L, 2)) throw ScriptError(member + ": out of stack");
    t.Push(L);
    // Taken as an absolute index: a relative one would point at something else once an entry lies
    // on top of the table.
    const int ti = lua_gettop(L);
    // The raw length, without metamethods. For a table with holes Lua may report any border, so a
    // hole is either past the end or met as nil in the loop.
    const size_t n = lua_objlen(L, ti);
    // Checked before the reserve, so a huge table is refused before memory is taken for it. With a
    // cap of 100, a table of 101 points throws and one of 100 is read.
    if (n > cap)
        throw ScriptError(member + ": " + std::to_string(n) + " points, at most " + std::to_string(cap));
    out.reserve(n);
    for (size_t k = 1; k <= n; ++k) {
        // A raw read runs no script code, so the table cannot change its length or entries during
        // the loop.
        lua_rawgeti(L, ti, static_cast<int>(k));
        // Nil is tested separately, so a hole is an error whatever the type check says of nil. A
        // table of length 3 whose second entry is nil throws and names point 2.
        if (!Stack<V>::Is(L, -1) || lua_isnil(L, -1))
            throw ScriptError(member + ": point " + std::to_string(k) + " is not a " + VectorName(static_cast<V*>(nullptr)));
        out.push_back(Stack<V>::Get(L, -1));
        lua_pop(L, 1);
    }
    return true;
}

// A list argument already read by the binding, held to the same cap.
const std::vector<Vector2>& Capped(const std::vector<Vector2>& points, const char* member) {
    // Returns the same vector by reference, without a copy, so the result must not outlive the
    // argument. A list of exactly kMaxPoints passes.
    if (points.size() > MapAreaMathTool::kMaxPoints)
        throw ScriptError(std::string("Vaskor.MapAreaMathTool.") + member + ": " + std::to_string(points.size()) +
                          " points, at most " + std::to_string(MapAreaMathTool::kMaxPoints));
    return points;
}

}  // namespace

// Adds the components to the factory. The first three also get script rows in
// RegisterMeshToolArea; the other five are registered here only.
void RegisterMeshToolComponents() {
    engine::ComponentFactory::Register<DottedRing>();
    engine::ComponentFactory::Register<DrawBeizerLine>();
    engine::ComponentFactory::Register<WorldMapDrag>();
    engine::ComponentFactory::Register<Draw>();
    engine::ComponentFactory::Register<PolygonDrawer>();
    engine::ComponentFactory::Register<CameraMoveArea>();
    engine::ComponentFactory::Register<CityCameraConfiger>();
    engine::ComponentFactory::Register<polygon>();
}

// Adds the script rows in three styles: components with Object as their base, static tables of
// functions, and DiyMesh as an opaque handle. Point tables go through ReadPoints or Capped first,
// so an oversized list stops as a script error before the geometry code sees it.
void RegisterMeshToolArea(Registry& r) {
    r.Class<DottedRing, engine::Object>("Vaskor.DottedRing", RowKind::Lazy)
        .Method("SetRadius", &DottedRing::SetRadius)
        .Field("Radius", &DottedRing::Radius)
        .Field("SegWidth", &DottedRing::SegWidth)
        .Field("SegCount", &DottedRing::SegCount)
        .Field("rate", &DottedRing::rate)
        .Field("isDirty", &DottedRing::isDirty);
    // An empty type to key the row on, as for the other static tables below; the functions
    // themselves belong to MeshGenerate.
    struct MeshGenerateStatics {};
    auto g = r.Class<MeshGenerateStatics>("Vaskor.MeshGenerate");
    g.info()->staticOnly = true;
    g.Method("GenSectorMesh", [](float radius, float angle, int count) { return MeshGenerate::GenSectorMesh(radius, angle, count); })
        .Method("GenRingMesh", [](float radius, float innerR, float angle, int count) {
            return MeshGenerate::GenRingMesh(radius, innerR, angle, count);
        })
        .Method("GenDottedCircleMesh", [](float radius, float segWidth, int segCountUnit, float rate) {
            return MeshGenerate::GenDottedCircleMesh(radius, segWidth, segCountUnit, rate);
        })
        // Takes anything and does nothing.
        .Method("AddCustomMesh", [](LuaRef, LuaRef, LuaRef) {})
        .Method("AddSector3D", [](GameObject* go, float radius, float height, int count, int startAngle, int angle) {
            // The count comes before the angles here, while GenSectorMesh takes it last.
            // AddSector3D(go, 5, 2, 36, 0, 90) means radius 5, height 2, count 36, start angle 0
            // and angle 90.
            MeshGenerate::AddSector3D(go, radius, height, count, startAngle, angle);
        });

    // Scripts hold the answer and hand it back; it has no members for them.
    r.Class<DiyMesh>("Vaskor.DiyMesh", RowKind::Lazy);

    struct MeshCreaterStatics {};
    auto c = r.Class<MeshCreaterStatics>("Vaskor.MeshCreater");
    c.info()->staticOnly = true;
    c.Method("CreatePolygon2DMesh",
             [](GameObject* obj, LuaTable points) -> std::shared_ptr<DiyMesh> {
                 std::vector<Vector3> p;
                 // An argument that is no table gives the script nil, not an error. An empty table
                 // counts as read and goes on to MeshCreater with no points.
                 if (!ReadPoints(points, MeshCreater::kMaxPoints, "Vaskor.MeshCreater.CreatePolygon2DMesh", p))
                     return nullptr;
                 return MeshCreater::CreatePolygon2DMesh(obj, p);
             })
        .Method("CreateMeshMask", [](GameObject* obj, LuaTable points, Material* material) -> std::shared_ptr<DiyMesh> {
            std::vector<Vector3> p;
            // Same cap and same nil answer as above; the member name is passed along so the error
            // names the function the script called.
            if (!ReadPoints(points, MeshCreater::kMaxPoints, "Vaskor.MeshCreater.CreateMeshMask", p)) return nullptr;
            return MeshCreater::CreateMeshMask(obj, p, material);
        });

    using M = MapAreaMathTool;
    struct MathStatics {};
    auto m = r.Class<MathStatics>("Vaskor.MapAreaMathTool");
    m.info()->staticOnly = true;
    // Functions bound by address get their arguments straight from the binding. The ones that take
    // a point list go through a lambda, so the cap is applied before the test runs.
    m.Method("IsIntersect", &M::IsIntersect)
        .Method("IsLineIntersectArea", [](Vector2 p1, Vector2 p2, std::vector<Vector2> points) {
            // The binding has already built the vector, so the cap limits the work of the test and
            // not the reading of the list.
            return M::IsLineIntersectArea(p1, p2, Capped(points, "IsLineIntersectArea"));
        })
        .Method("IsCircleCrossTriangle", &M::IsCircleCrossTriangle)
        .Method("IsCircleCrossLine", &M::IsCircleCrossLine)
        .Method("IsAreaIntersectArea", [](std::vector<Vector2> a, std::vector<Vector2> b) {
            // Each list is held to the cap on its own, so two lists of kMaxPoints both pass. The
            // error gives the size but not which of the two was too long.
            return M::IsAreaIntersectArea(Capped(a, "IsAreaIntersectArea"), Capped(b, "IsAreaIntersectArea"));
        })
        .Method("PointinTriangle", &M::PointinTriangle)
        .Method("IsPointInArea", [](Vector2 p, LuaTable points, float rayLength) {
            std::vector<Vector2> pts;
            // The result is ignored on purpose of the call's shape: an argument that is no table
            // leaves pts empty and the test still runs and answers, unlike the mesh functions,
            // which return nil.
            ReadPoints(points, M::kMaxPoints, "Vaskor.MapAreaMathTool.IsPointInArea", pts);
            return M::IsPointInArea(p, pts, rayLength);
        });

    using L = DrawBeizerLine;
    // The three object references are unwrapped to plain pointers for scripts and wrapped in a Ref
    // again on assignment. numsPos is written through set_numsPos and not as a bare field, so the
    // component's setter sees each value a script assigns. Reading _poss returns a copy: a script
    // that edits the list must assign it back to change the line.
    r.Class<L, engine::Object>("Vaskor.DrawBeizerLine", RowKind::Lazy)
        .Property("_startPoint", [](const L& l) { return l._startPoint.get(); },
                  [](L& l, GameObject* o) { l._startPoint = engine::Ref<GameObject>(o); })
        .Property("_endPoint", [](const L& l) { return l._endPoint.get(); },
                  [](L& l, GameObject* o) { l._endPoint = engine::Ref<GameObject>(o); })
        .Property("_centerControl", [](const L& l) { return l._centerControl.get(); },
                  [](L& l, GameObject* o) { l._centerControl = engine::Ref<GameObject>(o); })
        .Field("addHeight", &L::addHeight)
        .Property("numsPos", &L::numsPos, [](L& l, int n) { l.set_numsPos(n); })
        .Property("_poss", [](const L& l) { return l._poss; },
                  [](L& l, std::vector<Vector3> p) {
                      // Room for kMaxSamples points and two more. If kMaxSamples were 100, 102
                      // points would pass and 103 throw. The check comes before the move, so a
                      // refused list leaves the current points as they were.
                      if (p.size() > static_cast<size_t>(L::kMaxSamples) + 2)
                          throw ScriptError("Vaskor.DrawBeizerLine._poss: " + std::to_string(p.size()) + " points is too many");
                      l._poss = std::move(p);
                  });

    using D = WorldMapDrag;
    // The two handlers are open to scripts as ordinary methods, so a script can forward an event
    // by hand. The pointerDown callback is moved into the component through its setter, and
    // reading the property gives back what the component holds.
    r.Class<D, engine::Object>("Vaskor.WorldMapDrag", RowKind::Lazy)
        .Method("OnPointerDown", [](D& d, PointerEventData* e) {
            // The handler takes the event by reference, so nil has to be stopped before the
            // pointer is dereferenced; the script gets an error naming the member.
            if (!e) throw ScriptError("Vaskor.WorldMapDrag.OnPointerDown: the event is nil");
            d.OnPointerDown(*e);
        })
        .Method("OnDrag", [](D& d, PointerEventData* e) {
            // Same guard as for OnPointerDown, with its own member name in the message.
            if (!e) throw ScriptError("Vaskor.WorldMapDrag.OnDrag: the event is nil");
            d.OnDrag(*e);
        })
        .Property("canvas", [](const D& d) { return d.canvas.get(); },
                  [](D& d, RectTransform* t) { d.canvas = engine::Ref<RectTransform>(t); })
        .Property("imgRect", [](const D& d) { return d.imgRect.get(); },
                  [](D& d, RectTransform* t) { d.imgRect = engine::Ref<RectTransform>(t); })
        .Property("pointerDown", [](const D& d) { return d.pointerDown(); },
                  [](D& d, LuaFunction fn) { d.set_pointerDown(std::move(fn)); });
}

}  // namespace vaskor::worldmap
