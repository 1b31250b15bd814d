#pragma once
// The world map's geometry rows of the script registry: the overlay mesh
// helper, the rectangle union and its rectangle records.

namespace engine::lua {
class Registry;
}

namespace vaskor::worldmap {

void RegisterGeometryComponents();
void RegisterGeometryArea(engine::lua::Registry& r);

}  // namespace vaskor::worldmap
