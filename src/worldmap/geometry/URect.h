#pragma once
// Axis-aligned rectangle of the world-map geometry, as scripts hand
// territories over: four corners, centre and size, in map coordinates (the
// map point (x, y) is the world point (x, 0, y)). Writing one field
// recomputes nothing. UPolygon is the triangle record beside it.

#include <string>

#include "engine/Math.h"

namespace vaskor::worldmap {

struct URect {
    engine::Vector2 topLeft, topRight, bottomRight, bottomLeft, center;
    float width = 0, height = 0;

    URect() = default;
    // From the start (bottom-left) and end (top-right) corners.
    URect(engine::Vector2 s, engine::Vector2 e)
        : topLeft(s.x, e.y), topRight(e.x, e.y), bottomRight(e.x, s.y), bottomLeft(s.x, s.y), width(e.x - s.x), height(e.y - s.y) {
        center = {s.x + width * 0.5f, s.y + height * 0.5f};
    }
    URect(float sx, float sy, float ex, float ey) : URect(engine::Vector2(sx, sy), engine::Vector2(ex, ey)) {}

    // Strictly inside: a point on a side is not contained.
    bool Contains(engine::Vector2 p) const {
        return p.x > bottomLeft.x && p.y > bottomLeft.y && p.x < topRight.x && p.y < topRight.y;
    }
    // Overlapping or touching (by centres and half sizes).
    bool Cross(const URect& r) const;
    // Its sides as editor debug lines in the plane z = 0.
    void Draw() const;

    // "TopLeft:{0}, TopRight:{1}, BottomLeft:{2}, BottomRight:{3}" with the
    // corners' vector texts.
    std::string ToString() const;
};

struct UPolygon {
    engine::Vector2 a, b, c;

    void Add(engine::Vector2 pa, engine::Vector2 pb, engine::Vector2 pc) {
        a = pa;
        b = pb;
        c = pc;
    }
    // Its sides as blue editor debug lines in the plane z = 0.
    void Draw() const;
};

}  // namespace vaskor::worldmap
