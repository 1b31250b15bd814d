#pragma once
// The world map rows of the script registry: the element registry, the map
// data store with its records and the terrain surface mesh.

namespace engine::lua {
class Registry;
}

namespace vaskor::worldmap {

void RegisterWorldMapArea(engine::lua::Registry& r);

}  // namespace vaskor::worldmap
