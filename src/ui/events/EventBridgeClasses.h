#pragma once
// The event bridge's part of the ui area: its component classes for the
// component factory, and its script rows.

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {

void RegisterEventBridgeClasses();
void RegisterUiEventsArea(engine::lua::Registry& r);

}  // namespace vaskor::ui
