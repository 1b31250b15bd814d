#pragma once
// The older outline tracer for rectilinear outlines: it walks the corner
// points of Clipper's outlines row and column in turn, from the top-most,
// right-most unvisited point, turning at every corner it reaches and
// backing up to the last branch point when it runs into a visited one.
// Nothing in the client calls it; the polygon meshes go by Clipper's own
// outlines.

#include <clipper.hpp>
#include <optional>
#include <stack>
#include <string>
#include <vector>

#include "worldmap/geometry/HaldeNode.h"

namespace vaskor::worldmap::halde {

struct Area {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    // From the first point; Widen takes in the others.
    void Reset(const ClipperLib::IntPoint& p);
    void Widen(const ClipperLib::IntPoint& p);
    // (min + max) * 0.5, worked out on first read and kept.
    float midX();
    float midY();
    // On the bounding box's border.
    bool Check(const Node& p) const;
    // "Area Bound: left = {0}, right = {1}, top = {2}, down = {3}, center = ({4}:{5})"
    std::string ToString();

private:
    float midX_ = -1, midY_ = -1;
};

class PolygonStack {
public:
    std::stack<Node*> branches;
    std::vector<std::stack<Node*>> paths;
    std::vector<Node> pool;
    Area area;

    // One point list per traced outline (the points in the reverse order of
    // the walk), or none when the pool ran out of points or the walk found
    // no next point (both with a warning; the second also dumps the pool
    // through the core log's debug dump).
    std::optional<std::vector<ClipperLib::Path>> Resort(const ClipperLib::Paths& solution);
    void Destroy();

private:
    Node* Next(const Node& from);
    void SetToward(Node& n);
    size_t StartNode() const;
};

}  // namespace vaskor::worldmap::halde
