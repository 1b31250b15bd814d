/*
 * Extends the engine's input field through its virtual calls: each override calls into the base
 * class and adds its own part. Text changes run through SendOnValueChanged into the byte cut.
 * Activation events only set shouldActivateNextUpdate, and LateUpdate turns that into a selection
 * after the base field's own update.
 */
#include "ui/VInputField.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Console.h"
#include "engine/TextUnits.h"
#include "engine/ui/SerializedFields.h"
#include "ui/TextUnits.h"

namespace vaskor::ui {

namespace {
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
std::string Range(engine::RangeInt r) { return "(" + std::to_string(r.start) + ", " + std::to_string(r.length) + ")"; }
}  // namespace

void VInputField::ValueChangeCheck() {
    if (charLimit <= 0) return;
    std::u16string cut = m_Text;
    CutToUtf8Bytes(cut, static_cast<size_t>(charLimit));
    // The comparison ends the recursion, since SetText notifies and leads back here. With a limit
    // of 5, "a€€" takes 7 bytes and is cut to "a€" with 4; the second pass finds it unchanged.
    if (cut != m_Text) SetText(std::move(cut), true);
}

void VInputField::SendOnValueChanged() {
    InputField::SendOnValueChanged();
    if (started_) ValueChangeCheck();
}

void VInputField::Start() {
    InputField::Start();
    // Set after the base start, so text changes raised during that start are not cut.
    started_ = true;
    for (auto* b : gameObject()->GetComponentsInChildren<engine::ui::Button>()) {
        if (!b->IsActive()) continue;
        // The listener holds a Ref instead of a bare this, because the button may outlive the
        // field. Only the first button active at this moment is wired; one enabled later gets no
        // listener.
        engine::Ref<VInputField> self(this);
        b->onClick.AddListener([self] {
            if (VInputField* f = self.get()) {
                f->gameObject()->SetActive(true);
                f->ActivateInputField();
            }
        });
        break;
    }
}

void VInputField::ActivateSelectAll() {
    ActivateInputField();
    shouldActivateNextUpdate = true;
}

void VInputField::OnSelect(engine::ui::BaseEventData& e) {
    InputField::OnSelect(e);
    if (shouldActivateOnSelect()) shouldActivateNextUpdate = true;
}

void VInputField::OnSubmit(engine::ui::BaseEventData& e) {
    InputField::OnSelect(e);
    if (IsActive() && IsInteractable() && !isFocused()) shouldActivateNextUpdate = true;
}

void VInputField::OnDeselect(engine::ui::BaseEventData& e) {
    InputField::OnDeselect(e);
    if (engine::ui::Graphic* p = placeholder.get()) p->set_enabled(text().empty());
}

void VInputField::LateUpdate() {
    // Read before the base update, which may change the focus. An update that only gains focus
    // must not use up the request.
    const bool wasFocused = isFocused();
    InputField::LateUpdate();
    if (shouldActivateNextUpdate) {
        SelectAll();
        ForceLabelUpdate();
        engine::Debug::Log(std::string("VInputField OnFocus -> ") + TrueFalse(inPlaceEditing()) + " -> " +
                           TrueFalse(engine::TouchScreenKeyboard::isSupported()));
        engine::Debug::Log("VInputField Select -> " + std::to_string(selectionFocusPosition()) + " -> " +
                           std::to_string(selectionAnchorPosition()));
        if (engine::TouchScreenKeyboard* k = touchScreenKeyboard()) {
            const int len = static_cast<int>(engine::Utf16Length(k->text()));
            engine::Debug::Log("VInputField selection before -> " + Range(k->selection()) + " -> " + std::to_string(len));
            // The range is a start and a length, counted in UTF-16 units. With focus 0, anchor 5
            // and a keyboard text of 7 units it becomes (0, 7).
            k->set_selection({selectionFocusPosition(), std::max(selectionAnchorPosition(), len)});
            engine::Debug::Log("VInputField selection end -> " + Range(k->selection()));
        }
        if (wasFocused) shouldActivateNextUpdate = false;
    }
    // Hides the placeholder even while the text is empty; OnDeselect shows it again for an empty
    // field.
    if (isFocused())
        if (engine::ui::Graphic* p = placeholder.get()) p->set_enabled(false);
}

void VInputField::ApplySerializedFields(const nlohmann::json& j) {
    InputField::ApplySerializedFields(j);
    engine::ui::fields::Read(j, "charLimit", charLimit);
}

}  // namespace vaskor::ui
