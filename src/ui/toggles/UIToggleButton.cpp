/*
 * Keeps an on/off state and shows each change on lists of objects and through a tween. A click or
 * SetToggle goes to RequestState, which leaves the decision to the toggle group when the button
 * has one and otherwise calls ChangeDirect; the group answers by calling ChangeDirect on its
 * members. ChangeDirect and ResetToggle set isOn first, because Changed and PlayTween both read
 * it. The slider toggle overrides Changed to move a slider to one of its ends, and SliderClick
 * flips a slider from the value remembered at pointer down.
 */
#include "ui/toggles/UIToggleButton.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/ui/SerializedFields.h"
#include "engine/Transform.h"
#include "ui/toggles/UIToggleGroup.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

void UIToggleButton::Awake() {
    Button::Awake();
    // The flag keeps a repeated Awake from adding a second listener, with which one click would
    // act twice.
    if (!subscribed_) {
        subscribed_ = true;
        engine::Ref<UIToggleButton> self(this);
        onClick.AddListener([self] {
            if (UIToggleButton* b = self.get()) b->OnClick();
        });
    }
    if (!joined_ && isGroup && toggleGroup) {
        joined_ = true;
        toggleGroup->Join(this);
    }
}

void UIToggleButton::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    f::Read(j, "isOn", isOn);
    f::Read(j, "isGroup", isGroup);
    f::Read(j, "tab", tab);
    f::Read(j, "repeat", repeat);
    f::Read(j, "isPlayTween", isPlayTween);
    f::Read(j, "isReverse", isReverse);
    f::Read(j, "Title", Title);
    std::string error;
    engine::Ref<engine::Object> ref;
    // A reference that is not read leaves the field as it was; one that resolves to an object of
    // another class becomes null through the cast.
    if (engine::fields::ReadObject(j, "toggleGroup", ref, scope, error))
        toggleGroup = engine::Ref<UIToggleGroup>(dynamic_cast<UIToggleGroup*>(ref.get()));
    if (engine::fields::ReadObject(j, "tween", ref, scope, error))
        tween = engine::Ref<TweenController>(dynamic_cast<TweenController*>(ref.get()));
    for (auto [key, list] : {std::pair{"activate", &activate}, std::pair{"deactivate", &deactivate}}) {
        std::vector<engine::Ref<engine::Object>> objs;
        if (!engine::fields::ReadList(j, key, objs, scope, error)) continue;
        // A list that was read replaces the old one. Entries that are not GameObjects stay in it
        // as null references, which Changed skips.
        list->clear();
        for (auto& o : objs) list->emplace_back(dynamic_cast<engine::GameObject*>(o.get()));
    }
}

void UIToggleButton::RequestState(bool stage) {
    if (UIToggleGroup* g = isGroup ? toggleGroup.get() : nullptr)
        g->Request(this, stage);
    else
        ChangeDirect(stage);
}

void UIToggleButton::OnClick() {
    RequestState(repeat || !isOn);
    // isOn is read after the request, so clicking the lit member of an exclusive group, which
    // changes nothing, still reports true.
    if (callBack) callBack(isOn);
}

void UIToggleButton::ChangeDirect(bool stage) {
    if (isOn == stage) return;
    isOn = stage;
    Changed();
    PlayTween();
}

void UIToggleButton::ResetToggle(bool stage) {
    isOn = stage;
    Changed();
    PlayTween();
}

void UIToggleButton::SetToggle(bool stage) {
    if (isOn != stage) RequestState(stage);
}

int UIToggleButton::Index() const { return transform()->GetSiblingIndex(); }

void UIToggleButton::Changed() {
    // On an inactive button the lists stay untouched, though isOn has already changed.
    if (!isActiveAndEnabled()) return;
    for (auto& r : activate)
        if (engine::GameObject* go = r.get(); go && go->activeSelf() != isOn) go->SetActive(isOn);
    for (auto& r : deactivate)
        if (engine::GameObject* go = r.get(); go && go->activeSelf() == isOn) go->SetActive(!isOn);
}

void UIToggleButton::PlayTween() {
    TweenController* t = tween.get();
    if (!isPlayTween || !t) return;
    // Turning on starts the tween with _counterPlay false. Turning off starts it with _counterPlay
    // true if isReverse is set, and otherwise calls ReduceTween.
    if (isOn || isReverse) {
        t->_counterPlay = !isOn;
        t->StartTweenController({}, {});
    } else {
        t->ReduceTween();
    }
}

void UIToggleSlider::Changed() {
    engine::ui::Slider* s = slider.get();
    if (!isActiveAndEnabled() || !s) return;
    s->set_value(isOn ? s->maxValue() : s->minValue());
}

void UIToggleSlider::SetValue(float value) {
    engine::ui::Slider* s = slider.get();
    if (!s) return;
    // With a maximum of 1, a value of 0.9999995 is on and 0.5 is off. When 0.5 turns an active
    // toggle off, Changed then moves the slider to its minimum.
    const bool on = static_cast<double>(value) >= static_cast<double>(s->maxValue()) - 0.000001;
    if (on != isOn) ChangeDirect(on);
}

void UIToggleSlider::SetState(bool state) {
    if (state != isOn) ChangeDirect(state);
}

int UIToggleSlider::Value() const {
    const engine::ui::Slider* s = slider.get();
    // Under the default rounding mode 1.5 and 2.5 both give 2.
    return s ? static_cast<int>(std::nearbyint(s->value())) : 0;
}

void SliderClick::Start() { slider = engine::Ref<engine::ui::Slider>(GetComponent<engine::ui::Slider>()); }

namespace {
// The comparison is exact: 1 goes to 0, while 0.4 goes to 1.
void Flip(engine::ui::Slider& s, float from) { s.set_value(from == 1 ? 0.0f : 1.0f); }
}  // namespace

void SliderClick::OnClick() {
    if (engine::ui::Slider* s = slider.get()) Flip(*s, s->value());
}

void SliderClick::OnPointerDown(engine::ui::PointerEventData& e) {
    engine::ui::Slider* s = slider.get();
    pressed_ = s && e.button == engine::ui::InputButton::Left;
    if (!pressed_) return;
    // The slider's own handler on this object may have run first and moved
    // the value to the press point; it keeps what it found.
    pressFound_ = s->valueBeforePress().value_or(s->value());
}

void SliderClick::OnPointerClick(engine::ui::PointerEventData& e) {
    engine::ui::Slider* s = slider.get();
    if (!s) return;
    // Without a press of ours (a click sent by code) the value as it stands.
    Flip(*s, pressed_ ? pressFound_ : s->value());
    // A press serves one click; a later click without a left press starts from the current value.
    pressed_ = false;
}

}  // namespace vaskor::ui
