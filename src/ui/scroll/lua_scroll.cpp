// What scripts see of the scroll views: GameCore.UI.Scroll.BaseScrollView
// and Vaskor.TechScrollRect (opened on require) and UGUIDragItem (at
// start-up). Indices and counts are numbers, truncated to integers.

#include "engine/lua/Lua.h"
#include "engine/ui/EventData.h"
#include "ui/scroll/BaseScrollView.h"
#include "ui/scroll/ScrollClasses.h"
#include "ui/scroll/TechScrollRect.h"
#include "ui/scroll/UGUIDragItem.h"

namespace vaskor::ui {

using namespace engine::lua;

// Lambdas spell out the script signature where a method has several forms or needs an argument
// filled in; member pointers serve where the C++ signature already fits.
void RegisterScrollArea(Registry& r) {
    using V = BaseScrollView;
    using F = LuaFunction;
    auto v = r.Class<V, engine::Object>("GameCore.UI.Scroll.BaseScrollView", RowKind::Lazy);
    v.Method("AddListener", [](V& s, F fn) { s.AddListener(std::move(fn)); });
    v.Method("AddTopListener", [](V& s, F fn) { s.AddTopListener(std::move(fn)); });
    v.Method("AddBottomListener", [](V& s, F fn) { s.AddBottomListener(std::move(fn)); });
    v.Method("ShowList", [](V& s, int32_t count) { s.ShowList(count); });
    v.Method("RefreshCells", [](V& s) { s.RefreshCells(); });
    // Two entries share the name and differ in argument count. The shorter one fills in an offset
    // of 0, so (3, true) does the same as (3, true, 0).
    v.Method("ResizeCell", [](V& s, int32_t i, bool reset) { s.ResizeCell(i, reset, 0.0f); });
    v.Method("ResizeCell", [](V& s, int32_t i, bool reset, float off) { s.ResizeCell(i, reset, off); });
    v.Method("ForceResizeCell", [](V& s, int32_t i, bool reset) { s.ForceResizeCell(i, reset, 0.0f); });
    v.Method("ForceResizeCell", [](V& s, int32_t i, bool reset, float off) { s.ForceResizeCell(i, reset, off); });
    // A lone argument is the scroll flag; when a count is given, it comes first and the flag
    // second.
    v.Method("AddAtTop", [](V& s, bool scroll) { s.AddAtTop(scroll); });
    v.Method("AddAtTop", [](V& s, int32_t count, bool scroll) { s.AddAtTop(count, scroll); });
    v.Method("AddAtBottom", [](V& s, bool scroll) { s.AddAtBottom(scroll); });
    v.Method("AddAtBottom", [](V& s, int32_t count, bool scroll) { s.AddAtBottom(count, scroll); });
    v.Method("RemoveAt", [](V& s, int32_t i) { s.RemoveAt(i); });
    // The index is passed on without a shift, so a script's 0 reaches the view as 0 despite Lua's
    // habit of counting from 1.
    v.Method("JumpTo", [](V& s, int32_t i) { s.JumpTo(i); });
    v.Method("JumpToTop", [](V& s) { s.JumpToTop(); });
    v.Method("JumpToBottom", [](V& s) { s.JumpToBottom(); });
    v.Method("ScrollTo", [](V& s, int32_t i) { s.ScrollTo(i); });
    v.Method("ScrollToTop", [](V& s) { s.ScrollToTop(); });
    v.Method("ScrollToBottom", [](V& s) { s.ScrollToBottom(); });
    v.Property("PaddingTop", &V::PaddingTop, [](V& s, float p) { s.SetPaddingTop(p); });
    v.Property("PaddingBottom", &V::PaddingBottom, [](V& s, float p) { s.SetPaddingBottom(p); });

    using T = TechScrollRect;
    auto t = r.Class<T, engine::Object>("Vaskor.TechScrollRect", RowKind::Lazy);
    // The rect holds one function, so a second call replaces the first. It is called without
    // arguments.
    t.Method("AddScaleChangeListener", [](T& s, F fn) { s.AddScaleChangeListener(std::move(fn)); });
    // The order is minX, maxX, minY, maxY. The bounds have no effect until the drag limit is on.
    t.Method("SetBounds", &T::SetBounds);
    t.Method("SetDragLimit", &T::SetDragLimit);
    // Setting a limit leaves the current scale alone; it counts from the next zoom step.
    t.Property("MinScale", &T::MinScale, &T::SetMinScale);
    t.Property("MaxScale", &T::MaxScale, &T::SetMaxScale);

    using D = UGUIDragItem;
    using engine::ui::PointerEventData;
    auto d = r.Class<D, engine::Object>("UGUIDragItem");
    // Scripts can drive the item with events of their own. In Rect mode they must send
    // OnPointerDown before OnDrag, which uses the offset stored there.
    d.Method("OnPointerDown", [](D& s, PointerEventData& e) { s.OnPointerDown(e); });
    d.Method("OnDrag", [](D& s, PointerEventData& e) { s.OnDrag(e); });
    // Returns the adjusted position and leaves the item where it is; AdjustCurPos is the call that
    // moves it.
    d.Method("AdjustPos", [](D& s, engine::Vector3 m) { return s.AdjustPos(m); });
    d.Method("AdjustCurPos", [](D& s) { s.AdjustCurPos(); });
    d.Property("fllowT", [](const D& s) { return s.fllowT.get(); },
               [](D& s, engine::ui::RectTransform* f) { s.fllowT = engine::Ref<engine::ui::RectTransform>(f); });
    // Scripts see the mode as its number, 0 for Child and 1 for Rect. OnDrag compares with Rect
    // alone, so other numbers behave as Child.
    d.Property("dragMode", [](const D& s) { return static_cast<int32_t>(s.dragMode); },
               [](D& s, int32_t m) { s.dragMode = static_cast<D::DragMode>(m); });
}

}  // namespace vaskor::ui
