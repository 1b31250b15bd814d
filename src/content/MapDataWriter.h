#pragma once
// Writes the world map's data assets: each one MS-NRBF stream laid out as the
// .NET serializer writes the authoring side's collections (no framing):
//   surface tiles    Dictionary<int, List<short[,]>>
//   terrain objects  List<TerrainDynamicData>
//   mountain groups  Dictionary<int, List<TerrainDynamicData>>
//   decorations      List<DecorateData>
// The record classes live in the user library "Assembly-CSharp"; a list's
// item array is exactly its size. Entries keep the order given.

#include <cstdint>
#include <utility>
#include <vector>

namespace vaskor::content::mapdata {

struct TerrainRecord {
    int32_t resourceId = 0;
    float posX = 0, posY = 0;
    uint8_t width = 0, height = 0;
    int16_t rotationY = 0, layerIndex = 0;
    float scaleX = 1, scaleY = 1, scaleZ = 1;
};

struct DecorateRecord {
    uint32_t resourceId = 0;
    int16_t posX = 0, posY = 0;
    uint8_t width = 0, height = 0;
};

// Tiles [x][y] in row-major order (y fastest): lengthX x lengthY values.
struct TileGridData {
    int32_t lengthX = 0, lengthY = 0;
    std::vector<int16_t> values;
};

std::vector<uint8_t> WriteSurface(const std::vector<std::pair<int32_t, std::vector<TileGridData>>>& levels);
std::vector<uint8_t> WriteTerrainObjects(const std::vector<TerrainRecord>& records);
std::vector<uint8_t> WriteMountains(const std::vector<std::pair<int32_t, std::vector<TerrainRecord>>>& groups);
std::vector<uint8_t> WriteDecorations(const std::vector<DecorateRecord>& records);

}  // namespace vaskor::content::mapdata
