#pragma once
// The hex grid laid over the map area: world positions in the ground plane
// (x, z) to cube cells and back, the cells' offset coordinates, and the
// rectangle of offset coordinates inside the map.
//
// The cell size is the map's size / 1.732 on both axes (1.732 as written,
// not the full root of 3). The rectangle runs from the offset cell of the
// area's lower corner to that of its upper corner, both inside.

#include <array>
#include <cstdint>
#include <unordered_set>

#include "authoring/hexmap/Hexlib.h"
#include "authoring/hexmap/a_MapNode.h"
#include "engine/Math.h"
#include "engine/MathInt.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

using CellSet = std::unordered_set<engine::Vector3Int, engine::Vector3IntHash>;

class a_Layout {
public:
    // Throws std::invalid_argument with a_MapSizeSet::Check's reason for a
    // set that cannot be laid out (callers check sets where they read them).
    explicit a_Layout(a_MapSizeSet mapSizeSet = a_MapSizeSet::OddqDefualt());

    const a_MapSizeSet& MapSizeSet() const { return mapSizeSet_; }
    void SetMapSizeSet(a_MapSizeSet set);
    const Hexlib::Layout& layout() const { return layout_; }
    const engine::RectInt& Rect() const { return rect_; }

    engine::Vector3Int PosToCube(engine::Vector3 pos) const;
    engine::Vector3 CubeToCenter(engine::Vector3Int hex) const;
    // col = q, row = -(s + (q - (q & 1)) / 2): the EVEN rule whatever the
    // map's offset says.
    static engine::Vector2Int CubeToOddq(engine::Vector3Int hex);
    // By the map's offset rule.
    engine::Vector3 OddqToCenter(int32_t i, int32_t j) const;
    engine::Vector3 OddqToCenter(engine::Vector2Int pos) const { return OddqToCenter(pos.x, pos.y); }
    engine::Vector3Int QddqToCube(engine::Vector2Int pos) const;
    engine::Vector3 PosToCenter(engine::Vector3 pos) const { return CubeToCenter(PosToCube(pos)); }
    engine::Vector2Int PosToOddq(engine::Vector3 pos) const { return CubeToOddq(PosToCube(pos)); }
    // The outline of a flat-topped cell at height 0.
    std::array<engine::Vector3, 6> CenterToOddqPixels(engine::Vector3 center, float scale) const;
    bool IsHexInMap(engine::Vector3Int hex) const { return rect_.Contains(CubeToOddq(hex)); }
    bool IsHexInMap(engine::Vector2Int offset) const { return rect_.Contains(offset); }
    static int32_t Distance(engine::Vector3Int p1, engine::Vector3Int p2);
    // Whether end is reached from start over the road cells (Hexlib::Layout::CanMoveTo).
    static bool CanMoveTo(engine::Vector3Int start, engine::Vector3Int end, const CellSet& road);

private:
    void RefreshLayout();

    a_MapSizeSet mapSizeSet_;
    Hexlib::Layout layout_;
    engine::RectInt rect_;
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor
