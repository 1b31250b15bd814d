/*
 * Writes a rectangle's four corners as one line of text; centre, width and height are left out.
 */
#include "worldmap/URect.h"

#include "engine/Format.h"

namespace vaskor::worldmap {

std::string URect::ToString() const {
    return engine::FormatV("TopLeft:{0}, TopRight:{1}, BottomLeft:{2}, BottomRight:{3}", topLeft, topRight, bottomLeft, bottomRight);
}

}  // namespace vaskor::worldmap
