#pragma once
// A button that also tells code when the pointer enters and leaves it.

#include <functional>

#include "engine/ui/Selectable.h"

namespace vaskor::ui {

class UIButton : public engine::ui::Button {
    ENGINE_CLASS("Vaskor.UIButton")
public:
    std::function<void()> onPointerEnter;
    std::function<void()> onPointerExit;

    void OnPointerEnter(engine::ui::PointerEventData& e) override {
        Button::OnPointerEnter(e);
        if (onPointerEnter) onPointerEnter();
    }
    void OnPointerExit(engine::ui::PointerEventData& e) override {
        Button::OnPointerExit(e);
        if (onPointerExit) onPointerExit();
    }
};

}  // namespace vaskor::ui
