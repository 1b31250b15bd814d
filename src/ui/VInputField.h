#pragma once
// The extended input field, in its first form: the engine's field with a
// byte limit. While `charLimit` is above 0, every change of the text (typed
// or set by code) cuts it from its end until its UTF-8 encoding is at most
// charLimit bytes; 0 or less means no limit. The cut drops whole code
// points, so an emoji goes as a whole and never leaves half a surrogate
// pair behind. Scripts write the limit directly (LuaUtil's
// SetVkInputFieldCharLimit); it applies from the next change of the text.

#include "engine/ui/InputField.h"

namespace vaskor::ui {

class VInputField : public engine::ui::InputField {
    ENGINE_CLASS("Vaskor.VInputField")
public:
    int32_t charLimit = 0;

    // Fields: InputField's and "charLimit".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void ConstrainText(std::u32string& codePoints) const override;
};

}  // namespace vaskor::ui
