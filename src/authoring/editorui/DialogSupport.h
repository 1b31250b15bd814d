#pragma once
// What the editor's dialogs share: closing a window by its name, putting
// the caret back into a field, and the drop-down lists of the node dialogs over the template tables (cell
// templates, triggers with an empty first entry, object types with an
// empty first entry, the objects of one type) with the template id each
// entry stands for.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

// Hides the window of that name (UI_CLOSE).
void CloseWindow(std::string_view name);
// Puts the caret back into the field; nothing without one.
void Refocus(engine::ui::InputField* field);
// Binds a click; nothing without a button.
void OnClick(engine::ui::Button* button, std::function<void()> fn);

namespace NodeLists {

// Each refill empties the list first, which leaves entry 0 chosen.
void FillNodeTypes(engine::ui::Dropdown* dd);
void FillTriggers(engine::ui::Dropdown* dd);
void FillObjectTypes(engine::ui::Dropdown* dd);
void FillObjects(engine::ui::Dropdown* dd, int32_t objType);
// The template id of an entry: the cell template of node-type entry i (-1
// without one); 0 for the empty trigger entry, else the trigger template of
// row i - 1; the object of row i of a type, or 0 when there is none.
int32_t CellId(int entry);
int32_t TriggerId(int entry);
int32_t ObjectId(int32_t objType, int entry);

}  // namespace NodeLists

}  // namespace vaskor::tools
