/*
 * Moves a picture with the pointer in two steps: OnPointerDown stores the grab offset, and OnDrag
 * adds it to the current pointer position and passes the sum through Cover. When a reference is
 * unset or the screen point cannot be converted, both handlers leave their state as it was.
 */
#include "ui/scroll/MyDrag.h"

#include <nlohmann/json.hpp>

#include "ui/scroll/SceneRefs.h"

namespace vaskor::ui {

using engine::Vector2;

void MyDrag::OnPointerDown(engine::ui::PointerEventData& e) {
    engine::ui::RectTransform* c = canvas.get();
    engine::ui::RectTransform* img = imgRect.get();
    Vector2 q;
    if (!c || !img || !c->ScreenPointToLocalPoint(e.position, q)) return;
    // Kept so that the picture does not jump to centre itself under the pointer.
    offset = img->anchoredPosition() - q;
}

void MyDrag::OnDrag(engine::ui::PointerEventData& e) {
    engine::ui::RectTransform* c = canvas.get();
    engine::ui::RectTransform* img = imgRect.get();
    Vector2 q;
    if (!c || !img || !c->ScreenPointToLocalPoint(e.position, q)) return;
    img->SetAnchoredPosition(Cover(offset + q));
}

Vector2 MyDrag::Cover(Vector2 p) const {
    engine::ui::RectTransform* img = imgRect.get();
    engine::ui::RectTransform* frame = rangeObject.get();
    if (!img || !frame) return p;
    const float w = img->rect().width, h = img->rect().height;
    const Vector2 r = frame->anchoredPosition();
    const float rw = frame->rect().width, rh = frame->rect().height;
    // Both tests read the unclamped position; the second wins when both hold.
    Vector2 out = p;
    // A picture 400 wide at x = 150 over a frame 200 wide at 0 has its left edge at -50, inside
    // the frame's -100, so x becomes -100 + 200 = 100.
    if (p.x - w / 2 > r.x - rw / 2) out.x = r.x - rw / 2 + w / 2;
    if (p.x + w / 2 < r.x + rw / 2) out.x = r.x + rw / 2 - w / 2;
    if (p.y - h / 2 > r.y - rh / 2) out.y = r.y - rh / 2 + h / 2;
    if (p.y + h / 2 < r.y + rh / 2) out.y = r.y + rh / 2 - h / 2;
    return out;
}

void MyDrag::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    ApplySerializedFields(j);
    ReadSceneRef(j, "canvas", canvas, scope);
    ReadSceneRef(j, "imgRect", imgRect, scope);
    ReadSceneRef(j, "rangeObject", rangeObject, scope);
}

}  // namespace vaskor::ui
