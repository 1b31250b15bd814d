#include "worldmap/worldmap_module.h"

#include "engine/ComponentFactory.h"
#include "worldmap/MapCustomMesh.h"
#include "worldmap/MapRecords.h"
#include "worldmap/lua_worldmap.h"

namespace vaskor::worldmap {

void RegisterWorldmapComponents() {
    engine::ComponentFactory::Register<MapCustomMesh>();
    engine::ComponentFactory::Register<MapDecorateDataRecord>();
}

const script::AreaModule& Module() {
    static const script::AreaModule m{"worldmap", &RegisterWorldmapComponents, &RegisterWorldmapArea};
    return m;
}

}  // namespace vaskor::worldmap
