#pragma once
// The extended input field: the engine's field with a byte limit, select-all
// on every activation (in the on-screen keyboard too), the placeholder
// hidden while editing, and activation by the first active button inside it.
//
// While `charLimit` is above 0, every change of the text (typed or set by
// code) cuts it from its end until its UTF-8 encoding is at most charLimit
// bytes; 0 or less means no limit. The cut applies from the field's start
// on: the event first goes out to every listener with the text as set, then
// the field sets the cut text, and that sends the event again (which then
// finds nothing to cut). Every listener, added before the start or after
// it, thus sees the full text and then the cut one, the text the field
// holds. The cut runs after the event and is no listener of its own, so
// a listener added later cannot come after it and end on the uncut text,
// and clearing the listeners keeps the limit. The cut drops whole code points,
// so an emoji goes as a whole and never leaves half a surrogate pair behind.
// Scripts write the limit directly (LuaUtil's SetVkInputFieldCharLimit) or
// through SetCharLimit; it applies from the next change of the text.
//
// Select-all: a select (where selecting activates), a submit on an
// unfocused field and ActivateSelectAll request it; each late update then
// selects the whole text, refreshes the label and logs
//   "VInputField OnFocus -> {in-place editing} -> {keyboard supported}"
//   "VInputField Select -> {focus} -> {anchor}"
// and, with an open on-screen keyboard, sets the keyboard's selection over
// the text between
//   "VInputField selection before -> {selection} -> {keyboard text length}"
//   "VInputField selection end -> {selection}"
// The request ends after a late update that began with the field focused,
// so it applies in two successive late updates.

#include "engine/ui/InputField.h"

namespace vaskor::ui {

class VInputField : public engine::ui::InputField {
    ENGINE_CLASS("Vaskor.VInputField")
public:
    int32_t charLimit = 0;
    bool shouldActivateNextUpdate = false;

    void SetCharLimit(int count) { charLimit = count; }
    // Cuts the text to charLimit bytes (nothing when it fits).
    void ValueChangeCheck();
    void ActivateSelectAll();
    void OnSelect(engine::ui::BaseEventData& e) override;
    void OnDeselect(engine::ui::BaseEventData& e) override;
    void OnSubmit(engine::ui::BaseEventData& e) override;

    // Fields: InputField's and "charLimit".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void SendOnValueChanged() override;

private:
    bool started_ = false;
};

}  // namespace vaskor::ui
