#pragma once
// The hex map's records: the map area (a_MapSizeSet), one node placed on a
// cell (a_MapNode) with its type flags, the conflict table between node
// types (a_EnumTools), and the scene form of a node (HexMapEditor.MapNode).
//
// Cells are cube coordinates carried in integer 3-vectors (x = q, y = r,
// z = s); a node's objArea and triggerArea are offsets from its own cell.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/MathInt.h"
#include "engine/Object.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

// What answers whether it holds usable data.
class a_IValid {
public:
    virtual ~a_IValid() = default;
    virtual bool IsValid() const = 0;
};

// The square map area laid over the terrain. The defaults are the
// prototype's default map.
struct a_MapSizeSet {
    float mapSize = 4;                  // side of the square, world units
    int32_t offset = 1;                 // OffsetCoord::EVEN (1) or ODD (-1)
    engine::Vector2 origin{-2, -2};     // lower corner in the ground plane (x, z)
    float size = 1;                     // cell size
    bool flat = true;                   // flat-topped cells
    engine::Vector2Int rowCol{4, 4};

    // Cells of the map along one side, at most (the cube coordinates then
    // stay far inside 32-bit integers).
    static constexpr double kMaxCells = 1 << 20;

    // Why this area cannot be laid out as a hex grid, "" when it can: a
    // value that is not finite, a cell size not above 0, a side below 0, an
    // area more than kMaxCells cells wide, an offset rule beyond +-kMaxCells.
    std::string Check() const;

    static a_MapSizeSet OddqDefualt() { return {}; }
    static a_MapSizeSet Oddq() { return OddqDefualt(); }
    engine::Rect GetMapRect() const { return {origin.x, origin.y, mapSize, mapSize}; }
    engine::Rect mapRect() const { return GetMapRect(); }
};

enum class a_MapNodeType : int32_t { None = 1, Road = 2, Fog = 4, Trigger = 8, Interaction = 16 };
enum class a_MapNodeConflict : int32_t { None = 0, ConflictByPos = 1, ConflictByNodeGroup = 2, ConflictAll = 3 };
enum class a_editorType : int32_t { placement = 0, editor = 1, remove = 2 };

struct a_EnumTools {
    // Rows and columns: Road, Fog, Trigger, Interaction (bit i + 1 of the
    // type for row or column i); only entries with column >= row are read.
    static const a_MapNodeConflict ConflictMatrix[4][4];

    static a_MapNodeType Combain(a_MapNodeType t1, a_MapNodeType t2);
    static a_MapNodeType Remove(a_MapNodeType t1, a_MapNodeType t2);
    // Every bit of t2 is in t1.
    static bool Contain(a_MapNodeType t1, a_MapNodeType t2);
    // The largest entry (i, j >= i) with bit i + 1 in one type and bit
    // j + 1 in the other; None when there is none.
    static a_MapNodeConflict GetConflictType(a_MapNodeType t1, a_MapNodeType t2);
};

// One node. `go` is the template of the model shown on the cell (none: a
// cube). An absent area and an empty one are the same here.
struct a_MapNode : a_IValid {
    int32_t id = 0;
    engine::Color color;
    engine::Vector3Int pos;
    engine::Vector2Int oddqPos;
    engine::Ref<engine::Object> go;
    float angle = 0;   // about the vertical axis, degrees
    float height = 0;  // world height
    float scale = 1;
    bool isHidden = false;
    std::string nodeName;
    std::string nodeDetails;
    a_MapNodeType type = a_MapNodeType::None;
    int32_t TypeID = 0;
    int32_t SubID = 0;
    int32_t NodeGroupID = 0;
    std::vector<engine::Vector3Int> objArea;
    std::vector<engine::Vector3Int> triggerArea;
    int32_t nodeScale = 0;  // reach used by the quick distance test of the conflict check

    // " <id> <nodeName> (<col>_<row>)"
    std::string ToString() const;
    bool IsValid() const override { return type != a_MapNodeType::None; }
    // Adds tapPos - pos to triggerArea once.
    void AppendAddNodes(engine::Vector3Int tapPos);
    // Removes tapPos - pos from triggerArea.
    void RemoveAddNodes(engine::Vector3Int tapPos);
};

// The scene form of a node.
//
// Template form (every key optional):
//   {"id": 3, "nodeName": "..", "nodeDetails": "..", "type": 16,
//    "pos": [q, r, s], "oddqPos": [col, row], "angle": 0, "height": 0,
//    "scale": 1, "isHidden": false, "TypeID": 0, "SubID": 0,
//    "NodeGroupID": 0, "nodeScale": 0, "color": [r, g, b, a],
//    "objArea": [[q, r, s], ..], "triggerArea": [[q, r, s], ..]}
// Malformed values leave the field as it was.
class MapNode final : public engine::MonoBehaviour {
    ENGINE_CLASS("HexMapEditor.MapNode")
public:
    a_MapNode data;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor
