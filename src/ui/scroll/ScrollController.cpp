/*
 * Turns drags, wheel steps, scrollbar moves and timed scrolls into positions. The pointer handlers
 * set the flags `hold`, `dragging` and `scrolling` and cancel a running automatic scroll; Update
 * reads that state once per frame to choose between automatic scroll, spring-back and inertia.
 * Positions go out through UpdatePosition, which informs the ScrollData first and the scrollbar
 * second. Speed is measured in Update against `prevPosition`, so code that jumps the view has to
 * move `prevPosition` too.
 */
#include "ui/scroll/ScrollController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::ui {

using engine::Vector2;
using engine::Vector3;

namespace {

// One critically damped smoothing step towards `target` that carries its
// speed in `velocity` (the spring of a camera follow, no speed limit). It
// never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below defined for a smooth time of 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has reached or crossed the target: coming from below, `out` lies above
    // it. Landing exactly there with no speed prevents oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

void ScrollController::AutoScrollState::Reset() {
    Enable = false;
    Elastic = false;
    // Tiny but not zero, so a division by Duration stays defined before a timed scroll has set it.
    Duration = FLT_MIN;
    StartTime = 0;
}

ScrollController::ScrollController() { autoScrollState.Reset(); }

bool ScrollController::Approximately(float a, float b) {
    // The tolerance grows with the values: near 1000 it is 0.01, so 1000 and 1000.005 count as
    // equal, while near 0 it is 1e-5.
    return std::fabs(a - b) < std::max(kTolerance * std::max(std::fabs(a), std::fabs(b)), kTolerance);
}

// Viewport and direction are copied only once, so both must be set before the first call. Without
// a viewport the controller's own rect serves.
ScrollData& ScrollController::GetScrollData() {
    if (!data_) {
        data_ = std::make_unique<ScrollData>();
        data_->Controller = this;
        data_->Viewport = viewport.get() ? viewport : engine::Ref<engine::ui::RectTransform>(rectTransform());
        data_->Direction = direction;
    }
    return *data_;
}

void ScrollController::SetScrollbar(engine::ui::Scrollbar* bar) {
    // The old bar must lose its listener first, or it would go on moving this view.
    if (engine::ui::Scrollbar* old = scrollbar_.get()) old->onValueChanged.RemoveListener(barListener_);
    scrollbar_ = engine::Ref<engine::ui::Scrollbar>(bar);
    barListener_ = 0;
    if (!bar) return;
    // The user moving the bar sets position and target; the bar is not
    // written back.
    barListener_ = bar->onValueChanged.AddListener([self = engine::Ref<ScrollController>(this)](float v) {
        // The handle survives the controller, so a late event finds null and does nothing. The
        // bar's value is a fraction: 0.25 with a maximum of 600 gives position 150.
        if (ScrollController* c = self.get()) c->UpdatePosition(c->GetScrollData().MaxScrollPosition() * v, true, false);
    });
}

// Signed so that p plus the result is the nearest bound: with a maximum of 600, -30 gives 30 and
// 650 gives -50.
float ScrollController::CalculateOffset(float p) {
    if (movementType == MovementType::Unrestricted) return 0;
    if (p < 0) return -p;
    const float max = GetScrollData().MaxScrollPosition();
    if (p > max) return max - p;
    return 0;
}

float ScrollController::RubberDelta(float offset, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = offset < 0 ? -1.0f : (offset > 0 ? 1.0f : 0.0f);
    // Grows ever more slowly and stays below viewSize: an offset of 100 in a 400 pixel view gives
    // about 48.
    return (1 - 1 / (std::fabs(offset) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollController::UpdatePosition(float position, bool target, bool updateScrollbar) {
    ScrollData& d = GetScrollData();
    d.OnValueChange(position, target);
    engine::ui::Scrollbar* bar = scrollbar_.get();
    if (bar && updateScrollbar) {
        // An empty or short list has nothing to scroll: the bar rests at 0.
        const float max = d.MaxScrollPosition();
        // Set without notification, otherwise the bar's listener would call back into
        // UpdatePosition. Positions past an end are clamped, so the handle rests at that end.
        bar->SetValueWithoutNotify(max > 0 ? engine::Clamp01(position / max) : 0.0f);
    }
}

void ScrollController::SetScrollbarSize(float size) {
    if (engine::ui::Scrollbar* bar = scrollbar_.get()) bar->set_size(size);
}

void ScrollController::SetPosition(float v) {
    autoScrollState.Reset();
    velocity = 0;
    // Further OnDrag events of a drag in progress are ignored until a new one begins.
    dragging = false;
    UpdatePosition(v, true, true);
    // Keeps the next Update from measuring the jump as speed.
    prevPosition = v;
}

void ScrollController::ScrollTo(float position, float duration) {
    ScrollData& d = GetScrollData();
    if (duration <= 0.001f) {
        SetPosition(position);
    } else if (!autoScrollState.Enable) {
        autoScrollState.Reset();
        autoScrollState.Enable = true;
        autoScrollState.Duration = duration;
        autoScrollState.StartTime = engine::Time::unscaledTime();
        velocity = 0;
        d.StartScroll();
    }
    // During a running timed scroll only the target is replaced; start time and duration stay, so
    // it still ends on the original schedule.
    d.SetTarget(position);
}

float ScrollController::PullLength() const {
    engine::ui::RectTransform* ind = loadEff.get();
    if (!ind) return kDefaultPullLength;
    const engine::Rect r = ind->rect();
    return direction == ScrollDirection::Horizontal ? r.width : r.height;
}

void ScrollController::SetIndicator(float b) {
    engine::ui::RectTransform* ind = loadEff.get();
    if (!ind) return;
    ind->SetLocalScale(direction == ScrollDirection::Horizontal ? Vector3{b, 1, 1} : Vector3{1, b, 1});
}

void ScrollController::CheckEnds(float p) {
    const float pull = PullLength();
    const bool indicator = loadEff.get() != nullptr;
    const float max = GetScrollData().MaxScrollPosition();
    float b = 0;
    // A pull indicator of length 0 shows the whole pull at once.
    auto progress = [pull](float over) { return pull > 0 ? std::min(over / pull, 1.0f) : 1.0f; };
    // With a pull length of 24, p = -30 marks the top end and -20 does not. The mark stays for the
    // rest of the drag, even if the pull is taken back, until ReportEnds consumes it.
    if (p + pull < 0) {
        endsType = EndsType::Top;
        if (indicator) b = progress(-p);
    }
    if (p - pull > max) {
        endsType = EndsType::Bottom;
        if (indicator) b = progress(p - max);
    }
    if (indicator) SetIndicator(b);
}

void ScrollController::ReportEnds() {
    if (endsType == EndsType::None) return;
    const EndsType type = endsType;
    // Cleared before the callback, so one pull is reported once even if the callback leads back
    // here.
    endsType = EndsType::None;
    if (engine::ui::RectTransform* ind = loadEff.get()) ind->SetLocalScale(Vector3{});
    GetScrollData().OnEndsChange(type);
}

void ScrollController::OnPointerDown(engine::ui::PointerEventData& e) {
    if (!Accepts()) return;
    hold = true;
    velocity = 0;
    autoScrollState.Reset();
}

void ScrollController::OnPointerUp(engine::ui::PointerEventData& e) {
    if (!Accepts()) return;
    // `hold` still set means the press never became a drag. Scrolling to the current position
    // keeps the view still for the snap duration.
    if (hold && snap.enable) ScrollTo(GetScrollData().CurrentPosition, snap.duration);
    hold = false;
}

void ScrollController::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (!Accepts()) return;
    hold = false;
    ScrollData& d = GetScrollData();
    engine::ui::RectTransform* view = d.Viewport.get();
    Vector2 local;
    // Later drag events are measured from this point and StartPosition, not added up event by
    // event, so rounding does not accumulate.
    if (view && view->ScreenPointToLocalPoint(e.position, local)) beginDragPosition = local;
    d.StartScroll();
    dragging = true;
    autoScrollState.Reset();
}

void ScrollController::OnDrag(engine::ui::PointerEventData& e) {
    if (!Accepts() || !dragging) return;
    ScrollData& d = GetScrollData();
    engine::ui::RectTransform* view = d.Viewport.get();
    Vector2 local;
    if (!view || !view->ScreenPointToLocalPoint(e.position, local)) return;
    // The content follows the pointer: dragging up or left raises the position.
    const float delta = direction == ScrollDirection::Vertical ? local.y - beginDragPosition.y
                                                               : -(local.x - beginDragPosition.x);
    const float p = d.StartPosition + scrollSensitivity * delta;
    const float o = CalculateOffset(p);
    float q = p + o;
    // `p + o` is the bound, and the rubber band lets the view pass it by a reduced amount. With p
    // = -100 in a 400 pixel view, o is 100 and q about -48. Clamped lists stay at the bound.
    if (o != 0 && movementType == MovementType::Elastic) q -= RubberDelta(o, d.ViewportSize());
    CheckEnds(q);
    UpdatePosition(q, true);
}

void ScrollController::OnEndDrag(engine::ui::PointerEventData& e) {
    if (!Accepts()) return;
    // The speed is kept, so the next Update can carry on with inertia or spring back.
    dragging = false;
    ReportEnds();
}

void ScrollController::OnScroll(engine::ui::PointerEventData& e) {
    if (!Accepts()) return;
    const Vector2 w = e.scrollDelta;
    float step;
    // The stronger wheel axis wins. A vertical delta of -1 gives step 1, which at sensitivity 1
    // moves 20 pixels towards the end.
    if (direction == ScrollDirection::Vertical) step = std::fabs(w.x) > std::fabs(w.y) ? w.x : -w.y;
    else step = std::fabs(w.y) > std::fabs(w.x) ? -w.y : w.x;
    // The headless event system sends a wheel event only while the wheel turns.
    if (w.x != 0 || w.y != 0) scrolling = true;
    ScrollData& d = GetScrollData();
    float p = d.CurrentPosition + step * scrollSensitivity * 20;
    // Only a clamped list is corrected here; an elastic one may pass the end and is brought back
    // by Update.
    if (movementType == MovementType::Clamped) p += CalculateOffset(p);
    autoScrollState.Reset();
    UpdatePosition(p, true);
}

void ScrollController::Start() {
    GetScrollData();
    if (engine::ui::RectTransform* ind = loadEff.get()) ind->SetLocalScale(Vector3{});
}

void ScrollController::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // A frame without time would divide by zero in the speed measurement below.
    if (dt <= 0) return;
    ScrollData& d = GetScrollData();
    const float p = d.CurrentPosition;
    const float o = CalculateOffset(p);
    if (autoScrollState.Enable) {
        float q;
        if (autoScrollState.Elastic) {
            q = SmoothDamp(p, p + o, velocity, elasticity, dt);
            if (std::fabs(velocity) < 0.01f) {
                // The spring only approaches the bound, so the last step is clamped.
                q = std::clamp(q, 0.0f, d.MaxScrollPosition());
                velocity = 0;
                autoScrollState.Reset();
            }
        } else {
            const double since = engine::Time::unscaledTime() - autoScrollState.StartTime;
            const float t = engine::Clamp01(static_cast<float>(since / autoScrollState.Duration));
            q = d.StartPosition + (d.TargetPosition - d.StartPosition) * t;
            if (Approximately(t, 1)) autoScrollState.Reset();
        }
        // The target is left alone here, because the timed scroll interpolates towards
        // TargetPosition on each frame.
        UpdatePosition(q, false, true);
    } else if (!dragging && !scrolling && (!Approximately(o, 0) || !Approximately(velocity, 0))) {
        float q = p;
        if (movementType == MovementType::Elastic && !Approximately(o, 0)) {
            // Only armed here; `velocity` is kept and becomes the spring's starting speed.
            autoScrollState.Enable = true;
            autoScrollState.Elastic = true;
        } else if (inertia) {
            // The power of dt makes the decay independent of frame rate: two frames of 0.01 s slow
            // the view as much as one of 0.02 s.
            velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity) < 0.01f) velocity = 0;
            q = p + velocity * dt;
            // ScrollTo also zeroes the speed, so the block below does not apply `q`.
            if (snap.enable && std::fabs(velocity) < snap.velocityThreshold) ScrollTo(d.CurrentPosition, snap.duration);
        } else {
            velocity = 0;
        }
        if (!Approximately(velocity, 0)) {
            if (movementType == MovementType::Clamped) {
                q += CalculateOffset(q);
                if (Approximately(q, 0) || Approximately(q, d.MaxScrollPosition())) velocity = 0;
            }
            UpdatePosition(q, false, true);
        }
    }
    if (!autoScrollState.Enable && (dragging || scrolling) && inertia) {
        const float moved = (d.CurrentPosition - prevPosition) / dt;
        // Blends in a share of the measured speed: 10 pixels in 0.02 s is 500, of which 20% is
        // taken, so speed 0 becomes 100. A pointer held still lets the speed fade before release.
        velocity = velocity + (moved - velocity) * engine::Clamp01(dt * 10);
    }
    // A wheel event counts as scrolling for one Update only.
    scrolling = false;
    prevPosition = d.CurrentPosition;
}

void ScrollController::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    namespace f = engine::ui::fields;
    ApplySerializedFields(j);
    f::Read(j, "direction", direction);
    f::Read(j, "movementType", movementType);
    f::Read(j, "elasticity", elasticity);
    f::Read(j, "scrollSensitivity", scrollSensitivity);
    f::Read(j, "inertia", inertia);
    f::Read(j, "decelerationRate", decelerationRate);
    f::Read(j, "draggable", draggable);
    if (auto s = j.find("snap"); s != j.end() && s->is_object()) {
        f::Read(*s, "enable", snap.enable);
        f::Read(*s, "velocityThreshold", snap.velocityThreshold);
        f::Read(*s, "duration", snap.duration);
    }
    ReadSceneRef(j, "viewport", viewport, scope);
    ReadSceneRef(j, "loadEff", loadEff, scope);
    engine::Ref<engine::ui::Scrollbar> bar;
    ReadSceneRef(j, "scrollbar", bar, scope);
    // Goes through SetScrollbar so that the listener is attached.
    if (bar.get()) SetScrollbar(bar.get());
}

}  // namespace vaskor::ui
