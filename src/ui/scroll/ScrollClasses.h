#pragma once
// The scroll part of the ui area: the scroll view with its own physics and
// the scroll-rect add-ons, their component classes for the component factory
// and their script rows (GameCore.UI.Scroll.BaseScrollView,
// Vaskor.TechScrollRect, UGUIDragItem).

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {

void RegisterScrollClasses();
void RegisterScrollArea(engine::lua::Registry& r);

}  // namespace vaskor::ui
