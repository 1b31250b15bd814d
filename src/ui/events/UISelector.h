#pragma once
// A hover marker: while the pointer is over the control its container is
// shown and isSelected is set; when the pointer leaves, both are cleared.
// At start the container shows what isSelected says.

#include "engine/ui/Selectable.h"

namespace vaskor::ui {

class UISelector : public engine::ui::Selectable {
    ENGINE_CLASS("Vaskor.UISelector")
public:
    engine::Ref<engine::GameObject> container;
    bool isSelected = false;

    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;

    // Fields: "enabled", "interactable", "isSelected", "container" (a path
    // below this object, resolved at start).
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override;

private:
    void Show(bool on);
    std::string containerPath_;
};

}  // namespace vaskor::ui
