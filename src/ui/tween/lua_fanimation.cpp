// What scripts see of the node animations: Game.UI.Animation.FNode (eager),
// FAnimation, Vec3Bezier and Vec3SpeedCurve (opened on require). A node's
// values reach scripts as nil, a number or a Vector3.
//
// FinishEvent from a script: assigning a function replaces the one function
// the script put there (nil removes it); handlers the system adds stay.

#include "engine/lua/Lua.h"
#include "ui/tween/FAnimation.h"
#include "ui/tween/FNode.h"
#include "ui/tween/TweenClasses.h"

namespace engine::lua {
template <>
struct HasOwnStack<vaskor::ui::FValue> : std::true_type {};
template <>
struct Stack<vaskor::ui::FValue> {
    using V = vaskor::ui::FValue;
    // The type is compared with LUA_TNUMBER because lua_isnumber would also accept a string such
    // as "12".
    static bool Is(lua_State* L, int i) {
        return lua_isnil(L, i) || lua_type(L, i) == LUA_TNUMBER || Stack<engine::Vector3>::Is(L, i);
    }
    // Whatever is neither nil nor a number is read as a vector, so Is must have accepted the slot
    // first. Numbers narrow to float: 16777217 from a script arrives as 16777216.
    static V Get(lua_State* L, int i) {
        if (lua_isnil(L, i)) return {};
        if (lua_type(L, i) == LUA_TNUMBER) return V(static_cast<float>(lua_tonumber(L, i)));
        return V(Stack<engine::Vector3>::Get(L, i));
    }
    static void Push(lua_State* L, const V& v) {
        switch (v.kind) {
            case V::Kind::None: lua_pushnil(L); break;
            case V::Kind::Number: lua_pushnumber(L, v.number); break;
            case V::Kind::Vector: Stack<engine::Vector3>::Push(L, v.vector); break;
        }
    }
};
}  // namespace engine::lua

namespace vaskor::ui {

using namespace engine::lua;
using engine::Vector3;

namespace {

// Swaps the script's one finish function. The old one is disposed and its handler removed before
// the new one goes in, so two script functions are never attached together. On the first
// assignment scriptFinish is empty, the cast gives null and there is nothing to dispose.
void SetScriptFinish(FNode& n, LuaFunction fn) {
    if (auto* old = std::any_cast<LuaFunction>(&n.scriptFinish)) old->Dispose();
    n.RemoveFinishHandler(n.scriptFinishHandle);
    n.scriptFinish.reset();
    n.scriptFinishHandle = 0;
    // Assigning nil ends here, with the old function gone and the handle back at 0.
    if (!fn.IsAlive()) return;
    // The handler captures its own copy, so this line must come before the move below, which
    // empties fn. The copy in scriptFinish is what the FinishEvent getter returns and what the
    // next assignment disposes.
    n.scriptFinishHandle = n.AddFinishHandler([fn](const FValue& v) { fn.Call(v); });
    n.scriptFinish = std::move(fn);
}

// Templated on the node class so that the derived nodes get these two rows on their own builders
// as well.
template <class N>
void NodeRows(ClassBuilder<N>& b) {
    b.Method("Exec", [](N& n) { n.Exec(); }).Method("Update", [](N& n, float dt) { n.Update(dt); });
}

}  // namespace

void RegisterFAnimationArea(Registry& r) {
    auto node = r.Class<FNode>("Game.UI.Animation.FNode");
    node.Factory([] { return std::make_shared<FNode>(); });
    NodeRows(node);
    // Setter is converted by dynamic_cast both ways: an object that is no IFSetter reaches
    // SetSetter as null, and a setter that is no engine Object reads as null. The last three
    // properties are given a getter alone.
    node.Field("Key", &FNode::Key)
        .Property(
            "Setter", [](const FNode& n) { return dynamic_cast<engine::Object*>(n.Setter()); },
            [](FNode& n, engine::Object* o) { n.SetSetter(dynamic_cast<IFSetter*>(o)); })
        .Property(
            "FinishEvent",
            [](const FNode& n) {
                auto* fn = std::any_cast<LuaFunction>(&n.scriptFinish);
                return fn ? *fn : LuaFunction();
            },
            [](FNode& n, LuaFunction fn) { SetScriptFinish(n, std::move(fn)); })
        .Property("IsFinish", [](const FNode& n) { return n.IsFinish; })
        .Property("IsRuning", [](const FNode& n) { return n.IsRuning; })
        .Property("FinishValue", [](const FNode& n) { return n.FinishValue; });

    using A = FAnimation;
    // SetLuaFinish takes the table first and the function second, the reverse of the (fn, self)
    // order in the tween controller's rows.
    r.Class<A, engine::Object>("Game.UI.Animation.FAnimation", RowKind::Lazy)
        .Method("Play", [](A& a) { a.Play(); })
        .Method("SetLuaFinish", [](A& a, LuaTable obj, LuaFunction fn) { a.SetLuaFinish(std::move(obj), std::move(fn)); })
        .Method("GetFNode", [](A& a, const std::string& key) { return a.GetFNode(key); })
        .Property("nodeBuilder", [](const A& a) { return a.nodeBuilder; })
        .Field("Name", &A::Name)
        .Field("Speed", &A::Speed);
    r.Class<FNodeBuilder>("Game.UI.Animation.FNodeBuilder", RowKind::Lazy)
        .Field("Id", &FNodeBuilder::Id)
        .Field("Desc", &FNodeBuilder::Desc)
        .Field("nodeType", &FNodeBuilder::nodeType);

    auto bez = r.Class<Vec3Bezier, FNode>("Game.UI.Animation.Vec3Bezier", RowKind::Lazy);
    bez.Factory([] { return std::make_shared<Vec3Bezier>(); })
        .Method("Init", [](Vec3Bezier& n, Vector3 s, Vector3 e, Vector3 p, float t) { n.Init(s, e, p, t); });
    NodeRows(bez);

    auto sc = r.Class<Vec3SpeedCurve, FNode>("Game.UI.Animation.Vec3SpeedCurve", RowKind::Lazy);
    // The curves arrive by value and are moved on into the node. SetStartEnd and SetTime change
    // the ends or the duration without passing the curves again.
    sc.Factory([] { return std::make_shared<Vec3SpeedCurve>(); })
        .Method("Init",
                [](Vec3SpeedCurve& n, Vector3 s, Vector3 e, engine::AnimationCurve x, engine::AnimationCurve y,
                   float t) { n.Init(s, e, std::move(x), std::move(y), t); })
        .Method("SetStartEnd", [](Vec3SpeedCurve& n, Vector3 s, Vector3 e) { n.SetStartEnd(s, e); })
        .Method("SetTime", [](Vec3SpeedCurve& n, float t) { n.SetTime(t); });
    NodeRows(sc);
}

}  // namespace vaskor::ui
