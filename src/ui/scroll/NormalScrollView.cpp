/*
 * Keeps one record per entry in cellInfoList and binds pooled cell objects to the records near the
 * viewport. ResizeList builds the records at the minimum size; OnUpdatePosition then binds, places
 * and releases cells as the position changes. With layoutRebuilder, a cell is measured after
 * binding, and the difference moves the later records and the content length in ScrollData. Adding
 * and removing entries keep three things in step: a record's Index equals its slot, its point
 * follows from the entries before it, and MaxViewportSize covers them all.
 */
#include "ui/scroll/NormalScrollView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "ui/scroll/SceneRefs.h"

namespace vaskor::ui {

// Built on first use, and null while there is no template, so callers test the result. The
// template gets a top-left pivot because records store the top-left corner, and it is switched off
// since only its copies are shown.
template <class T>
CellPool* NormalScrollView<T>::Pool() {
    if (cellPool) return cellPool.get();
    engine::GameObject* tpl = cell.get();
    if (!tpl) return nullptr;
    if (engine::ui::RectTransform* rt = engine::ui::GetRectTransform(tpl)) {
        rt->SetPivot({0, 1});
        rt->SetAnchorMin({0, 1});
    }
    engine::Transform* parent = content.get() ? static_cast<engine::Transform*>(content.get()) : tpl->transform()->parent();
    tpl->SetActive(false);
    cellPool = std::make_unique<CellPool>(tpl, parent);
    return cellPool.get();
}

template <class T>
void NormalScrollView<T>::Initialized() {
    BaseScrollView::Initialized();
    Pool();
}

// Clears the reference even when there is no pool to take the cell.
template <class T>
void NormalScrollView<T>::Release(T& info) {
    if (CellPool* pool = Pool()) PushCell(*pool, info);
    info.Cell = nullptr;
}

template <class T>
void NormalScrollView<T>::ResetScroll() {
    for (auto& info : cellInfoList) {
        // The cell goes back before its record does, because CreateCellInfo overwrites a reused
        // record and would lose the reference.
        Release(*info);
        cellInfoPool.Push(std::move(info));
    }
    cellInfoList.clear();
    Data().Reset();
}

template <class T>
void NormalScrollView<T>::SetCellPosition(T& info) {
    info.Size = cellMinSize;
    // With paddingHead 10, spacing 5 and a minimum of 100, index 2 starts at 10 + 2 x 105 = 220,
    // stored as y = -220 in a vertical list.
    info.SetPoint(paddingHead + static_cast<float>(info.Index) * (spacing + MinExtent()));
    info.Resize = layoutRebuilder;
}

template <class T>
std::unique_ptr<T> NormalScrollView<T>::CreateCellInfo(int index) {
    std::unique_ptr<T> info = cellInfoPool.Pop();
    *info = T{};
    info->Index = index;
    // Index and Direction must be set before SetCellPosition, which reads both.
    info->Direction = Direction();
    SetCellPosition(*info);
    return info;
}

template <class T>
void NormalScrollView<T>::ResizeList(int count) {
    ResetScroll();
    count = std::max(0, count);
    float extents = 0;
    for (int i = 0; i < count; ++i) {
        cellInfoList.push_back(CreateCellInfo(i));
        extents += cellInfoList.back()->Extent();
    }
    // Three entries of 100 with spacing 5 and paddings of 10 give 10 + 300 + 10 + 10 = 330:
    // spacing counts only between entries.
    Data().MaxViewportSize =
        paddingHead + extents + static_cast<float>(std::max(0, count - 1)) * spacing + paddingTail;
}

template <class T>
void NormalScrollView<T>::SetCell(T& info) {
    CellPool* pool = Pool();
    engine::GameObject* go = pool ? PopCell(*pool) : nullptr;
    if (!go) return;
    info.Cell = engine::Ref<engine::GameObject>(go);
    // Binding comes before measuring, since the size depends on what the callbacks put into the
    // cell.
    UpdateCellAction(info);
    if (info.Resize && layoutRebuilder) ResizeCell(info, false, 0);
    // A measured entry keeps its measured size when it is bound again:
    // resetting it to the minimum would leave the entries after it where the
    // measured size put them, and a later removal or re-measure would move
    // them by the wrong amount.
    else if (!layoutRebuilder) info.Size = cellMinSize;
}

template <class T>
void NormalScrollView<T>::ShowCellByFirst() {
    // Entries are bound and measured from the start until one ends at or past the viewport plus
    // offsetView, so their real sizes are known before the position is set.
    if (layoutRebuilder) {
        const float limit = Data().ViewportSize() + offsetView;
        for (size_t i = 0; i < cellInfoList.size(); ++i) {
            T& info = *cellInfoList[i];
            if (!info.Cell.get()) SetCell(info);
            if (i >= cellInfoList.size()) break;  // the binding function changed the list
            if (std::fabs(info.Point()) + info.Extent() >= limit) break;
        }
    }
    Controller().SetPosition(0);
}

template <class T>
void NormalScrollView<T>::ShowCellByLast() {
    // Works backwards from the end. Each measurement can change MaxScrollPosition, so it is read
    // afresh for each entry, and the final position uses the measured length.
    if (layoutRebuilder) {
        for (size_t i = cellInfoList.size(); i-- > 0;) {
            // If a binding function shortened the list, the index walks down until it is inside
            // again.
            if (i >= cellInfoList.size()) continue;
            T& info = *cellInfoList[i];
            if (!info.Cell.get()) SetCell(info);
            if (std::fabs(info.Point()) < Data().MaxScrollPosition() - offsetView) break;
        }
    }
    Controller().SetPosition(Data().MaxScrollPosition());
}

template <class T>
void NormalScrollView<T>::RefreshCells() {
    // Rebinds without measuring; a cell whose content changed size needs ForceResizeCell.
    for (size_t i = 0; i < cellInfoList.size(); ++i)
        if (cellInfoList[i]->Cell.get()) UpdateCellAction(*cellInfoList[i]);
}

template <class T>
void NormalScrollView<T>::ResizeCell(T& info, bool reset, float offSize) {
    if (!layoutRebuilder || !info.Resize || !info.Cell.get()) return;
    const float old = info.Extent();
    info.Size = BaseScrollView::ResizeCell(info.Cell.get());
    if (std::fabs(offSize) > 0.01f) {
        if (info.Horizontal()) info.Size.x += offSize;
        else info.Size.y += offSize;
    }
    // One measurement per request: later bindings keep this size until the flag is set again.
    info.Resize = false;
    const float delta = info.Extent() - old;
    if (delta == 0) return;
    // An entry growing from 100 to 140 pushes the later ones 40 further from the start. This
    // relies on Index being the record's slot.
    for (size_t i = static_cast<size_t>(info.Index) + 1; i < cellInfoList.size(); ++i) cellInfoList[i]->SetOffset(delta);
    ScrollData& d = Data();
    // Target and maximum are read before the length changes, to tell whether the view was within 1
    // unit of the old end; with `reset` it then follows the new end.
    const float target = d.TargetPosition;
    const float max = d.MaxScrollPosition();
    d.ChangeViewportSize(info.Point(), delta);
    if (reset) {
        if (target - max > -1) Controller().ScrollTo(d.MaxScrollPosition());
        else Controller().ScrollTo(d.CurrentPosition);
    }
}

template <class T>
void NormalScrollView<T>::ResizeCell(int index, bool reset, float offSize) {
    if (index < 0 || index >= CellCount()) return;
    ResizeCell(*cellInfoList[static_cast<size_t>(index)], reset, offSize);
}

template <class T>
void NormalScrollView<T>::ForceResizeCell(int index, bool reset, float offSize) {
    if (index < 0 || index >= CellCount()) return;
    // The flag stays set when the entry has no cell, so the measurement happens at its next
    // binding if layoutRebuilder is on.
    cellInfoList[static_cast<size_t>(index)]->Resize = true;
    ResizeCell(*cellInfoList[static_cast<size_t>(index)], reset, offSize);
}

template <class T>
void NormalScrollView<T>::OnUpdatePosition(float position) {
    ScrollData& d = Data();
    const float v = d.ViewportSize();
    const bool horizontal = Horizontal();
    // By index: a binding function may change the list while it runs. The
    // position is read for each record: measuring a cell above the view
    // shifts it (ChangeViewportSize), and the cells after it follow.
    for (size_t i = 0; i < cellInfoList.size(); ++i) {
        const float cur = d.CurrentPosition;
        const float c = horizontal ? cur : -cur;
        // The viewport's centre in content coordinates: vertical at position 300 with a viewport
        // of 400 gives -300 - 200 = -500. With offsetView 50, records starting between 250 and 750
        // from the content's start keep their cells.
        const float m = horizontal ? c + v / 2 : c - v / 2;
        T& info = *cellInfoList[i];
        if (std::fabs(info.Point() - m) > offsetView + v / 2) {
            if (info.Cell.get()) Release(info);
            continue;
        }
        if (!info.Cell.get()) SetCell(info);
        // The binding function may have removed or replaced this record, so it is placed only
        // while it still holds slot i. The scroll is subtracted from the cell itself: a point of
        // -420 at position 300 gives -120.
        if (i < cellInfoList.size() && cellInfoList[i].get() == &info)
            info.SetCellPoint(info.Point() - (horizontal ? d.CurrentPosition : -d.CurrentPosition));
    }
    Controller().SetScrollbarSize(d.Scrollable() ? engine::Clamp01(v / d.MaxViewportSize) : 1.0f);
}

template <class T>
void NormalScrollView<T>::AddAtTop(int count, bool scroll) {
    if (count <= 0) return;
    ScrollData& d = Data();
    // Judged before the list changes: the view counts as at the start when it cannot scroll or its
    // target is below 1.
    const bool atStart = d.MaxScrollPosition() <= 0 || d.TargetPosition < 1;
    float s = 0;
    for (int i = 0; i < count; ++i) {
        auto info = CreateCellInfo(i);
        // Two new entries of 100 with spacing 5 give s = 210; the old entry 0 becomes 2 and moves
        // 210 further down.
        s += info->Extent() + spacing;
        cellInfoList.insert(cellInfoList.begin() + i, std::move(info));
    }
    for (size_t i = static_cast<size_t>(count); i < cellInfoList.size(); ++i) {
        cellInfoList[i]->Index += count;
        cellInfoList[i]->SetOffset(s);
    }
    // What the viewport showed moves down by s: the new position is s past
    // the old one (read before the size change, which may shift it itself).
    const float before = d.CurrentPosition;
    d.ChangeViewportSize(0, s);
    if (scroll && atStart) Controller().ScrollTo(0);
    else Controller().UpdatePosition(s + std::max(0.0f, before), true);
}

template <class T>
void NormalScrollView<T>::AddAtBottom(int count, bool scroll) {
    if (count <= 0) return;
    ScrollData& d = Data();
    const bool atEnd = d.MaxScrollPosition() <= 0 || d.TargetPosition - d.MaxScrollPosition() > -1;
    // The slot after the last entry: a length of 330 with a tail of 10 and spacing 5 gives 325. It
    // replaces the point from CreateCellInfo, which assumes minimum sizes for all earlier entries.
    float next = d.MaxViewportSize - paddingTail + spacing;
    float s = 0;
    const int first = CellCount();
    for (int k = 0; k < count; ++k) {
        auto info = CreateCellInfo(first + k);
        info->SetPoint(next);
        next += info->Extent() + spacing;
        s += info->Extent() + spacing;
        cellInfoList.push_back(std::move(info));
    }
    // One entry of 100 with spacing 5 turns 330 into 435. The entries already there keep their
    // points.
    d.MaxViewportSize += s;
    if (scroll && atEnd) Controller().ScrollTo(d.MaxScrollPosition());
}

template <class T>
void NormalScrollView<T>::RemoveAt(int index) {
    if (index < 0 || index >= CellCount())
        throw std::out_of_range("index " + std::to_string(index) + " is outside the list of " +
                                std::to_string(CellCount()));
    // Taken out of the list but kept alive, because its size, point and cell are still needed
    // below.
    std::unique_ptr<T> removed = std::move(cellInfoList[static_cast<size_t>(index)]);
    cellInfoList.erase(cellInfoList.begin() + index);
    const float shift = removed->Extent() + spacing;
    for (size_t i = static_cast<size_t>(index); i < cellInfoList.size(); ++i) {
        T& info = *cellInfoList[i];
        info.Index -= 1;
        info.SetOffset(-shift);
        // Bound cells get their new name and index; records without a cell are skipped inside.
        UpdateCellAction(info);
    }
    // Read before the record is handed to the pool, which leaves `removed` empty.
    const float point = removed->Point();
    if (removed->Cell.get()) Release(*removed);
    cellInfoPool.Push(std::move(removed));
    ScrollData& d = Data();
    d.ChangeViewportSize(point, -shift);
    // The view stays where it was unless that now lies past the end.
    Controller().ScrollTo(std::min(d.CurrentPosition, d.MaxScrollPosition()));
}

template <class T>
void NormalScrollView<T>::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    BaseScrollView::ApplyTemplateData(j, scope);
    engine::ui::fields::Read(j, "spacing", spacing);
    engine::ui::fields::Read(j, "layoutRebuilder", layoutRebuilder);
    ReadSceneRef(j, "cell", cell, scope);
}

// The member templates are defined in this source file, so a view over another record type needs
// its own instantiation here to link.
template class NormalScrollView<NormalCellInfo>;

}  // namespace vaskor::ui
