/*
 * Turns pointer, selection and move events into the states, values and change events of the
 * controls. Input handlers update flags, then a shared evaluation derives one state from them and
 * hands it to the overridable transition. Setters and pointer input on a toggle, slider or scroll
 * bar run through that control's Set, which stores the new value before raising onValueChanged, so
 * a listener already reads the new one. Toggles and their group call each other: a toggle going on
 * has the group switch the rest off, and each of those consults the group again. Sliders and
 * scroll bars turn the pointer's place into a fraction of a rect and show their value through
 * anchors.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {
// Function-local, so the list is built on first use and does not depend on the order in which
// statics of other source files are initialized.
std::vector<Selectable*>& AllList() {
    static std::vector<Selectable*> l;
    return l;
}

// Where the pointer falls along `axis` of `rt`, 0 at the rect's min edge and
// 1 at its max edge, clamped. False when the rect cannot be hit.
bool NormalizedAlong(const RectTransform* rt, Vector2 screen, int axis, float& out) {
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(screen, local)) return false;
    Rect r = rt->rect();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return false;
    // Measured from the rect's min edge, which need not be at the local origin: with x = -50 and
    // width 200, local x 0 gives 50 / 200 = 0.25.
    float p = axis == 0 ? local.x - r.x : local.y - r.y;
    out = Clamp01(p / size);
    return true;
}
}  // namespace

// ---------------------------------------------------------------- Selectable

const std::vector<Selectable*>& Selectable::allSelectables() { return AllList(); }

void Selectable::OnEnable() {
    AllList().push_back(this);
    EvaluateAndTransitionToSelectionState(true);
}

// Hover and press are dropped, while selected_ is kept. Normal is passed on directly instead of
// the evaluated state, so even a non-interactable control goes to Normal here.
void Selectable::OnDisable() {
    std::erase(AllList(), this);
    hovered_ = pressed_ = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::set_interactable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && EvaluateCanvasGroups(gameObject()).interactable; }

// The order of the tests is the priority. A selected control under the pointer reports Selected,
// not Highlighted, and one that is not interactable reports Disabled even while pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// The request is dropped when there is no current event system or when it reports a selection
// already under way, which keeps selection changes from nesting.
void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable. The state still reads Disabled then,
    // since that test comes first, and turns to Pressed if the control becomes interactable before
    // release.
    pressed_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pressed_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "interactable", interactable_);
}

// ---------------------------------------------------------------- Button

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

// ---------------------------------------------------------------- ToggleGroup

void ToggleGroup::RegisterToggle(Toggle* t) {
    // A toggle is listed once however often it registers. Registration order matters: it decides
    // which toggle counts as the first.
    if (t && std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) { std::erase(toggles_, t); }

// `t` must already be on and registered when this runs. Each other toggle's Set(false) asks
// AnyTogglesOn, and in a group that forbids switching off it would turn itself back on if it found
// none.
void ToggleGroup::NotifyToggleOn(Toggle* t, bool send) {
    auto list = toggles_;  // callbacks may re-register
    // A callback may also destroy a toggle that is still in the copy, hence the IsAlive test
    // before each call.
    for (Toggle* other : list)
        if (other != t && IsAlive(other)) other->Set(false, send);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool send) {
    bool old = allowSwitchOff;
    // Raised for the length of the loop, because Set would otherwise turn the last toggle back on.
    // Afterwards the group can have none on even though its own setting forbids switching off.
    allowSwitchOff = true;
    auto list = toggles_;
    for (Toggle* t : list)
        if (IsAlive(t)) t->Set(false, send);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->set_isOn(true);
        NotifyToggleOn(toggles_.front());
    }
    // Collected after the step above, so a toggle just turned on is counted. When several are on,
    // the earliest registered one stays.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* keep = GetFirstActiveToggle();
        for (Toggle* t : on)
            if (t != keep) t->set_isOn(false);
    }
}

void ToggleGroup::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    fields::Read(j, "allowSwitchOff", allowSwitchOff);
}

// ---------------------------------------------------------------- Toggle

void Toggle::set_group(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    // An inactive toggle only remembers the group; OnEnable registers it later. A toggle that
    // joins while on wins over the one that was on before.
    if (g && IsActive()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        // Must come before NotifyToggleOn: the toggles being switched off look for one that is on
        // among the registered ones, and have to find this one.
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool v, bool send) {
    const bool before = isOn_;
    // Assigned before the group is asked, since AnyTogglesOn counts this toggle too. Switching off
    // the only toggle that is on, with allowSwitchOff false, finds none on, sets it back to true
    // and ends below without an event. Switching B on while A is on turns A off first, so A's
    // onValueChanged comes before B's.
    isOn_ = v;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, send);
        }
    }
    if (isOn_ == before) return;
    if (Graphic* gr = graphic.get()) gr->SetVerticesDirty();
    if (send) onValueChanged.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) InternalToggle();
}

void Toggle::OnSubmit(BaseEventData& e) { InternalToggle(); }

void Toggle::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    bool on = isOn_;
    // Raises no event, but an active toggle in an active group still follows the group's rules.
    if (fields::Read(j, "isOn", on)) SetIsOnWithoutNotify(on);
}

// ---------------------------------------------------------------- Slider

float Slider::ClampValue(float v) const {
    // Gives a defined result even while the bounds are crossed, as when 0..1 becomes 5..10 by
    // setting the minimum first: with 5 and 1, a value of 0 becomes 5.
    float r = v < minValue_ ? minValue_ : (v > maxValue_ ? maxValue_ : v);
    if (wholeNumbers_) r = std::nearbyint(r);
    return r;
}

void Slider::Set(float v, bool send) {
    float nv = ClampValue(v);
    // Compared after clamping, so pushing past an end where the value already sits does nothing.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (send) onValueChanged.Invoke(nv);
}

void Slider::set_minValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set returned early: a value of 5 in 0..10 sits at 0.5, and raising the
    // minimum to 5 leaves the value alone but moves the handle to 0.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool w) {
    if (w == wholeNumbers_) return;
    wholeNumbers_ = w;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Keeps a range of no width from dividing by zero.
    if (std::fabs(maxValue_ - minValue_) < 1e-6f) return 0;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::set_normalizedValue(float n) { set_value(minValue_ + (maxValue_ - minValue_) * Clamp01(n)); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* f = fillRect.get()) {
        Vector2 mn = f->anchorMin(), mx = f->anchorMax();
        // The references point into the local copies, so nothing reaches the rect until the
        // SetAnchor calls. The anchors of the other axis are written back unchanged.
        float& lo = a == 0 ? mn.x : mn.y;
        float& hi = a == 0 ? mx.x : mx.y;
        // A reversed fill grows from the max edge: at 0.3 it spans 0.7 to 1.
        if (reversed()) {
            lo = 1 - n;
            hi = 1;
        } else {
            lo = 0;
            hi = n;
        }
        f->SetAnchorMin(mn);
        f->SetAnchorMax(mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn = h->anchorMin(), mx = h->anchorMax();
        float v = reversed() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = v;
        (a == 0 ? mx.x : mx.y) = v;
        h->SetAnchorMin(mn);
        h->SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    const RectTransform* area = nullptr;
    // Anchors are fractions of the parent rect, so a pointer fraction measured in that same rect
    // puts the handle under the pointer.
    if (RectTransform* h = handleRect.get()) area = h->parentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRectTransform();
    if (!area) area = rectTransform();
    float t;
    if (!NormalizedAlong(area, e.position, axis(), t)) return;
    set_normalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != InputButton::Left) return;
    Selectable::OnPointerDown(e);
    // Has to be taken before UpdateDrag, which overwrites value_.
    valueBeforePress_ = value_;
    UpdateDrag(e);
}

void Slider::OnPointerUp(PointerEventData& e) {
    // Not tied to IsInteractable, so the press also ends on a control that was switched off while
    // held.
    if (e.button == InputButton::Left) valueBeforePress_.reset();
    Selectable::OnPointerUp(e);
}

void Slider::OnDisable() {
    // A press it no longer hears the end of.
    valueBeforePress_.reset();
    Selectable::OnDisable();
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != InputButton::Left) return;
    UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
    if (!IsActive() || !IsInteractable()) return;
    // For a range of 0..20 the step is 2. Moves across the slider's axis leave sign at 0 and
    // change nothing; on a right-to-left slider the right arrow lowers the value.
    const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
    float sign = 0;
    if (axis() == 0) {
        if (e.moveDir == MoveDirection::Right) sign = 1;
        if (e.moveDir == MoveDirection::Left) sign = -1;
    } else {
        if (e.moveDir == MoveDirection::Up) sign = 1;
        if (e.moveDir == MoveDirection::Down) sign = -1;
    }
    if (reversed()) sign = -sign;
    if (sign != 0) set_value(value_ + sign * step);
}

void Slider::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    fields::Read(j, "direction", direction);
    // Bounds first, without events, so the value is clamped to the new range.
    fields::Read(j, "minValue", minValue_);
    fields::Read(j, "maxValue", maxValue_);
    fields::Read(j, "wholeNumbers", wholeNumbers_);
    // Starts from the current value, so data without "value" still has the old one clamped to the
    // new bounds.
    float v = value_;
    fields::Read(j, "value", v);
    value_ = ClampValue(v);
    UpdateVisuals();
}

// ---------------------------------------------------------------- Scrollbar

float Scrollbar::value() const { return value_; }

void Scrollbar::Set(float v, bool send) {
    float nv = Clamp01(v);
    // With 5 steps the stops are 0, 0.25, 0.5, 0.75 and 1: 0.3 * 4 = 1.2 rounds to 1 and gives
    // 0.25. Step counts of 0 and 1 leave the value continuous.
    if (numberOfSteps_ > 1) nv = std::nearbyint(nv * (numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (send) onValueChanged.Invoke(nv);
}

void Scrollbar::set_size(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int n) {
    numberOfSteps_ = std::clamp(n, 0, 11);
    // Snaps the present value to the new stops and raises the event if it moved: 0.3 becomes 0.5
    // with 3 steps.
    Set(value_, true);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    // The handle covers `size` of the track, its start moving over the rest.
    const float start = value_ * (1 - size_);
    // Value 0.25 with size 0.2 gives a start of 0.2, so the handle spans 0.2 to 0.4, or 0.6 to 0.8
    // when reversed.
    float lo = reversed() ? 1 - start - size_ : start;
    float hi = lo + size_;
    Vector2 mn = h->anchorMin(), mx = h->anchorMax();
    (axis() == 0 ? mn.x : mn.y) = lo;
    (axis() == 0 ? mx.x : mx.y) = hi;
    h->SetAnchorMin(mn);
    h->SetAnchorMax(mx);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != InputButton::Left) return;
    const RectTransform* area = handleRect.get() ? handleRect->parentRectTransform() : nullptr;
    if (!area) area = rectTransform();
    float t;
    if (!NormalizedAlong(area, e.position, axis(), t)) return;
    if (reversed()) t = 1 - t;
    // The pointer holds the handle's centre.
    float v = size_ < 1 ? (t - size_ / 2) / (1 - size_) : 0;
    // With size 0.2, the pointer at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5. At 0.05 the result is
    // negative and Set clamps it to 0. A handle that fills the track has no room to move and gives
    // 0.
    set_value(v);
}

void Scrollbar::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    fields::Read(j, "direction", direction);
    float s = size_;
    if (fields::Read(j, "size", s)) size_ = Clamp01(s);
    int n = numberOfSteps_;
    if (fields::Read(j, "numberOfSteps", n)) numberOfSteps_ = std::clamp(n, 0, 11);
    // Read after the step count, because Set snaps the value to it.
    float v = value_;
    if (fields::Read(j, "value", v)) SetValueWithoutNotify(v);
}

}  // namespace engine::ui
