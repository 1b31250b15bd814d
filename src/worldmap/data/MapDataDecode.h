#pragma once
// Map data assets -> the store's values. Each asset is one MS-NRBF stream
// (no framing of our own) whose root is:
//   surface tiles    Dictionary<int, List<short[,]>>        level -> tile grids
//   terrain objects  List<TerrainDynamicData>
//   mountain groups  Dictionary<int, List<TerrainDynamicData>>  group -> members
//   decorations      List<DecorateData>
// Classes are recognised by class name (generic arguments aside) and members
// by name, each with its exact primitive type; extra members are ignored. A
// missing member, a member of another type, an unknown class, a grid that is
// not a rank-2 Int16 array with zero lower bounds, a duplicate key, or a
// stream the reader refuses is an error: the decode fails as a whole. A
// record the graph shares between lists stays one shared record.
//
// The bytes are outside input: the stream is read under kMapDataLimits, and
// decoding stops between records when the token asks it to.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/NrbfReader.h"
#include "content/Outcome.h"
#include "worldmap/data/MapRecords.h"

namespace vaskor::worldmap {

using content::Outcome;

using SurfaceStore = std::unordered_map<int32_t, std::vector<std::shared_ptr<const TileGrid>>>;

// Group id -> members, in the stream's order.
struct MountainStore {
    std::vector<std::pair<int32_t, std::shared_ptr<TerrainDynamicDataList>>> groups;
    std::unordered_map<int32_t, size_t> index;
};

// Caps of one map data asset (stream bytes, objects, values).
extern const content::NrbfLimits kMapDataLimits;

// Answers true when the work should stop; null never stops.
using StopRequested = std::function<bool()>;

Outcome<std::shared_ptr<const SurfaceStore>> DecodeSurface(std::span<const uint8_t> bytes,
                                                           const StopRequested& stop = {});
Outcome<std::shared_ptr<TerrainDynamicDataList>> DecodeTerrainObjects(std::span<const uint8_t> bytes,
                                                                      const StopRequested& stop = {});
Outcome<std::shared_ptr<const MountainStore>> DecodeMountains(std::span<const uint8_t> bytes,
                                                              const StopRequested& stop = {});
Outcome<std::shared_ptr<DecorateDataList>> DecodeDecorations(std::span<const uint8_t> bytes);

}  // namespace vaskor::worldmap
