// What the battle scripts see of the scene elements, each class built on its
// first `require`:
//
//   local ElementInfo = require "Vaskor.Tovra.ElementInfo"
//   local info = obj:GetComponent("Vaskor.Tovra.ElementInfo")
//   info:GetValue("hp")            -- number, text, boolean, Vector3, Vector2,
//                                  -- a 0-based list of Vector2, an object, nil;
//                                  -- a link to another element: its "GID"
//   info:SetValue("hp", 7)         -- true; false for an unknown name or a value
//                                  -- that does not fit the property (7.5 on an
//                                  -- integer); the whole bag is rewritten
//   info:ReadProps(); info:SaveToProps(); info.ElementType; info.CacheComp
//   col:Init(gid, collider, type); col.GID, col.Type, col.Collider
//   curve.curveGO:Evaluate(t), curve.curveBack
// A bag that does not convert fails ReadProps and SaveToProps with a script
// error naming the fault; the view and the bag keep their content.

#include "animation/elements/lua_elements.h"

#include "animation/elements/ElementInfo.h"
#include "animation/elements/SceneElementTags.h"
#include "animation/elements/UDynObject.h"
#include "engine/lua/Lua.h"

namespace vaskor::animation {
namespace {

// The script value of a SetValue, read in the kind of the property it is
// for (a number stays a double until the property's kind decides).
struct ScriptValueArg {
    lua_State* L = nullptr;
    int index = 0;
};

}  // namespace
}  // namespace vaskor::animation

namespace engine::lua {

template <>
struct Stack<vaskor::animation::PropValue> {
    static void Push(lua_State* L, const vaskor::animation::PropValue& v) {
        std::visit(
            [L](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) lua_pushnil(L);
                else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                                   std::is_same_v<T, int64_t> || std::is_same_v<T, double>)
                    lua_pushnumber(L, static_cast<lua_Number>(x));
                else Stack<T>::Push(L, x);
            },
            v);
    }
};

template <>
struct Stack<vaskor::animation::ScriptValueArg> {
    static bool Is(lua_State*, int) { return true; }
    static vaskor::animation::ScriptValueArg Get(lua_State* L, int i) { return {L, i}; }
};

}  // namespace engine::lua

namespace vaskor::animation {
namespace {

using namespace engine::lua;
using engine::Vector2;
using engine::Vector3;
using ObjectRef = engine::Ref<engine::Object>;

// The script value as `stored`'s kind; false when it is not of that kind.
bool ReadAs(const PropValue& stored, const ScriptValueArg& a, PropValue& out) {
    lua_State* L = a.L;
    const int i = a.index;
    switch (stored.index()) {
        case 1: case 2: case 9: case 10:  // numbers
            if (lua_type(L, i) != LUA_TNUMBER) return false;
            out = static_cast<double>(lua_tonumber(L, i));
            return true;
        case 3:
            if (lua_type(L, i) != LUA_TSTRING) return false;
            out = Stack<std::string>::Get(L, i);
            return true;
        case 4:
            if (!Stack<bool>::Is(L, i)) return false;
            out = Stack<bool>::Get(L, i);
            return true;
        case 5:
            if (!Stack<Vector3>::Is(L, i)) return false;
            out = Stack<Vector3>::Get(L, i);
            return true;
        case 6:
            if (!Stack<Vector2>::Is(L, i)) return false;
            out = Stack<Vector2>::Get(L, i);
            return true;
        case 7:
            if (lua_isnil(L, i) || !Stack<std::vector<Vector2>>::Is(L, i)) return false;
            out = Stack<std::vector<Vector2>>::Get(L, i);
            return true;
        default:  // none or an object
            if (lua_isnil(L, i)) return out = std::monostate{}, true;
            if (!Stack<engine::Object*>::Is(L, i)) return false;
            out = ObjectRef(Stack<engine::Object*>::Get(L, i));
            return true;
    }
}

void Check(DynError e, const char* what) {
    if (e != DynError::None) throw ScriptError(std::string(what) + ": " + DynErrorText(e));
}

}  // namespace

void RegisterSceneElements(Registry& r) {
    r.Class<UDynObject>("Vaskor.Tovra.UDynObject", RowKind::Lazy)
        .Constructor<>()
        .Field("PropNameList", &UDynObject::PropNameList)
        .Property("PropTypeList",
                  [](const UDynObject& b) {
                      std::vector<int32_t> out;
                      for (RawType t : b.PropTypeList) out.push_back(static_cast<int32_t>(t));
                      return out;
                  },
                  [](UDynObject& b, std::vector<int32_t> v) {
                      b.PropTypeList.clear();
                      for (int32_t t : v) b.PropTypeList.push_back(static_cast<RawType>(t));
                  })
        .Field("Ints", &UDynObject::Ints)
        .Field("Floats", &UDynObject::Floats)
        .Field("Strings", &UDynObject::Strings)
        .Field("Vector3s", &UDynObject::Vector3s)
        .Field("Vector2s", &UDynObject::Vector2s);

    using E = ElementInfo;
    r.Class<E, engine::Object>("Vaskor.Tovra.ElementInfo", RowKind::Lazy)
        .Method("GetValue", [](const E& e, const std::string& name) { return e.GetValue(name); })
        .Method("SetValue", [](E& e, const std::string& name, ScriptValueArg v) {
            auto it = e.PropValues.find(name);
            if (it == e.PropValues.end()) return false;
            PropValue value;
            return ReadAs(it->second, v, value) && e.SetValue(name, value);
        })
        .Method("GetSerdeValue", [](const E& e) { return e.GetSerdeValue(); })
        .Method("SetSerdeValue", [](E& e, std::shared_ptr<UDynObject> bag) {
            // A bag the script owns is shared, so later changes through it
            // reach the element as they do through GetSerdeValue's; one it
            // only borrows is copied.
            if (bag && bag.use_count() == 0) bag = std::make_shared<UDynObject>(*bag);
            e.SetSerdeValue(std::move(bag));
        })
        .Method("SaveToProps", [](E& e) { Check(e.SaveToProps(), "SaveToProps"); })
        .Method("ReadProps", [](E& e) { Check(e.ReadProps(), "ReadProps"); })
        .Property("ElementType", [](const E& e) { return e.ElementType; }, [](E& e, int32_t v) { e.ElementType = v; })
        .Property("CacheComp", [](const E& e) -> engine::Object* { return e.CacheComp.get(); },
                  [](E& e, engine::Object* o) { e.CacheComp = engine::Ref<UDynObjectComp>(dynamic_cast<UDynObjectComp*>(o)); });

    using C = Tovra3Collider;
    r.Class<C, engine::Object>("Vaskor.Tovra.Tovra3Collider", RowKind::Lazy)
        .Method("Init", [](C& c, int32_t gId, engine::Object* col, int32_t type) {
            c.Init(gId, dynamic_cast<engine::Collider*>(col), type);
        })
        .Property("GID", [](const C& c) { return c.GID; }, [](C& c, int32_t v) { c.GID = v; })
        .Property("Type", [](const C& c) { return c.Type; }, [](C& c, int32_t v) { c.Type = v; })
        .Property("Collider", [](const C& c) { return c.Collider; },
                  [](C& c, engine::Object* o) { c.Collider = engine::Ref<engine::Collider>(dynamic_cast<engine::Collider*>(o)); });

    r.Class<engine::AnimationCurve>("Engine.AnimationCurve", RowKind::Lazy)
        .Constructor<>()
        .Method("Evaluate", [](const engine::AnimationCurve& c, float t) { return c.Evaluate(t); })
        .Method("AddKey", [](engine::AnimationCurve& c, float t, float v) { return c.AddKey({t, v, 0, 0}); })
        .Property("length", [](const engine::AnimationCurve& c) { return c.length(); });

    using W = WarCurve;
    r.Class<W, engine::Object>("Vaskor.WarCurve", RowKind::Lazy)
        .Property("curveGO", [](const W& w) { return w.curveGO; }, [](W& w, engine::AnimationCurve c) { w.curveGO = std::move(c); })
        .Property("curveBack", [](const W& w) { return w.curveBack; },
                  [](W& w, engine::AnimationCurve c) { w.curveBack = std::move(c); });
}

}  // namespace vaskor::animation
