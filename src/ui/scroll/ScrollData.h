#pragma once
// The position model that a ScrollController shares with its view.
//
// A scroll position is a distance in pixels along the axis: 0 puts the
// content's start (top of a vertical list, left of a horizontal one) at the
// viewport's start and it grows towards the content's end. Regular values
// lie in [0, MaxScrollPosition]; values outside are overshoot.

#include <functional>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/scroll/ScrollTypes.h"

namespace vaskor::ui {

class ScrollController;

class ScrollData {
public:
    ScrollController* Controller = nullptr;  // the owner
    engine::Ref<engine::ui::RectTransform> Viewport;
    ScrollDirection Direction = ScrollDirection::Vertical;
    float CurrentPosition = 0;
    float TargetPosition = 0;
    float StartPosition = 0;
    float MaxViewportSize = 0;  // the content's length along the axis

    // Width (horizontal) or height (vertical) of the viewport; 0 without one.
    float ViewportSize() const;
    float MaxScrollPosition() const;
    bool Scrollable() const { return MaxScrollPosition() > 0; }

    // One listener each; adding replaces.
    void AddValueChanged(std::function<void(float)> listener) { onValueChange_ = std::move(listener); }
    void AddEndsChanged(std::function<void(EndsType)> listener) { onEndsChange_ = std::move(listener); }

    // Sets the current position (and the target when `target`), then tells
    // the listener.
    void OnValueChange(float position, bool target);
    void SetTarget(float position) { TargetPosition = position; }
    void StartScroll() { StartPosition = CurrentPosition; }
    // Content length, current and target position back to 0.
    void Reset();
    void OnEndsChange(EndsType type);
    // The content grew by `offset` at the distance |changePoint| from its
    // start. A change before the current position shifts the positions with
    // it, so what the viewport shows stays in place (not re-applied).
    void ChangeViewportSize(float changePoint, float offset);

private:
    std::function<void(float)> onValueChange_;
    std::function<void(EndsType)> onEndsChange_;
};

}  // namespace vaskor::ui
