#pragma once
// The adventure map file and its records, the grid constants the editor's
// managers share, the normalisation a file gets after it is read (Check),
// and the two documents the model writes: a Lua data file for the client's
// scripts (tpl_adventure_point::ToLua) and a JSON scene document for the
// game server (ServerSceneData::ToJson).
//
// Both documents end lines in CR LF, except the separators inside the
// node, path, area and area-shape lists, which are a lone LF. Texts placed
// between quotes are escaped (backslash, quote and every control
// character), and the file name's line breaks are replaced in the
// "--filename:" comment, so no typed name can end the comment early.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace vaskor::tools {

class BTable;
class tpl_adventure_cell;
class tpl_adventure_trigger;

struct AdventureConst {
    static constexpr float GridSize = 0.7f;
    static constexpr int32_t NodeRotateGap = 10;
    static inline engine::Vector3 MapOffset{0, 0, 0};  // set by the grid when it is built
    static inline engine::Vector3 CenterPos{0, 0, 0};
    static inline engine::Vector3 GridScale{1, 1, 1};
    static constexpr float Factor = 1.7320508f;
    static constexpr float GridRadius = 0.42f;
    static constexpr float GapX = GridRadius * 1.5f;
    static constexpr float GapZ = GridRadius * Factor;
    static constexpr float HalfGapZ = GapZ * 0.5f;
    // The most rows or columns a scene's grid may have (a scene of at most
    // about 744 x 644 world units); every cell is a scene object.
    static constexpr int32_t MaxGridSide = 1023;
};

struct V2Int {
    int32_t x = 0;  // column
    int32_t y = 0;  // row
    V2Int() = default;
    V2Int(int32_t x, int32_t y) : x(x), y(y) {}
    std::string ToLua() const;
    std::string ToJson() const;
    std::string ToString() const;
    bool operator==(const V2Int&) const = default;
};

struct V3Float {
    float x = 0, y = 0, z = 0;
    V3Float() = default;
    V3Float(float x, float y, float z) : x(x), y(y), z(z) {}
    // Each component widened to double and rounded to 3 decimals.
    std::string ToLua() const;
};

class MapNodeData {
public:
    MapNodeData() = default;
    // A node of the map: scale 1, facing 0, then the cell, trigger and
    // object templates looked up in the editor's tables.
    MapNodeData(int32_t id, std::string name, int32_t gridType, int32_t triggerType, int32_t objType, int32_t objId,
                int32_t row, int32_t col);

    void SetGridType(int32_t gridType);
    // Nothing when unchanged; an id of 0 or less keeps the last trigger row.
    void SetTrigger(int32_t triggerId);
    void SetObject(int32_t objType, int32_t objId);

    const BTable* Obj() const { return mObj.get(); }
    const tpl_adventure_cell* Cell() const { return cell.get(); }
    const tpl_adventure_trigger* Trigger() const { return trigger.get(); }
    bool Equal(const MapNodeData& other) const { return tmplId == other.tmplId; }

    std::string ToLua() const;
    std::string ToJson() const;

    int32_t gridType = 0;
    int32_t triggerId = 0;
    int32_t objectType = 0;
    int32_t objectId = 0;
    int32_t forward = 0;
    float scale = 1;
    bool isHidden = false;
    int32_t x = 0;  // column of the base cell
    int32_t y = 0;  // row of the base cell
    float offsetY = 0;
    int32_t area = 0;
    int32_t tmplId = 0;
    std::vector<V2Int> objArea;
    std::vector<V2Int> triggerArea;
    std::shared_ptr<BTable> mObj;
    std::shared_ptr<const tpl_adventure_cell> cell;
    std::shared_ptr<const tpl_adventure_trigger> trigger;
    std::string name;
};

struct MapAreaCloudData {
    V3Float position, rotation, scale;
    int32_t index = 0;
    std::string ToLua() const;
};

class MapAreaData {
public:
    int32_t id = 0;
    std::string name;
    std::string desc;
    std::vector<int32_t> conditions;
    V2Int born;
    float dir = 0;
    std::vector<MapAreaCloudData> clouds;

    std::string ToLua() const;
    std::string ToServerJson() const;
    // The condition ids joined by "," (no blanks); empty for none.
    std::string GetConditions() const;
    std::string ToClientJson() const { return {}; }
};

// The server's view of a map.
class ServerSceneData {
public:
    int32_t defaultUnlockArea = 0;
    std::string name;
    int32_t tmplId = 0;
    std::vector<MapNodeData> nodes;
    std::vector<MapAreaData> areas;
    std::string ToJson() const;
};

// The map file.
class tpl_adventure_point {
public:
    int32_t height = 0, width = 0;
    int32_t tmplId = 0;
    std::string fileName;
    std::string sceneName;
    int32_t rows = 0, cols = 0;
    int32_t sceneConfigId = 0;
    // Lists a file read from disk may lack; ToLua writes a missing one as
    // an empty list, Check stops without nodes or paths.
    std::optional<std::vector<MapNodeData>> nodes = std::vector<MapNodeData>{};
    std::optional<std::vector<std::vector<int32_t>>> paths = std::vector<std::vector<int32_t>>{};  // 1 not road
    int32_t defaultUnlockArea = 0;
    std::optional<std::vector<MapAreaData>> areas = std::vector<MapAreaData>{};
    std::optional<std::vector<std::vector<int32_t>>> areaShapes = std::vector<std::vector<int32_t>>{};  // -1 none

    std::string ToLua() const;
    // Fits the file to the grid its scene needs now; see the source. A scene
    // without a grid (GridRowsFor) or a position that would leave 32 bits
    // when rescaled is logged as an error and leaves the file as read.
    void Check();
};

// The grid size a scene needs: ceil(extent / gap), raised by 1 when even;
// none for an extent below 0 or one that needs more than MaxGridSide cells.
std::optional<int32_t> GridRowsFor(int32_t height);
std::optional<int32_t> GridColsFor(int32_t width);

}  // namespace vaskor::tools
