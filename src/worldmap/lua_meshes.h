#pragma once
// The world map's mesh-tool rows of the script registry: the mesh
// generators, the polygon mesh builder, the 2-D geometry tests, the curved
// line and the map drag; and the geometry test scenes' components.

namespace engine::lua {
class Registry;
}

namespace vaskor::worldmap {

void RegisterMeshToolComponents();
void RegisterMeshToolArea(engine::lua::Registry& r);

}  // namespace vaskor::worldmap
