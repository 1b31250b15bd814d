// What scripts see of the toolkit's own widgets that have no registrar of
// their own yet: the extended input field (its byte limit and select-all,
// over the stock field's text, caret, focus and activation members), and
// the toolkit's input field with its validator callback.

#include "engine/lua/Lua.h"
#include "engine/ui/EventData.h"
#include "ui/UiToolkitClasses.h"
#include "ui/VInputField.h"
#include "ui/VkInputField.h"

namespace vaskor::ui {

using namespace engine::lua;

namespace {

// What both fields take from the editing core: the text, focus, caret and
// selection, the keyboard flags, activation (the toolkit's deactivation
// takes the finished flag) and the caret moves.
template <class F>
void EditingMembers(ClassBuilder<F>& b) {
    // Only the activation pair is bound by address, so neither name may be overloaded in F. The
    // rest go through lambdas, which ask only that the call compiles, so the two classes may
    // declare a getter or setter differently. isFocused and wasCanceled get no setter and are
    // read-only to scripts.
    b.Property("text", [](const F& f) { return f.text(); }, [](F& f, std::string t) { f.set_text(t); })
        .Property("isFocused", [](const F& f) { return f.isFocused(); })
        .Property("wasCanceled", [](const F& f) { return f.wasCanceled(); })
        .Property("shouldHideMobileInput", [](const F& f) { return f.shouldHideMobileInput(); },
                  [](F& f, bool v) { f.set_shouldHideMobileInput(v); })
        .Property("caretPosition", [](const F& f) { return f.caretPosition(); }, [](F& f, int p) { f.set_caretPosition(p); })
        .Property("selectionAnchorPosition", [](const F& f) { return f.selectionAnchorPosition(); },
                  [](F& f, int p) { f.set_selectionAnchorPosition(p); })
        .Property("selectionFocusPosition", [](const F& f) { return f.selectionFocusPosition(); },
                  [](F& f, int p) { f.set_selectionFocusPosition(p); })
        .Method("ActivateInputField", &F::ActivateInputField)
        .Method("DeactivateInputField", &F::DeactivateInputField)
        .Method("MoveTextStart", [](F& f, bool shift) { f.MoveTextStart(shift); })
        .Method("MoveTextEnd", [](F& f, bool shift) { f.MoveTextEnd(shift); })
        .Method("ForceLabelUpdate", [](F& f) { f.ForceLabelUpdate(); });
}

// Builds the toolkit field's row in three steps: the shared editing members, its own properties,
// then the type of its validator callback.
void RegisterVkInputField(Registry& r) {
    using F = VkInputField;
    // Kept in a variable so that EditingMembers and the chain after it add to the same row.
    auto b = r.Class<F, engine::Object>("Vaskor.VkInputField", RowKind::Lazy);
    EditingMembers(b);
    // These accessors are bound by address, so a script's assignment runs the class's setter.
    // onValidateInput is a plain member instead: reading gives a copy of the callback and writing
    // replaces the stored one. multiLine has a getter only.
    b.Property("caretBlinkRate", &F::caretBlinkRate, &F::set_caretBlinkRate)
        .Property("caretWidth", &F::caretWidth, &F::set_caretWidth)
        .Property("textComponent", &F::textComponent, &F::set_textComponent)
        .Property("placeholder", &F::placeholder, &F::set_placeholder)
        .Property("caretColor", &F::caretColor, &F::set_caretColor)
        .Property("customCaretColor", &F::customCaretColor, &F::set_customCaretColor)
        .Property("selectionColor", &F::selectionColor, &F::set_selectionColor)
        .Property("onValidateInput", [](const F& f) { return f.onValidateInput; },
                  [](F& f, F::OnValidateInput v) { f.onValidateInput = std::move(v); })
        .Property("characterLimit", &F::characterLimit, &F::set_characterLimit)
        .Property("contentType", &F::contentType, &F::set_contentType)
        .Property("lineType", &F::lineType, &F::set_lineType)
        .Property("inputType", &F::inputType, &F::set_inputType)
        .Property("keyboardType", &F::keyboardType, &F::set_keyboardType)
        .Property("characterValidation", &F::characterValidation, &F::set_characterValidation)
        .Property("readOnly", &F::readOnly, &F::set_readOnly)
        .Property("multiLine", &F::multiLine)
        .Property("asteriskChar", &F::asteriskChar, &F::set_asteriskChar);
    // The signature has to agree with F::OnValidateInput. One call handles a single UTF-16 unit,
    // so a character above U+FFFF does not fit in one.
    r.CallbackType<char16_t(const std::string&, int, char16_t)>("Vaskor.VkInputField", "OnValidateInput", true);
}

// The select, deselect and submit handlers take the event's data; a script
// without one passes nil and gets a blank one.
template <void (VInputField::*Handler)(engine::ui::BaseEventData&)>
void CallHandler(VInputField& f, engine::ui::BaseEventData* e) {
    // The handlers take a reference, so nil needs a real object to bind to. blank lives only for
    // this call, so a handler must not keep the address of what it is given.
    engine::ui::BaseEventData blank;
    (f.*Handler)(e ? *e : blank);
}

void RegisterVInputField(Registry& r) {
    using F = VInputField;
    auto b = r.Class<F, engine::Object>("Vaskor.VInputField", RowKind::Lazy);
    EditingMembers(b);
    // charLimit is bound as a field, so a script's assignment stores the number without calling
    // SetCharLimit. It is a separate member from characterLimit further down, which goes through
    // its getter and setter. textComponent and placeholder are held as Ref: the getters hand out
    // the raw pointer and the setters wrap the one they get.
    b.Field("charLimit", &F::charLimit)
        .Method("SetCharLimit", &F::SetCharLimit)
        .Method("ValueChangeCheck", &F::ValueChangeCheck)
        .Method("ActivateSelectAll", &F::ActivateSelectAll)
        .Method("OnSelect", &CallHandler<&F::OnSelect>)
        .Method("OnDeselect", &CallHandler<&F::OnDeselect>)
        .Method("OnSubmit", &CallHandler<&F::OnSubmit>)
        // the stock field's own members
        .Method("SetTextWithoutNotify", [](F& f, std::string t) { f.SetTextWithoutNotify(t); })
        .Property("textComponent", [](const F& f) { return f.textComponent.get(); },
                  [](F& f, engine::ui::Text* t) { f.textComponent = engine::Ref<engine::ui::Text>(t); })
        .Property("placeholder", [](const F& f) { return f.placeholder.get(); },
                  [](F& f, engine::ui::Graphic* g) { f.placeholder = engine::Ref<engine::ui::Graphic>(g); })
        .Property("characterLimit", &F::characterLimit, &F::set_characterLimit)
        .Property("contentType", [](const F& f) { return f.contentType; }, [](F& f, F::ContentType c) { f.contentType = c; })
        .Property("lineType", [](const F& f) { return f.lineType; }, [](F& f, F::LineType l) { f.lineType = l; })
        .Property("readOnly", [](const F& f) { return f.readOnly; }, [](F& f, bool v) { f.readOnly = v; })
        .Property("interactable", [](const F& f) { return f.interactable(); }, [](F& f, bool v) { f.set_interactable(v); })
        .Property("shouldActivateOnSelect", [](const F& f) { return f.shouldActivateOnSelect(); });
}

}  // namespace

// The one way into this area from outside, since both registrars have internal linkage.
void RegisterUiToolkitArea(Registry& r) {
    RegisterVkInputField(r);
    RegisterVInputField(r);
}

}  // namespace vaskor::ui
