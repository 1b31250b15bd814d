#pragma once
// The recycling lists' part of the ui area: their component classes for the
// component factory, and their script rows (Vaskor.UILoopList and the
// CallBackDelegate callback type).

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {

void RegisterListClasses();
void RegisterListArea(engine::lua::Registry& r);

}  // namespace vaskor::ui
