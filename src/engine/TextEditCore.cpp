/*
 * Edits one UTF-16 text with a caret and a selection, fed by key events, by the host or by an
 * on-screen keyboard. BeginEdit opens the gate m_AllowInput and keeps the original text; EndEdit
 * closes the gate and puts that text back after a cancel. Typed characters go from KeyPressed
 * through Append and the validator to Insert, which applies the length limit and the owner's
 * ConstrainText. The two caret fields are the ends of the selection, counted in UTF-16 units. Each
 * change of m_Text must be followed by TextChanged, since the keyboard is compared with the UTF-8
 * copy it makes.
 */
#include "engine/TextEditCore.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/TextUnits.h"

namespace engine {

namespace {

constexpr char16_t kSeparators[] = {u' ', u'.', u',', u'\t', u'\r', u'\n'};
constexpr std::u16string_view kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

bool IsSeparator(char16_t c) { return std::find(std::begin(kSeparators), std::end(kSeparators), c) != std::end(kSeparators); }

// Letter case for the Name validation: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic have cases; CJK, kana and hangul are letters without.
// Latin Extended-A pairs its cases as (upper, lower) neighbours: +1 for
// an upper-case letter, -1 for a lower-case one, 0 for one without a case.
int LatinExtACase(char16_t c) {
    // These three are lower-case letters without an upper-case neighbour, so the pairing rule
    // below must not see them.
    if (c == 0x138 || c == 0x149 || c == 0x17F) return -1;
    // Upper case of 0xFF, which lies outside this block; ToUpper and ToLower map the two by hand.
    if (c == 0x178) return 1;
    // In these two runs the odd code is the upper-case one, elsewhere the even one. 0x100 is even
    // and outside them, so upper; 0x13A is even and inside, so lower.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == 1) == oddUpper ? 1 : -1;
}
bool IsUpper(char16_t c) {
    if (c >= u'A' && c <= u'Z') return true;
    // 0xD7 is the multiplication sign in the middle of the letters, as 0xF7 is the division sign
    // in the lower-case range.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return true;
    if (c >= 0x100 && c <= 0x17F) return LatinExtACase(c) > 0;
    if (c >= 0x391 && c <= 0x3A9) return c != 0x3A2;
    if (c >= 0x400 && c <= 0x42F) return true;
    return false;
}
bool IsLower(char16_t c) {
    if (c >= u'a' && c <= u'z') return true;
    if (c >= 0xDF && c <= 0xFF && c != 0xF7) return true;
    if (c >= 0x100 && c <= 0x17F) return LatinExtACase(c) < 0;
    if (c >= 0x3B1 && c <= 0x3C9) return true;
    if (c >= 0x430 && c <= 0x45F) return true;
    return false;
}
bool IsLetter(char16_t c) {
    return IsUpper(c) || IsLower(c) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF);
}
char16_t ToUpper(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && c != 0x17F && IsLower(c)) return static_cast<char16_t>(c - 1);
    // 0x3C2, the final sigma, stays as it is: 32 below it lies 0x3A2, which is no letter.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 32);
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
    // This Cyrillic row lies 80 above its capitals, not 32: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
    return c;
}
char16_t ToLower(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && IsUpper(c)) return static_cast<char16_t>(c + 1);
    if (c >= 0x391 && c <= 0x3A9) return static_cast<char16_t>(c + 32);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    return c;
}

// Units of the character that ends just before i / starts at i (a pair
// counts as one character).
int UnitsBefore(const std::u16string& s, int i) {
    // Both halves must be present and in order; a stray half counts as one unit, so it can still
    // be deleted.
    if (i >= 2 && IsLowSurrogate(s[i - 1]) && IsHighSurrogate(s[i - 2])) return 2;
    return 1;
}
int UnitsAt(const std::u16string& s, int i) {
    if (i + 1 < static_cast<int>(s.size()) && IsHighSurrogate(s[i]) && IsLowSurrogate(s[i + 1])) return 2;
    return 1;
}

}  // namespace

// An empty first member means that the content type fixes no line type, and an empty result, as
// for Custom, that it fixes nothing at all.
std::optional<TextEditCore::Preset> TextEditCore::PresetOf(ContentType c) {
    using K = TouchScreenKeyboardType;
    using V = CharacterValidation;
    constexpr auto single = LineType::SingleLine;
    switch (c) {
        case ContentType::Standard: return Preset{std::nullopt, InputType::Standard, K::Default, V::None};
        case ContentType::Autocorrected: return Preset{std::nullopt, InputType::AutoCorrect, K::Default, V::None};
        case ContentType::IntegerNumber: return Preset{single, InputType::Standard, K::NumberPad, V::Integer};
        case ContentType::DecimalNumber: return Preset{single, InputType::Standard, K::NumbersAndPunctuation, V::Decimal};
        case ContentType::Alphanumeric: return Preset{single, InputType::Standard, K::ASCIICapable, V::Alphanumeric};
        case ContentType::Name: return Preset{single, InputType::Standard, K::Default, V::Name};
        case ContentType::EmailAddress: return Preset{single, InputType::Standard, K::EmailAddress, V::EmailAddress};
        case ContentType::Password: return Preset{single, InputType::Password, K::Default, V::None};
        case ContentType::Pin: return Preset{single, InputType::Password, K::NumberPad, V::Integer};
        case ContentType::Custom: break;
    }
    return std::nullopt;
}

// Without mobile input on the platform the stored flag is not consulted and the answer is true.
bool TextEditCore::shouldHideMobileInput() const {
    return TextInputPlatform::Current().mobileInput ? m_HideMobileInput : true;
}

// ------------------------------------------------------------------ positions

int TextEditCore::CompositionLength() const {
    if (editRules().readOnly) return 0;
    return static_cast<int>(Utf16Length(Ime::compositionString()));
}

void TextEditCore::SetCaretPositionInternal(int p) { m_CaretPosition = std::clamp(p, 0, textLength()); }
void TextEditCore::SetCaretSelectPositionInternal(int p) { m_CaretSelectPosition = std::clamp(p, 0, textLength()); }

// The public setters do nothing while a composition is open, whereas the Internal ones check only
// the range. Editing code uses the latter, so OnCaretMoved is not called from there.
void TextEditCore::set_caretPosition(int p) {
    if (HasComposition()) return;
    SetCaretPositionInternal(p);
    SetCaretSelectPositionInternal(p);
    OnCaretMoved();
}
void TextEditCore::set_selectionAnchorPosition(int p) {
    if (HasComposition()) return;
    SetCaretPositionInternal(p);
    OnCaretMoved();
}
void TextEditCore::set_selectionFocusPosition(int p) {
    if (HasComposition()) return;
    SetCaretSelectPositionInternal(p);
    OnCaretMoved();
}

// ------------------------------------------------------------------ text

void TextEditCore::TextChanged() { textUtf8_ = Utf16ToUtf8(m_Text); }

// True means that a validator ran, not that the character was accepted: a refusal is `ch` set to
// 0. A custom validator replaces the built-in rules, it is not added to them.
bool TextEditCore::Validator(char16_t& ch, const std::u16string& text, int pos) const {
    if (hasCustomValidator()) {
        ch = CustomValidate(text, pos, ch);
        return true;
    }
    if (editRules().validation != CharacterValidation::None) {
        ch = Validate(text, pos, ch);
        return true;
    }
    return false;
}

void TextEditCore::SetText(std::u16string value, bool sendCallback) {
    if (value == m_Text) return;
    const Rules r = editRules();
    const bool hasValidator = hasCustomValidator() || r.validation != CharacterValidation::None;
    if (hasValidator) {
        // The limit cuts the raw text before validation, so refused characters use up room. With
        // limit 4 and Integer rules in force, "12a45" is cut to "12a4" and becomes "124".
        if (r.characterLimit > 0) CutUtf16(value, static_cast<size_t>(r.characterLimit));
        std::u16string built;
        for (char16_t c : value) {
            // Each character is judged against what has been accepted so far, as if the text were
            // typed from the start.
            Validator(c, built, static_cast<int>(built.size()));
            if (c != 0) built.push_back(c);
        }
        // This is the length of the cut input, which may exceed the validated text; the check
        // after TextChanged pulls both ends back. In the example above they go to 4 and then to 3.
        m_CaretPosition = m_CaretSelectPosition = static_cast<int>(value.size());
        value = std::move(built);
    } else if (r.characterLimit > 0) {
        CutUtf16(value, static_cast<size_t>(r.characterLimit));
    }
    ConstrainText(value);
    // A validated text counts as set even when it came out as before.
    if (!hasValidator && value == m_Text) return;
    m_Text = std::move(value);
    TextChanged();
    // The keyboard takes the new text before the callback runs, so a listener finds both in step.
    if (m_Keyboard) m_Keyboard->set_text(textUtf8_);
    if (m_CaretPosition > textLength()) m_CaretPosition = m_CaretSelectPosition = textLength();
    if (sendCallback) ValueChanged();
    UpdateLabel();
}

// Takes the text as given apart from the limit and ConstrainText: no validator runs and no change
// is reported.
void TextEditCore::SetTextSilently(std::u16string value) {
    const int limit = editRules().characterLimit;
    if (limit > 0) CutUtf16(value, static_cast<size_t>(limit));
    ConstrainText(value);
    if (value == m_Text) return;
    m_Text = std::move(value);
    TextChanged();
    if (m_Keyboard) m_Keyboard->set_text(textUtf8_);
    if (m_CaretPosition > textLength()) m_CaretPosition = m_CaretSelectPosition = textLength();
    UpdateLabel();
}

// While HostTypeAtEnd is batching, a change is only noted, and the one callback follows at the
// end.
void TextEditCore::ValueChanged() {
    if (batching_) batchedChange_ = true;
    else SendOnValueChanged();
}

void TextEditCore::SendOnValueChangedAndUpdateLabel() {
    ValueChanged();
    UpdateLabel();
}

// Returns the character to enter, which may differ from `ch`, or 0 to refuse it. `pos` is where it
// would go in `text`, which does not contain it yet.
char16_t TextEditCore::Validate(const std::u16string& text, int pos, char16_t ch) const {
    const CharacterValidation kind = editRules().validation;
    if (kind == CharacterValidation::None || !validationEnabled()) return ch;
    const int len = static_cast<int>(text.size());
    switch (kind) {
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            const bool cursorBeforeDash = pos == 0 && len > 0 && text[0] == u'-';
            // Nothing may go in front of a leading minus: with "-5" and the caret at 0, both "3"
            // and a second "-" are refused.
            if (cursorBeforeDash) return 0;
            if (ch >= u'0' && ch <= u'9') return ch;
            if (ch == u'-' && (pos == 0 || CaretPositionInternal() == 0 || CaretSelectPositionInternal() == 0)) return ch;
            if (ch == u'.' && kind == CharacterValidation::Decimal && text.find(u'.') == std::u16string::npos) return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9')) return ch;
            return 0;
        case CharacterValidation::Name: {
            // At the end of the text both indexes clamp to the last character. An empty text
            // counts as following a space, so the first letter is raised and a leading space or
            // apostrophe is refused. Typing "ann LEE" gives "Ann Lee".
            const char16_t prev = len > 0 ? text[std::clamp(pos, 0, len - 1)] : u' ';
            const char16_t next = len > 0 ? text[std::clamp(pos + 1, 0, len - 1)] : u'\n';
            if (IsLetter(ch)) {
                if (IsLower(ch) && prev == u' ') return ToUpper(ch);
                if (IsUpper(ch) && prev != u' ' && prev != u'\'') return ToLower(ch);
                return ch;
            }
            if (ch == u'\'') {
                // One apostrophe at most in the whole text. A capital after it is kept, so
                // "O'Neil" can be typed as it stands.
                if (prev != u' ' && prev != u'\'' && next != u'\'' && text.find(u'\'') == std::u16string::npos) return ch;
                return 0;
            }
            if (ch == u' ') {
                if (prev != u' ' && prev != u'\'' && next != u' ' && next != u'\'') return ch;
            }
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9')) return ch;
            if (ch == u'@' && text.find(u'@') == std::u16string::npos) return ch;
            if (kEmailSpecialCharacters.find(ch) != std::u16string_view::npos) return ch;
            if (ch == u'.') {
                if (len == 0) return ch;
                // Keeps two dots from standing together: at the end of "a." both indexes clamp to
                // that dot, and another is refused.
                const char16_t at = text[std::clamp(pos, 0, len - 1)];
                const char16_t after = text[std::clamp(pos + 1, 0, len - 1)];
                if (at != u'.' && after != u'.') return ch;
            }
            return 0;
        }
        case CharacterValidation::None: break;
    }
    return ch;
}

// ------------------------------------------------------------------ editing

std::u16string TextEditCore::SelectedText() const {
    // The ends may be in either order, since a selection can be dragged backwards; hence the min
    // and max here and in DeleteSelection.
    if (!HasSelection()) return {};
    const int a = std::clamp(std::min(CaretPositionInternal(), CaretSelectPositionInternal()), 0, textLength());
    const int b = std::clamp(std::max(CaretPositionInternal(), CaretSelectPositionInternal()), 0, textLength());
    return m_Text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

// The anchor goes to the end and the focus to 0, so moving on with shift held changes the
// selection from its front.
void TextEditCore::SelectAll() {
    SetCaretPositionInternal(textLength());
    SetCaretSelectPositionInternal(0);
}

// Sends no callback and does not refresh the label; that is left to the callers. `a` is taken
// before the erase and stays a valid position after it.
void TextEditCore::DeleteSelection() {
    if (!HasSelection()) return;
    const int a = std::clamp(std::min(CaretPositionInternal(), CaretSelectPositionInternal()), 0, textLength());
    const int b = std::clamp(std::max(CaretPositionInternal(), CaretSelectPositionInternal()), 0, textLength());
    m_Text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    TextChanged();
    SetCaretPositionInternal(a);
    SetCaretSelectPositionInternal(a);
}

void TextEditCore::Backspace() {
    if (editRules().readOnly) return;
    if (HasSelection()) {
        DeleteSelection();
    } else {
        const int at = std::min(CaretPositionInternal(), textLength());
        if (at <= 0) return;
        // For "a" followed by a pair, the caret at 3 gives n = 2: units 1 and 2 are erased and the
        // caret lands on 1.
        const int n = UnitsBefore(m_Text, at);  // a pair goes as a whole
        m_Text.erase(static_cast<size_t>(at - n), static_cast<size_t>(n));
        TextChanged();
        SetCaretPositionInternal(at - n);
        SetCaretSelectPositionInternal(at - n);
    }
    SendOnValueChangedAndUpdateLabel();
}

void TextEditCore::ForwardSpace() {
    if (editRules().readOnly) return;
    if (HasSelection()) {
        DeleteSelection();
    } else {
        const int at = CaretPositionInternal();
        if (at >= textLength()) return;
        // The caret need not move, because the text behind it closes up to it.
        m_Text.erase(static_cast<size_t>(at), static_cast<size_t>(UnitsAt(m_Text, at)));
        TextChanged();
    }
    SendOnValueChangedAndUpdateLabel();
}

void TextEditCore::Insert(std::u16string_view c) {
    const Rules r = editRules();
    if (r.readOnly) return;
    // The selection goes first, so the room it held counts as free in the limit check: a full
    // field still accepts a character typed over a selected one.
    DeleteSelection();
    const int len = textLength();
    // A pair needs room for both halves.
    if (r.characterLimit > 0 && len + static_cast<int>(c.size()) > r.characterLimit) return;
    const int at = std::clamp(m_CaretPosition, 0, len);
    // The result is tried out in a scratch buffer, so m_Text is untouched if ConstrainText refuses
    // it. The swap below hands the old storage back for the next insertion.
    scratch_.assign(m_Text);
    scratch_.insert(static_cast<size_t>(at), c);
    ConstrainText(scratch_);
    if (scratch_ == m_Text) return;  // the owner's own limit refused it
    m_Text.swap(scratch_);
    TextChanged();
    const int next = CaretPositionInternal() + static_cast<int>(c.size());
    SetCaretPositionInternal(next);
    SetCaretSelectPositionInternal(next);
    // The label is not refreshed here. ProcessQueuedEvents, HostKey and HostTypeAtEnd do so once
    // after their keys, not once per character.
    ValueChanged();
}

void TextEditCore::Append(char16_t input) {
    // Characters are taken only while editing in place, or while HostKey or HostTypeAtEnd has
    // raised hostTyping_, which lets the host type even with in-place editing off.
    if (editRules().readOnly || !(InPlaceEditing() || hostTyping_)) return;
    if (IsHighSurrogate(input) || IsLowSurrogate(input)) return;  // half a character
    char16_t c = input;
    if (Validator(c, m_Text, CaretPositionInternal()) && c == 0) return;
    // Tested again because a custom validator may have replaced the character with half a pair.
    if (IsHighSurrogate(c) || IsLowSurrogate(c)) return;
    Insert(std::u16string_view(&c, 1));
}

// Each half goes through the validator by itself, the second as if the first were already in. The
// built-in rules know no surrogates, so while one of them is in force a pair is refused.
void TextEditCore::AppendPair(char16_t high, char16_t low) {
    if (editRules().readOnly || !(InPlaceEditing() || hostTyping_)) return;
    const int pos = CaretPositionInternal();
    char16_t pair[2] = {high, low};
    if (Validator(pair[0], m_Text, pos) && pair[0] == 0) return;
    if (Validator(pair[1], m_Text, pos + 1) && pair[1] == 0) return;
    // A validator that changed one half has broken the pair: neither goes in.
    if (!IsHighSurrogate(pair[0]) || !IsLowSurrogate(pair[1])) return;
    Insert(std::u16string_view(pair, 2));
}

void TextEditCore::Append(const std::u16string& input) {
    if (editRules().readOnly || !(InPlaceEditing() || hostTyping_)) return;
    for (size_t i = 0; i < input.size(); ++i) {
        const char16_t c = input[i];
        if (IsHighSurrogate(c) && i + 1 < input.size() && IsLowSurrogate(input[i + 1])) {
            AppendPair(c, input[i + 1]);
            // Steps over the second half, which has gone in with the first. A half without its
            // partner reaches Append below and is dropped there.
            ++i;
        } else if (c >= u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            Append(c);
        }
    }
}

// Looks for a separator from one past the focus and answers the position behind it. In "ab cd" the
// focus at 0 goes to 3, and from 3 to the end at 5.
int TextEditCore::FindNextWordBegin() const {
    const int len = textLength();
    if (CaretSelectPositionInternal() + 1 >= len) return len;
    for (int i = CaretSelectPositionInternal() + 1; i < len; ++i)
        if (IsSeparator(m_Text[i])) return i + 1;
    return len;
}

int TextEditCore::FindPrevWordBegin() const {
    // The search starts two back so that a separator directly before the focus is passed over. In
    // "ab cd" the focus at 5 goes to 3, and from 3 to 0, not to 3 again.
    if (CaretSelectPositionInternal() - 2 < 0) return 0;
    for (int i = std::min(CaretSelectPositionInternal() - 2, textLength() - 1); i >= 0; --i)
        if (IsSeparator(m_Text[i])) return i + 1;
    return 0;
}

void TextEditCore::MoveLeft(bool shift, bool ctrl) {
    // Without shift, a selection only collapses to its near edge and the key moves no further.
    // MoveRight does the same with the far edge.
    if (HasSelection() && !shift) {
        const int p = std::min(CaretPositionInternal(), CaretSelectPositionInternal());
        SetCaretPositionInternal(p);
        SetCaretSelectPositionInternal(p);
        return;
    }
    // The target may be -1 at the start of the text; the setters clamp it to 0.
    const int target = ctrl ? FindPrevWordBegin() : CaretSelectPositionInternal() - 1;
    if (shift) SetCaretSelectPositionInternal(target);
    else {
        SetCaretSelectPositionInternal(target);
        SetCaretPositionInternal(target);
    }
}

void TextEditCore::MoveRight(bool shift, bool ctrl) {
    if (HasSelection() && !shift) {
        const int p = std::max(CaretPositionInternal(), CaretSelectPositionInternal());
        SetCaretPositionInternal(p);
        SetCaretSelectPositionInternal(p);
        return;
    }
    const int target = ctrl ? FindNextWordBegin() : CaretSelectPositionInternal() + 1;
    if (shift) SetCaretSelectPositionInternal(target);
    else {
        SetCaretSelectPositionInternal(target);
        SetCaretPositionInternal(target);
    }
}

void TextEditCore::MoveUp(bool shift, bool goToFirstChar) {
    // Unlike MoveLeft, this does not return after collapsing: the line move then starts from the
    // front edge of the old selection.
    if (HasSelection() && !shift) {
        const int p = std::min(CaretPositionInternal(), CaretSelectPositionInternal());
        SetCaretPositionInternal(p);
        SetCaretSelectPositionInternal(p);
    }
    const int position =
        editRules().multiLine() ? LineUpCharacterPosition(CaretSelectPositionInternal(), goToFirstChar) : 0;
    if (shift) SetCaretSelectPositionInternal(position);
    else {
        SetCaretPositionInternal(position);
        SetCaretSelectPositionInternal(position);
    }
}

void TextEditCore::MoveDown(bool shift, bool goToLastChar) {
    if (HasSelection() && !shift) {
        const int p = std::max(CaretPositionInternal(), CaretSelectPositionInternal());
        SetCaretPositionInternal(p);
        SetCaretSelectPositionInternal(p);
    }
    const int position =
        editRules().multiLine() ? LineDownCharacterPosition(CaretSelectPositionInternal(), goToLastChar) : textLength();
    if (shift) SetCaretSelectPositionInternal(position);
    else {
        SetCaretPositionInternal(position);
        SetCaretSelectPositionInternal(position);
    }
}

// Lines here are those split by newlines, and the column is the distance from the line start. In
// "abc\nde" position 6 is column 2 of the line starting at 4, and moves to 2.
int TextEditCore::LineUpCharacterPosition(int pos, bool goToFirstChar) {
    const int len = textLength();
    pos = std::clamp(pos, 0, len);
    int start = pos;
    while (start > 0 && m_Text[start - 1] != u'\n') --start;
    if (start == 0) return goToFirstChar ? 0 : pos;
    int above = start - 1;
    while (above > 0 && m_Text[above - 1] != u'\n') --above;
    // A shorter line above stops the caret at its end: in "a\nbcd" position 5 is column 3, and
    // min(0 + 3, 1) gives 1.
    return std::min(above + (pos - start), start - 1);
}

int TextEditCore::LineDownCharacterPosition(int pos, bool goToLastChar) {
    const int len = textLength();
    pos = std::clamp(pos, 0, len);
    int end = pos;
    while (end < len && m_Text[end] != u'\n') ++end;
    // There is no line below, so the caret stays where it is unless the caller asked for the last
    // character.
    if (end >= len) return goToLastChar ? len : pos;
    int start = pos;
    while (start > 0 && m_Text[start - 1] != u'\n') --start;
    int belowEnd = end + 1;
    while (belowEnd < len && m_Text[belowEnd] != u'\n') ++belowEnd;
    // The line below begins at end + 1. In "abc\nde" position 3 is column 3, and min(4 + 3, 6)
    // gives 6, the end of the short line.
    return std::min(end + 1 + (pos - start), belowEnd);
}

void TextEditCore::MoveTextStart(bool shift) {
    if (shift) SetCaretSelectPositionInternal(0);
    else {
        SetCaretPositionInternal(0);
        SetCaretSelectPositionInternal(0);
    }
    UpdateLabel();
}

void TextEditCore::MoveTextEnd(bool shift) {
    const int end = textLength();
    if (shift) SetCaretSelectPositionInternal(end);
    else {
        SetCaretPositionInternal(end);
        SetCaretSelectPositionInternal(end);
    }
    UpdateLabel();
}

TextEditCore::EditState TextEditCore::KeyPressed(const KeyEvent& e) {
    // Cleared on each key, whatever it is, so a first half joins only with the key event directly
    // after it.
    const char16_t pendingHigh = std::exchange(pendingHigh_, 0);
    const Rules r = editRules();
    const bool ctrl = TextInputPlatform::Current().commandKeyIsCtrl ? e.command() : e.control();
    const bool shift = e.shift();
    // With alt or shift also held, the letter keys below are no shortcuts and go on to be tried as
    // text.
    const bool ctrlOnly = ctrl && !e.alt() && !shift;
    const KeyCode k = e.keyCode;
    const bool password = r.inputType == InputType::Password;
    if (k == keys::Backspace) {
        Backspace();
        return EditState::Continue;
    }
    if (k == keys::Delete) {
        ForwardSpace();
        return EditState::Continue;
    }
    if (k == keys::Home) {
        MoveTextStart(shift);
        return EditState::Continue;
    }
    if (k == keys::End) {
        MoveTextEnd(shift);
        return EditState::Continue;
    }
    if (ctrlOnly && k == keys::A) {
        SelectAll();
        return EditState::Continue;
    }
    if (ctrlOnly && k == keys::C) {
        // A password's characters are not handed to the clipboard. Cut follows the same rule but
        // still deletes the selection.
        Clipboard::set_systemCopyBuffer(password ? "" : Utf16ToUtf8(SelectedText()));
        return EditState::Continue;
    }
    if (ctrlOnly && k == keys::V) {
        // Pasted text passes the validator and the limit one character at a time, so what fits is
        // kept and the rest left out. Outside a batch each accepted character sends its own change
        // callback.
        Append(Utf8ToUtf16(Clipboard::systemCopyBuffer()));
        return EditState::Continue;
    }
    if (ctrlOnly && k == keys::X) {
        Clipboard::set_systemCopyBuffer(password ? "" : Utf16ToUtf8(SelectedText()));
        if (!r.readOnly) {
            DeleteSelection();
            SendOnValueChangedAndUpdateLabel();
        }
        return EditState::Continue;
    }
    if (k == keys::LeftArrow) {
        MoveLeft(shift, ctrl);
        return EditState::Continue;
    }
    if (k == keys::RightArrow) {
        MoveRight(shift, ctrl);
        return EditState::Continue;
    }
    if (k == keys::UpArrow) {
        MoveUp(shift);
        return EditState::Continue;
    }
    if (k == keys::DownArrow) {
        MoveDown(shift);
        return EditState::Continue;
    }
    // With MultiLineNewline the key falls through, and its character is entered as a newline.
    if ((k == keys::Return || k == keys::KeypadEnter) && r.lineType != LineType::MultiLineNewline)
        return EditState::Finish;
    if (k == keys::Escape) {
        // Only marks the edit; EndEdit sees the flag and puts the original text back.
        m_WasCanceled = true;
        return EditState::Finish;
    }
    char16_t c = e.character;
    if (!r.multiLine() && (c == u'\t' || c == u'\r' || c == u'\n')) return EditState::Continue;
    // Line breaks are stored as a newline alone, which is what the line searches above look for.
    if (c == u'\r' || c == 3) c = u'\n';
    // A pair arrives as two events: the first half waits for the second,
    // and a second half without its first is dropped.
    if (IsHighSurrogate(c)) {
        pendingHigh_ = c;
        return EditState::Continue;
    }
    if (IsLowSurrogate(c)) {
        // The halves are joined to ask for the glyph: 0xD83D and 0xDE00 give 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (pendingHigh != 0 && HasGlyph(0x10000 + ((static_cast<char32_t>(pendingHigh) - 0xD800) << 10) + (c - 0xDC00)))
            AppendPair(pendingHigh, c);
        return EditState::Continue;
    }
    // Tab and newline need no glyph; any other character that the font cannot show is not entered.
    const bool valid = c == u'\t' || c == u'\n' || (c != 127 && HasGlyph(c));
    if (c != 0 && valid) Append(c);
    // Such an event changes no text, but the label is refreshed while a composition is open.
    if (c == 0 && HasComposition()) UpdateLabel();
    return EditState::Continue;
}

void TextEditCore::ProcessEvent(const KeyEvent& e) {
    // The returned state is not used, so a finishing key does not end the edit by this route.
    if (e.type == KeyEvent::Type::KeyDown) KeyPressed(e);
}

void TextEditCore::ProcessQueuedEvents() {
    if (!m_AllowInput) return;
    bool consumed = false;
    while (TextInput::PopEvent(m_ProcessingEvent)) {
        if (m_ProcessingEvent.type == KeyEvent::Type::KeyDown) {
            consumed = true;
            if (KeyPressed(m_ProcessingEvent) == EditState::Finish) {
                EndEdit(true);
                UpdateLabel();
                // Events still queued are left there, and as EndEdit has closed the gate, the next
                // call returns at once.
                break;
            }
        } else if (m_ProcessingEvent.commandName == "SelectAll") {
            SelectAll();
            consumed = true;
        }
    }
    if (consumed) UpdateLabel();
}

void TextEditCore::HostKey(const KeyEvent& e) {
    if (!m_AllowInput) return;
    hostTyping_ = true;
    const EditState s = KeyPressed(e);
    hostTyping_ = false;
    // Must come before EndEdit, which may close and release the keyboard.
    PushTextToKeyboard();
    if (s == EditState::Finish) EndEdit(true);
    UpdateLabel();
}

void TextEditCore::HostTypeAtEnd(std::string_view utf8) {
    if (!m_AllowInput || editRules().readOnly) return;
    // Putting both ends at the end also drops any selection, so the typed text adds to the field
    // and replaces nothing.
    m_CaretPosition = m_CaretSelectPosition = textLength();
    hostTyping_ = batching_ = true;
    batchedChange_ = false;
    KeyEvent e;
    for (char16_t u : Utf8ToUtf16(utf8)) {
        // Each UTF-16 unit is sent as its own key, so a pair is put together by pendingHigh_ just
        // as for real key events.
        e.character = u;
        KeyPressed(e);
    }
    hostTyping_ = batching_ = false;
    PushTextToKeyboard();
    // At most one callback for the whole text, sent when the keyboard already agrees with it.
    if (batchedChange_) SendOnValueChanged();
    UpdateLabel();
}

// The host typed past an open on-screen keyboard: the keyboard follows, or
// its next synchronisation would take the edit back.
void TextEditCore::PushTextToKeyboard() {
    if (m_Keyboard && m_Keyboard->text() != textUtf8_) m_Keyboard->set_text(textUtf8_);
}

// ------------------------------------------------------------------ an edit

bool TextEditCore::KeepsHighlightAfterPress(bool pressed) {
    // The first press of an edit answers false and sets the flag; later ones answer true until
    // EndEdit clears it.
    if (m_HasDoneFocusTransition) return true;
    if (pressed) m_HasDoneFocusTransition = true;
    return false;
}

void TextEditCore::BeginEdit() {
    const Rules r = editRules();
    if (TouchScreenKeyboard::isSupported()) {
        if (TextInputPlatform::Current().touchSupported) TouchScreenKeyboard::set_hideInput(shouldHideMobileInput());
        const bool password = r.inputType == InputType::Password;
        m_Keyboard = TouchScreenKeyboard::Open(textUtf8_, r.keyboardType, !password && r.inputType == InputType::AutoCorrect,
                                               r.multiLine(), password);
        PlaceCaretForKeyboard();
    } else {
        Ime::set_compositionMode(IMECompositionMode::On);
        // With everything selected, the first character typed replaces the old text.
        SelectAll();
    }
    m_AllowInput = true;
    // Taken anew at each start, so a cancel goes back to the text as this edit found it.
    m_OriginalText = m_Text;
    m_WasCanceled = false;
    pendingHigh_ = 0;
    OnFocusGained();
    UpdateLabel();
}

void TextEditCore::UpdateKeyboard() {
    // An edit driven by the keyboard cannot go on without one, so the field is left.
    if (!m_Keyboard) {
        DeselectField();
        return;
    }
    const Rules r = editRules();
    if (m_Keyboard->active()) {
        const std::string& val = m_Keyboard->text();
        if (textUtf8_ != val) {
            if (r.readOnly) {
                // A read-only field wins: whatever was typed on the keyboard is overwritten with
                // the field's text.
                m_Keyboard->set_text(textUtf8_);
            } else {
                const std::u16string src = Utf8ToUtf16(val);
                std::u16string built;
                for (char16_t c : src) {
                    if (c == u'\r' || c == 3) c = u'\n';
                    // The whole keyboard text is validated again from its first character, as it
                    // may have been changed anywhere.
                    Validator(c, built, static_cast<int>(built.size()));
                    if (r.lineType == LineType::MultiLineSubmit && c == u'\n') {
                        // For MultiLineSubmit a line break ends the edit, and the keyboard is left
                        // with the text before the break.
                        m_Keyboard->set_text(Utf16ToUtf8(built));
                        DeselectField();
                        return;
                    }
                    if (c != 0) built.push_back(c);
                }
                // Here the limit applies after validation, so refused characters use up no room:
                // with limit 4 and Integer rules, "12a45" becomes "1245".
                if (r.characterLimit > 0) CutUtf16(built, static_cast<size_t>(r.characterLimit));
                ConstrainText(built);
                m_Text = std::move(built);
                TextChanged();
                SetCaretPositionInternal(textLength());
                SetCaretSelectPositionInternal(textLength());
                // If validation or a limit changed the text, the keyboard must get the result, or
                // the next call would find a difference again.
                if (textUtf8_ != val) m_Keyboard->set_text(textUtf8_);
                SendOnValueChangedAndUpdateLabel();
            }
        }
        // Tested again because a change callback may have ended the edit, and EndEdit releases the
        // keyboard.
        if (m_Keyboard && m_Keyboard->status() != TouchScreenKeyboard::Status::Visible) {
            if (m_Keyboard->status() == TouchScreenKeyboard::Status::Canceled) m_WasCanceled = true;
            DeselectField();
        }
        return;
    }
    // The keyboard has closed, so its last text is taken over through SetText, with validation and
    // callback, before the field is left.
    if (!r.readOnly) SetText(Utf8ToUtf16(m_Keyboard->text()), true);
    if (m_Keyboard && m_Keyboard->status() == TouchScreenKeyboard::Status::Canceled) m_WasCanceled = true;
    DeselectField();
}

void TextEditCore::EndEdit(bool isFinish) {
    // Also a press that began no edit (a field whose label cannot show text,
    // a press dragged off) keeps no highlight once the field is left.
    m_HasDoneFocusTransition = false;
    if (!m_AllowInput) return;
    // Cleared before any callback runs, so a listener that ends the edit again returns at the
    // check above.
    m_AllowInput = false;
    pendingHigh_ = 0;
    OnFocusLost();
    if (CanNotifyEndEdit()) {
        // Restoring comes before SendOnEndEdit, so a listener there reads the original text after
        // a cancel. The restore itself reports a change if the text differs.
        if (m_WasCanceled) SetText(m_OriginalText, true);
        if (m_Keyboard) {
            // With a keyboard open, its status decides and the argument is ignored: only Done
            // counts as finished.
            isFinish = m_Keyboard->status() == TouchScreenKeyboard::Status::Done;
            OnKeyboardClosed(isFinish);
            m_Keyboard->Close();
            m_Keyboard.reset();
        }
        m_CaretPosition = m_CaretSelectPosition = 0;
        SendOnEndEdit(isFinish);
        // Undoes the mode that BeginEdit sets when no on-screen keyboard is supported.
        Ime::set_compositionMode(IMECompositionMode::Auto);
    }
    OnCaretMoved();
}

}  // namespace engine
