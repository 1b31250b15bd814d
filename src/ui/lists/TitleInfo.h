#pragma once
// The records of the expandable lists. Unlike the grid, an expandable list
// keeps one record for every title and every cell of its data and recycles
// only the scene objects: a record within reach of the view holds an object,
// one out of reach holds none.

#include <memory>
#include <string>
#include <vector>

#include "ui/lists/BaseCell.h"

namespace vaskor::ui {

// One title. Its background (when the list shows them) sits right after the
// title on the main axis, where its cells start; it is scaled to one while
// the title is open and to zero while it is closed, and its main-axis length
// follows ExpandSize.
class TitleInfo : public BaseCell {
public:
    bool IsExpand() const { return _isExpand; }
    void SetIsExpand(bool open);
    // The main-axis length the open title adds after itself.
    float ExpandSize() const { return _expandSize; }
    void SetExpandSize(float size);
    void OnSubSetPos() override;

    bool IsVertical = true;
    std::vector<std::unique_ptr<CellInfo>> CellInfos;  // in cell order
    std::unique_ptr<CellInfo> EmptyInfo;               // the empty marker's record, or none
    engine::Ref<engine::ui::RectTransform> ExpandBgRtf;
    int CellCount = 0;
    int Row = 1;
    engine::Vector2 CellSize;   // the title's cell step
    engine::Vector2 TitleSize;  // the title's own size (its step in the closed layout)

private:
    bool _isExpand = false;
    float _expandSize = 0;
};

// A cell of a kind: `CellType` indexes the list's cell templates;
// `CellIndex` is its place within its group of one kind (mixed kinds).
class IrregularCell : public CellInfo {
public:
    int CellType = 0;
    int CellIndex = 0;
};

// A title whose `CellType` is its cell kind (single-kind lists) or its
// title kind (mixed kinds).
class IrregularTitle : public TitleInfo {
public:
    int CellType = 0;
    std::string ToString() const;  // "CellType:{0}, CellCount:{1}"
};

// A title of the two-level list. A first-level title links the second
// level's titles shown under it (ChildList, ChildCount); a second-level
// title knows its parent and its place under it (SubIndex, -1 until
// linked). CellExpandSize is the length of the title's own cells.
class NestTitleInfo : public TitleInfo {
public:
    NestTitleInfo* Parent = nullptr;
    int SubIndex = -1;
    float CellExpandSize = 0;
    std::vector<NestTitleInfo*> ChildList;  // owned by the second level
    int ChildCount = 0;
};

}  // namespace vaskor::ui
