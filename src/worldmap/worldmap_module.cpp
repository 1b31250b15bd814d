#include "worldmap/worldmap_module.h"

#include "engine/ComponentFactory.h"
#include "worldmap/data/MapCustomMesh.h"
#include "worldmap/data/MapRecords.h"
#include "worldmap/grass/GrassGenerator.h"
#include "worldmap/lua_geometry.h"
#include "worldmap/lua_meshes.h"
#include "worldmap/lua_objects.h"
#include "worldmap/lua_pathfinding.h"
#include "worldmap/lua_worldmap.h"
#include "worldmap/pathfinding/lua_movement.h"
#include "worldmap/terrain/LightProbeProcedualLayout.h"

namespace vaskor::worldmap {

namespace {
void RegisterComponents() {
    engine::ComponentFactory::Register<MapCustomMesh>();
    engine::ComponentFactory::Register<MapDecorateDataRecord>();
    RegisterGeometryComponents();
    RegisterMeshToolComponents();
    RegisterPathFindingComponents();
    RegisterMovementComponents();
    RegisterMapObjectComponents();
    grass::RegisterGrassComponents();
    RegisterLightProbeComponents();
}

// The map's rows (quadtree, data store, surface), the geometry's and mesh
// tools' rows, the path finders' and the movement agents' rows, and the map
// objects' data components.
void RegisterScripts(engine::lua::Registry& r) {
    RegisterGeometryArea(r);
    RegisterMeshToolArea(r);
    RegisterWorldMapArea(r);
    RegisterPathFindingArea(r);
    RegisterMovementArea(r);
    RegisterMapObjectArea(r);
}
}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"worldmap", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::worldmap
