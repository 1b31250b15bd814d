#pragma once
// Registers the toolkit's component classes with the component factory under
// their full class names, so templates and AddComponent by name find them.

namespace vaskor::ui {
void RegisterUiToolkitClasses();
}
