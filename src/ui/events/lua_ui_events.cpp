// What scripts see of the UI event bridge: the event data the handlers
// receive (and the array that carries it), Vaskor.PanelEventListener with its
// VoidDragDelegate, Vaskor.NoviceGuide.NoviceGuideComponent and
// Vaskor.UIEventListener.

#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/ui/EventTrigger.h"
#include "ui/NoviceGuideComponent.h"
#include "ui/events/EventArgs.h"
#include "ui/events/EventBridgeClasses.h"
#include "ui/events/PanelEventListener.h"
#include "ui/events/UIEventListener.h"

namespace vaskor::ui {

using namespace engine::lua;
using namespace engine::ui;

namespace {

// Bases are registered ahead of the classes that name them as base. Properties given only a
// getter, and the ReadOnlyField entries, can be read by scripts but not assigned.
void RegisterEventData(Registry& r) {
    r.Class<BaseEventData>("Engine.EventSystems.BaseEventData")
        .Field("used", &BaseEventData::used)
        .Method("Use", [](BaseEventData& d) { d.Use(); });
    // The direction crosses to scripts as the enum's integer value, and a written integer is cast
    // straight back without a range check, so callers must pass a number that MoveDirection
    // defines.
    r.Class<AxisEventData, BaseEventData>("Engine.EventSystems.AxisEventData")
        .Field("moveVector", &AxisEventData::moveVector)
        .Property(
            "moveDir", [](const AxisEventData& d) { return static_cast<int>(d.moveDir); },
            [](AxisEventData& d, int v) { d.moveDir = static_cast<MoveDirection>(v); });
    // The hit object is held through a Ref, so the getter hands out what get() returns instead of
    // exposing the field itself. The whole result is read-only for scripts.
    r.Class<RaycastResult>("Engine.EventSystems.RaycastResult")
        .Property("gameObject", [](const RaycastResult& h) { return h.gameObject.get(); })
        .ReadOnlyField("distance", &RaycastResult::distance)
        .ReadOnlyField("index", &RaycastResult::index)
        .ReadOnlyField("depth", &RaycastResult::depth)
        .ReadOnlyField("sortingLayer", &RaycastResult::sortingLayer)
        .ReadOnlyField("sortingOrder", &RaycastResult::sortingOrder)
        .ReadOnlyField("screenPosition", &RaycastResult::screenPosition)
        .Property("isValid", [](const RaycastResult& h) { return h.isValid(); });
    using P = PointerEventData;
    // Builds a getter from a member pointer, so the five object properties below share one body.
    // The inner lambda captures m by value because it is kept by the registry after this function
    // has returned.
    auto obj = [](engine::Ref<engine::GameObject> P::*m) {
        return [m](const P& d) { return (d.*m).get(); };
    };
    // Scripts may rewrite positions, deltas and the click and drag switches, while the pointer id,
    // button, involved objects, raycasts and click counters are read-only. IsPointerMoving and
    // IsScrolling are computed from the current delta and scrollDelta, so a script that writes
    // those fields also changes their answers.
    r.Class<P, BaseEventData>("Engine.EventSystems.PointerEventData", RowKind::Lazy)
        .ReadOnlyField("pointerId", &P::pointerId)
        .Field("position", &P::position)
        .Field("delta", &P::delta)
        .Field("pressPosition", &P::pressPosition)
        .Field("scrollDelta", &P::scrollDelta)
        .Property("button", [](const P& d) { return static_cast<int>(d.button); })
        .Property("pointerEnter", obj(&P::pointerEnter))
        .Property("pointerPress", obj(&P::pointerPress))
        .Property("rawPointerPress", obj(&P::rawPointerPress))
        .Property("lastPress", obj(&P::lastPress))
        .Property("pointerDrag", obj(&P::pointerDrag))
        .ReadOnlyField("pointerCurrentRaycast", &P::pointerCurrentRaycast)
        .ReadOnlyField("pointerPressRaycast", &P::pointerPressRaycast)
        .Field("eligibleForClick", &P::eligibleForClick)
        .Field("dragging", &P::dragging)
        .Field("useDragThreshold", &P::useDragThreshold)
        .ReadOnlyField("clickCount", &P::clickCount)
        .ReadOnlyField("clickTime", &P::clickTime)
        .Method("IsPointerMoving", [](const P& d) { return d.delta.x != 0 || d.delta.y != 0; })
        .Method("IsScrolling", [](const P& d) { return d.scrollDelta.x != 0 || d.scrollDelta.y != 0; });

    // The handlers' argument array, indexed from 0 like every host array.
    auto a = r.Class<EventArgs>("System.Object[]", RowKind::Lazy);
    // The builder calls cover named members only; length and numeric indexing are set directly on
    // the class record.
    ClassInfo* c = a.info();
    // One function serves both the Length property and the class's length hook, so the two cannot
    // disagree. It captures nothing and takes the array from the Lua stack.
    auto length = [](lua_State* L) {
        lua_pushnumber(L, detail::Self<EventArgs>(L).Length());
        return 1;
    };
    c->properties["Length"].get = length;
    c->length = length;
    // Reads one element: the array is at stack position 1 and the index at position 2. No matching
    // setter is installed here.
    c->indexGet = [](lua_State* L) {
        const EventArgs& args = detail::Self<EventArgs>(L);
        int i = 0;
        // The order of the tests matters: the type is checked before the number is read, and i is
        // compared only once ToInteger has filled it. With a Length of 2, indexes 0 and 1 pass,
        // while 2, -1 and a string all raise the script error.
        if (lua_type(L, 2) != LUA_TNUMBER || !ToInteger(lua_tonumber(L, 2), i) || i < 0 || i >= args.Length())
            throw ScriptError("array index out of range");
        // Element 0 is the event data, held as a variant. Visiting it selects the Stack
        // specialization of the type actually held, so a script receives a pointer event with its
        // pointer members and not just the base part. The decay strips const and reference, which
        // would otherwise name a different specialization.
        if (i == 0) {
            std::visit([L](const auto& d) { Stack<std::decay_t<decltype(d)>>::Push(L, d); }, args.data());
        } else {
            // Elements from 1 upwards are flags and reach the script as booleans.
            lua_pushboolean(L, args.Flag(i));
        }
        // Tells Lua that one value was pushed; both branches above push exactly one.
        return 1;
    };
}

void RegisterPanelEventListener(Registry& r) {
    using L = PanelEventListener;
    // The four drag handlers are fields, so a script can assign its own callback to them. The
    // methods forward to the listener's own event entry points, which lets a script pass on an
    // event it received elsewhere. OnSelect takes the base event type, the others need a pointer
    // event.
    r.Class<L, engine::Object>("Vaskor.PanelEventListener", RowKind::Lazy)
        .Field("initializePotentialDragHandler", &L::initializePotentialDragHandler)
        .Field("beginDragHandler", &L::beginDragHandler)
        .Field("dragHandler", &L::dragHandler)
        .Field("endDragHandler", &L::endDragHandler)
        .Method("OnBeginDrag", [](L& l, PointerEventData& d) { l.OnBeginDrag(d); })
        .Method("OnDrag", [](L& l, PointerEventData& d) { l.OnDrag(d); })
        .Method("OnEndDrag", [](L& l, PointerEventData& d) { l.OnEndDrag(d); })
        .Method("OnScroll", [](L& l, PointerEventData& d) { l.OnScroll(d); })
        .Method("OnSelect", [](L& l, BaseEventData& d) { l.OnSelect(d); });
}

void RegisterNoviceGuideComponent(Registry& r) {
    using G = NoviceGuideComponent;
    // The two static variables are bound to class-wide storage: a value written by a script is the
    // one C++ code reads, whichever component is involved. The remaining fields belong to the
    // single component.
    r.Class<G, engine::Object>("Vaskor.NoviceGuide.NoviceGuideComponent", RowKind::Lazy)
        .StaticVariable("isInForceGuide", &G::isInForceGuide)
        .StaticVariable("curComponentId", &G::curComponentId)
        .Field("componentId", &G::componentId)
        .Field("isOnEnable", &G::isOnEnable)
        .Field("isRemoveGuideObj", &G::isRemoveGuideObj)
        .Field("guideId", &G::guideId)
        .Field("isOpenGuide", &G::isOpenGuide)
        .Field("isExecuteFunctionOnAwake", &G::isExecuteFunctionOnAwake)
        .Method("AddGuideGameObject", &G::AddGuideGameObject)
        .Method("OnPointerClick", &G::OnPointerClick);
}

// A registration method taking (table, function) or (function, table);
// trailing arguments may be left out (nil).
using TF = void (UIEventListener::*)(LuaTable, LuaFunction);
using FT = void (UIEventListener::*)(LuaFunction, LuaTable);

// Registers two forms under one name. The short form passes an empty LuaFunction, so the listener
// method is reached in both cases and decides itself what a missing function means. op is captured
// by value since the lambdas outlive this call.
void TableFirst(ClassBuilder<UIEventListener>& b, const char* name, TF op) {
    b.Method(name, [op](UIEventListener& l, LuaTable t, LuaFunction f) { (l.*op)(std::move(t), std::move(f)); });
    b.Method(name, [op](UIEventListener& l, LuaTable t) { (l.*op)(std::move(t), {}); });
}

// Mirror of TableFirst for methods whose function comes first; here the table is the part that may
// be left out, and it arrives as an empty LuaTable.
void FunctionFirst(ClassBuilder<UIEventListener>& b, const char* name, FT op) {
    b.Method(name, [op](UIEventListener& l, LuaFunction f, LuaTable t) { (l.*op)(std::move(f), std::move(t)); });
    b.Method(name, [op](UIEventListener& l, LuaFunction f) { (l.*op)(std::move(f), {}); });
}

// Each name must go through the helper that matches its C++ parameter order. The TF and FT pointer
// types enforce this: passing a function-first method to TableFirst does not compile.
void RegisterUIEventListener(Registry& r) {
    using U = UIEventListener;
    auto b = r.Class<U, EventTrigger>("Vaskor.UIEventListener", RowKind::Lazy);
    b.Field("openScroll", &U::openScroll);
    TableFirst(b, "AddOnClickListener", &U::AddOnClickListener);
    TableFirst(b, "AddOnPressListener", &U::AddOnPressListener);
    FunctionFirst(b, "AddDownListener", &U::AddDownListener);
    FunctionFirst(b, "AddUpListener", &U::AddUpListener);
    TableFirst(b, "AddOnHoverListener", &U::AddOnHoverListener);
    FunctionFirst(b, "AddEnterListener", &U::AddEnterListener);
    FunctionFirst(b, "AddExitListener", &U::AddExitListener);
    // Written out by hand because the extra scroll flag does not fit the two-parameter TF type.
    // The two-argument form leaves the flag to the C++ declaration, and so does the table-only
    // form, which also passes an empty function.
    b.Method("AddOnDragListener", [](U& l, LuaTable t, LuaFunction f, bool scroll) { l.AddOnDragListener(std::move(t), std::move(f), scroll); });
    b.Method("AddOnDragListener", [](U& l, LuaTable t, LuaFunction f) { l.AddOnDragListener(std::move(t), std::move(f)); });
    b.Method("AddOnDragListener", [](U& l, LuaTable t) { l.AddOnDragListener(std::move(t), {}); });
    FunctionFirst(b, "AddBeginDragListener", &U::AddBeginDragListener);
    FunctionFirst(b, "AddDragListener", &U::AddDragListener);
    FunctionFirst(b, "AddEndDragListener", &U::AddEndDragListener);
    TableFirst(b, "AddOnDropListener", &U::AddOnDropListener);
    TableFirst(b, "AddOnMoveListener", &U::AddOnMoveListener);
    TableFirst(b, "AddOnSelectListener", &U::AddOnSelectListener);
    FunctionFirst(b, "AddSelectListener", &U::AddSelectListener);
    TableFirst(b, "AddUpdateSelectedListener", &U::AddUpdateSelectedListener);
    FunctionFirst(b, "AddDeselectListener", &U::AddDeselectListener);
    TableFirst(b, "AddOnSubmitListener", &U::AddOnSubmitListener);
    TableFirst(b, "AddOnCancelListener", &U::AddOnCancelListener);
    TableFirst(b, "AddOnScrollListener", &U::AddOnScrollListener);
}

}  // namespace

// Entry point for this area. EventTrigger is registered before UIEventListener, which names it as
// its base, and the event data classes come before the listeners whose methods take them.
void RegisterUiEventsArea(Registry& r) {
    RegisterEventData(r);
    r.Class<EventTrigger, engine::Object>("Engine.EventSystems.EventTrigger");
    RegisterPanelEventListener(r);
    // Describes the drag callback's signature to the script layer: the game object first, then the
    // pointer event, with no result.
    r.CallbackType<void(engine::GameObject*, PointerEventData)>("Vaskor.PanelEventListener", "VoidDragDelegate", true);
    RegisterNoviceGuideComponent(r);
    RegisterUIEventListener(r);
}

}  // namespace vaskor::ui
