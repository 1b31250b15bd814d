/*
 * Carries the part of the scroll view that does not depend on how entries are stored. ShowList
 * sets the view up if needed, lets the subclass build its records and then moves the controller to
 * the start, centre or end. Listeners registered on the shared ScrollData pass positions to
 * OnUpdatePosition and drag ends to OnEnds. Bindings and end callbacks run the native delegate
 * first, then the script function.
 */
#include "ui/scroll/BaseScrollView.h"

#include <nlohmann/json.hpp>
#include <string>

#include "core/Logman.h"
#include "engine/lua/Lua.h"
#include "engine/ui/Layout.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::ui {

namespace {
// Catches only LuaException: a failing script is logged under the name in `what`, while other
// exceptions still reach the caller.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const engine::lua::LuaException& e) {
        core::Logman::LogError(std::string("BaseScrollView ") + what + " failed: " + e.what());
    }
}
}  // namespace

BaseScrollView::~BaseScrollView() = default;

ScrollController& BaseScrollView::Controller() {
    // The found or added controller is kept in controller_, so the component lookup runs again
    // only when that reference yields null.
    if (ScrollController* c = controller_.get()) return *c;
    ScrollController* c = GetComponent<ScrollController>();
    if (!c) c = gameObject()->AddComponent<ScrollController>();
    controller_ = engine::Ref<ScrollController>(c);
    return *c;
}

void BaseScrollView::Awake() {
    // ShowList may have set the view up already; a second run would register both listeners twice.
    if (!isInit) Initialized();
}

void BaseScrollView::OnDestroy() {
    luaFunction.Dispose();
    luaTopFunction.Dispose();
    luaBottomFunction.Dispose();
}

void BaseScrollView::Initialized() {
    ResetScroll();
    ScrollData& d = Data();
    // The listeners are stored in ScrollData, not in the view, so they hold a Ref and test it on
    // each call instead of capturing a raw this.
    engine::Ref<BaseScrollView> self(this);
    d.AddValueChanged([self](float p) {
        if (BaseScrollView* v = self.get()) v->OnUpdatePosition(p);
    });
    d.AddEndsChanged([self](EndsType t) {
        if (BaseScrollView* v = self.get()) v->OnEnds(t);
    });
    isInit = true;
}

void BaseScrollView::OnEnds(EndsType type) {
    if (type == EndsType::Top) {
        if (topDelegate_) topDelegate_();
        if (luaTopFunction.IsAlive()) Guarded("top function", [&] { luaTopFunction.Call(); });
    } else if (type == EndsType::Bottom) {
        if (bottomDelegate_) bottomDelegate_();
        if (luaBottomFunction.IsAlive()) Guarded("bottom function", [&] { luaBottomFunction.Call(); });
    }
}

void BaseScrollView::ShowList(int count) {
    if (!isInit) Initialized();
    // The records come first: ShowCells needs the cell count and the maximum scroll position that
    // follow from them.
    ResizeList(count);
    ShowCells();
}

void BaseScrollView::ShowCells() {
    if (CellCount() == 0) return;
    switch (initPlace) {
    case InitPlace::End: ShowCellByLast(); break;
    case InitPlace::Center: ShowCellByCenter(); break;
    default: ShowCellByFirst(); break;
    }
}

void BaseScrollView::ShowCellByFirst() { Controller().SetPosition(0); }

void BaseScrollView::ShowCellByCenter() { Controller().SetPosition(Data().MaxScrollPosition() / 2); }

void BaseScrollView::ShowCellByLast() { Controller().SetPosition(Data().MaxScrollPosition()); }

engine::Vector2 BaseScrollView::ResizeCell(engine::GameObject* cell) {
    engine::ui::RectTransform* rt = engine::ui::GetRectTransform(cell);
    if (!rt) return {};
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    const engine::Rect r = rt->rect();
    return {r.width, r.height};
}

engine::GameObject* BaseScrollView::PopCell(CellPool& pool) {
    engine::GameObject* cell = pool.Pop().get();
    if (!cell) return nullptr;
    engine::Transform* parent = content.get() ? static_cast<engine::Transform*>(content.get()) : transform();
    // SetParent runs only for a cell that hangs elsewhere; false keeps its local placement instead
    // of its world placement.
    if (cell->transform()->parent() != parent) cell->transform()->SetParent(parent, false);
    return cell;
}

void BaseScrollView::PushCell(CellPool& pool, engine::GameObject* cell) {
    if (cell) pool.Push(engine::Ref<engine::GameObject>(cell));
}

void BaseScrollView::PushCell(CellPool& pool, BaseCellInfo& info) {
    if (engine::GameObject* cell = info.Cell.get()) PushCell(pool, cell);
    info.Cell = nullptr;
}

float BaseScrollView::ToScrollPosition(int index) const { return static_cast<float>(index) * MinExtent(); }

void BaseScrollView::UpdateCellAction(BaseCellInfo& info) {
    engine::GameObject* cell = info.Cell.get();
    if (!cell) return;
    cell->set_name(std::to_string(info.Index));
    // Copied before the callbacks, so both get the same index even if the first one changes the
    // list and this record with it.
    const int index = info.Index;
    if (bindDelegate_) bindDelegate_(cell, index);
    if (luaFunction.IsAlive()) Guarded("binding function", [&] { luaFunction.Call(cell, index); });
}

void BaseScrollView::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    namespace f = engine::ui::fields;
    ApplySerializedFields(j);
    f::Read(j, "initPlace", initPlace);
    f::Read(j, "offsetView", offsetView);
    f::Read(j, "paddingHead", paddingHead);
    f::Read(j, "paddingTail", paddingTail);
    f::Read(j, "cellMinSize", cellMinSize);
    ReadSceneRef(j, "content", content, scope);
}

}  // namespace vaskor::ui
