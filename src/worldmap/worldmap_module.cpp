#include "worldmap/worldmap_module.h"

#include "engine/ComponentFactory.h"
#include "worldmap/data/MapCustomMesh.h"
#include "worldmap/data/MapRecords.h"
#include "worldmap/lua_worldmap.h"

namespace vaskor::worldmap {

namespace {
void RegisterComponents() {
    engine::ComponentFactory::Register<MapCustomMesh>();
    engine::ComponentFactory::Register<MapDecorateDataRecord>();
}
}  // namespace

const script::AreaModule& Module() {
    static const script::AreaModule m{"worldmap", &RegisterComponents, &RegisterWorldMapArea};
    return m;
}

}  // namespace vaskor::worldmap
