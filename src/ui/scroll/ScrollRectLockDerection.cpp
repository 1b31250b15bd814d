/*
 * Listens to a scroll rect's position events and turns one axis off once a drag shows its
 * direction. OnBeginDrag records the start position, OnValueChanged compares later positions with
 * it and decides once per drag, and OnEndDrag clears that decision and restores both axes.
 */
#include "ui/scroll/ScrollRectLockDerection.h"

#include <cmath>

namespace vaskor::ui {

void ScrollRectLockDerection::Start() {
    if (!rect.get()) rect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
    engine::ui::ScrollRect* r = rect.get();
    if (!r) return;
    // The callback reaches the component through a Ref and tests it, so a call that finds null
    // does nothing.
    listener_ = r->onValueChanged.AddListener([self = engine::Ref<ScrollRectLockDerection>(this)](engine::Vector2 v) {
        if (ScrollRectLockDerection* l = self.get()) l->OnValueChanged(v);
    });
}

void ScrollRectLockDerection::OnDestroy() {
    if (engine::ui::ScrollRect* r = rect.get(); r && listener_) r->onValueChanged.RemoveListener(listener_);
}

void ScrollRectLockDerection::OnBeginDrag(engine::ui::PointerEventData& e) {
    engine::ui::ScrollRect* r = rect.get();
    if (!r) return;
    isDrag = true;
    x = r->horizontalNormalizedPosition();
    y = r->verticalNormalizedPosition();
}

void ScrollRectLockDerection::OnValueChanged(engine::Vector2 value) {
    engine::ui::ScrollRect* r = rect.get();
    if (!r || !isDrag || isChoose) return;
    // From a start x of 0.5, a position of 0.5005 decides nothing yet, while 0.502 sets h and
    // leaves only horizontal scrolling on.
    const bool h = std::fabs(x - r->horizontalNormalizedPosition()) > 0.001f;
    const bool v = std::fabs(y - r->verticalNormalizedPosition()) > 0.001f;
    if (!h && !v) return;
    r->vertical = !h;
    r->horizontal = h;
    isChoose = true;
}

void ScrollRectLockDerection::OnEndDrag(engine::ui::PointerEventData& e) {
    isDrag = false;
    isChoose = false;
    if (engine::ui::ScrollRect* r = rect.get()) {
        r->horizontal = true;
        r->vertical = true;
    }
}

}  // namespace vaskor::ui
