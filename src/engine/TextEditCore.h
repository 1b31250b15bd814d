#pragma once
// The editing core shared by the text fields (the engine's stock field and
// the toolkit's own): the text, the caret and the selection, character
// validation by kind, the character limit, the key table, the queued GUI
// events, the on-screen keyboard's synchronisation and the start and end of
// an edit. It knows nothing of the UI: the owning field supplies its
// settings (Rules), its events, its label refresh, its line moves and its
// selection handling through the hooks below.
//
// The text is UTF-16 inside (positions are UTF-16 indices) and UTF-8
// outside. m_CaretPosition is the selection's anchor (where the caret is
// drawn), m_CaretSelectPosition its focus (what Shift moves); seen from
// outside both add the IME composition's length. A typed character outside
// the basic plane enters as a whole pair or not at all, Backspace and Delete
// remove a pair as a whole, and every limit and cut keeps whole pairs, so
// the text never holds half of a pair.
//
// Key table (a key-down event while focused; Ctrl is Command on macOS, and
// "Ctrl alone" means without Shift or Alt):
//   Backspace / Delete     the selection, else the character before / after
//   Home / End             caret to the start / end (Shift: the focus only)
//   Ctrl+A / C / V / X     select all / copy ("" for passwords) / paste / cut
//   Left / Right           a character, a word start with Ctrl; Shift extends
//   Up / Down              a line (the owner's layout); Shift extends
//   Return, keypad Enter   end the edit (typed in MultiLineNewline)
//   Escape                 end the edit, the starting text restored
//   anything else          its character, through validation and the limit

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/TextInput.h"

namespace engine {

class TextEditCore {
public:
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
        Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9
    };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class EditState { Continue = 0, Finish = 1 };

    // The owner's settings as editing reads them.
    struct Rules {
        LineType lineType = LineType::SingleLine;
        InputType inputType = InputType::Standard;
        TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default;
        CharacterValidation validation = CharacterValidation::None;
        int characterLimit = 0;  // UTF-16 units; 0: none
        bool readOnly = false;
        bool multiLine() const { return lineType != LineType::SingleLine; }
    };
    // What a content type sets (lineType empty: left as it is).
    struct Preset {
        std::optional<LineType> lineType;
        InputType inputType;
        TouchScreenKeyboardType keyboardType;
        CharacterValidation validation;
    };
    // Empty for Custom, which changes nothing.
    static std::optional<Preset> PresetOf(ContentType c);

    TextEditCore(const TextEditCore&) = delete;
    TextEditCore& operator=(const TextEditCore&) = delete;

    const std::string& text() const { return textUtf8_; }
    bool isFocused() const { return m_AllowInput; }
    bool wasCanceled() const { return m_WasCanceled; }
    // The on-screen keyboard the focused field holds (platforms with one).
    TouchScreenKeyboard* touchScreenKeyboard() const { return m_Keyboard.get(); }
    // Editing happens in the field itself (no on-screen keyboard).
    static bool InPlaceEditing() { return !TouchScreenKeyboard::isSupported(); }
    // The stored flag on mobile-input platforms, true elsewhere.
    bool shouldHideMobileInput() const;
    void set_shouldHideMobileInput(bool v) { m_HideMobileInput = v; }

    // Writes clamp into the text and are ignored while a composition runs.
    int caretPosition() const { return CaretSelectPositionInternal(); }
    void set_caretPosition(int p);
    int selectionAnchorPosition() const { return CaretPositionInternal(); }
    void set_selectionAnchorPosition(int p);
    int selectionFocusPosition() const { return CaretSelectPositionInternal(); }
    void set_selectionFocusPosition(int p);

    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    // One key event as a key press (key-down events only).
    void ProcessEvent(const KeyEvent& e);
    // Validation of one character at insertion index pos by the owner's
    // validation kind (0 refuses).
    char16_t Validate(const std::u16string& text, int pos, char16_t ch) const;

protected:
    TextEditCore() = default;
    virtual ~TextEditCore() = default;

    // --- the owner's side ---
    virtual Rules editRules() const = 0;
    // The owner's own validator (a script's, say), which wins over the
    // validation kind: (text, insertion index, character) -> the character
    // to insert, 0 to refuse.
    virtual bool hasCustomValidator() const { return false; }
    virtual char16_t CustomValidate(const std::u16string& text, int pos, char16_t ch) const { return ch; }
    // Validation by kind only runs while this is true (the component enabled).
    virtual bool validationEnabled() const { return true; }
    // Whether the label's font can show a typed character.
    virtual bool HasGlyph(char32_t codePoint) const { return true; }
    virtual void UpdateLabel() {}
    // The caret or selection moved (the owner redraws them).
    virtual void OnCaretMoved() {}
    virtual void SendOnValueChanged() = 0;
    virtual void SendOnEndEdit(bool isFinish) = 0;
    // Whether ending an edit restores, closes the keyboard and notifies.
    virtual bool CanNotifyEndEdit() const { return true; }
    // The keyboard closed as an edit ended (done: its status was Done).
    virtual void OnKeyboardClosed(bool done) {}
    // Focus has just gone, before the end of the edit is reported.
    virtual void OnFocusLost() {}
    // Focus has just come; the label is refreshed right after.
    virtual void OnFocusGained() {}
    // The keyboard synchronisation ends the edit by deselecting the field.
    virtual void DeselectField() = 0;
    // Where the caret goes when the on-screen keyboard opens.
    virtual void PlaceCaretForKeyboard() { MoveTextEnd(false); }
    // Every new text passes here before it is kept (cut further by owners
    // with limits of their own).
    virtual void ConstrainText(std::u16string& units) const {}
    // One line up or down from pos; without a layout, lines end at LF.
    virtual int LineUpCharacterPosition(int pos, bool goToFirstChar);
    virtual int LineDownCharacterPosition(int pos, bool goToLastChar);

    // --- positions ---
    int CompositionLength() const;
    bool HasComposition() const { return CompositionLength() > 0; }
    int CaretPositionInternal() const { return m_CaretPosition + CompositionLength(); }
    int CaretSelectPositionInternal() const { return m_CaretSelectPosition + CompositionLength(); }
    void SetCaretPositionInternal(int p);
    void SetCaretSelectPositionInternal(int p);
    bool HasSelection() const { return CaretPositionInternal() != CaretSelectPositionInternal(); }
    int textLength() const { return static_cast<int>(m_Text.size()); }

    // --- text ---
    // The rules of setting the text: through the validator (each character
    // of the source, up to the limit) or cut to the limit; equal text: nothing.
    void SetText(std::u16string value, bool sendCallback);
    // The limit only, no validator and no value-changed event.
    void SetTextSilently(std::u16string value);
    bool Validator(char16_t& ch, const std::u16string& text, int pos) const;
    // The value-changed event of an edit (held back while the host types a
    // text, which is one change).
    void ValueChanged();
    void SendOnValueChangedAndUpdateLabel();

    // --- editing ---
    EditState KeyPressed(const KeyEvent& e);
    void Append(const std::u16string& input);
    void Append(char16_t input);
    void Backspace();
    void ForwardSpace();
    void DeleteSelection();
    std::u16string SelectedText() const;
    void SelectAll();
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift, bool goToFirstChar = true);
    void MoveDown(bool shift, bool goToLastChar = true);
    int FindNextWordBegin() const;
    int FindPrevWordBegin() const;
    // Pops every queued GUI event while focused: key presses go through the
    // key table (a finishing key ends the edit at once), "SelectAll"
    // commands select all; the label is refreshed once when any was handled.
    void ProcessQueuedEvents();
    // A key pressed by the host's own keyboard stand-in: handled at once,
    // typing in place even where an on-screen keyboard exists.
    void HostKey(const KeyEvent& e);
    // The host types a text at the end (a selection collapses there): one
    // value-changed event for the whole text.
    void HostTypeAtEnd(std::string_view utf8);

    // The state rule of an input field: once it has been pressed it shows
    // the highlighted state in place of every other until the edit ends.
    // True when the owner is to show highlighted; notes a press.
    bool KeepsHighlightAfterPress(bool pressed);

    // --- an edit ---
    // Focuses the field: opens the on-screen keyboard (where there is one)
    // or switches IME composition on and selects all; keeps the starting text.
    void BeginEdit();
    // Follows the on-screen keyboard once a late update while focused.
    void UpdateKeyboard();
    // Ends the edit (nothing unless focused); the keyboard's status decides
    // isFinish when one is open.
    void EndEdit(bool isFinish);

    std::u16string m_Text;
    std::string textUtf8_;  // UTF-8 copy of m_Text
    std::shared_ptr<TouchScreenKeyboard> m_Keyboard;
    int m_CaretPosition = 0;
    int m_CaretSelectPosition = 0;
    bool m_AllowInput = false;
    std::u16string m_OriginalText;
    bool m_WasCanceled = false;
    bool m_HasDoneFocusTransition = false;
    bool m_HideMobileInput = false;
    KeyEvent m_ProcessingEvent;

private:
    void TextChanged();
    // Inserts units (one character: a unit or a whole pair) at the anchor,
    // over the selection, within the limit.
    void Insert(std::u16string_view c);
    void AppendPair(char16_t high, char16_t low);
    void PushTextToKeyboard();

    char16_t pendingHigh_ = 0;  // the first half of a pair being typed
    bool hostTyping_ = false;
    bool batching_ = false, batchedChange_ = false;
    std::u16string scratch_;
};

}  // namespace engine
