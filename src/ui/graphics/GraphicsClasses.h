#pragma once
// The custom graphics, the guide mask, the graphic effects and UI particles
// (graphics/), and the tabs and toggles (toggles/): component classes for
// the factory and their script rows.

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {
void RegisterGraphicsClasses();
void RegisterGraphicsArea(engine::lua::Registry& r);
void RegisterToggleClasses();
void RegisterToggleArea(engine::lua::Registry& r);
}  // namespace vaskor::ui
