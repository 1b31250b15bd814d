#include "worldmap/worldmap_module.h"

#include "worldmap/lua_pathfinding.h"

namespace vaskor::worldmap {

const script::AreaModule& Module() {
    static const script::AreaModule m{"worldmap", &RegisterPathFindingComponents, &RegisterPathFindingArea};
    return m;
}

}  // namespace vaskor::worldmap
