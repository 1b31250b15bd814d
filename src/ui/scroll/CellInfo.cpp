/*
 * Moves and shows the cell object bound to a record, reading the object through its reference on
 * each call.
 */
#include "ui/scroll/CellInfo.h"

#include "engine/Transform.h"

namespace vaskor::ui {

void BaseCellInfo::SetCellPoint(float point) {
    engine::GameObject* go = Cell.get();
    if (!go) return;
    engine::Vector3 p = go->transform()->localPosition();
    if (Horizontal()) p.x = point;
    else p.y = point;
    go->transform()->SetLocalPosition(p);
}

void BaseCellInfo::SetCellPosition(float x, float y) {
    if (engine::GameObject* go = Cell.get()) go->transform()->SetLocalPosition({x, y, 0});
}

void BaseCellInfo::SetVisible(bool visible) {
    engine::GameObject* go = Cell.get();
    // SetActive is called only when the state really changes.
    if (go && go->activeSelf() != visible) go->SetActive(visible);
}

}  // namespace vaskor::ui
