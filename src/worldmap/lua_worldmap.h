#pragma once
// The world map's script registrar.

namespace engine::lua {
class Registry;
}

namespace vaskor::worldmap {

void RegisterWorldmapArea(engine::lua::Registry& r);

}  // namespace vaskor::worldmap
