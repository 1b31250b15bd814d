/*
 * Gives integer positions and rectangles exact arithmetic and equality, which makes the vectors
 * dependable as keys. The hash functors are handed to a container as its hash argument; they agree
 * with ==, so equal vectors hash alike.
 */
#pragma once
// Integer vectors and rectangles of the engine's maths (grid cells, texel
// rectangles). Plain values; the hashes let them key unordered containers.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace engine {

struct Vector2Int {
    int32_t x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    // Signed overflow is undefined, so the sums must fit in 32 bits.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int32_t x = 0, y = 0, z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
};

// min <= v < min + size on both axes (an empty rectangle contains nothing).
struct RectInt {
    int32_t x = 0, y = 0, width = 0, height = 0;
    constexpr RectInt() = default;
    // Takes a corner and a size, not two corners: min (2, 3) with size (4, 5) covers x from 2 to
    // 5, and xMax() is 6.
    constexpr RectInt(Vector2Int min, Vector2Int size) : x(min.x), y(min.y), width(size.x), height(size.y) {}
    constexpr bool operator==(const RectInt&) const = default;
    constexpr Vector2Int min() const { return {x, y}; }
    constexpr Vector2Int size() const { return {width, height}; }
    constexpr int32_t xMax() const { return x + width; }
    constexpr int32_t yMax() const { return y + height; }
    constexpr bool Contains(Vector2Int p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
};

struct Vector2IntHash {
    size_t operator()(Vector2Int v) const noexcept {
        // Packs x into the high half and y into the low half. Going through uint32_t stops a
        // negative y from spreading its sign bits over x.
        return std::hash<uint64_t>{}(static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32 |
                                     static_cast<uint32_t>(v.y));
    }
};

struct Vector3IntHash {
    size_t operator()(Vector3Int v) const noexcept {
        // Three components do not fit in 64 bits, so they are mixed in order and distinct vectors
        // may collide; == then tells them apart.
        size_t h = std::hash<int32_t>{}(v.x);
        h = h * 1000003u ^ std::hash<int32_t>{}(v.y);
        return h * 1000003u ^ std::hash<int32_t>{}(v.z);
    }
};

}  // namespace engine
