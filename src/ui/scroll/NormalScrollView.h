#pragma once
// The concrete scroll view: one record T (a NormalCellInfo) per entry, kept
// in order, cells from a first-in first-out pool of template copies under
// the content, records from a pool of their own. Entries start at
// `cellMinSize`; with `layoutRebuilder` each cell is measured by a layout
// rebuild after the binding function has filled it, and the entries after it
// move by the difference.
//
// Placement: entry i starts at paddingHead + i x (spacing + minimum size)
// until measured; the content's length is paddingHead + the sum of the
// extents + spacing between neighbours + paddingTail. The visibility pass
// binds every entry whose leading edge lies within offsetView + half the
// viewport of the viewport's centre and places its cell at its distance
// minus the position; cells move inside the content, the content stays.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "ui/scroll/BaseScrollView.h"

namespace vaskor::ui {

template <class T>
class NormalScrollView : public BaseScrollView {
public:
    // The factory's name of the concrete view (scripts see the base's).
    static constexpr std::string_view kFactoryName = "GameCore.UI.Scroll.NormalScrollView";

    float spacing = 0;
    engine::Ref<engine::GameObject> cell;  // the template
    bool layoutRebuilder = false;
    std::unique_ptr<CellPool> cellPool;
    CellInfoPool<T> cellInfoPool;
    std::vector<std::unique_ptr<T>> cellInfoList;

    float Spacing() const { return spacing; }
    void SetSpacing(float v) {
        spacing = v;
        Relayout();
    }
    const T* Info(int index) const {
        return index >= 0 && index < CellCount() ? cellInfoList[static_cast<size_t>(index)].get() : nullptr;
    }

    int CellCount() const override { return static_cast<int>(cellInfoList.size()); }
    void Initialized() override;
    void ResetScroll() override;
    void ResizeList(int count) override;
    void ShowCells() override { BaseScrollView::ShowCells(); }
    void ShowCellByFirst() override;
    void ShowCellByLast() override;
    void RefreshCells() override;
    void ResizeCell(int index, bool reset, float offSize) override;
    void ForceResizeCell(int index, bool reset, float offSize) override;
    using BaseScrollView::ResizeCell;
    void OnUpdatePosition(float position) override;
    using BaseScrollView::AddAtBottom;
    using BaseScrollView::AddAtTop;
    void AddAtTop(int count, bool scroll) override;
    void AddAtBottom(int count, bool scroll) override;
    void RemoveAt(int index) override;

    std::unique_ptr<T> CreateCellInfo(int index);
    void SetCellPosition(T& info);

    // Fields: the base's and "spacing", "layoutRebuilder"; reference "cell".
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    // The cell pool, made on the template once there is one (the template is
    // anchored at its top-left corner and deactivated).
    CellPool* Pool();
    // Binds a cell to the entry and, when due, measures it.
    void SetCell(T& info);
    void ResizeCell(T& info, bool reset, float offSize);
    void Release(T& info);
};

extern template class NormalScrollView<NormalCellInfo>;

}  // namespace vaskor::ui
