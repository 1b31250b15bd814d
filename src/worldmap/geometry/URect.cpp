/*
 * Implements the overlap test, the debug drawing and the text form of the rectangle and triangle
 * records. Drawing and text read the stored corners, whereas the overlap test reads the centre and
 * size, so code that changes one set has to update the other.
 */
#include "worldmap/geometry/URect.h"

#include <cmath>

#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::worldmap {

using engine::Vector3;

namespace {
Vector3 OnPlane(engine::Vector2 p) { return {p.x, p.y, 0}; }
}  // namespace

bool URect::Cross(const URect& r) const {
    // Widths 4 and 2 reach 2 + 1 = 3, so centres 3 apart on x still count as touching.
    return std::fabs(center.x - r.center.x) <= width / 2 + r.width / 2 &&
           std::fabs(center.y - r.center.y) <= height / 2 + r.height / 2;
}

void URect::Draw() const {
    engine::Debug::DrawLine(OnPlane(bottomLeft), OnPlane(bottomRight));
    engine::Debug::DrawLine(OnPlane(bottomLeft), OnPlane(topLeft));
    engine::Debug::DrawLine(OnPlane(bottomRight), OnPlane(topRight));
    engine::Debug::DrawLine(OnPlane(topLeft), OnPlane(topRight));
}

std::string URect::ToString() const {
    return engine::FormatV("TopLeft:{0}, TopRight:{1}, BottomLeft:{2}, BottomRight:{3}", topLeft, topRight, bottomLeft, bottomRight);
}

void UPolygon::Draw() const {
    const engine::Color blue{0, 0, 1, 1};
    engine::Debug::DrawLine(OnPlane(a), OnPlane(b), blue);
    engine::Debug::DrawLine(OnPlane(b), OnPlane(c), blue);
    engine::Debug::DrawLine(OnPlane(c), OnPlane(a), blue);
}

}  // namespace vaskor::worldmap
