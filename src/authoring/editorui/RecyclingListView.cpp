/*
 * Stores the values and lets a UILoopList on the same object decide which rows exist. Refresh
 * passes it the count, it calls Draw for a row object and number, and Draw hands the matching
 * value to that object's ListItem. Clicks travel the other way, from ListItem::Select through the
 * view to the handler.
 */
#include "authoring/editorui/RecyclingListView.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/ui/RectTransform.h"
#include "ui/lists/BaseLoopList.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::tools {

void ListItem::Select() {
    if (RecyclingListView* v = view_.get()) v->Select(this);
}

ui::UILoopList* RecyclingListView::List() {
    // The cached reference also ensures that the draw callback is registered once, at the first
    // successful lookup.
    if (list_) return list_.get();
    auto* list = gameObject()->GetComponent<ui::UILoopList>();
    if (!list) {
        core::Log::e("com.vaskor.tools.RecyclingListView: no recycling list on '" + gameObject()->name() + "'");
        return nullptr;
    }
    list_ = engine::Ref<ui::UILoopList>(list);
    list->Init([this](engine::GameObject* cell, int n) { Draw(cell, n); });
    return list;
}

void RecyclingListView::Refresh() {
    ui::UILoopList* list = List();
    if (!list) return;
    const auto count = static_cast<int32_t>(data_.size());
    if (!shown_) {
        shown_ = true;
        list->ShowList(count);
    } else {
        list->ResetCount(count);
        list->UpdateList();
    }
}

void RecyclingListView::Draw(engine::GameObject* cell, int n) {
    // Row numbers from the loop list start at 1. If SetData shrinks five values to three before
    // Refresh, a draw for row 5 is ignored instead of reading past the end.
    if (!cell || n < 1 || static_cast<size_t>(n) > data_.size()) return;
    auto* item = cell->GetComponent<ListItem>();
    if (!item) return;
    item->view_ = engine::Ref<RecyclingListView>(this);
    item->index_ = n - 1;
    // The row keeps a copy, so a click reports the value that was drawn even if SetData has
    // replaced the list since. View, index and data are set before OnDraw so that an override can
    // use them.
    item->data_ = data_[static_cast<size_t>(n - 1)];
    item->OnDraw(item->data_);
}

void RecyclingListView::Select(ListItem* row) {
    if (onSelect_ && row) onSelect_(row);
}

std::vector<ListItem*> RecyclingListView::VisibleItems() const {
    std::vector<ListItem*> out;
    // Uses the cached list without looking it up, so the result is empty until a Refresh has found
    // it.
    const auto* list = list_.get();
    const ui::BaseLoopList* base = list ? list->_baseLoopList.get() : nullptr;
    const auto* content = base ? base->Content.get() : nullptr;
    if (!content) return out;
    for (int i = 0; i < content->childCount(); ++i) {
        engine::GameObject* go = content->GetChild(i)->gameObject();
        auto* item = go->GetComponent<ListItem>();
        if (!item || item->view_.get() != this || item->index_ < 0 || static_cast<size_t>(item->index_) >= data_.size())
            continue;
        // Idle rows are parked (switched off, or moved to the hiding place).
        const auto* rt = engine::ui::GetRectTransform(go);
        if (!go->activeSelf() || (rt && rt->anchoredPosition() == base->HidePos)) continue;
        out.push_back(item);
    }
    // Row objects are reused while scrolling, so their child order need not match the list order.
    std::sort(out.begin(), out.end(), [](const ListItem* a, const ListItem* b) { return a->index_ < b->index_; });
    return out;
}

}  // namespace vaskor::tools
