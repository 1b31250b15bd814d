/*
 * Converts between world positions, cube cells and offset cells for one map area, leaving the
 * plane geometry to the hex library. The library's layout and the cell rectangle are both derived
 * from mapSizeSet_, so RefreshLayout has to run whenever that set changes. World x and z become
 * the library's x and y, and height is dropped.
 */
#include "authoring/hexmap/a_Layout.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vaskor::authoring::hexmap::HexMapEditor {

namespace {

Hexlib::Layout LayoutOf(const a_MapSizeSet& set) {
    // A set that cannot be laid out fails here with its reason, not later
    // with the hex library's "q + r + s must be 0" over infinite values.
    if (std::string why = set.Check(); !why.empty()) throw std::invalid_argument("a_Layout: " + why);
    // 1.732 is the square root of 3: size measures a cell across its flat sides, while the library
    // takes the radius from centre to corner, so size 1 gives about 0.577.
    const float cell = set.size / 1.732f;
    return Hexlib::Layout(set.flat ? Hexlib::Layout::flat : Hexlib::Layout::pointy, {cell, cell},
                          {set.origin.x, set.origin.y});
}

}  // namespace

a_Layout::a_Layout(a_MapSizeSet mapSizeSet) : mapSizeSet_(mapSizeSet), layout_(LayoutOf(mapSizeSet)) {
    RefreshLayout();
}

void a_Layout::SetMapSizeSet(a_MapSizeSet set) {
    mapSizeSet_ = set;
    RefreshLayout();
}

void a_Layout::RefreshLayout() {
    layout_ = LayoutOf(mapSizeSet_);
    const engine::Rect area = mapSizeSet_.GetMapRect();
    const engine::Vector2Int min = PosToOddq({area.x, 0, area.y});
    const engine::Vector2Int max = PosToOddq({area.xMax(), 0, area.yMax()});
    // Both corner cells belong to the map, hence the added 1: (-2, -2) to (2, 2) is 5 by 5 cells.
    rect_ = engine::RectInt(min, max - min + engine::Vector2Int{1, 1});
}

engine::Vector3Int a_Layout::PosToCube(engine::Vector3 pos) const {
    return layout_.PixelToHex({pos.x, pos.z}).HexRound();
}

engine::Vector3 a_Layout::CubeToCenter(engine::Vector3Int hex) const {
    const Hexlib::Point p = layout_.HexToPixel(Hexlib::Hex(hex));
    return {p.x, 0, p.y};
}

engine::Vector2Int a_Layout::CubeToOddq(engine::Vector3Int hex) {
    // Taking off the low bit makes x even, so the halving is exact for negative x too. Cube (3,
    // -1, -2) gives row -(-2 + 1) = 1, so (3, 1).
    return {hex.x, -(hex.z + (hex.x - (hex.x & 1)) / 2)};
}

engine::Vector3 a_Layout::OddqToCenter(int32_t i, int32_t j) const {
    return CubeToCenter(QddqToCube({i, j}));
}

engine::Vector3Int a_Layout::QddqToCube(engine::Vector2Int pos) const {
    return Hexlib::OffsetCoord::QoffsetToCube(mapSizeSet_.offset, Hexlib::OffsetCoord(pos));
}

std::array<engine::Vector3, 6> a_Layout::CenterToOddqPixels(engine::Vector3 center, float scale) const {
    std::array<engine::Vector3, 6> out;
    for (int k = 0; k < 6; ++k) {
        // Steps of 60 degrees in radians, the first corner lying along +x.
        const float a = static_cast<float>(k) * 1.0471976f;
        out[static_cast<size_t>(k)] = {center.x + layout_.size.x * scale * std::cos(a), 0,
                                       center.z + layout_.size.y * scale * std::sin(a)};
    }
    return out;
}

int32_t a_Layout::Distance(engine::Vector3Int p1, engine::Vector3Int p2) {
    // One step changes two coordinates by 1 each, so the sum counts it twice: a difference of (2,
    // -1, -1) gives 4 / 2 = 2.
    const engine::Vector3Int d = p1 - p2;
    return (std::abs(d.x) + std::abs(d.y) + std::abs(d.z)) / 2;
}

bool a_Layout::CanMoveTo(engine::Vector3Int start, engine::Vector3Int end, const CellSet& road) {
    return Hexlib::Layout::CanMoveTo(Hexlib::Hex(start), Hexlib::Hex(end), [&](const Hexlib::Hex& h) {
        return road.contains(engine::Vector3Int(h));
    });
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor
