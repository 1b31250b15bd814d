#pragma once
// Toggle buttons: a button with an on/off state that shows and hides lists
// of objects and plays a tween on changes, optionally a member of a
// UIToggleGroup; the slider-shown toggle; and the slider that a click flips
// between 0 and 1.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace vaskor::ui {

class TweenController;
class UIToggleGroup;

class UIToggleButton : public engine::ui::Button {
    ENGINE_CLASS("Vaskor.UIToggleButton")
public:
    bool isOn = false;
    bool isGroup = false;
    engine::Ref<UIToggleGroup> toggleGroup;
    int tab = 0;
    std::vector<engine::Ref<engine::GameObject>> activate;    // shown while on
    std::vector<engine::Ref<engine::GameObject>> deactivate;  // shown while off
    bool isPlayTween = false;
    engine::Ref<TweenController> tween;
    bool isReverse = false;
    bool repeat = false;  // a click always turns it on
    std::function<void(bool)> callBack;
    int Title = 0;

    void AddListener(std::function<void(bool)> fn) { callBack = std::move(fn); }
    // Sets the state, shows it and plays the tween even when unchanged;
    // bypasses the group.
    void ResetToggle(bool stage);
    // When the state differs, changes it as a click would (through the group).
    void SetToggle(bool stage);
    // The button's position among its parent's children, from 0.
    int Index() const;

    void OnClick();
    // Fields: Selectable's and "isOn", "isGroup", "tab", "repeat",
    // "isPlayTween", "isReverse", "Title"; references "toggleGroup" and
    // "tween" ({"$object": path, "$component": class}) and the lists
    // "activate" and "deactivate" ({"$object": path} each).
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
    // The state changes to `stage` (nothing when it already is).
    void ChangeDirect(bool stage);
    // Shows the state on the object lists.
    virtual void Changed();
    void PlayTween();

protected:
    void Awake() override;

private:
    bool subscribed_ = false;
    bool joined_ = false;
    void RequestState(bool stage);
};

class UIToggleSlider : public UIToggleButton {
    ENGINE_CLASS("Vaskor.UIToggleSlider")
public:
    engine::Ref<engine::ui::Slider> slider;
    // On when value >= the slider's maximum - 0.000001 (in double precision).
    void SetValue(float value);
    void SetState(bool state);
    // The slider value rounded half to even; 0 without a slider.
    int Value() const;
    void Changed() override;
};

// Takes clicks through the event system like every other control: a click
// on the slider object (or a graphic below it) flips the value. An
// interactable slider moves to the press point when the press comes down;
// the flip goes from the value the press found, so a click on a switch
// goes 0 -> 1 -> 0 whether the slider takes presses or not.
class SliderClick : public engine::MonoBehaviour,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerClickHandler {
    ENGINE_CLASS("Vaskor.SliderClick")
public:
    engine::Ref<engine::ui::Slider> slider;
    // 0 when the value is exactly 1, otherwise 1.
    void OnClick();
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

protected:
    void Start() override;

private:
    float pressFound_ = 0;  // the value when the click's press came down
    bool pressed_ = false;
};

}  // namespace vaskor::ui
