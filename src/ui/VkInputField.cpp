/*
 * Connects text editing to the UI system: settings, selection and pointer events, and serialized
 * fields lead from here to the editing calls. Activation is deferred: events set
 * m_ShouldActivateNextUpdate, and the next LateUpdate selects the object and begins the edit. A
 * focused field takes queued input in OnUpdateSelected and, when it does not edit in place,
 * follows the keyboard in LateUpdate. The label's dirty callback is attached on enable, moves
 * along when the label is replaced, and is removed on disable.
 */
#include "ui/VkInputField.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/TextUnits.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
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

std::string Utf8(const std::u16string& s) { return engine::Utf16ToUtf8(s); }

const char* FlagText(bool b) { return b ? "True" : "False"; }

}  // namespace

// Takes the field out of the rebuild registry even if no disable came before, so the registry is
// not left with a dead element.
VkInputField::~VkInputField() { CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this); }

// Gives null once the object is destroyed, instead of reaching for its transform.
engine::Transform* VkInputField::elementTransform() const { return IsDestroyed() ? nullptr : transform(); }

engine::TextEditCore::Rules VkInputField::editRules() const {
    Rules r;
    r.lineType = m_LineType;
    r.inputType = m_InputType;
    r.keyboardType = m_KeyboardType;
    r.validation = m_CharacterValidation;
    r.characterLimit = m_CharacterLimit;
    r.readOnly = m_ReadOnly;
    return r;
}

// The callback gets the text as UTF-8, but pos is passed on unconverted and is no byte offset: in
// "éab", position 1 lies before the a, which is byte 2.
char16_t VkInputField::CustomValidate(const std::u16string& text, int pos, char16_t ch) const {
    return onValidateInput(Utf8(text), pos, ch);
}

// Without a label or a font there is no glyph for any character.
bool VkInputField::HasGlyph(char32_t codePoint) const {
    Font* f = m_TextComponent ? m_TextComponent->font() : nullptr;
    return f && f->HasCharacter(codePoint);
}

// ------------------------------------------------------------------ settings

void VkInputField::set_textComponent(Text* t) {
    Ref<Text> r(t);
    if (!SetPropertyUtility::SetClass(m_TextComponent, r)) return;
    // While the field is disabled only the reference changes; OnEnable attaches the callback to
    // whatever label is set by then.
    if (isActiveAndEnabled()) {
        // Uses labelListenedTo_ because m_TextComponent already holds the new label. The old
        // callback has to go before labelDirtyListener_ is overwritten, or its handle would be
        // lost.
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
    // A single setting changed by hand no longer matches the preset, so the content type becomes
    // Custom. The keyboard type and validation setters do the same.
    if (SetPropertyUtility::SetStruct(m_InputType, t)) SetToCustom();
}
void VkInputField::set_keyboardType(engine::TouchScreenKeyboardType t) {
    if (SetPropertyUtility::SetStruct(m_KeyboardType, t)) SetToCustom();
}
void VkInputField::set_characterValidation(CharacterValidation v) {
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, v)) SetToCustom();
}
void VkInputField::set_lineType(LineType t) {
    // Standard and Autocorrected keep their content type when the line type changes; other presets
    // turn into Custom.
    if (SetPropertyUtility::SetStruct(m_LineType, t))
        SetToCustomIfContentTypeIsNot({ContentType::Standard, ContentType::Autocorrected});
}
void VkInputField::set_characterLimit(int n) {
    // Negative limits are stored as 0.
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
    // Restarting the blink matters only during an edit, so otherwise the new rate is just stored.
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

// Writes the members directly. Going through the setters would call SetToCustom and undo the
// content type being applied. A type without a preset leaves all settings alone, and a preset
// without a line type keeps the current one.
void VkInputField::EnforceContentType() {
    const std::optional<Preset> p = PresetOf(m_ContentType);
    if (!p) return;
    if (p->lineType) m_LineType = *p->lineType;
    m_InputType = p->inputType;
    m_KeyboardType = p->keyboardType;
    m_CharacterValidation = p->validation;
}

// ------------------------------------------------------------------ text

void VkInputField::set_text(const std::string& t) { SetText(engine::Utf8ToUtf16(t), true); }

void VkInputField::SetTextWithoutNotify(const std::string& t) { SetTextSilently(engine::Utf8ToUtf16(t)); }

void VkInputField::SendOnValueChanged() { onValueChanged.Invoke(textUtf8_); }

// ------------------------------------------------------------------ editing

void VkInputField::OnUpdateSelected(BaseEventData& e) {
    // Being selected is not enough: without focus the queue is left alone and the event stays
    // unused.
    if (!isFocused()) return;
    ProcessQueuedEvents();
    e.Use();
}

// Feeds the text in as input instead of setting it: to the on-screen keyboard while that is
// active, otherwise to the input queue. Nothing happens outside an edit.
void VkInputField::SendText(const std::string& utf8) {
    if (!m_AllowInput) return;
    if (m_Keyboard && m_Keyboard->active()) m_Keyboard->Type(utf8);
    else engine::TextInput::QueueText(utf8);
}

void VkInputField::SendReturn() {
    if (!m_AllowInput) return;
    if (m_Keyboard && m_Keyboard->active()) {
        // On the keyboard, return adds a line only for MultiLineNewline; with the other line types
        // it finishes the input. Without a keyboard the key is queued and its effect is decided
        // when the queue is processed.
        if (m_LineType == LineType::MultiLineNewline) m_Keyboard->Type("\n");
        else m_Keyboard->Done();
    } else {
        engine::TextInput::QueueKey(keys::Return, u'\n');
    }
}

// ------------------------------------------------------------------ activation

void VkInputField::ActivateInputField() {
    if (!m_TextComponent || !m_TextComponent->font() || !ActiveAndInteractable()) return;
    // A focused field whose keyboard has gone inactive gets it back with the current text. The
    // request set below then does no more, as LateUpdate drops it for a focused field.
    if (isFocused() && m_Keyboard && !m_Keyboard->active()) {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(textUtf8_);
    }
    m_ShouldActivateNextUpdate = true;
}

void VkInputField::ActivateInputFieldInternal() {
    EventSystem* es = EventSystem::current();
    // LateUpdate has cleared the request by now, so without an event system the activation is
    // dropped and not retried.
    if (!es) return;
    if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
    BeginEdit();
}

void VkInputField::LateUpdate() {
    if (m_ShouldActivateNextUpdate) {
        // Cleared before activating, so that a request raised during the activation survives until
        // the next update.
        m_ShouldActivateNextUpdate = false;
        if (!isFocused()) {
            ActivateInputFieldInternal();
            return;
        }
    }
    // Only a focused field that does not edit in place has a keyboard to follow.
    if (InPlaceEditing() || !isFocused()) return;
    AssignPositioningIfNeeded();
    UpdateKeyboard();
}

void VkInputField::DeactivateInputField(bool isFinish) { EndEdit(isFinish); }

bool VkInputField::CanNotifyEndEdit() const { return m_TextComponent && IsInteractable(); }

void VkInputField::OnFocusLost() {
    if (Graphic* p = m_Placeholder.get()) p->set_enabled(m_Text.empty());
}

void VkInputField::OnKeyboardClosed(bool done) { engine::Debug::Log(std::string("m_Keyboard: ") + FlagText(done)); }

void VkInputField::SendOnEndEdit(bool isFinish) {
    engine::Debug::Log(std::string("isFinish: ") + FlagText(isFinish));
    onEndEdit.Invoke(textUtf8_, isFinish);
}

void VkInputField::DeselectField() {
    BaseEventData none;
    OnDeselect(none);
}

void VkInputField::DoStateTransition(SelectionState state, bool instant) {
    // Replaces the state before the base class sees it, so the base transition runs for
    // Highlighted instead.
    if (KeepsHighlightAfterPress(state == SelectionState::Pressed)) state = SelectionState::Highlighted;
    Selectable::DoStateTransition(state, instant);
}

void VkInputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    // On tvOS selecting does not start an edit; a submit or a click does.
    if (!TextInputPlatform::Current().tvOS) ActivateInputField();
}

void VkInputField::OnDeselect(BaseEventData& e) {
    // The edit ends first, as not finished, and only then does the base class handle the
    // deselection.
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

// Also protects the pointer handlers, which use m_TextComponent without a check of their own.
// While a keyboard object exists, presses and drags are ignored.
bool VkInputField::mayDrag(const PointerEventData& e) const {
    return ActiveAndInteractable() && e.button == InputButton::Left && m_TextComponent && !m_Keyboard;
}

void VkInputField::OnPointerDown(PointerEventData& e) {
    if (!mayDrag(e)) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    // Taken before the base class handles the press. Only a press on a field already being edited
    // places the caret; the press that brings focus does not.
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
            // The hit index counts from the first drawn character. With m_DrawStart 10 and a hit
            // at 3, the position is 13. Setting both ends to it collapses the selection.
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
    // Moves only the selection end; the caret end stays where the press put it.
    SetCaretSelectPositionInternal(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragPositionOutOfBounds = !rt->ContainsScreenPoint(e.position);
    m_DragEvent.position = e.position;
    // One coroutine at a time. It gets a pointer to the member m_DragEvent, so the position stored
    // above on each drag event reaches the running loop.
    if (m_DragPositionOutOfBounds && !m_DragCoroutine) m_DragCoroutine = StartCoroutine(MouseDragOutsideRect(&m_DragEvent));
    e.Use();
}

// Extends the selection while the pointer rests outside the label, when no drag events need
// arrive. Each pass moves one step, by line when multi-line and by character otherwise, then
// waits. The loop ends when the pointer returns inside or the drag ends.
engine::Routine VkInputField::MouseDragOutsideRect(PointerEventData* e) {
    while (m_UpdateDrag && m_DragPositionOutOfBounds) {
        // Looked up on each pass, since the label may be replaced or go away during the wait.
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
    // Clearing the handle lets OnDrag start the loop again the next time the pointer leaves.
    m_DragCoroutine = {};
}

// ------------------------------------------------------------------ lifecycle

void VkInputField::OnEnable() {
    Selectable::OnEnable();
    // The drawn range starts out as the whole text, and UpdateLabel below works from there.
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
    // Removed from the label actually listened to, and before the mesh is cleared, so a label
    // change cannot mark the geometry dirty again.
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
    // "multiLine" is read first, so an explicit "lineType" overrides it.
    if (fields::Read(j, "multiLine", ml)) m_LineType = ml ? LineType::MultiLineNewline : LineType::SingleLine;
    fields::Read(j, "lineType", m_LineType);
    // The preset comes after the line type and may replace it, but before the input type,
    // validation and keyboard type, so explicit values of those win. They are written directly and
    // keep the content type from turning into Custom.
    if (fields::Read(j, "contentType", m_ContentType)) EnforceContentType();
    fields::Read(j, "inputType", m_InputType);
    fields::Read(j, "characterValidation", m_CharacterValidation);
    fields::Read(j, "keyboardType", m_KeyboardType);
    fields::Read(j, "readOnly", m_ReadOnly);
    fields::Read(j, "caretBlinkRate", m_CaretBlinkRate);
    fields::Read(j, "caretWidth", m_CaretWidth);
    bool hide = m_HideMobileInput;
    if (fields::Read(j, "shouldHideMobileInput", hide)) set_shouldHideMobileInput(hide);
    int n = m_CharacterLimit;
    if (fields::Read(j, "characterLimit", n)) m_CharacterLimit = std::max(0, n);
    std::string t = textUtf8_;
    // Read last, when the limit and the rules are in place, and set without notifying listeners.
    if (fields::Read(j, "text", t)) SetTextWithoutNotify(t);
}

void VkInputField::Awake() {
    Selectable::Awake();
    Ref<Text> label;
    refs_.Resolve(transform(), "textComponent", label);
    // A label set by code before Awake is kept. The dirty callback is not attached here; OnEnable
    // does that.
    if (label && !m_TextComponent) m_TextComponent = label;
    refs_.Resolve(transform(), "placeholder", m_Placeholder);
}

}  // namespace vaskor::ui
