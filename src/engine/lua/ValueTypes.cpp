/*
 * Binds the engine's math value types and the base object class to scripts, one registration chain
 * per class. The small helpers above the registration read fields out of script tables and leave
 * the Lua stack balanced. Each value type hands FromTable two callbacks: a test that decides
 * whether a table can stand for the value, and a builder that makes it. Stack.h asks the test when
 * choosing overloads, so the tests are kept cheap and look at few fields, while the builders fill
 * in whatever is absent. Every value type also gets an equality function, which compares the C++
 * values behind two boxes.
 */
#include "engine/lua/ValueTypes.h"

#include "engine/GameObject.h"

#include "engine/lua/Binder.h"

namespace engine::lua {

namespace {

// Raw reads: a metamethod of a script's table must not run (and raise) while
// C++ conversion state is alive.
void RawField(lua_State* L, int idx, const char* key) {
    // A negative index must become absolute before the key is pushed: with five values on the
    // stack, -1 means slot 5, but after the push it would name the key itself. The value at idx
    // has to be a table, as lua_rawget demands. The field, or nil, stays on the stack for the
    // caller to pop.
    idx = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
    lua_pushstring(L, key);
    lua_rawget(L, idx);
}

float FieldOr0(lua_State* L, int idx, const char* key) {
    RawField(L, idx, key);
    // Testing the Lua type keeps numeric strings out: lua_tonumber alone would turn "3" into 3,
    // while here it reads as 0. ToFloat turns a number beyond float's range, such as 1e300, into
    // infinity.
    float v = lua_type(L, -1) == LUA_TNUMBER ? ToFloat(lua_tonumber(L, -1)) : 0.0f;
    lua_pop(L, 1);
    return v;
}
// Accepts real numbers only, by the same type test as FieldOr0, so a field that passes here is
// never replaced by 0 there. The pop restores the stack, which lets callers chain several tests on
// the same relative index.
bool HasNumber(lua_State* L, int idx, const char* key) {
    RawField(L, idx, key);
    bool ok = lua_type(L, -1) == LUA_TNUMBER;
    lua_pop(L, 1);
    return ok;
}
bool HasTable(lua_State* L, int idx, const char* key) {
    RawField(L, idx, key);
    // A loose test: any table or any boxed object passes, whatever its class or fields.
    // FieldVector3 does the strict check later.
    bool ok = lua_istable(L, -1) || ToBox(L, -1) != nullptr;
    lua_pop(L, 1);
    return ok;
}
Vector3 FieldVector3(lua_State* L, int idx, const char* key) {
    RawField(L, idx, key);
    Vector3 v;
    // Get throws on a value that is no Vector3, so Is goes first and a misfit leaves v
    // default-constructed. The field may be a Vector3 box or a nested table; passing -1 down is
    // fine because RawField makes it absolute again.
    if (Stack<Vector3>::Is(L, -1)) v = Stack<Vector3>::Get(L, -1);
    lua_pop(L, 1);
    return v;
}

template <class T>
bool SameValue(const T& a, const T& b) {
    // Quaternions compare component by component and exactly, so q and -q differ although they
    // describe the same rotation, and one holding a NaN does not equal itself.
    if constexpr (std::is_same_v<T, Quaternion>) return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    else return a == b;
}

template <class T>
void ValueEquality(ClassInfo* c) {
    // The casts from raw are unchecked: both boxes must hold a T before equals is called on them.
    c->valueType = true;
    c->equals = [](const Box& a, const Box& b) { return SameValue(*static_cast<T*>(a.raw), *static_cast<T*>(b.raw)); };
}

}  // namespace

// The chains are kept in locals because the equality setup needs each class's info() after the
// chain is built. Engine.Object gets none of it, since it is not a value type.
void RegisterEngineTypes(Registry& r) {
    r.Class<engine::Object>("Engine.Object")
        .Property("name", [](const engine::Object& o) { return o.name(); },
                  [](engine::Object& o, std::string n) { o.set_name(std::move(n)); })
        .Method("GetInstanceID", &engine::Object::GetInstanceID)
        // A scene object's, or a component's object's, component of that
        // full class name; nil when there is none (or for other objects).
        .Method("GetComponent", [](engine::Object& o, const std::string& type) -> engine::Object* {
            // A GameObject answers for itself, while a Component passes the question on to its
            // gameObject(), so a script can reach sibling components from any one of them.
            engine::GameObject* go = dynamic_cast<engine::GameObject*>(&o);
            if (!go)
                if (auto* c = dynamic_cast<engine::Component*>(&o)) go = c->gameObject();
            return go ? go->GetComponent(type) : nullptr;
        });

    // Only x and y are tested, so a table {x = 1, y = 2, z = 3} also passes as a Vector2 and loses
    // its z. Keep this in mind when overloads differ only in the vector type.
    auto v2 = r.Class<Vector2>("Engine.Vector2")
                  .Constructor<>()
                  .Constructor<float, float>()
                  .Field("x", &Vector2::x)
                  .Field("y", &Vector2::y)
                  .Property("magnitude", &Vector2::Magnitude)
                  .ToString([](const Vector2& v) { return v.ToString(); })
                  .FromTable([](lua_State* L, int i) { return HasNumber(L, i, "x") && HasNumber(L, i, "y"); },
                             [](lua_State* L, int i) { return Vector2(FieldOr0(L, i, "x"), FieldOr0(L, i, "y")); });
    ValueEquality<Vector2>(v2.info());

    // The table test leaves z out, which lets a two-field table serve as a Vector3.
    auto v3 = r.Class<Vector3>("Engine.Vector3")
                  .Constructor<>()
                  .Constructor<float, float, float>()
                  .Field("x", &Vector3::x)
                  .Field("y", &Vector3::y)
                  .Field("z", &Vector3::z)
                  .Property("magnitude", &Vector3::Magnitude)
                  .Property("normalized", &Vector3::Normalized)
                  .Method("Dot", &Vector3::Dot)
                  .Method("Cross", &Vector3::Cross)
                  .Method("Distance", &Vector3::Distance)
                  .Method("Lerp", [](Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); })
                  .Static("zero", [] { return Vector3::zero(); })
                  .Static("one", [] { return Vector3::one(); })
                  .Static("up", [] { return Vector3::up(); })
                  .Static("forward", [] { return Vector3::forward(); })
                  .Static("right", [] { return Vector3::right(); })
                  .ToString([](const Vector3& v) { return v.ToString(); })
                  .FromTable([](lua_State* L, int i) { return HasNumber(L, i, "x") && HasNumber(L, i, "y"); },
                             [](lua_State* L, int i) {
                                 // For {x = 1, y = 2} the z lookup finds nil and the result is (1,
                                 // 2, 0).
                                 return Vector3(FieldOr0(L, i, "x"), FieldOr0(L, i, "y"), FieldOr0(L, i, "z"));
                             });
    ValueEquality<Vector3>(v3.info());

    // Tables need x and w here, so {x = 1, y = 2, z = 3} is refused, whereas {x = 1, w = 2}
    // becomes (1, 0, 0, 2). A table with all four fields passes the Vector2 and Vector3 tests as
    // well.
    auto v4 = r.Class<Vector4>("Engine.Vector4")
                  .Constructor<>()
                  .Constructor<float, float, float, float>()
                  .Field("x", &Vector4::x)
                  .Field("y", &Vector4::y)
                  .Field("z", &Vector4::z)
                  .Field("w", &Vector4::w)
                  .ToString([](const Vector4& v) { return v.ToString(); })
                  .FromTable([](lua_State* L, int i) { return HasNumber(L, i, "x") && HasNumber(L, i, "w"); },
                             [](lua_State* L, int i) {
                                 return Vector4(FieldOr0(L, i, "x"), FieldOr0(L, i, "y"), FieldOr0(L, i, "z"),
                                                FieldOr0(L, i, "w"));
                             });
    ValueEquality<Vector4>(v4.info());

    // The table test is the same as Vector4's, so a plain table cannot tell the two types apart;
    // only a boxed value can. Euler takes either three numbers or one Vector3, and the latter may
    // itself be a table.
    auto q = r.Class<Quaternion>("Engine.Quaternion")
                 .Constructor<>()
                 .Constructor<float, float, float, float>()
                 .Field("x", &Quaternion::x)
                 .Field("y", &Quaternion::y)
                 .Field("z", &Quaternion::z)
                 .Field("w", &Quaternion::w)
                 .Method("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
                 .Method("Euler", [](Vector3 e) { return Quaternion::Euler(e); })
                 .Method("AngleAxis", &Quaternion::AngleAxis)
                 .Static("identity", [] { return Quaternion::identity(); })
                 .ToString([](const Quaternion& v) { return v.ToString(); })
                 .FromTable([](lua_State* L, int i) { return HasNumber(L, i, "x") && HasNumber(L, i, "w"); },
                            [](lua_State* L, int i) {
                                return Quaternion(FieldOr0(L, i, "x"), FieldOr0(L, i, "y"), FieldOr0(L, i, "z"),
                                                  FieldOr0(L, i, "w"));
                            });
    ValueEquality<Quaternion>(q.info());

    auto col = r.Class<Color>("Engine.Color")
                   .Constructor<>()
                   .Constructor<float, float, float>()
                   .Constructor<float, float, float, float>()
                   .Field("r", &Color::r)
                   .Field("g", &Color::g)
                   .Field("b", &Color::b)
                   .Field("a", &Color::a)
                   .Static("white", [] { return Color::white(); })
                   .Static("black", [] { return Color::black(); })
                   .Static("clear", [] { return Color::clear(); })
                   .ToString([](const Color& v) { return v.ToString(); })
                   .FromTable([](lua_State* L, int i) { return HasNumber(L, i, "r") && HasNumber(L, i, "g"); },
                              [](lua_State* L, int i) {
                                  // Alpha is read by hand because its default is 1, not the 0 that
                                  // FieldOr0 would give: {r = 1, g = 0.5} becomes (1, 0.5, 0, 1),
                                  // an opaque colour.
                                  RawField(L, i, "a");
                                  float a = lua_type(L, -1) == LUA_TNUMBER ? ToFloat(lua_tonumber(L, -1)) : 1.0f;
                                  lua_pop(L, 1);
                                  return Color(FieldOr0(L, i, "r"), FieldOr0(L, i, "g"), FieldOr0(L, i, "b"), a);
                              });
    ValueEquality<Color>(col.info());

    // Width and height decide whether a table is a Rect, and x and y may be absent: {width = 10,
    // height = 5} gives a rectangle at (0, 0). A table with only x and y is refused.
    auto rect = r.Class<Rect>("Engine.Rect")
                    .Constructor<>()
                    .Factory([](float x, float y, float w, float h) { return std::make_shared<Rect>(Rect{x, y, w, h}); })
                    .Field("x", &Rect::x)
                    .Field("y", &Rect::y)
                    .Field("width", &Rect::width)
                    .Field("height", &Rect::height)
                    .Property("xMax", &Rect::xMax)
                    .Property("yMax", &Rect::yMax)
                    .Property("center", &Rect::center)
                    .Method("Contains", &Rect::Contains)
                    .ToString([](const Rect& v) { return v.ToString(); })
                    .FromTable([](lua_State* L, int i) { return HasNumber(L, i, "width") && HasNumber(L, i, "height"); },
                               [](lua_State* L, int i) {
                                   return Rect{FieldOr0(L, i, "x"), FieldOr0(L, i, "y"), FieldOr0(L, i, "width"),
                                               FieldOr0(L, i, "height")};
                               });
    ValueEquality<Rect>(rect.info());

    // The text form prints half of size under "Extents": a size of (2, 4, 6) shows as (1, 2, 3).
    // The field scripts read and write stays the full size.
    auto bounds = r.Class<Bounds>("Engine.Bounds")
                      .Constructor<>()
                      .Factory([](Vector3 c, Vector3 s) { return std::make_shared<Bounds>(Bounds{c, s}); })
                      .Field("center", &Bounds::center)
                      .Field("size", &Bounds::size)
                      .Property("min", &Bounds::min)
                      .Property("max", &Bounds::max)
                      .Method("Encapsulate", [](Bounds& b, Vector3 p) {
                          // b is a reference, so the receiver itself grows before the return
                          // statement copies it.
                          b.Encapsulate(p);
                          return b;  // value type: the script gets the grown copy
                      })
                      .ToString([](const Bounds& b) { return "Center: " + b.center.ToString() + ", Extents: " + (b.size / 2).ToString(); })
                      .FromTable([](lua_State* L, int i) { return HasTable(L, i, "center") && HasTable(L, i, "size"); },
                                 [](lua_State* L, int i) { return Bounds{FieldVector3(L, i, "center"), FieldVector3(L, i, "size")}; });
    // Does by hand what ValueEquality does for the other types, comparing the stored center and
    // size directly. A field added to Bounds has to be added here too, or values differing only in
    // it would count as equal.
    bounds.info()->valueType = true;
    bounds.info()->equals = [](const Box& a, const Box& b) {
        auto& x = *static_cast<Bounds*>(a.raw);
        auto& y = *static_cast<Bounds*>(b.raw);
        return x.center == y.center && x.size == y.size;
    };

    // Tables go through the same two-vector constructor as script calls, so both routes give equal
    // rays for equal vectors. A part that is a table without numeric x and y passes HasTable but
    // arrives as a default Vector3.
    auto ray = r.Class<Ray>("Engine.Ray")
                   .Constructor<>()
                   .Constructor<Vector3, Vector3>()
                   .Field("origin", &Ray::origin)
                   .Field("direction", &Ray::direction)
                   .Method("GetPoint", &Ray::GetPoint)
                   .ToString([](const Ray& v) { return "Origin: " + v.origin.ToString() + ", Dir: " + v.direction.ToString(); })
                   .FromTable([](lua_State* L, int i) { return HasTable(L, i, "origin") && HasTable(L, i, "direction"); },
                              [](lua_State* L, int i) { return Ray(FieldVector3(L, i, "origin"), FieldVector3(L, i, "direction")); });
    ValueEquality<Ray>(ray.info());
}

}  // namespace engine::lua
