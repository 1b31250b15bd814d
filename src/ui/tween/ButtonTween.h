#pragma once
// A button's press effect through the one shared TweenController that the
// UI-layer helper finds under the UI root (LuaHelper::ButtonTweenController):
// on pointer down the animated object scales from `_fromScale` to
// `_toScale` in 0.1 s, on pointer up back again, each time after ending the
// previous press at once (StopTween). The animated object is the own object
// with `isSelf`, else the first child. Nothing happens without a controller
// or an animated object, or while the object's button is disabled or not
// interactable.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/EventData.h"

namespace engine::ui {
class Button;
}

namespace vaskor::ui {

class TweenController;

class ButtonTween : public engine::MonoBehaviour,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler {
    ENGINE_CLASS("Vaskor.GameCore.UI.Tween.ButtonTween")
public:
    static constexpr float kPressTime = 0.1f;

    bool isSelf = false;
    engine::Vector3 _fromScale{1, 1, 1};
    engine::Vector3 _toScale{0.9f, 0.9f, 0.9f};

    void OnPointerDown(engine::ui::PointerEventData& e) override { Play(_fromScale, _toScale); }
    void OnPointerUp(engine::ui::PointerEventData& e) override { Play(_toScale, _fromScale); }

    TweenController* controller() const;
    engine::GameObject* tweenObject() const { return _tweenObject.get(); }

    // Fields: "isSelf".
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Play(engine::Vector3 from, engine::Vector3 to);

    engine::Ref<engine::Component> _tweenController;
    engine::Ref<engine::GameObject> _tweenObject;
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace vaskor::ui
