#include "worldmap/worldmap_module.h"

#include "engine/ComponentFactory.h"
#include "worldmap/data/MapCustomMesh.h"
#include "worldmap/data/MapRecords.h"
#include "worldmap/grass/GrassGenerator.h"
#include "worldmap/lua_geometry.h"
#include "worldmap/lua_pathfinding.h"
#include "worldmap/lua_worldmap.h"

namespace vaskor::worldmap {

namespace {
void RegisterComponents() {
    engine::ComponentFactory::Register<MapCustomMesh>();
    engine::ComponentFactory::Register<MapDecorateDataRecord>();
    RegisterGeometryComponents();
    RegisterPathFindingComponents();
    RegisterGrassComponents();
}

// The map's rows (quadtree, data store, surface), the geometry's rows and the
// path finders' rows.
void RegisterScripts(engine::lua::Registry& r) {
    RegisterGeometryArea(r);
    RegisterWorldMapArea(r);
    RegisterPathFindingArea(r);
}
}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"worldmap", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::worldmap
