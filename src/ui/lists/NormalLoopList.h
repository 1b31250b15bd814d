#pragma once
// The fixed-size-cell grid: `row` cells per row (vertical) or per column
// (horizontal), all of the template's size.
//
// Cell i (0-based) sits at line i / row, place i mod row:
//   vertical    (CellSize.x * place + start, -CellSize.y * line)
//   horizontal  (CellSize.x * line, -CellSize.y * place - start)
// where start is 0 unless the list is centred: full rows (columns) use
// normalCenteredStartPoint, the last, partly filled one
// lastCenteredStartPoint, each half the view's cross length minus half the
// row's length (k cells: k * step + (k - 1) * spacing). A centred
// horizontal list centres its columns in the view's height that way.
//
// Scrolling: a record whose main-axis distance from the view's centre
// exceeds half a window (step x ViewCount) moves one window towards the
// other side, takes the index of its new place and is filled again; a move
// that would leave 0 .. count - 1 is not made. The records' lowest and
// highest main-axis positions are kept, so an event in which none of them
// is past half a window (most events) looks at no record.

#include <memory>
#include <vector>

#include "ui/lists/BaseLoopList.h"

namespace vaskor::ui {

class NormalLoopList : public BaseLoopList {
    ENGINE_CLASS("GameCore.UI.LoopList.NormalLoopList")
public:
    void TakeSettings(const UILoopList& front) override;

    void ResetViewCount() override;
    void OnValueChanged(engine::Vector2 value) override;
    void ShowList(const ListArg& o) override;
    void ResetCount(const ListArg& o) override;
    void UpdateList() override;
    void UpdateCellByIndex(int index) override;
    void JumpTo(const ListArg& o) override;
    void JumpTo(const ListArg& value1, const ListArg& value2) override;

    // The fill call of a record: `index` is 0-based here and reaches the
    // script (or the delegate) 1-based.
    virtual void CallBack(engine::GameObject* cellObj, int index);

    int CellCount() const { return _cellCount; }
    void SetCellCount(int count);
    int MaxViewCount() const { return _maxViewCount; }
    int CellViewCount() const { return _cellViewCount; }
    const std::vector<std::unique_ptr<CellInfo>>& Records() const { return _cellInfos; }

    engine::Vector2 GetPosition(int index) const;
    int GetIndex(engine::Vector2 pos) const;

private:
    void SetCentered();
    void ResizeContent();
    void StartTween(CellInfo& info);
    void RefreshIndex();
    void Place(CellInfo& info, int index);
    // The start point that applies to cell `index`.
    float StartPoint(int index) const;
    // The span of the records' main-axis positions is no longer known.
    void Moved() { spanKnown_ = false; }


    std::vector<std::unique_ptr<CellInfo>> _cellInfos;  // in creation order
    int _cellCount = 0;
    int _maxViewCount = 0;
    int _cellViewCount = 0;
    bool spanKnown_ = false;
    float spanLow_ = 0, spanHigh_ = 0;
    unsigned spanWalks_ = 0;  // scroll events that walked the records
};

}  // namespace vaskor::ui
