#pragma once
// What the editor's dialogs share: closing a window by its name, putting
// the caret back into a field, binding a click.

#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

// Hides the window of that name (UI_CLOSE).
void CloseWindow(std::string_view name);
// Puts the caret back into the field; nothing without one.
void Refocus(engine::ui::InputField* field);
// Binds a click; nothing without a button.
void OnClick(engine::ui::Button* button, std::function<void()> fn);

}  // namespace vaskor::tools
