/*
 * Scales an object on press and release through a shared tween controller. Awake looks up the
 * controller, the object and the button once, and Play does nothing until the first two are set.
 */
#include "ui/tween/ButtonTween.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Selectable.h"
#include "ui/layers/LuaHelper.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

TweenController* ButtonTween::controller() const {
    return dynamic_cast<TweenController*>(_tweenController.get());
}

void ButtonTween::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("isSelf"); it != fields.end() && it->is_boolean()) isSelf = it->get<bool>();
}

void ButtonTween::Awake() {
    _tweenController = engine::Ref<engine::Component>(LuaHelper::ButtonTweenController());
    engine::Transform* t = transform();
    // Without isSelf and without a child the object stays null, which turns the effect off.
    if (isSelf) _tweenObject = engine::Ref<engine::GameObject>(gameObject());
    else if (t->childCount() > 0) _tweenObject = engine::Ref<engine::GameObject>(t->GetChild(0)->gameObject());
    _button = engine::Ref<engine::ui::Button>(gameObject()->GetComponentInChildren<engine::ui::Button>());
}

void ButtonTween::Play(engine::Vector3 from, engine::Vector3 to) {
    TweenController* c = controller();
    engine::GameObject* obj = _tweenObject.get();
    if (!c || !obj) return;
    // Without a button this check is passed and the effect plays.
    if (engine::ui::Button* b = _button.get(); b && (!b->enabled() || !b->interactable())) return;
    // A release within 0.1 s of the press would otherwise leave two scale tweens working on one
    // object.
    c->StopTween(obj);
    TweenController::Call call;
    call.time = kPressTime;
    call.delay = 0;
    c->StartScale(obj, from, to, std::move(call));
}

void ButtonTween::OnDestroy() {
    if (TweenController* c = controller()) c->StopTween(_tweenObject.get());
}

}  // namespace vaskor::ui
