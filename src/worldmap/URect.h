#pragma once
// Axis-aligned rectangle of the world-map geometry, as scripts hand
// territories over: four corners, centre and size. Writing one field
// recomputes nothing.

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

    // "TopLeft:{0}, TopRight:{1}, BottomLeft:{2}, BottomRight:{3}" with the
    // corners' vector texts.
    std::string ToString() const;
};

}  // namespace vaskor::worldmap
