#pragma once
// An axis-aligned rectangle on the ground plane (X and world Z), the value
// type of the element quadtree. The fields are stored as given, never
// reordered, so a "rectangle" with Min > Max simply intersects nothing.

#include <cstddef>
#include <functional>
#include <limits>

namespace vaskor::worldmap {

struct Quad {
    float MinX = 0;
    float MinY = 0;
    float MaxX = 0;
    float MaxY = 0;

    constexpr Quad() = default;
    constexpr Quad(float minX, float minY, float maxX, float maxY) : MinX(minX), MinY(minY), MaxX(maxX), MaxY(maxY) {}

    // "No rectangle": every field the most negative finite float. Nothing
    // intersects it.
    static constexpr Quad Min() {
        constexpr float m = -std::numeric_limits<float>::max();
        return {m, m, m, m};
    }

    constexpr void Set(float minX, float minY, float maxX, float maxY) {
        MinX = minX;
        MinY = minY;
        MaxX = maxX;
        MaxY = maxY;
    }

    // Strict on all four sides: rectangles that only touch do not intersect.
    constexpr bool Intersects(const Quad& o) const {
        return MinX < o.MaxX && MinY < o.MaxY && MaxX > o.MinX && MaxY > o.MinY;
    }
    // Inclusive: a rectangle lying on the border is contained.
    constexpr bool Contains(const Quad& o) const {
        return o.MinX >= MinX && o.MinY >= MinY && o.MaxX <= MaxX && o.MaxY <= MaxY;
    }
    // Strict: a point on the border is outside.
    constexpr bool Contains(float x, float y) const { return MinX < x && x < MaxX && MinY < y && y < MaxY; }

    // Exact float comparison of the four fields.
    constexpr bool operator==(const Quad&) const = default;

    size_t Hash() const {
        std::hash<float> h;
        size_t s = h(MinX);
        s = s * 31 + h(MinY);
        s = s * 31 + h(MaxX);
        s = s * 31 + h(MaxY);
        return s;
    }
};

}  // namespace vaskor::worldmap

template <>
struct std::hash<vaskor::worldmap::Quad> {
    size_t operator()(const vaskor::worldmap::Quad& q) const { return q.Hash(); }
};
