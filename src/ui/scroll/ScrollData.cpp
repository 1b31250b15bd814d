/*
 * Keeps the scroll position and content length, and passes position changes and end pulls to the
 * registered callbacks.
 */
#include "ui/scroll/ScrollData.h"

#include <algorithm>
#include <cmath>

namespace vaskor::ui {

float ScrollData::ViewportSize() const {
    engine::ui::RectTransform* v = Viewport.get();
    if (!v) return 0;
    const engine::Rect r = v->rect();
    return Direction == ScrollDirection::Horizontal ? r.width : r.height;
}

float ScrollData::MaxScrollPosition() const { return std::max(0.0f, MaxViewportSize - ViewportSize()); }

void ScrollData::OnValueChange(float position, bool target) {
    if (target) TargetPosition = position;
    CurrentPosition = position;
    // Called last, so the listener already reads the new position.
    if (onValueChange_) onValueChange_(position);
}

void ScrollData::Reset() {
    MaxViewportSize = 0;
    CurrentPosition = 0;
    TargetPosition = 0;
}

void ScrollData::OnEndsChange(EndsType type) {
    if (onEndsChange_) onEndsChange_(type);
}

void ScrollData::ChangeViewportSize(float changePoint, float offset) {
    const float c = std::fabs(changePoint);
    const float cur = CurrentPosition;
    // A change before the current position shifts start and target too, so a running drag or
    // scroll continues without a jump. With c = 100, position 120 and growth 50, the shift is 30,
    // ending at 150.
    if (c < cur) {
        const float s = c + offset > cur ? c + offset - cur : offset;
        CurrentPosition += s;
        TargetPosition += s;
        StartPosition += s;
    }
    MaxViewportSize += offset;
}

}  // namespace vaskor::ui
