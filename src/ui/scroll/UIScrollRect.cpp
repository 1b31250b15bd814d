/*
 * Holds back an end-of-movement event until the content has slowed down after a drag. OnEndDrag
 * arms it, and SetContentAnchoredPosition either passes a position on or stops the movement and
 * fires.
 */
#include "ui/scroll/UIScrollRect.h"

#include <cmath>

#include "engine/Console.h"

namespace vaskor::ui {

void UIScrollRect::OnBeginDrag(engine::ui::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    _lastPosition = {};
}

void UIScrollRect::OnEndDrag(engine::ui::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    m_OnEventCallback = &m_OnConentMovementEnd;
    // Runs the rest check at once, so a slow release can fire without another move.
    if (engine::ui::RectTransform* c = content.get()) SetContentAnchoredPosition(c->anchoredPosition());
}

void UIScrollRect::SetContentAnchoredPosition(engine::Vector2 p) {
    const engine::Vector2 d = p - _lastPosition;
    if (m_OnEventCallback && std::fabs(velocity.y) < 10 && std::sqrt(d.x * d.x + d.y * d.y) < 2) {
        velocity = {};
        engine::Debug::Log("m_OnEventCallback");
        auto* ev = m_OnEventCallback;
        // Cleared before Invoke, so a listener that moves the content takes the normal path below
        // and does not fire the event again.
        m_OnEventCallback = nullptr;
        ev->Invoke(p);
        return;
    }
    ScrollRect::SetContentAnchoredPosition(p);
    _lastPosition = p;
}

}  // namespace vaskor::ui
