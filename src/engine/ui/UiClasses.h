#pragma once
// Registers the UI component classes with the component factory under
// their full class names (so templates and AddComponent by name find them),
// and the decoder of the hypertext style sheets' bundle kind.

namespace engine::ui {
void RegisterUiClasses();
}
