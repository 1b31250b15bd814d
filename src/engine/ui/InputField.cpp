#include "engine/ui/InputField.h"

#include <algorithm>
#include <cstring>

#include "engine/TextUnits.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }
}  // namespace

void InputField::set_characterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    SetText(text_, true);
}

bool InputField::Accepts(const std::u32string& cur, char32_t c) const {
    switch (contentType) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == U'-' && cur.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && cur.empty()) || (c == U'.' && cur.find(U'.') == std::u32string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            return IsLetter(c) || c == U' ' || c == U'\'';
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) || (c < 0x80 && std::strchr("!#$%&'*+-/=?^_`{|}~.@", static_cast<char>(c)) && c != 0);
        default:
            return lineType != LineType::SingleLine || c != U'\n';
    }
}

void InputField::SetText(std::string t, bool send) {
    std::u32string cps = DecodeUtf8(t);
    if (lineType == LineType::SingleLine) std::erase(cps, U'\n');
    if (characterLimit_ > 0 && cps.size() > static_cast<size_t>(characterLimit_)) cps.resize(static_cast<size_t>(characterLimit_));
    ConstrainText(cps);
    std::string nt = EncodeUtf8(cps);
    if (nt == text_) {
        UpdateLabel();
        return;
    }
    text_ = std::move(nt);
    if (keyboard_ && keyboard_->text() != text_) keyboard_->set_text(text_);
    anchor_ = ClampPos(anchor_);
    focus_ = ClampPos(focus_);
    UpdateLabel();
    if (send) onValueChanged.Invoke(text_);
}

int InputField::TextLength() const { return static_cast<int>(Utf16Length(text_)); }

int InputField::ClampPos(int p) const { return std::clamp(p, 0, TextLength()); }

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    if (shouldActivateOnSelect()) activateNextUpdate_ = true;
}

void InputField::LateUpdate() {
    if (activateNextUpdate_) {
        activateNextUpdate_ = false;
        if (!focused_) {
            ActivateInputField();
            return;
        }
    }
    if (!focused_ || !keyboard_) return;
    if (!readOnly && keyboard_->text() != text_) SetText(keyboard_->text(), true);
    if (!keyboard_->active()) DeactivateInputField();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin) {
            label->set_text(std::string(DecodeUtf8(text_).size(), '*'));
        } else {
            label->set_text(text_);
        }
    }
    if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || focused_) return;
    focused_ = true;
    if (TouchScreenKeyboard::isSupported()) {
        const bool secure = contentType == ContentType::Password || contentType == ContentType::Pin;
        keyboard_ = TouchScreenKeyboard::Open(text_, TouchScreenKeyboardType::Default,
                                              contentType == ContentType::Autocorrected,
                                              lineType != LineType::SingleLine, secure);
    }
    SelectAll();
    Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (keyboard_) {
        keyboard_->Close();
        keyboard_.reset();
    }
    anchor_ = focus_ = 0;
    onEndEdit.Invoke(text_);
}

void InputField::SendText(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    std::u32string cur = DecodeUtf8(text_);
    bool changed = false;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (characterLimit_ > 0 && cur.size() >= static_cast<size_t>(characterLimit_)) break;
        if (!Accepts(cur, c)) continue;
        if (onValidateInput) {
            c = onValidateInput(EncodeUtf8(cur), static_cast<int>(cur.size()), c);
            if (c == 0) continue;
        }
        cur.push_back(c);
        changed = true;
    }
    if (changed) SetText(EncodeUtf8(cur), true);
}

void InputField::SendBackspace() {
    if (!focused_ || readOnly || text_.empty()) return;
    std::u32string cur = DecodeUtf8(text_);
    cur.pop_back();
    SetText(EncodeUtf8(cur), true);
}

void InputField::SendReturn() {
    if (!focused_) return;
    if (lineType == LineType::MultiLineNewline) {
        SendText("\n");
        return;
    }
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData& e) {
    if (!focused_) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    fields::Read(j, "contentType", contentType);
    fields::Read(j, "lineType", lineType);
    fields::Read(j, "readOnly", readOnly);
    int n = characterLimit_;
    if (fields::Read(j, "characterLimit", n)) characterLimit_ = n < 0 ? 0 : n;
    std::string t = text_;
    fields::Read(j, "text", t);
    SetText(t, false);
}

}  // namespace engine::ui
