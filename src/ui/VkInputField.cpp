#include "ui/VkInputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "ui/TextUnits.h"

namespace vaskor::ui {

using namespace engine::ui;

void VkInputField::set_characterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    SetText(text_, true);
}

void VkInputField::SetText(std::string t, bool send) {
    std::u32string cps = DecodeUtf8(t);
    if (!multiLine) std::erase(cps, U'\n');
    if (characterLimit_ > 0) CutToUtf16(cps, static_cast<size_t>(characterLimit_));
    std::string nt = EncodeUtf8(cps);
    if (nt == text_) return;
    text_ = std::move(nt);
    if (send) onValueChanged.Invoke(text_);
}

void VkInputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || focused_) return;
    focused_ = true;
    Select();
}

void VkInputField::DeactivateInputField(bool isFinish) {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_, isFinish);
}

void VkInputField::SendText(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    SetText(text_ + utf8, true);
}

void VkInputField::SendReturn() {
    if (!focused_) return;
    if (multiLine) {
        SendText("\n");
        return;
    }
    DeactivateInputField(true);
}

void VkInputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void VkInputField::OnSubmit(BaseEventData&) {
    if (focused_) DeactivateInputField(true);
    else ActivateInputField();
}

void VkInputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField(false);
    Selectable::OnDeselect(e);
}

void VkInputField::OnDisable() {
    DeactivateInputField(false);
    Selectable::OnDisable();
}

void VkInputField::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    fields::Read(j, "multiLine", multiLine);
    fields::Read(j, "readOnly", readOnly);
    int n = characterLimit_;
    if (fields::Read(j, "characterLimit", n)) characterLimit_ = n < 0 ? 0 : n;
    std::string t = text_;
    fields::Read(j, "text", t);
    SetText(t, false);
}

}  // namespace vaskor::ui
