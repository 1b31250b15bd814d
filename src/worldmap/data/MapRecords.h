#pragma once
// The world map's plain data records, as the map data assets carry them and
// scripts read and write them field by field. Records are shared objects:
// a list holds them by pointer, so a record that two lists name (as the
// serialized graph may) stays one record, and a script that changes a field
// changes it for every holder.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace vaskor::worldmap {

// A terrain object, or one member of a mountain group.
struct TerrainDynamicData {
    int32_t resourceId = 0;  // the art's resource id
    float posX = 0;          // map x
    float posY = 0;          // map y
    uint8_t width = 0;       // footprint
    uint8_t height = 0;
    int16_t rotationY = 0;   // about the vertical axis
    int16_t layerIndex = 0;
    float scaleX = 0;
    float scaleY = 0;
    float scaleZ = 0;
};

// A decoration.
struct DecorateData {
    uint32_t resourceId = 0;
    int16_t posX = 0;
    int16_t posY = 0;
    uint8_t width = 0;
    uint8_t height = 0;
};

// One mountain group as handed to scripts (its first member's placement).
struct MapElementBase {
    int32_t key = 0;  // the group id
    float posX = 0;
    float posY = 0;
    uint8_t width = 0;
    uint8_t height = 0;
    int16_t layerIndex = 0;
    float scaleX = 0;
    float scaleY = 0;
    float scaleZ = 0;
};

using TerrainDynamicDataList = std::vector<std::shared_ptr<TerrainDynamicData>>;
using DecorateDataList = std::vector<std::shared_ptr<DecorateData>>;
using MapElementBaseList = std::vector<std::shared_ptr<MapElementBase>>;

// A 2-D grid of surface tiles indexed [x cell, y cell], stored row-major
// (the y index runs fastest).
struct TileGrid {
    int32_t lengthX = 0;
    int32_t lengthY = 0;
    std::vector<int16_t> values;
    int16_t At(int32_t x, int32_t y) const { return values[static_cast<size_t>(x) * lengthY + y]; }
};

// One decoration's values as authored in a scene; nothing in the client
// reads it.
class MapDecorateDataRecord : public engine::MonoBehaviour {
    ENGINE_CLASS("MapDecorateDataRecord")
public:
    int32_t type = 0;
    engine::Vector3 pos;
    int32_t posIndexX = 0, posIndexY = 0;
    int32_t resourceId = 0;
    int32_t sizeX = 0, sizeY = 0;
};

}  // namespace vaskor::worldmap
