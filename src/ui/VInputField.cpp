#include "ui/VInputField.h"

#include <nlohmann/json.hpp>

#include "engine/ui/SerializedFields.h"
#include "ui/TextUnits.h"

namespace vaskor::ui {

void VInputField::ConstrainText(std::u32string& codePoints) const {
    if (charLimit > 0) CutToUtf8Bytes(codePoints, static_cast<size_t>(charLimit));
}

void VInputField::ApplySerializedFields(const nlohmann::json& j) {
    InputField::ApplySerializedFields(j);
    engine::ui::fields::Read(j, "charLimit", charLimit);
}

}  // namespace vaskor::ui
