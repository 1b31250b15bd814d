#pragma once
// One record per entry of the scroll view: its index, measured size and
// place in the content, and the cell object bound to it while it is near the
// viewport.
//
// Position is the content coordinate of the cell's top-left corner; only the
// axis component is used: x = the distance from the content's start for a
// horizontal list, y = minus that distance for a vertical one (so Point is
// <= 0 there).

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/scroll/ScrollTypes.h"

namespace vaskor::ui {

class BaseCellInfo {
public:
    virtual ~BaseCellInfo() = default;

    int Index = 0;
    engine::Vector2 Size;
    ScrollDirection Direction = ScrollDirection::Vertical;
    engine::Vector2 Position;
    engine::Ref<engine::GameObject> Cell;

    bool Horizontal() const { return Direction == ScrollDirection::Horizontal; }
    float Extent() const { return Horizontal() ? Size.x : Size.y; }
    float Point() const { return Horizontal() ? Position.x : Position.y; }
    // Stores the distance d from the content's start.
    void SetPoint(float d) {
        if (Horizontal()) Position.x = d;
        else Position.y = -d;
    }
    // Moves the record by `offset` away from the start.
    void SetOffset(float offset) {
        if (Horizontal()) Position.x += offset;
        else Position.y -= offset;
    }
    // The three below do nothing without a bound cell.
    void SetCellPoint(float point);
    void SetCellPosition(float x, float y);
    void SetVisible(bool visible);
};

class NormalCellInfo : public BaseCellInfo {
public:
    bool Resize = false;  // measure the cell the next time it is bound
};

}  // namespace vaskor::ui
