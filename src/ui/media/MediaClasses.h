#pragma once
// The media and screen parts of the ui area: their component classes for the
// component factory, and their script rows (lua_media.cpp).

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {

void RegisterMediaClasses();
void RegisterMediaArea(engine::lua::Registry& r);

}  // namespace vaskor::ui
