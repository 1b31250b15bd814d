#pragma once
// Vertex node of the older rectilinear outline tracer. Only its text form is
// used (debug dumps of the core log).

#include <clipper.hpp>
#include <cstdint>
#include <string>

namespace vaskor::worldmap::halde {

enum class Toward : int32_t { East = 0, South = 1, West = 2, North = 3 };
enum class LineTrend : int32_t { horizontal = 0, vertical = 1 };

const char* TowardName(Toward t);
const char* LineTrendName(LineTrend t);

struct Node {
    int32_t id = 0;
    bool isVisited = false;
    bool isBranch = false;
    LineTrend trend = LineTrend::horizontal;
    ClipperLib::IntPoint data;
    Toward m_toward = Toward::West;

    float x() const { return static_cast<float>(data.X); }
    float y() const { return static_cast<float>(data.Y); }
    bool IsFront() const { return m_toward == Toward::North || m_toward == Toward::East; }
    bool Compare(const Node& other) const { return id == other.id; }
    void Reverse() { m_toward = static_cast<Toward>((static_cast<int32_t>(m_toward) + 2) % 4); }
    // "id = {0}, x = {1}, y = {2}, trend = {3}, toward = {4}, isBranch = {5}, isVisited = {6}"
    std::string ToString() const;
};

}  // namespace vaskor::worldmap::halde
