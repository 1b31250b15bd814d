#pragma once
// Controls: the selectable base, button, toggle and toggle group, slider and
// scroll bar. Their events are UIEvent listener lists (see UIEvent.h); a
// value that does not change raises no event.

#include <optional>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    static constexpr std::string_view kClassName = "Engine.UI.Selectable";
    std::string_view ClassName() const override { return kClassName; }

    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    // The control's own flag and every enclosing canvas group's.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    // The state the control shows: the last one its transition went to.
    // Each pointer, selection, enable and interactable change re-evaluates
    // the current state and hands it to DoStateTransition.
    SelectionState shownSelectionState() const { return shownState_; }
    Ref<Graphic> targetGraphic;

    // Makes this the event system's selected object.
    void Select();

    // Enabled selectables, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override {}

    // Fields: "enabled", "interactable".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void EvaluateAndTransitionToSelectionState(bool instant = false);
    // Shows a state; controls that show their states their own way override
    // it and pass on the state they show.
    virtual void DoStateTransition(SelectionState state, bool instant) { shownState_ = state; }

private:
    SelectionState shownState_ = SelectionState::Normal;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_CLASS("Engine.UI.Button")
public:
    UIEvent<> onClick;
    // Raises onClick when active and interactable (a left click or submit).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override { Press(); }
};

class Toggle;

// At most one toggle of a group is on; with allowSwitchOff false exactly one
// is on once the group has started (the first registered toggle when none was).
class ToggleGroup : public UIBehaviour {
    ENGINE_CLASS("Engine.UI.ToggleGroup")
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    // Fields: "enabled", "allowSwitchOff".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_CLASS("Engine.UI.Toggle")
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark

    bool isOn() const { return isOn_; }
    // Sets and raises onValueChanged when the value changed. In an active
    // group that does not allow switching off, the last toggle that is on
    // stays on.
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    // Fields: Selectable's and "isOn".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool v, bool send);
    void InternalToggle();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between minValue and maxValue. Setting clamps (and rounds, halves
// to even, with wholeNumbers); changing the bounds or wholeNumbers re-clamps
// the value and raises onValueChanged when that changed it. The fill and
// handle rects follow the normalized value through their anchors. Pointer
// presses and drags map the pointer's place along the handle's parent rect
// (else the fill's parent, else the slider's own rect) to the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_CLASS("Engine.UI.Slider")
public:
    UIEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool w);
    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // (value - min) / (max - min); 0 when min and max are equal.
    float normalizedValue() const;
    void set_normalizedValue(float n);
    // While a left press that moves the slider lasts (down to up): the value
    // it had before the press moved it to the press point. Empty otherwise,
    // so a control beside it that takes clicks (a switch) can tell what the
    // press found.
    std::optional<float> valueBeforePress() const { return valueBeforePress_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    // Arrow keys along the slider's axis move by 1 (whole numbers) or a tenth of the range.
    void OnMove(AxisEventData& e) override;

    // Fields: Selectable's and "direction", "minValue", "maxValue",
    // "wholeNumbers", "value".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnDisable() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool send);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    std::optional<float> valueBeforePress_;
};

// A value in [0, 1] with a handle of relative `size`; with numberOfSteps > 1
// the value snaps to (steps - 1) equal intervals.
class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler, public IInitializePotentialDragHandler {
    ENGINE_CLASS("Engine.UI.Scrollbar")
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    UIEvent<float> onValueChanged;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float value() const;
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void set_size(float s);
    int numberOfSteps() const { return numberOfSteps_; }
    void set_numberOfSteps(int n);

    void OnBeginDrag(PointerEventData& e) override {}
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    // Fields: Selectable's and "direction", "value", "size", "numberOfSteps".
    void ApplySerializedFields(const nlohmann::json& j) override;

private:
    void Set(float v, bool send);
    void UpdateVisuals();
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
};

}  // namespace engine::ui
