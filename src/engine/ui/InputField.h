#pragma once
// The single- or multi-line text field. Text is UTF-8; the character limit
// counts code points (0: none) and cuts text set by code as well as typed
// text. Typing comes from the host's keyboard (or a test) through
// SendText / SendBackspace / SendReturn while the field is focused; each
// typed code point passes the content type's check and then
// onValidateInput, which may change it or drop it (return 0).
//   IntegerNumber  digits; '-' first only
//   DecimalNumber  digits; one '.'; '-' first only
//   Pin            digits
//   Alphanumeric   ASCII letters and digits
//   Name           letters, spaces and apostrophes
//   EmailAddress   ASCII letters, digits and !#$%&'*+-/=?^_`{|}~.@
//   others         anything; single-line fields drop '\n'
// onValueChanged gets the new text on every change; onEndEdit gets the text
// when focus ends (deactivation, deselection, Return on a single-line field).

#include <functional>
#include <memory>
#include <string>

#include "engine/TextInput.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_CLASS("Engine.UI.InputField")
public:
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
        Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)> onValidateInput;

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown (enabled) while the text is empty
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;

    const std::string& text() const { return text_; }
    void set_text(std::string t) { SetText(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { SetText(std::move(t), false); }
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int n);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Caret and selection in UTF-16 units of the text: the anchor (where
    // the caret is drawn) and the focus (what Shift moves); clamped.
    int caretPosition() const { return focus_; }
    void set_caretPosition(int p) { anchor_ = focus_ = ClampPos(p); }
    int selectionAnchorPosition() const { return anchor_; }
    void set_selectionAnchorPosition(int p) { anchor_ = ClampPos(p); }
    int selectionFocusPosition() const { return focus_; }
    void set_selectionFocusPosition(int p) { focus_ = ClampPos(p); }
    // Whether being selected activates the field (not on tvOS).
    bool shouldActivateOnSelect() const { return !TextInputPlatform::Current().tvOS; }
    // Editing happens in the field itself (no on-screen keyboard).
    bool inPlaceEditing() const { return !TouchScreenKeyboard::isSupported(); }
    // The on-screen keyboard the focused field holds (platforms with one).
    TouchScreenKeyboard* touchScreenKeyboard() const { return keyboard_.get(); }
    // Refreshes the label and the placeholder from the text.
    void ForceLabelUpdate() { UpdateLabel(); }

    // Being selected (where that activates) activates the field in the
    // next late update.
    void OnSelect(BaseEventData& e) override;

    // Keyboard input while focused (ignored otherwise and when read-only).
    void SendText(const std::string& utf8);
    void SendBackspace();
    void SendReturn();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

    // Fields: Selectable's and "text", "characterLimit", "contentType",
    // "lineType", "readOnly".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override {}
    void OnDisable() override;
    // A pending activation from a select runs first (and ends this late
    // update). While focused on a platform with an on-screen keyboard: the field
    // takes the keyboard's text (through the field's rules), and a keyboard
    // that closed ends the edit.
    void LateUpdate() override;
    // Focus behaviour on activation: the whole text selected (anchor at
    // the end, focus at 0).
    void SelectAll() { anchor_ = TextLength(); focus_ = 0; }
    int TextLength() const;
    // Every new text passes here after the field's own line and limit
    // rules, before it is kept (typed text and text set by code alike);
    // extended fields cut it further.
    virtual void ConstrainText(std::u32string& codePoints) const {}

private:
    void SetText(std::string t, bool send);
    bool Accepts(const std::u32string& current, char32_t c) const;
    void UpdateLabel();

    int ClampPos(int p) const;

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    int anchor_ = 0, focus_ = 0;
    bool activateNextUpdate_ = false;
    std::shared_ptr<TouchScreenKeyboard> keyboard_;
};

}  // namespace engine::ui
