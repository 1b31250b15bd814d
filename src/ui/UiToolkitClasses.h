#pragma once
// Registers the toolkit's component classes with the component factory under
// their full class names, so templates and AddComponent by name find them.

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {
void RegisterUiToolkitClasses();
// Script rows of the same widgets (lua_ui_toolkit.cpp).
void RegisterUiToolkitArea(engine::lua::Registry& r);
}
