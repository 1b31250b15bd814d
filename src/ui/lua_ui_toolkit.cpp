// What scripts see of the toolkit's own widgets that have no registrar of
// their own yet: the extended input field's byte limit.

#include "engine/lua/Lua.h"
#include "ui/UiToolkitClasses.h"
#include "ui/VInputField.h"

namespace vaskor::ui {

using namespace engine::lua;

void RegisterUiToolkitArea(Registry& r) {
    r.Class<VInputField, engine::Object>("Vaskor.VInputField", RowKind::Lazy).Field("charLimit", &VInputField::charLimit);
}

}  // namespace vaskor::ui
