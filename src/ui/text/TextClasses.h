#pragma once
// The text components of the toolkit (rich text, text effects and widgets)
// and their script rows.

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {

void RegisterTextClasses();
void RegisterTextArea(engine::lua::Registry& r);

}  // namespace vaskor::ui
