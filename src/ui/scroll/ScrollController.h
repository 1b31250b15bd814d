#pragma once
// Input and physics of the scroll view with its own physics: drags with a
// rubber band past either end, inertia, a snap stop, the elastic spring-back,
// timed scrolls, the mouse wheel, a linked scrollbar and the pull indicator
// shown while a drag pulls past an end. It moves nothing itself: it writes
// positions into its ScrollData, whose listener (the view) places the cells.
//
// Time is the unscaled clock. "About equal" below is within kTolerance
// (1e-5 of the larger magnitude, at least 1e-5): the positions and speeds it
// compares are pixels and pixels per second, far above float noise.
//
// Per frame (Update), with p the position and o its bounds correction:
//  - a running automatic scroll moves: the elastic kind one critically
//    damped step towards p + o (smooth time `elasticity`; it completes,
//    clamped into bounds, once the speed is below 0.01), the timed kind
//    linearly from its start to its target over its duration;
//  - else, when no drag or wheel is in progress: an elastic list resting out
//    of bounds starts the spring-back (moving from the next frame); with
//    inertia the speed decays by decelerationRate^dt and moves the view, and
//    with the snap stop a speed below `snap.velocityThreshold` holds the view
//    where it is for `snap.duration`;
//  - during a drag or wheel scroll with inertia the speed follows the
//    movement.

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/scroll/ScrollData.h"

namespace vaskor::ui {

class ScrollController : public engine::ui::UIBehaviour,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler,
                         public engine::ui::IScrollHandler {
    ENGINE_CLASS("GameCore.UI.Scroll.ScrollController")
public:
    static constexpr float kTolerance = 1e-5f;
    static constexpr float kDefaultPullLength = 24;  // without an indicator

    struct Snap {
        bool enable = true;
        float velocityThreshold = 0.5f;  // pixels per second
        float duration = 0.3f;           // also of every animated scroll
    };
    struct AutoScrollState {
        bool Enable = false;
        bool Elastic = false;
        float Duration = 0;
        double StartTime = 0;
        void Reset();
    };

    engine::Ref<engine::ui::RectTransform> viewport;
    ScrollDirection direction = ScrollDirection::Vertical;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // smooth time of the spring-back, seconds
    float scrollSensitivity = 1;
    bool inertia = true;
    float decelerationRate = 0.03f;  // speed kept after one second
    Snap snap;
    bool draggable = true;
    engine::Ref<engine::ui::RectTransform> loadEff;  // the pull indicator

    // Run-time state.
    AutoScrollState autoScrollState;
    engine::Vector2 beginDragPosition;
    float prevPosition = 0;
    bool hold = false;
    bool scrolling = false;
    bool dragging = false;
    float velocity = 0;  // pixels per second
    EndsType endsType = EndsType::None;

    ScrollController();

    engine::ui::Scrollbar* Scrollbar() const { return scrollbar_.get(); }
    void SetScrollbar(engine::ui::Scrollbar* bar);
    // Created on first use, with the viewport and direction copied in.
    ScrollData& GetScrollData();
    float Position() const { return data_ ? data_->CurrentPosition : 0; }
    // A jump: no animation, speed and automatic scroll reset.
    void SetPosition(float v);

    // (a + b + ...) about equal, see the header.
    static bool Approximately(float a, float b);
    // How far p must move to be in bounds (0 for Unrestricted).
    float CalculateOffset(float p);
    static float RubberDelta(float offset, float viewSize);

    // Animated over `snap.duration`, or `duration` (<= 0.001 jumps).
    void ScrollTo(float position) { ScrollTo(position, snap.duration); }
    void ScrollTo(float position, float duration);
    void ScrollToTop() { ScrollTo(0, snap.duration); }
    void ScrollToBottom() { ScrollTo(GetScrollData().MaxScrollPosition(), snap.duration); }
    // Applies a position (and target), writing the scrollbar's value when
    // `updateScrollbar`.
    void UpdatePosition(float position, bool target, bool updateScrollbar = true);
    // The scrollbar's handle size (no bar: nothing).
    void SetScrollbarSize(float size);

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnScroll(engine::ui::PointerEventData& e) override;

    // Fields: "enabled", "direction", "movementType", "elasticity",
    // "scrollSensitivity", "inertia", "decelerationRate", "snap"
    // {"enable", "velocityThreshold", "duration"}, "draggable"; references
    // "viewport", "scrollbar", "loadEff" (an object of the template).
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool Accepts() const { return draggable && IsActive(); }
    void CheckEnds(float p);
    void ReportEnds();
    void SetIndicator(float b);
    float PullLength() const;

    std::unique_ptr<ScrollData> data_;
    engine::Ref<engine::ui::Scrollbar> scrollbar_;
    engine::ui::ListenerId barListener_ = 0;
};

}  // namespace vaskor::ui
