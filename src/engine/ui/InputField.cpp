/*
 * Connects the shared editing core to a selectable widget: pointer, submit, select and host calls
 * enter here, the core edits the text, and its virtual calls come back for rules, glyph checks and
 * label refreshes. Focus starts either directly or through a flag that the next late update
 * consumes. Deselecting and disabling both end the edit through DeactivateInputField. The core
 * works on UTF-16 text while the label and the events get UTF-8, so setters convert on the way in.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/TextUnits.h"

namespace engine::ui {

// The preset is laid over the field's own settings on each call and never written back: a preset's
// line type wins here while lineType keeps its value. A content type without a preset leaves the
// input type, keyboard and validation at the defaults of Rules.
TextEditCore::Rules InputField::editRules() const {
    Rules r;
    r.lineType = lineType;
    if (const std::optional<Preset> p = PresetOf(contentType)) {
        if (p->lineType) r.lineType = *p->lineType;
        r.inputType = p->inputType;
        r.keyboardType = p->keyboardType;
        r.validation = p->validation;
    }
    r.characterLimit = characterLimit_;
    r.readOnly = readOnly;
    return r;
}

// Needs a handler to be set, since calling an empty std::function throws; hasCustomValidator tells
// whether there is one.
char16_t InputField::CustomValidate(const std::u16string& text, int pos, char16_t ch) const {
    return onValidateInput(Utf16ToUtf8(text), pos, ch);
}

// Without a label or a font there is nothing to ask; the field takes the
// character.
bool InputField::HasGlyph(char32_t codePoint) const {
    const Text* label = textComponent.get();
    const Font* f = label ? label->fontInUse() : nullptr;
    return !f || f->HasCharacter(codePoint);
}

void InputField::set_text(const std::string& t) { SetText(Utf8ToUtf16(t), true); }

void InputField::SetTextWithoutNotify(const std::string& t) { SetTextSilently(Utf8ToUtf16(t)); }

void InputField::set_characterLimit(int n) {
    // Negative limits become 0, which means unlimited, so nothing is cut in that case.
    characterLimit_ = std::max(0, n);
    if (characterLimit_ == 0 || textLength() <= characterLimit_) return;
    std::u16string cut = m_Text;
    CutUtf16(cut, static_cast<size_t>(characterLimit_));
    SetText(std::move(cut), true);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        if (editRules().inputType == InputType::Password) {
            // Counts one star per code point: a surrogate pair advances i twice but n once, so a
            // letter followed by an emoji, three units, shows two stars.
            size_t n = 0;
            for (size_t i = 0; i < m_Text.size(); ++i, ++n)
                if (IsHighSurrogate(m_Text[i]) && i + 1 < m_Text.size() && IsLowSurrogate(m_Text[i + 1])) ++i;
            label_.assign(n, '*');
            label->set_text(label_);
        } else {
            label->set_text(textUtf8_);
        }
    }
    if (Graphic* p = placeholder.get()) p->set_enabled(m_Text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || isFocused()) return;
    BeginEdit();
    Select();
    // Left set, the flag would reopen the field if this edit ended before the next late update.
    activateNextUpdate_ = false;  // the select above asked for the activation just done
}

void InputField::DeselectField() {
    BaseEventData none;
    OnDeselect(none);
}

void InputField::DoStateTransition(SelectionState state, bool instant) {
    if (KeepsHighlightAfterPress(state == SelectionState::Pressed)) state = SelectionState::Highlighted;
    Selectable::DoStateTransition(state, instant);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    if (shouldActivateOnSelect()) activateNextUpdate_ = true;
}

void InputField::LateUpdate() {
    if (activateNextUpdate_) {
        // Cleared before the attempt, so a field that is inactive or not interactable is not
        // retried on every update.
        activateNextUpdate_ = false;
        if (!isFocused()) {
            ActivateInputField();
            return;
        }
    }
    if (InPlaceEditing() || !isFocused()) return;
    UpdateKeyboard();
}

void InputField::SendText(const std::string& utf8) { HostTypeAtEnd(utf8); }

void InputField::SendBackspace() {
    if (!isFocused()) return;
    // Setting both ends drops any selection, so the key acts at the end of the text and not on a
    // selected range.
    m_CaretPosition = m_CaretSelectPosition = textLength();
    KeyEvent e;
    e.keyCode = keys::Backspace;
    HostKey(e);
}

void InputField::SendReturn() {
    KeyEvent e;
    e.keyCode = keys::Return;
    e.character = u'\n';
    if (lineType == LineType::MultiLineNewline) m_CaretPosition = m_CaretSelectPosition = textLength();
    HostKey(e);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!isFocused()) return;
    ProcessQueuedEvents();
    e.Use();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!isFocused()) ActivateInputField();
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
    if (fields::Read(j, "characterLimit", n)) characterLimit_ = std::max(0, n);
    std::string t = textUtf8_;
    // Read after the content type, line type and limit, so editRules already answers with the
    // loaded values when the text is set.
    if (fields::Read(j, "text", t)) SetTextSilently(Utf8ToUtf16(t));
    UpdateLabel();
}

}  // namespace engine::ui
