#pragma once
// The toolkit's editable text field. It owns its text (UTF-16 units inside,
// UTF-8 outside), the caret and the selection, validates characters by
// content type, keeps a character limit, edits in place from queued key
// events and the clipboard where there is no on-screen keyboard, and
// mirrors its text through the on-screen keyboard where there is one.
//   onValueChanged(text)         after every change of the text
//   onEndEdit(text, isFinish)    once when editing ends; isFinish is true
//                                when Return/Enter, Escape or the keyboard's
//                                Done ended it, false when focus was lost
//
// The text, the positions, validation, the key table and the keyboard
// synchronisation are the editing core's (engine/TextEditCore.h), shared
// with the engine's stock field. Activation is requested and happens in the
// next late update. Once pressed, the control shows its highlighted state in
// place of every other until the edit ends.
//
// The display half: the label shows a window [m_DrawStart, m_DrawEnd) of
// the (password-masked, IME-extended) text that follows the caret; the
// field draws its caret or selection highlight as a mesh on its own object
// under the label's parent; the caret blinks on unscaled time; presses and
// drags place the caret and scroll while the pointer is outside.

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/TemplateRefs.h"
#include "engine/TextEditCore.h"
#include "engine/TextInput.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/VertexHelper.h"

namespace engine::ui {
class CanvasRenderer;
class RectTransform;
}  // namespace engine::ui

namespace vaskor::ui {

class VkInputField : public engine::ui::Selectable,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::ISubmitHandler,
                     public engine::ui::IUpdateSelectedHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler,
                     public engine::ui::ICanvasElement,
                     public engine::TextEditCore {
    ENGINE_CLASS("Vaskor.VkInputField")
public:
    // (text, charIndex, addedChar) -> the character to insert, 0 to refuse.
    using OnValidateInput = std::function<char16_t(const std::string& text, int charIndex, char16_t addedChar)>;
    using SubmitEvent = engine::ui::UIEvent<const std::string&, bool>;
    using OnChangeEvent = engine::ui::UIEvent<const std::string&>;

    static constexpr float kHScrollSpeed = 0.05f;
    static constexpr float kVScrollSpeed = 0.1f;

    ~VkInputField() override;

    SubmitEvent onEndEdit;
    OnChangeEvent onValueChanged;
    OnValidateInput onValidateInput;

    // --- text ---
    void set_text(const std::string& t);
    // Kept for callers of the first form: sets without the validator's
    // pass but with the limit, no value-changed event.
    void SetTextWithoutNotify(const std::string& t);

    // --- settings ---
    engine::ui::Text* textComponent() const { return m_TextComponent.get(); }
    void set_textComponent(engine::ui::Text* t);
    engine::ui::Graphic* placeholder() const { return m_Placeholder.get(); }
    void set_placeholder(engine::ui::Graphic* g);
    ContentType contentType() const { return m_ContentType; }
    void set_contentType(ContentType c);
    InputType inputType() const { return m_InputType; }
    void set_inputType(InputType t);
    engine::TouchScreenKeyboardType keyboardType() const { return m_KeyboardType; }
    void set_keyboardType(engine::TouchScreenKeyboardType t);
    LineType lineType() const { return m_LineType; }
    void set_lineType(LineType t);
    CharacterValidation characterValidation() const { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation v);
    int characterLimit() const { return m_CharacterLimit; }
    void set_characterLimit(int n);
    char16_t asteriskChar() const { return m_AsteriskChar; }
    void set_asteriskChar(char16_t c);
    engine::Color caretColor() const;
    void set_caretColor(engine::Color c);
    bool customCaretColor() const { return m_CustomCaretColor; }
    void set_customCaretColor(bool v);
    engine::Color selectionColor() const { return m_SelectionColor; }
    void set_selectionColor(engine::Color c);
    float caretBlinkRate() const { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float r);
    int caretWidth() const { return m_CaretWidth; }
    void set_caretWidth(int w);
    bool readOnly() const { return m_ReadOnly; }
    void set_readOnly(bool v) { m_ReadOnly = v; }
    bool multiLine() const { return m_LineType != LineType::SingleLine; }

    // --- editing ---
    void ActivateInputField();
    // Ends editing now; an open on-screen keyboard's status decides isFinish.
    void DeactivateInputField(bool isFinish);
    void ForceLabelUpdate() { UpdateLabel(); }

    // Host side, as a platform types: into the open on-screen keyboard when
    // the field holds one, else as key presses handled at once.
    void SendText(const std::string& utf8);
    // Return: the keyboard's Done, else the Return key.
    void SendReturn();

    // --- event system ---
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void OnSelect(engine::ui::BaseEventData& e) override;
    void OnDeselect(engine::ui::BaseEventData& e) override;
    void OnSubmit(engine::ui::BaseEventData& e) override;
    void OnUpdateSelected(engine::ui::BaseEventData& e) override;

    // --- canvas element ---
    void Rebuild(engine::ui::CanvasUpdate stage) override;
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    engine::Transform* elementTransform() const override;

    // --- display ---
    void UpdateLabel() override;
    int GetCharacterIndexFromPosition(engine::Vector2 pt) const;
    int LineUpCharacterPosition(int originalPos, bool goToFirstChar) override;
    int LineDownCharacterPosition(int originalPos, bool goToLastChar) override;
    // Read back by tests and tools.
    int drawStart() const { return m_DrawStart; }
    int drawEnd() const { return m_DrawEnd; }
    bool caretVisible() const { return m_CaretVisible; }
    engine::GameObject* caretObject() const;
    const engine::ui::VertexHelper& caretMesh() const { return m_Mesh; }

    // Fields: Selectable's and "text", "characterLimit", "contentType",
    // "lineType", "inputType", "characterValidation", "keyboardType",
    // "readOnly", "caretBlinkRate", "caretWidth", "shouldHideMobileInput",
    // "multiLine" (true: MultiLineNewline).
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Pressed once, highlighted in place of every other state until the
    // edit ends.
    void DoStateTransition(SelectionState state, bool instant) override;

    // the editing core's side
    Rules editRules() const override;
    bool hasCustomValidator() const override { return static_cast<bool>(onValidateInput); }
    char16_t CustomValidate(const std::u16string& text, int pos, char16_t ch) const override;
    bool validationEnabled() const override { return enabled(); }
    bool HasGlyph(char32_t codePoint) const override;
    void OnCaretMoved() override { MarkGeometryAsDirty(); }
    void SendOnValueChanged() override;
    void SendOnEndEdit(bool isFinish) override;
    bool CanNotifyEndEdit() const override;
    void OnKeyboardClosed(bool done) override;
    void OnFocusLost() override;
    void OnFocusGained() override { SetCaretVisible(); }
    void DeselectField() override;

private:
    bool ActiveAndInteractable() const { return IsActive() && IsInteractable(); }
    void EnforceContentType();
    void SetToCustom();
    void SetToCustomIfContentTypeIsNot(std::initializer_list<ContentType> allowed);

    void ActivateInputFieldInternal();
    bool mayDrag(const engine::ui::PointerEventData& e) const;

    // display
    engine::ui::TextGenerator* cachedInputTextGenerator();
    void FitWindow(const engine::ui::TextGenerator& gen, int caretPos);
    void MarkGeometryAsDirty();
    void UpdateGeometry();
    void AssignPositioningIfNeeded();
    void OnFillVBO(engine::ui::VertexHelper& vbo);
    // Lays the label's current (windowed) text out in labelGen_.
    void PopulateLabelGenerator() const;
    void GenerateCaret(engine::ui::VertexHelper& vbo, engine::Vector2 roundingOffset);
    void GenerateHighlight(engine::ui::VertexHelper& vbo, engine::Vector2 roundingOffset);
    void SetCaretVisible();
    void SetCaretActive();
    engine::Routine CaretBlink();
    engine::Routine MouseDragOutsideRect(engine::ui::PointerEventData* e);
    engine::ui::RectTransform* caretRectTrans() const;

    // settings
    engine::Ref<engine::ui::Text> m_TextComponent;
    engine::Ref<engine::ui::Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    InputType m_InputType = InputType::Standard;
    char16_t m_AsteriskChar = u'*';
    engine::TouchScreenKeyboardType m_KeyboardType = engine::TouchScreenKeyboardType::Default;
    LineType m_LineType = LineType::SingleLine;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    int m_CharacterLimit = 0;
    engine::Color m_CaretColor{0.19607843f, 0.19607843f, 0.19607843f, 1};
    bool m_CustomCaretColor = false;
    engine::Color m_SelectionColor{0.65882355f, 0.80784315f, 1, 0.7529412f};
    float m_CaretBlinkRate = 0.85f;
    int m_CaretWidth = 1;
    bool m_ReadOnly = false;

    // run-time state (the rest is the editing core's)
    bool m_ShouldActivateNextUpdate = false;

    // display state
    int m_DrawStart = 0;
    int m_DrawEnd = 0;
    std::unique_ptr<engine::ui::TextGenerator> m_InputTextCache;
    bool m_CaretVisible = false;
    double m_BlinkStartTime = 0;
    engine::Coroutine m_BlinkCoroutine;
    bool m_UpdateDrag = false;
    bool m_DragPositionOutOfBounds = false;
    engine::Coroutine m_DragCoroutine;
    engine::ui::PointerEventData m_DragEvent;
    engine::Ref<engine::GameObject> m_CaretObject;
    engine::Ref<engine::ui::CanvasRenderer> m_CachedInputRenderer;
    engine::ui::VertexHelper m_Mesh;
    engine::ui::UIVertex m_CursorVerts[4];
    bool m_PreventFontCallback = false;
    engine::ui::ListenerId labelDirtyListener_ = 0;
    engine::Ref<engine::ui::Text> labelListenedTo_;
    std::u16string processed_;  // scratch of the label refresh
    mutable engine::ui::TextGenerator labelGen_;  // the label's windowed text, for the caret
    mutable std::string labelGenText_;
    mutable engine::Vector2 labelGenExtents_;
    mutable int labelGenFontSize_ = 0;
    mutable bool labelGenMultiLine_ = false;
    mutable bool labelGenValid_ = false;
    engine::TemplateRefs refs_;
};

}  // namespace vaskor::ui
