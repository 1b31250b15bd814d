#pragma once
// A scroll rect that tells when its content has come to rest after a drag:
// from the end of a drag, the first content move that is shorter than 2
// units while the vertical speed is below 10 is not applied; the speed is
// zeroed and onConentMovementEnd fires once with that position.
// Only the vertical speed is tested: a horizontal list fires as soon as one
// inertia step is shorter than 2.

#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace vaskor::ui {

class UIScrollRect : public engine::ui::ScrollRect {
    ENGINE_CLASS("Vaskor.UIScrollRect")
public:
    engine::Vector2 _lastPosition;
    engine::ui::UIEvent<engine::Vector2> m_OnConentMovementEnd;
    // The event waiting for the rest, or none.
    engine::ui::UIEvent<engine::Vector2>* m_OnEventCallback = nullptr;

    engine::ui::UIEvent<engine::Vector2>& onConentMovementEnd() { return m_OnConentMovementEnd; }

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override { ScrollRect::OnDrag(e); }
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void SetContentAnchoredPosition(engine::Vector2 p) override;
};

}  // namespace vaskor::ui
