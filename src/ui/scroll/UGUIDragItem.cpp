/*
 * Moves a UI item with the pointer and limits its position against its parent's rectangle. Bind
 * fills in the two rectangles on demand, and PointerInParent relies on it to convert a screen
 * point to the parent's local space. In Rect mode OnDrag adds the offset stored by OnPointerDown,
 * so the press must come first; in Child mode the pivot goes to the pointer and no offset is used.
 */
#include "ui/scroll/UGUIDragItem.h"

#include <nlohmann/json.hpp>

#include "ui/scroll/SceneRefs.h"

namespace vaskor::ui {

using engine::Vector2;
using engine::Vector3;

bool UGUIDragItem::Bind() {
    // Only missing references are filled in, so a rectTrans or parentT assigned beforehand stays
    // in use.
    if (!rectTrans.get()) rectTrans = engine::Ref<engine::ui::RectTransform>(rectTransform());
    if (!parentT.get() && rectTrans.get())
        parentT = engine::Ref<engine::ui::RectTransform>(rectTrans->parentRectTransform());
    return rectTrans.get() && parentT.get();
}

bool UGUIDragItem::PointerInParent(const engine::ui::PointerEventData& e, Vector2& q) {
    return Bind() && parentT->ScreenPointToLocalPoint(e.position, q);
}

void UGUIDragItem::OnPointerDown(engine::ui::PointerEventData& e) {
    if (dragMode != DragMode::Rect) return;
    Vector2 q;
    if (!PointerInParent(e, q)) return;
    const Vector3 local = rectTrans->localPosition();
    // An item at (30, 10) pressed at (50, 20) stores (-20, -10); dragging to (60, 20) then asks
    // for (40, 10).
    clickPos = {local.x - q.x, local.y - q.y, 0};
}

void UGUIDragItem::OnDrag(engine::ui::PointerEventData& e) {
    Vector2 q;
    if (!PointerInParent(e, q)) return;
    engine::ui::RectTransform* item = rectTrans.get();
    const float z = item->localPosition().z;
    if (dragMode == DragMode::Rect) {
        item->SetLocalPosition(AdjustPos({clickPos.x + q.x, clickPos.y + q.y, z}));
        return;
    }
    const engine::Rect own = item->rect();
    const engine::Rect parent = parentT->rect();
    const Vector2 pivot = item->pivot();
    const float w = own.width, h = own.height;
    const float left = q.x - pivot.x * w, bottom = q.y - pivot.y * h;
    // With a parent 400 wide and an item 100 wide, pivot 0.5, a pointer at 190 puts the right edge
    // at 240, past 200, so q.x becomes 150. left and bottom keep their first values, so an item
    // larger than its parent can meet both tests, and the later one stands.
    if (left < -parent.width / 2) q.x = -parent.width / 2 + w * pivot.x;
    if (left + w > parent.width / 2) q.x = parent.width / 2 - w * (1 - pivot.x);
    if (bottom < -parent.height / 2) q.y = -parent.height / 2 + h * pivot.y;
    if (bottom + h > parent.height / 2) q.y = parent.height / 2 - h * (1 - pivot.y);
    item->SetLocalPosition({q.x, q.y, z});
    if (engine::ui::RectTransform* f = fllowT.get()) f->SetLocalPosition({q.x, q.y, z});
}

Vector3 UGUIDragItem::AdjustPos(Vector3 m) {
    if (!Bind()) return m;
    engine::ui::RectTransform* item = rectTrans.get();
    engine::ui::RectTransform* parent = parentT.get();
    const Vector3 ps = parent->localScale();
    const Vector3 is = item->localScale();
    const float Px = ps.x * parent->rect().width, Py = ps.y * parent->rect().height;
    const float w = item->rect().width * is.x, h = item->rect().height * is.y;
    const Vector2 pp = parent->pivot(), ip = item->pivot();
    // With a parent 400 wide and an item 600 wide, both with scale 1 and pivot 0.5, m.x is held to
    // [-100, 100]: at 150 the left edge would lie at -150, inside the parent's -200, so m.x
    // becomes 300 - 200 = 100.
    if (m.x - w * ip.x > -Px * pp.x) m.x = w * ip.x - Px * pp.x;
    if (m.x + w * (1 - ip.x) < Px * (1 - pp.x)) m.x = Px * (1 - pp.x) - w * (1 - ip.x);
    if (m.y - h * ip.y > -Py * pp.y) m.y = h * ip.y - Py * pp.y;
    if (m.y + h * (1 - ip.y) < Py * (1 - pp.y)) m.y = Py * (1 - pp.y) - h * (1 - ip.y);
    return m;
}

void UGUIDragItem::AdjustCurPos() {
    if (!Bind()) return;
    // Applies the covering rule whatever dragMode is.
    rectTrans->SetLocalPosition(AdjustPos(rectTrans->localPosition()));
}

void UGUIDragItem::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    ApplySerializedFields(j);
    engine::ui::fields::Read(j, "dragMode", dragMode);
    ReadSceneRef(j, "fllowT", fllowT, scope);
}

}  // namespace vaskor::ui
