/*
 * Turns a node and its two enums into text for logs, each enum by a plain name lookup.
 */
#include "worldmap/geometry/HaldeNode.h"

#include "engine/Format.h"

namespace vaskor::worldmap::halde {

const char* TowardName(Toward t) {
    switch (t) {
        case Toward::East: return "East";
        case Toward::South: return "South";
        case Toward::West: return "West";
        case Toward::North: return "North";
    }
    // Reached for a value outside the four enumerators, such as 4 cast to Toward; it then reads
    // like a node's default facing.
    return "West";
}

const char* LineTrendName(LineTrend t) { return t == LineTrend::vertical ? "vertical" : "horizontal"; }

std::string Node::ToString() const {
    return engine::FormatV("id = {0}, x = {1}, y = {2}, trend = {3}, toward = {4}, isBranch = {5}, isVisited = {6}", id, x(), y(),
                           LineTrendName(trend), TowardName(m_toward), isBranch, isVisited);
}

}  // namespace vaskor::worldmap::halde
