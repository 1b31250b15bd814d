#pragma once
// The engine's stock single- or multi-line text field, on the editing core
// (engine/TextEditCore.h) that the toolkit's own field uses too: the text,
// caret and selection, validation by content type, the character limit
// (UTF-16 units, whole pairs), the key table over queued key events while
// the field is selected and focused, the clipboard, and the on-screen
// keyboard's synchronisation in late update.
//
// The content type decides the rest (Custom: no validation, plain input):
//   IntegerNumber / Pin   digits; '-' first only      (Pin: password)
//   DecimalNumber         digits; one '.'; '-' first only
//   Alphanumeric          ASCII letters and digits
//   Name                  letters cased by word, single spaces, one apostrophe
//   EmailAddress          ASCII letters, digits, one '@', !#$%&'*+-/=?^_`{|}~, no ".."
//   Password              anything, shown as '*'
//
// ActivateInputField focuses the field at once (where there is an
// on-screen keyboard it opens) and selects all; being selected activates it
// in the next late update. The host's own keyboard stand-in types through
// SendText / SendBackspace / SendReturn, at the end of the text, at once.
// onValueChanged gets the new text on every change; onEndEdit gets the text
// when the edit ends (deactivation, deselection, Return on a single-line
// field, Escape with the starting text restored, the keyboard closing).

#include <functional>
#include <string>

#include "engine/TextEditCore.h"
#include "engine/TextInput.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IUpdateSelectedHandler,
                   public TextEditCore {
    ENGINE_CLASS("Engine.UI.InputField")
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    // (text, charIndex, addedChar) -> the character to insert, 0 to refuse;
    // asked for each UTF-16 unit, in place of the content type's check.
    std::function<char16_t(const std::string& text, int charIndex, char16_t addedChar)> onValidateInput;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown (enabled) while the text is empty
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;

    void set_text(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    int characterLimit() const { return characterLimit_; }
    // Cuts the current text to the new limit at once.
    void set_characterLimit(int n);

    void ActivateInputField();
    void DeactivateInputField() { EndEdit(false); }

    // Whether being selected activates the field (not on tvOS).
    bool shouldActivateOnSelect() const { return !TextInputPlatform::Current().tvOS; }
    bool inPlaceEditing() const { return InPlaceEditing(); }
    // Refreshes the label and the placeholder from the text.
    void ForceLabelUpdate() { UpdateLabel(); }

    // The host types while focused (ignored otherwise and when read-only),
    // at the end of the text (a selection collapses there first).
    void SendText(const std::string& utf8);
    void SendBackspace();
    // Return: ends a single-line or submit field's edit, types a line feed
    // in a MultiLineNewline one.
    void SendReturn();

    // Being selected (where that activates) activates the field in the
    // next late update.
    void OnSelect(BaseEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    // The queued key events, while focused.
    void OnUpdateSelected(BaseEventData& e) override;

    // Fields: Selectable's and "text", "characterLimit", "contentType",
    // "lineType", "readOnly".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override {}
    void OnDisable() override;
    // A pending activation from a select runs first (and ends this late
    // update). While focused on a platform with an on-screen keyboard the
    // field follows the keyboard (its text through the field's rules; a
    // keyboard that closed ends the edit).
    void LateUpdate() override;
    // Pressed once, highlighted in place of every other state until the
    // edit ends.
    void DoStateTransition(SelectionState state, bool instant) override;
    int TextLength() const { return textLength(); }

    // the editing core's side
    Rules editRules() const override;
    bool hasCustomValidator() const override { return static_cast<bool>(onValidateInput); }
    char16_t CustomValidate(const std::u16string& text, int pos, char16_t ch) const override;
    bool validationEnabled() const override { return enabled(); }
    bool HasGlyph(char32_t codePoint) const override;
    void UpdateLabel() override;
    void SendOnValueChanged() override { onValueChanged.Invoke(textUtf8_); }
    void SendOnEndEdit(bool) override { onEndEdit.Invoke(textUtf8_); }
    void DeselectField() override;
    // The whole text selected, on-screen keyboard or not.
    void PlaceCaretForKeyboard() override { SelectAll(); }

private:
    int characterLimit_ = 0;
    bool activateNextUpdate_ = false;
    std::string label_;  // scratch of the label refresh
};

}  // namespace engine::ui
