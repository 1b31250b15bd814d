/*
 * Toggles a container object on pointer enter and exit. The serialized fields leave only a path,
 * which Start turns into the object before the first Show; without a container, Show does nothing
 * and only the flag changes.
 */
#include "ui/events/UISelector.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::ui {

void UISelector::Show(bool on) {
    if (engine::GameObject* c = container.get()) c->SetActive(on);
}

void UISelector::Start() {
    // A container assigned beforehand wins over the path.
    if (!container.get() && !containerPath_.empty())
        if (engine::Transform* t = transform()->Find(containerPath_)) container = engine::Ref<engine::GameObject>(t->gameObject());
    Show(isSelected);
}

void UISelector::OnPointerEnter(engine::ui::PointerEventData& e) {
    Selectable::OnPointerEnter(e);
    // A repeated enter stops here, after the base class has seen it.
    if (isSelected) return;
    isSelected = true;
    Show(true);
}

void UISelector::OnPointerExit(engine::ui::PointerEventData& e) {
    Selectable::OnPointerExit(e);
    if (!isSelected) return;
    isSelected = false;
    Show(false);
}

void UISelector::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    engine::ui::fields::Read(j, "isSelected", isSelected);
    engine::ui::fields::Read(j, "container", containerPath_);
}

}  // namespace vaskor::ui
