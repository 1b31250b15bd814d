#pragma once
// The toolkit's editable text field, in its first form: text, focus, typed
// input from the host keyboard (or a test) and the two events scripts bind.
//   onValueChanged(text)           after every change of the text
//   onEndEdit(text, isFinish)      once when editing ends; isFinish is true
//                                  when the confirming key (Return/Enter, the
//                                  on-screen keyboard's Done) ended it, false
//                                  when focus was lost
// The character limit counts UTF-16 units (0 or less: none) and cuts text set
// by code as well as typed text. Caret, selection, validation by content type
// and the on-screen keyboard come with the field's full version.

#include <string>

#include "engine/ui/Selectable.h"

namespace vaskor::ui {

class VkInputField : public engine::ui::Selectable,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::ISubmitHandler {
    ENGINE_CLASS("Vaskor.VkInputField")
public:
    engine::ui::UIEvent<const std::string&> onValueChanged;
    engine::ui::UIEvent<const std::string&, bool> onEndEdit;

    const std::string& text() const { return text_; }
    void set_text(std::string t) { SetText(std::move(t), true); }
    void SetTextWithoutNotify(std::string t) { SetText(std::move(t), false); }
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int n);
    bool multiLine = false;  // Return inserts a line break instead of finishing
    bool readOnly = false;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends editing now with the given finished flag; nothing when not editing.
    void DeactivateInputField(bool isFinish);

    // Keyboard input while focused (ignored otherwise and when read-only).
    void SendText(const std::string& utf8);
    void SendReturn();

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnSubmit(engine::ui::BaseEventData& e) override;
    void OnDeselect(engine::ui::BaseEventData& e) override;

    // Fields: Selectable's and "text", "characterLimit", "multiLine", "readOnly".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnDisable() override;

private:
    void SetText(std::string t, bool send);

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace vaskor::ui
