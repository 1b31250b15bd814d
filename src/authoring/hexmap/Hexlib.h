#pragma once
// The hex-map prototype's coordinate library: integer cube cells, fractional
// cube coordinates with rounding and line drawing, offset and doubled
// coordinates, and a layout that maps cells to plane points and back.
//
// Cube cells keep q + r + s = 0; the constructors that take three values
// check it and throw std::invalid_argument("q + r + s must be 0"). Cells
// are integers, plane positions single-precision floats; integer divisions
// truncate towards zero and (v & 1) reads the lowest two's-complement bit,
// so odd negative columns count as odd. A direction outside 0..5 throws
// std::out_of_range. Only PolygonCorners, HexLinedraw and CanMoveTo allocate.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/MathInt.h"

namespace vaskor::authoring::hexmap::HexMapEditor::Hexlib {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr explicit Point(engine::Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator engine::Vector2() const { return {x, y}; }
    constexpr bool operator==(const Point&) const = default;
};

struct Hex {
    int32_t q = 0, r = 0, s = 0;
    Hex() = default;
    Hex(int32_t q_, int32_t r_, int32_t s_);
    // x = q, y = r, z = s, through the checking constructor.
    explicit Hex(engine::Vector3Int v) : Hex(v.x, v.y, v.z) {}
    operator engine::Vector3Int() const { return {q, r, s}; }

    static const std::array<Hex, 6> directions;  // (1, 0, -1) first, turning clockwise
    static const std::array<Hex, 6> diagonals;

    Hex Add(Hex b) const;
    Hex Subtract(Hex b) const;
    Hex Scale(int32_t k) const;
    Hex RotateLeft() const;
    Hex RotateRight() const;
    static Hex Direction(int direction);
    Hex Neighbor(int direction) const;
    Hex DiagonalNeighbor(int direction) const;
    int32_t Length() const;
    int32_t Distance(Hex b) const;
    bool operator==(const Hex&) const = default;
    bool Equals(const Hex& b) const { return *this == b; }

private:
    struct Unchecked {};
    constexpr Hex(int32_t q_, int32_t r_, int32_t s_, Unchecked) : q(q_), r(r_), s(s_) {}
};

struct HexHash {
    size_t operator()(const Hex& h) const noexcept { return engine::Vector3IntHash{}({h.q, h.r, h.s}); }
};
using HexSet = std::unordered_set<Hex, HexHash>;

struct FractionalHex {
    float q = 0, r = 0, s = 0;
    FractionalHex() = default;
    // Checks that q + r + s rounds to 0 (logging the three values first
    // when it does not).
    FractionalHex(float q_, float r_, float s_);
    explicit FractionalHex(engine::Vector3 v) : FractionalHex(v.x, v.y, v.z) {}
    operator engine::Vector3() const { return {q, r, s}; }

    // Rounds each component (halves to even) and recomputes the one that
    // moved most; on ties s, then r.
    Hex HexRound() const;
    FractionalHex HexLerp(FractionalHex b, float t) const;
    // The N + 1 cells from a to b (N their distance), ends nudged off the
    // cell edges so that points on an edge fall to a consistent side.
    static std::vector<Hex> HexLinedraw(Hex a, Hex b);
};

struct OffsetCoord {
    int32_t col = 0, row = 0;
    constexpr OffsetCoord() = default;
    constexpr OffsetCoord(int32_t col_, int32_t row_) : col(col_), row(row_) {}
    constexpr explicit OffsetCoord(engine::Vector2Int v) : col(v.x), row(v.y) {}
    constexpr operator engine::Vector2Int() const { return {col, row}; }
    constexpr bool operator==(const OffsetCoord&) const = default;

    static constexpr int32_t EVEN = 1;
    static constexpr int32_t ODD = -1;
    // `offset` is EVEN or ODD; any other value is used as given.
    static OffsetCoord QoffsetFromCube(int32_t offset, Hex h);
    static Hex QoffsetToCube(int32_t offset, OffsetCoord h);
    static OffsetCoord RoffsetFromCube(int32_t offset, Hex h);
    static Hex RoffsetToCube(int32_t offset, OffsetCoord h);
};

// Doubled coordinates.
struct floatdCoord {
    int32_t col = 0, row = 0;
    constexpr floatdCoord() = default;
    constexpr floatdCoord(int32_t col_, int32_t row_) : col(col_), row(row_) {}
    constexpr explicit floatdCoord(engine::Vector2Int v) : col(v.x), row(v.y) {}
    constexpr operator engine::Vector2Int() const { return {col, row}; }
    constexpr bool operator==(const floatdCoord&) const = default;

    static floatdCoord QfloatdFromCube(Hex h);
    Hex QfloatdToCube() const;
    static floatdCoord RfloatdFromCube(Hex h);
    Hex RfloatdToCube() const;
};

struct Orientation {
    float f0, f1, f2, f3;  // cell to plane
    float b0, b1, b2, b3;  // plane to cell
    float start_angle;     // of corner 0, in sixths of a turn
};

struct Layout {
    Orientation orientation;
    Point size;
    Point origin;

    static const Orientation pointy;
    static const Orientation flat;

    Layout(Orientation orientation_, Point size_, Point origin_)
        : orientation(orientation_), size(size_), origin(origin_) {}

    Point HexToPixel(Hex h) const;
    FractionalHex PixelToHex(Point p) const;
    // Corners run clockwise from the start angle.
    Point HexCornerOffset(int corner) const;
    std::vector<Point> PolygonCorners(Hex h) const;

    // Whether `end` is reached from `start` over walkable cells, breadth
    // first in the order of `directions`. The start need not be walkable;
    // from a cell to itself the answer is false.
    static bool CanMoveTo(Hex start, Hex end, const HexSet& hexes);
    // The same over any walkability test (the map layer's cell sets).
    static bool CanMoveTo(Hex start, Hex end, const std::function<bool(const Hex&)>& walkable);
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor::Hexlib
