#pragma once
// What the editor's windows and panels share: opening and closing a
// window by its name, putting the caret back into a field, binding a click, refilling a
// drop-down list.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

// Opens the window of that name at an anchored position with an object
// for its Init (UI_OPEN).
void OpenWindow(std::string_view name, engine::Vector3 pos = {}, std::any obj = {});
// Hides the window of that name (UI_CLOSE).
void CloseWindow(std::string_view name);
// Puts the caret back into the field; nothing without one.
void Refocus(engine::ui::InputField* field);
// Binds a click; nothing without a button.
void OnClick(engine::ui::Button* button, std::function<void()> fn);
// Empties the list and fills it with `options`, which leaves entry 0 chosen
// (without an event); nothing without a list.
void Refill(engine::ui::Dropdown* dd, const std::vector<std::string>& options);

}  // namespace vaskor::tools
