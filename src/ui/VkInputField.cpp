#include "ui/VkInputField.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/Screen.h"
#include "engine/TextUnits.h"
#include "engine/Time.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SerializedFields.h"
#include "ui/SetPropertyUtility.h"

namespace vaskor::ui {

using namespace engine::ui;
using engine::KeyEvent;
using engine::TextInputPlatform;
using engine::TouchScreenKeyboard;
using engine::Ref;
using engine::Vector2;
namespace keys = engine::keys;

namespace {

constexpr char16_t kSeparators[] = {u' ', u'.', u',', u'\t', u'\r', u'\n'};
constexpr std::u16string_view kEmailSpecialCharacters = u"!#$%&'*+-/=?^_`{|}~";

bool IsSeparator(char16_t c) { return std::find(std::begin(kSeparators), std::end(kSeparators), c) != std::end(kSeparators); }

// Letter case for the Name validation: ASCII, Latin-1, Latin Extended-A,
// Greek and Cyrillic have cases; CJK, kana and hangul are letters without.
// Latin Extended-A pairs its cases as (upper, lower) neighbours: +1 for
// an upper-case letter, -1 for a lower-case one, 0 for one without a case.
int LatinExtACase(char16_t c) {
    if (c == 0x138 || c == 0x149 || c == 0x17F) return -1;
    if (c == 0x178) return 1;
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == 1) == oddUpper ? 1 : -1;
}
bool IsUpper(char16_t c) {
    if (c >= u'A' && c <= u'Z') return true;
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
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 32);
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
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

std::string Utf8(const std::u16string& s) { return engine::Utf16ToUtf8(s); }

// How many of the first `limit` units can be kept without splitting a pair.
size_t KeepUnits(const std::u16string& s, size_t limit) {
    if (limit >= s.size()) return s.size();
    if (limit > 0 && engine::IsHighSurrogate(s[limit - 1]) && engine::IsLowSurrogate(s[limit])) return limit - 1;
    return limit;
}

// Units of the character that ends just before i (a pair counts as one).
int UnitsBefore(const std::u16string& s, int i) {
    if (i >= 2 && engine::IsLowSurrogate(s[i - 1]) && engine::IsHighSurrogate(s[i - 2])) return 2;
    return 1;
}
int UnitsAt(const std::u16string& s, int i) {
    if (i + 1 < static_cast<int>(s.size()) && engine::IsHighSurrogate(s[i]) && engine::IsLowSurrogate(s[i + 1])) return 2;
    return 1;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

VkInputField::~VkInputField() { CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this); }

engine::Transform* VkInputField::elementTransform() const { return IsDestroyed() ? nullptr : transform(); }

int VkInputField::CompositionLength() const {
    if (m_ReadOnly) return 0;
    return static_cast<int>(engine::Utf16Length(engine::Ime::compositionString()));
}

bool VkInputField::InPlaceEditing() const { return !TouchScreenKeyboard::isSupported(); }

bool VkInputField::shouldHideMobileInput() const {
    return TextInputPlatform::Current().mobileInput ? m_HideMobileInput : true;
}
void VkInputField::set_shouldHideMobileInput(bool v) { SetPropertyUtility::SetStruct(m_HideMobileInput, v); }

// ------------------------------------------------------------------ settings

void VkInputField::set_textComponent(Text* t) {
    Ref<Text> r(t);
    if (!SetPropertyUtility::SetClass(m_TextComponent, r)) return;
    if (isActiveAndEnabled()) {
        if (Text* old = labelListenedTo_.get()) old->UnregisterDirtyVerticesCallback(labelDirtyListener_);
        labelListenedTo_ = {};
        if (t) {
            labelDirtyListener_ = t->RegisterDirtyVerticesCallback([this] {
                MarkGeometryAsDirty();
                UpdateLabel();
            });
            labelListenedTo_ = r;
        }
        UpdateLabel();
    }
}
void VkInputField::set_placeholder(Graphic* g) { SetPropertyUtility::SetClass(m_Placeholder, Ref<Graphic>(g)); }

void VkInputField::set_contentType(ContentType c) {
    if (SetPropertyUtility::SetStruct(m_ContentType, c)) EnforceContentType();
}
void VkInputField::set_inputType(InputType t) {
    if (SetPropertyUtility::SetStruct(m_InputType, t)) SetToCustom();
}
void VkInputField::set_keyboardType(engine::TouchScreenKeyboardType t) {
    if (SetPropertyUtility::SetStruct(m_KeyboardType, t)) SetToCustom();
}
void VkInputField::set_characterValidation(CharacterValidation v) {
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, v)) SetToCustom();
}
void VkInputField::set_lineType(LineType t) {
    if (SetPropertyUtility::SetStruct(m_LineType, t))
        SetToCustomIfContentTypeIsNot({ContentType::Standard, ContentType::Autocorrected});
}
void VkInputField::set_characterLimit(int n) {
    if (SetPropertyUtility::SetStruct(m_CharacterLimit, std::max(0, n))) UpdateLabel();
}
void VkInputField::set_asteriskChar(char16_t c) {
    if (SetPropertyUtility::SetStruct(m_AsteriskChar, c)) UpdateLabel();
}
engine::Color VkInputField::caretColor() const {
    if (m_CustomCaretColor) return m_CaretColor;
    return m_TextComponent ? m_TextComponent->color() : m_CaretColor;
}
void VkInputField::set_caretColor(engine::Color c) {
    if (SetPropertyUtility::SetColor(m_CaretColor, c)) MarkGeometryAsDirty();
}
void VkInputField::set_customCaretColor(bool v) {
    if (SetPropertyUtility::SetStruct(m_CustomCaretColor, v)) MarkGeometryAsDirty();
}
void VkInputField::set_selectionColor(engine::Color c) {
    if (SetPropertyUtility::SetColor(m_SelectionColor, c)) MarkGeometryAsDirty();
}
void VkInputField::set_caretBlinkRate(float r) {
    if (SetPropertyUtility::SetStruct(m_CaretBlinkRate, r) && m_AllowInput) SetCaretActive();
}
void VkInputField::set_caretWidth(int w) {
    if (SetPropertyUtility::SetStruct(m_CaretWidth, w)) MarkGeometryAsDirty();
}

void VkInputField::SetToCustom() {
    if (m_ContentType != ContentType::Custom) m_ContentType = ContentType::Custom;
}
void VkInputField::SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed) {
    if (m_ContentType == ContentType::Custom) return;
    for (ContentType c : allowed)
        if (m_ContentType == c) return;
    SetToCustom();
}

void VkInputField::EnforceContentType() {
    using K = engine::TouchScreenKeyboardType;
    auto set = [this](std::optional<LineType> line, InputType in, K kb, CharacterValidation v) {
        if (line) m_LineType = *line;
        m_InputType = in;
        m_KeyboardType = kb;
        m_CharacterValidation = v;
    };
    constexpr auto single = LineType::SingleLine;
    switch (m_ContentType) {
        case ContentType::Standard: set(std::nullopt, InputType::Standard, K::Default, CharacterValidation::None); break;
        case ContentType::Autocorrected: set(std::nullopt, InputType::AutoCorrect, K::Default, CharacterValidation::None); break;
        case ContentType::IntegerNumber: set(single, InputType::Standard, K::NumberPad, CharacterValidation::Integer); break;
        case ContentType::DecimalNumber: set(single, InputType::Standard, K::NumbersAndPunctuation, CharacterValidation::Decimal); break;
        case ContentType::Alphanumeric: set(single, InputType::Standard, K::ASCIICapable, CharacterValidation::Alphanumeric); break;
        case ContentType::Name: set(single, InputType::Standard, K::Default, CharacterValidation::Name); break;
        case ContentType::EmailAddress: set(single, InputType::Standard, K::EmailAddress, CharacterValidation::EmailAddress); break;
        case ContentType::Password: set(single, InputType::Password, K::Default, CharacterValidation::None); break;
        case ContentType::Pin: set(single, InputType::Password, K::NumberPad, CharacterValidation::Integer); break;
        case ContentType::Custom: break;
    }
}

// ------------------------------------------------------------------ positions

void VkInputField::SetCaretPositionInternal(int p) {
    m_CaretPosition = std::clamp(p, 0, static_cast<int>(m_Text.size()));
}
void VkInputField::SetCaretSelectPositionInternal(int p) {
    m_CaretSelectPosition = std::clamp(p, 0, static_cast<int>(m_Text.size()));
}
void VkInputField::set_caretPosition(int p) {
    if (HasComposition()) return;
    SetCaretPositionInternal(p);
    SetCaretSelectPositionInternal(p);
    MarkGeometryAsDirty();
}
void VkInputField::set_selectionAnchorPosition(int p) {
    if (HasComposition()) return;
    SetCaretPositionInternal(p);
    MarkGeometryAsDirty();
}
void VkInputField::set_selectionFocusPosition(int p) {
    if (HasComposition()) return;
    SetCaretSelectPositionInternal(p);
    MarkGeometryAsDirty();
}

// ------------------------------------------------------------------ text

void VkInputField::TextChanged() { textUtf8_ = Utf8(m_Text); }

void VkInputField::set_text(const std::string& t) { SetText(engine::Utf8ToUtf16(t), true); }

void VkInputField::SetTextWithoutNotify(const std::string& t) {
    std::u16string u = engine::Utf8ToUtf16(t);
    if (m_CharacterLimit > 0) u.resize(KeepUnits(u, static_cast<size_t>(m_CharacterLimit)));
    if (u == m_Text) return;
    m_Text = std::move(u);
    TextChanged();
    if (m_Keyboard) m_Keyboard->set_text(textUtf8_);
    if (m_CaretPosition > static_cast<int>(m_Text.size())) m_CaretPosition = m_CaretSelectPosition = static_cast<int>(m_Text.size());
    UpdateLabel();
}

bool VkInputField::Validator(char16_t& ch, const std::u16string& text, int pos) const {
    if (onValidateInput) {
        ch = onValidateInput(Utf8(text), pos, ch);
        return true;
    }
    if (m_CharacterValidation != CharacterValidation::None) {
        ch = Validate(text, pos, ch);
        return true;
    }
    return false;
}

void VkInputField::SetText(std::u16string value, bool sendCallback) {
    if (value == m_Text) return;
    const bool hasValidator = onValidateInput || m_CharacterValidation != CharacterValidation::None;
    if (hasValidator) {
        const size_t n = m_CharacterLimit > 0 ? KeepUnits(value, static_cast<size_t>(m_CharacterLimit)) : value.size();
        std::u16string built;
        for (size_t i = 0; i < n; ++i) {
            char16_t c = value[i];
            Validator(c, built, static_cast<int>(built.size()));
            if (c != 0) built.push_back(c);
        }
        m_Text = std::move(built);
        m_CaretPosition = m_CaretSelectPosition = static_cast<int>(value.size());
    } else {
        if (m_CharacterLimit > 0) value.resize(KeepUnits(value, static_cast<size_t>(m_CharacterLimit)));
        m_Text = std::move(value);
    }
    TextChanged();
    if (m_Keyboard) m_Keyboard->set_text(textUtf8_);
    if (m_CaretPosition > static_cast<int>(m_Text.size())) m_CaretPosition = m_CaretSelectPosition = static_cast<int>(m_Text.size());
    if (sendCallback) SendOnValueChanged();
    UpdateLabel();
}

void VkInputField::SendOnValueChanged() { onValueChanged.Invoke(textUtf8_); }

void VkInputField::SendOnValueChangedAndUpdateLabel() {
    SendOnValueChanged();
    UpdateLabel();
}

char16_t VkInputField::Validate(const std::u16string& text, int pos, char16_t ch) const {
    if (m_CharacterValidation == CharacterValidation::None || !enabled()) return ch;
    const int len = static_cast<int>(text.size());
    switch (m_CharacterValidation) {
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            const bool cursorBeforeDash = pos == 0 && len > 0 && text[0] == u'-';
            if (cursorBeforeDash) return 0;
            if (ch >= u'0' && ch <= u'9') return ch;
            if (ch == u'-' && (pos == 0 || CaretPositionInternal() == 0 || CaretSelectPositionInternal() == 0)) return ch;
            if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && text.find(u'.') == std::u16string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9')) return ch;
            return 0;
        case CharacterValidation::Name: {
            const char16_t prev = len > 0 ? text[std::clamp(pos, 0, len - 1)] : u' ';
            const char16_t next = len > 0 ? text[std::clamp(pos + 1, 0, len - 1)] : u'\n';
            if (IsLetter(ch)) {
                if (IsLower(ch) && prev == u' ') return ToUpper(ch);
                if (IsUpper(ch) && prev != u' ' && prev != u'\'') return ToLower(ch);
                return ch;
            }
            if (ch == u'\'') {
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

std::u16string VkInputField::SelectedText() const {
    if (!HasSelection()) return {};
    const int a = std::clamp(std::min(CaretPositionInternal(), CaretSelectPositionInternal()), 0, static_cast<int>(m_Text.size()));
    const int b = std::clamp(std::max(CaretPositionInternal(), CaretSelectPositionInternal()), 0, static_cast<int>(m_Text.size()));
    return m_Text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

void VkInputField::SelectAll() {
    SetCaretPositionInternal(static_cast<int>(m_Text.size()));
    SetCaretSelectPositionInternal(0);
}

void VkInputField::DeleteSelection() {
    if (!HasSelection()) return;
    const int n = static_cast<int>(m_Text.size());
    const int a = std::clamp(std::min(CaretPositionInternal(), CaretSelectPositionInternal()), 0, n);
    const int b = std::clamp(std::max(CaretPositionInternal(), CaretSelectPositionInternal()), 0, n);
    m_Text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    TextChanged();
    SetCaretPositionInternal(a);
    SetCaretSelectPositionInternal(a);
}

void VkInputField::Backspace() {
    if (m_ReadOnly) return;
    if (HasSelection()) {
        DeleteSelection();
    } else {
        const int at = std::min(CaretPositionInternal(), static_cast<int>(m_Text.size()));
        if (at <= 0) return;
        const int n = UnitsBefore(m_Text, at);  // a pair goes as a whole
        m_Text.erase(static_cast<size_t>(at - n), static_cast<size_t>(n));
        TextChanged();
        SetCaretPositionInternal(at - n);
        SetCaretSelectPositionInternal(at - n);
    }
    SendOnValueChangedAndUpdateLabel();
}

void VkInputField::ForwardSpace() {
    if (m_ReadOnly) return;
    if (HasSelection()) {
        DeleteSelection();
    } else {
        const int at = CaretPositionInternal();
        if (at >= static_cast<int>(m_Text.size())) return;
        m_Text.erase(static_cast<size_t>(at), static_cast<size_t>(UnitsAt(m_Text, at)));
        TextChanged();
    }
    SendOnValueChangedAndUpdateLabel();
}

void VkInputField::Insert(char16_t c) {
    if (m_ReadOnly) return;
    DeleteSelection();
    const int len = static_cast<int>(m_Text.size());
    if (m_CharacterLimit > 0 && len >= m_CharacterLimit) return;
    const int at = std::clamp(m_CaretPosition, 0, len);
    // Never half a pair: a first half needs room for the second, and a
    // second half only follows its first.
    if (engine::IsHighSurrogate(c) && m_CharacterLimit > 0 && len + 2 > m_CharacterLimit) return;
    if (engine::IsLowSurrogate(c) && (at == 0 || !engine::IsHighSurrogate(m_Text[at - 1]))) return;
    m_Text.insert(m_Text.begin() + at, c);
    TextChanged();
    const int next = CaretPositionInternal() + 1;
    SetCaretPositionInternal(next);
    SetCaretSelectPositionInternal(next);
    SendOnValueChanged();
}

void VkInputField::Append(char16_t input) {
    if (m_ReadOnly || !InPlaceEditing()) return;
    char16_t c = input;
    if (Validator(c, m_Text, CaretPositionInternal()) && c == 0) return;
    Insert(c);
}

void VkInputField::Append(const std::u16string& input) {
    if (m_ReadOnly || !InPlaceEditing()) return;
    for (char16_t c : input)
        if (c >= u' ' || c == u'\t' || c == u'\r' || c == u'\n') Append(c);
}

bool VkInputField::IsValidChar(char16_t c) const {
    if (c == 127) return false;
    if (c == u'\t' || c == u'\n') return true;
    // A half of a pair cannot be looked up alone; the pair stands for a
    // character outside the font's basic plane table.
    if (engine::IsHighSurrogate(c) || engine::IsLowSurrogate(c)) return true;
    Font* f = m_TextComponent ? m_TextComponent->font() : nullptr;
    return f && f->HasCharacter(c);
}

int VkInputField::FindNextWordBegin() const {
    const int len = static_cast<int>(m_Text.size());
    if (CaretSelectPositionInternal() + 1 >= len) return len;
    for (int i = CaretSelectPositionInternal() + 1; i < len; ++i)
        if (IsSeparator(m_Text[i])) return i + 1;
    return len;
}

int VkInputField::FindPrevWordBegin() const {
    if (CaretSelectPositionInternal() - 2 < 0) return 0;
    for (int i = std::min(CaretSelectPositionInternal() - 2, static_cast<int>(m_Text.size()) - 1); i >= 0; --i)
        if (IsSeparator(m_Text[i])) return i + 1;
    return 0;
}

void VkInputField::MoveLeft(bool shift, bool ctrl) {
    if (HasSelection() && !shift) {
        const int p = std::min(CaretPositionInternal(), CaretSelectPositionInternal());
        SetCaretPositionInternal(p);
        SetCaretSelectPositionInternal(p);
        return;
    }
    const int target = ctrl ? FindPrevWordBegin() : CaretSelectPositionInternal() - 1;
    if (shift) SetCaretSelectPositionInternal(target);
    else {
        SetCaretSelectPositionInternal(target);
        SetCaretPositionInternal(target);
    }
}

void VkInputField::MoveRight(bool shift, bool ctrl) {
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

void VkInputField::MoveUp(bool shift, bool goToFirstChar) {
    if (HasSelection() && !shift) {
        const int p = std::min(CaretPositionInternal(), CaretSelectPositionInternal());
        SetCaretPositionInternal(p);
        SetCaretSelectPositionInternal(p);
    }
    const int position = multiLine() ? LineUpCharacterPosition(CaretSelectPositionInternal(), goToFirstChar) : 0;
    if (shift) SetCaretSelectPositionInternal(position);
    else {
        SetCaretPositionInternal(position);
        SetCaretSelectPositionInternal(position);
    }
}

void VkInputField::MoveDown(bool shift, bool goToLastChar) {
    if (HasSelection() && !shift) {
        const int p = std::max(CaretPositionInternal(), CaretSelectPositionInternal());
        SetCaretPositionInternal(p);
        SetCaretSelectPositionInternal(p);
    }
    const int position = multiLine() ? LineDownCharacterPosition(CaretSelectPositionInternal(), goToLastChar)
                                     : static_cast<int>(m_Text.size());
    if (shift) SetCaretSelectPositionInternal(position);
    else {
        SetCaretPositionInternal(position);
        SetCaretSelectPositionInternal(position);
    }
}

void VkInputField::MoveTextStart(bool shift) {
    if (shift) SetCaretSelectPositionInternal(0);
    else {
        SetCaretPositionInternal(0);
        SetCaretSelectPositionInternal(0);
    }
    UpdateLabel();
}

void VkInputField::MoveTextEnd(bool shift) {
    const int end = static_cast<int>(m_Text.size());
    if (shift) SetCaretSelectPositionInternal(end);
    else {
        SetCaretPositionInternal(end);
        SetCaretSelectPositionInternal(end);
    }
    UpdateLabel();
}

VkInputField::EditState VkInputField::KeyPressed(const KeyEvent& e) {
    const bool macCtrl = TextInputPlatform::Current().commandKeyIsCtrl;
    const bool ctrl = macCtrl ? e.command() : e.control();
    const bool shift = e.shift();
    const bool alt = e.alt();
    const bool ctrlOnly = ctrl && !alt && !shift;
    const engine::KeyCode k = e.keyCode;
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
        engine::Clipboard::set_systemCopyBuffer(m_InputType == InputType::Password ? "" : Utf8(SelectedText()));
        return EditState::Continue;
    }
    if (ctrlOnly && k == keys::V) {
        Append(engine::Utf8ToUtf16(engine::Clipboard::systemCopyBuffer()));
        return EditState::Continue;
    }
    if (ctrlOnly && k == keys::X) {
        engine::Clipboard::set_systemCopyBuffer(m_InputType == InputType::Password ? "" : Utf8(SelectedText()));
        if (!m_ReadOnly) {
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
    if (k == keys::Return || k == keys::KeypadEnter) {
        if (m_LineType != LineType::MultiLineNewline) return EditState::Finish;
    }
    if (k == keys::Escape) {
        m_WasCanceled = true;
        return EditState::Finish;
    }
    char16_t c = e.character;
    if (!multiLine() && (c == u'\t' || c == u'\r' || c == u'\n')) return EditState::Continue;
    if (c == u'\r' || c == 3) c = u'\n';
    if (c != 0 && IsValidChar(c)) Append(c);
    if (c == 0 && HasComposition()) UpdateLabel();
    return EditState::Continue;
}

void VkInputField::ProcessEvent(const KeyEvent& e) {
    if (e.type == KeyEvent::Type::KeyDown) KeyPressed(e);
}

void VkInputField::OnUpdateSelected(BaseEventData& e) {
    if (!isFocused()) return;
    bool consumed = false;
    while (engine::TextInput::PopEvent(m_ProcessingEvent)) {
        if (m_ProcessingEvent.type == KeyEvent::Type::KeyDown) {
            consumed = true;
            if (KeyPressed(m_ProcessingEvent) == EditState::Finish) {
                DeactivateInputField(true);
                UpdateLabel();
                break;
            }
        } else if (m_ProcessingEvent.commandName == "SelectAll") {
            SelectAll();
            consumed = true;
        }
    }
    if (consumed) UpdateLabel();
    e.Use();
}

void VkInputField::SendText(const std::string& utf8) {
    if (!m_AllowInput) return;
    if (m_Keyboard && m_Keyboard->active()) m_Keyboard->Type(utf8);
    else engine::TextInput::QueueText(utf8);
}

void VkInputField::SendReturn() {
    if (!m_AllowInput) return;
    if (m_Keyboard && m_Keyboard->active()) {
        if (m_LineType == LineType::MultiLineNewline) m_Keyboard->Type("\n");
        else m_Keyboard->Done();
    } else {
        engine::TextInput::QueueKey(keys::Return, u'\n');
    }
}

// ------------------------------------------------------------------ activation

void VkInputField::ActivateInputField() {
    if (!m_TextComponent || !m_TextComponent->font() || !ActiveAndInteractable()) return;
    if (isFocused() && m_Keyboard && !m_Keyboard->active()) {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(textUtf8_);
    }
    m_ShouldActivateNextUpdate = true;
}

void VkInputField::ActivateInputFieldInternal() {
    EventSystem* es = EventSystem::current();
    if (!es) return;
    if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
    if (TouchScreenKeyboard::isSupported()) {
        if (TextInputPlatform::Current().touchSupported) TouchScreenKeyboard::set_hideInput(shouldHideMobileInput());
        m_Keyboard = m_InputType == InputType::Password
                         ? TouchScreenKeyboard::Open(textUtf8_, m_KeyboardType, false, multiLine(), true)
                         : TouchScreenKeyboard::Open(textUtf8_, m_KeyboardType, m_InputType == InputType::AutoCorrect,
                                                     multiLine(), false);
        MoveTextEnd(false);
    } else {
        engine::Ime::set_compositionMode(engine::IMECompositionMode::On);
        SelectAll();
    }
    m_AllowInput = true;
    m_OriginalText = m_Text;
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void VkInputField::LateUpdate() {
    if (m_ShouldActivateNextUpdate) {
        m_ShouldActivateNextUpdate = false;
        if (!isFocused()) {
            ActivateInputFieldInternal();
            return;
        }
    }
    if (InPlaceEditing() || !isFocused()) return;
    AssignPositioningIfNeeded();
    UpdateKeyboard();
}

void VkInputField::UpdateKeyboard() {
    BaseEventData none;
    if (!m_Keyboard) {
        OnDeselect(none);
        return;
    }
    if (m_Keyboard->active()) {
        const std::string& val = m_Keyboard->text();
        if (textUtf8_ != val) {
            if (m_ReadOnly) {
                m_Keyboard->set_text(textUtf8_);
            } else {
                const std::u16string src = engine::Utf8ToUtf16(val);
                std::u16string built;
                for (char16_t c : src) {
                    if (c == u'\r' || c == 3) c = u'\n';
                    Validator(c, built, static_cast<int>(built.size()));
                    if (m_LineType == LineType::MultiLineSubmit && c == u'\n') {
                        m_Keyboard->set_text(Utf8(built));
                        OnDeselect(none);
                        return;
                    }
                    if (c != 0) built.push_back(c);
                }
                if (m_CharacterLimit > 0) built.resize(KeepUnits(built, static_cast<size_t>(m_CharacterLimit)));
                m_Text = std::move(built);
                TextChanged();
                SetCaretPositionInternal(static_cast<int>(m_Text.size()));
                SetCaretSelectPositionInternal(static_cast<int>(m_Text.size()));
                if (textUtf8_ != val) m_Keyboard->set_text(textUtf8_);
                SendOnValueChangedAndUpdateLabel();
            }
        }
        if (m_Keyboard && m_Keyboard->status() != TouchScreenKeyboard::Status::Visible) {
            if (m_Keyboard->status() == TouchScreenKeyboard::Status::Canceled) m_WasCanceled = true;
            OnDeselect(none);
        }
        return;
    }
    if (!m_ReadOnly) set_text(m_Keyboard->text());
    if (m_Keyboard->status() == TouchScreenKeyboard::Status::Canceled) m_WasCanceled = true;
    OnDeselect(none);
}

void VkInputField::DeactivateInputField(bool isFinish) {
    if (!m_AllowInput) return;
    m_HasDoneFocusTransition = false;
    m_AllowInput = false;
    if (Graphic* p = m_Placeholder.get()) p->set_enabled(m_Text.empty());
    if (m_TextComponent && IsInteractable()) {
        if (m_WasCanceled) SetText(m_OriginalText, true);
        if (m_Keyboard) {
            isFinish = m_Keyboard->status() == TouchScreenKeyboard::Status::Done;
            engine::Debug::Log(std::string("m_Keyboard: ") + TrueFalse(isFinish));
            m_Keyboard->Close();
            m_Keyboard.reset();
        }
        m_CaretPosition = m_CaretSelectPosition = 0;
        engine::Debug::Log(std::string("isFinish: ") + TrueFalse(isFinish));
        onEndEdit.Invoke(textUtf8_, isFinish);
        engine::Ime::set_compositionMode(engine::IMECompositionMode::Auto);
    }
    MarkGeometryAsDirty();
}

void VkInputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    if (!TextInputPlatform::Current().tvOS) ActivateInputField();
}

void VkInputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField(false);
    Selectable::OnDeselect(e);
}

void VkInputField::OnSubmit(BaseEventData&) {
    if (!ActiveAndInteractable()) return;
    if (!isFocused()) m_ShouldActivateNextUpdate = true;
}

void VkInputField::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    ActivateInputField();
}

bool VkInputField::mayDrag(const PointerEventData& e) const {
    return ActiveAndInteractable() && e.button == InputButton::Left && m_TextComponent && !m_Keyboard;
}

void VkInputField::OnPointerDown(PointerEventData& e) {
    if (!mayDrag(e)) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    const bool hadFocusBefore = m_AllowInput;
    Selectable::OnPointerDown(e);
    if (!InPlaceEditing()) {
        if (!m_Keyboard) {
            BaseEventData d;
            OnSelect(d);
        }
        return;
    }
    if (hadFocusBefore) {
        Vector2 local;
        if (GetRectTransform(m_TextComponent->gameObject())->ScreenPointToLocalPoint(e.position, local)) {
            const int p = GetCharacterIndexFromPosition(local) + m_DrawStart;
            SetCaretPositionInternal(p);
            SetCaretSelectPositionInternal(p);
        }
    }
    UpdateLabel();
    e.Use();
}

void VkInputField::OnBeginDrag(PointerEventData& e) {
    if (!mayDrag(e)) return;
    m_UpdateDrag = true;
}

void VkInputField::OnEndDrag(PointerEventData& e) {
    if (!mayDrag(e)) return;
    m_UpdateDrag = false;
}

void VkInputField::OnDrag(PointerEventData& e) {
    if (!mayDrag(e)) return;
    RectTransform* rt = GetRectTransform(m_TextComponent->gameObject());
    Vector2 local;
    if (!rt->ScreenPointToLocalPoint(e.position, local)) return;
    SetCaretSelectPositionInternal(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds = !rt->ContainsScreenPoint(e.position);
    m_DragEvent.position = e.position;
    if (m_DragPositionOutOfBounds && !m_DragCoroutine) m_DragCoroutine = StartCoroutine(MouseDragOutsideRect(&m_DragEvent));
    e.Use();
}

engine::Routine VkInputField::MouseDragOutsideRect(PointerEventData* e) {
    while (m_UpdateDrag && m_DragPositionOutOfBounds) {
        RectTransform* rt = m_TextComponent ? GetRectTransform(m_TextComponent->gameObject()) : nullptr;
        Vector2 local;
        if (rt && rt->ScreenPointToLocalPoint(e->position, local)) {
            const engine::Rect r = rt->rect();
            if (multiLine()) {
                if (local.y > r.yMax()) MoveUp(true, true);
                else if (local.y < r.y) MoveDown(true, true);
            } else {
                if (local.x < r.x) MoveLeft(true, false);
                else if (local.x > r.xMax()) MoveRight(true, false);
            }
            UpdateLabel();
        }
        co_await engine::WaitForSeconds(multiLine() ? kVScrollSpeed : kHScrollSpeed);
    }
    m_DragCoroutine = {};
}

// ------------------------------------------------------------------ lifecycle

void VkInputField::OnEnable() {
    Selectable::OnEnable();
    m_DrawStart = 0;
    m_DrawEnd = static_cast<int>(m_Text.size());
    if (CanvasRenderer* r = m_CachedInputRenderer.get()) r->SetMaterial(Graphic::defaultGraphicMaterial(), Graphic::whiteTexture());
    if (Text* t = m_TextComponent.get()) {
        labelDirtyListener_ = t->RegisterDirtyVerticesCallback([this] {
            MarkGeometryAsDirty();
            UpdateLabel();
        });
        labelListenedTo_ = m_TextComponent;
    }
    UpdateLabel();
}

void VkInputField::OnDisable() {
    if (m_BlinkCoroutine) StopCoroutine(m_BlinkCoroutine);
    m_BlinkCoroutine = {};
    DeactivateInputField(false);
    if (Text* t = labelListenedTo_.get()) t->UnregisterDirtyVerticesCallback(labelDirtyListener_);
    labelListenedTo_ = {};
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (CanvasRenderer* r = m_CachedInputRenderer.get()) r->Clear();
    m_Mesh.Clear();
    Selectable::OnDisable();
}

void VkInputField::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    refs_.Read(j, {"textComponent", "placeholder"});
    bool ml = false;
    if (fields::Read(j, "multiLine", ml)) m_LineType = ml ? LineType::MultiLineNewline : LineType::SingleLine;
    fields::Read(j, "lineType", m_LineType);
    if (fields::Read(j, "contentType", m_ContentType)) EnforceContentType();
    fields::Read(j, "inputType", m_InputType);
    fields::Read(j, "characterValidation", m_CharacterValidation);
    fields::Read(j, "keyboardType", m_KeyboardType);
    fields::Read(j, "readOnly", m_ReadOnly);
    fields::Read(j, "caretBlinkRate", m_CaretBlinkRate);
    fields::Read(j, "caretWidth", m_CaretWidth);
    fields::Read(j, "shouldHideMobileInput", m_HideMobileInput);
    int n = m_CharacterLimit;
    if (fields::Read(j, "characterLimit", n)) m_CharacterLimit = std::max(0, n);
    std::string t = textUtf8_;
    if (fields::Read(j, "text", t)) SetTextWithoutNotify(t);
}

void VkInputField::Awake() {
    Selectable::Awake();
    Ref<Text> label;
    refs_.Resolve(transform(), "textComponent", label);
    if (label && !m_TextComponent) m_TextComponent = label;
    refs_.Resolve(transform(), "placeholder", m_Placeholder);
}

}  // namespace vaskor::ui
