// What scripts see of the recycling lists: Vaskor.UILoopList (opened on
// require) and the fill delegate type GameCore.UI.LoopList.BaseLoopList.
// CallBackDelegate.
//
// Counts and indices are numbers or numeric texts (a text that is no
// integer fails the call, naming the member).

#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "ui/lists/ListClasses.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

using namespace engine::lua;

namespace {

using U = UILoopList;
using F = LuaFunction;
using T = LuaTable;

// op(list, count) for a number and for a text.
template <class Op>
void CountMethod(ClassBuilder<U>& b, const char* name, Op op) {
    // Registers two overloads under one name. Both only wrap the value in a ListArg; the
    // conversion to an integer happens in the list's own method, which knows the member name for
    // the error.
    b.Method(name, [op](U& l, int32_t n) { op(l, ListArg(n)); });
    b.Method(name, [op](U& l, const std::string& s) { op(l, ListArg(s)); });
}

}  // namespace

// Each binding passes straight to the component, and most of them create the list on first use, so
// a script should finish writing the fields before calling a method.
void RegisterListArea(Registry& r) {
    auto b = r.Class<U, engine::Object>("Vaskor.UILoopList", RowKind::Lazy);
    // Writing m_Row here after the list exists changes only the front component; the SetRow method
    // reaches the list as well.
    b.Field("m_Row", &U::m_Row).Field("m_Spacing", &U::m_Spacing);
    // The Init overloads differ in their number of arguments: 2, 3, 4, 5 or 7, with the self table
    // last. There is none with 6, so the two title click functions are given together.
    b.Method("Init", [](U& l, F fill, T self) { l.Init(std::move(fill), std::move(self)); });
    b.Method("Init", [](U& l, F fill, F second, T self) { l.Init(std::move(fill), std::move(second), std::move(self)); });
    // The click function is used twice by this form: once as the second function of the list's
    // Init and once as its click callback.
    b.Method("Init", [](U& l, F fill, F click, F buttonClick, T self) {
        l.Init(std::move(fill), std::move(click), std::move(buttonClick), std::move(self));
    });
    b.Method("Init", [](U& l, F cell, F title, F subCell, F subTitle, T self) {
        l.Init(std::move(cell), std::move(title), std::move(subCell), std::move(subTitle), std::move(self));
    });
    b.Method("Init", [](U& l, F cell, F title, F subCell, F subTitle, F titleClick, F subTitleClick, T self) {
        l.Init(std::move(cell), std::move(title), std::move(subCell), std::move(subTitle), std::move(titleClick),
               std::move(subTitleClick), std::move(self));
    });
    b.Method("SetRow", [](U& l, int32_t n) { l.SetRow(n); });
    b.Method("ResetViewCount", [](U& l) { l.ResetViewCount(); });
    CountMethod(b, "ShowList", [](U& l, const ListArg& a) { l.ShowList(a); });
    CountMethod(b, "ResetCount", [](U& l, const ListArg& a) { l.ResetCount(a); });
    b.Method("UpdateList", [](U& l) { l.UpdateList(); });
    b.Method("UpdateCellByIndex", [](U& l, int32_t n) { l.UpdateCellByIndex(n); });
    // Does the same as JumpTo, since both end in the list's JumpTo.
    CountMethod(b, "ScrollInViewRange", [](U& l, const ListArg& a) { l.ScrollInViewRange(a); });
    CountMethod(b, "JumpTo", [](U& l, const ListArg& a) { l.JumpTo(a); });
    // Two values, each a number or a text.
    b.Method("JumpTo", [](U& l, int32_t n, int32_t count) { l.JumpTo(ListArg(n), ListArg(count)); });
    // Together with the overload above and the two below, this covers each mix of number and text,
    // so a script may pass either kind in either place.
    b.Method("JumpTo", [](U& l, int32_t n, const std::string& count) { l.JumpTo(ListArg(n), ListArg(count)); });
    b.Method("JumpTo", [](U& l, const std::string& n, int32_t count) { l.JumpTo(ListArg(n), ListArg(count)); });
    b.Method("JumpTo", [](U& l, const std::string& n, const std::string& count) { l.JumpTo(ListArg(n), ListArg(count)); });
    CountMethod(b, "JumpToChild", [](U& l, const ListArg& a) { l.JumpToChild(a); });
    // Unlike JumpTo, the form with two values is registered for numbers only.
    b.Method("JumpToChild", [](U& l, int32_t a, int32_t c) { l.JumpToChild(ListArg(a), ListArg(c)); });
    b.Method("SetOriginalPos", [](U& l) { l.SetOriginalPos(); });
    b.Method("ExpandButton", [](U& l, int32_t n) { l.ExpandButton(n); });
    b.Method("ContractButton", [](U& l, int32_t n) { l.ContractButton(n); });
    b.Method("ContractButtonChild", [](U& l, int32_t n) { l.ContractButtonChild(n); });
    b.Method("NextPage", [](U& l, int32_t n) { l.NextPage(n); });
    b.Method("SetNavCallback", [](U& l, F fn) { l.SetNavCallback(std::move(fn)); });
    using engine::ui::PointerEventData;
    // The drag handlers take the event by reference, so the list works on the caller's event
    // object and not on a copy.
    b.Method("OnBeginDrag", [](U& l, PointerEventData& e) { l.OnBeginDrag(e); });
    b.Method("OnDrag", [](U& l, PointerEventData& e) { l.OnDrag(e); });
    b.Method("OnEndDrag", [](U& l, PointerEventData& e) { l.OnEndDrag(e); });

    // Matches the delegate that the one-argument Init of UILoopList takes. The normal list calls
    // it with the cell object and a 1-based index, and only when no script callback is alive.
    r.CallbackType<void(engine::GameObject*, int)>("GameCore.UI.LoopList.BaseLoopList", "CallBackDelegate", true);
}

}  // namespace vaskor::ui
