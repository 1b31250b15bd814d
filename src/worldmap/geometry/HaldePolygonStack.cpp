/*
 * Traces closed outlines through a pool of corner points. Resort fills the pool and the bounding
 * box, then alternates two steps: Next finds the neighbour along the current line, and SetToward
 * picks the facing for the perpendicular line that follows. The stacks in paths and branches hold
 * pointers into pool, so the pool must not grow or be cleared while they are in use. A node's
 * visited flag and the count j change together, which is how Resort knows when the pool is used
 * up.
 */
#include "worldmap/geometry/HaldePolygonStack.h"

#include <cstdlib>
#include <exception>
#include <limits>

#include "core/Log.h"
#include "engine/Format.h"

namespace vaskor::worldmap::halde {

using ClipperLib::IntPoint;
using core::Log;

void Area::Reset(const IntPoint& p) {
    minX = maxX = static_cast<float>(p.X);
    minY = maxY = static_cast<float>(p.Y);
    // Forgets the cached centre. Widen leaves the cache alone, so the box must be complete before
    // midX or midY is first read, as it is in Resort.
    midX_ = midY_ = -1;
}

void Area::Widen(const IntPoint& p) {
    const float x = static_cast<float>(p.X), y = static_cast<float>(p.Y);
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
}

float Area::midX() {
    if (midX_ == -1) midX_ = (minX + maxX) * 0.5f;
    return midX_;
}

float Area::midY() {
    if (midY_ == -1) midY_ = (minY + maxY) * 0.5f;
    return midY_;
}

bool Area::Check(const Node& p) const { return p.x() == minX || p.x() == maxX || p.y() == minY || p.y() == maxY; }

std::string Area::ToString() {
    return engine::FormatV("Area Bound: left = {0}, right = {1}, top = {2}, down = {3}, center = ({4}:{5})", minX, maxX,
                           maxY, minY, midX(), midY());
}

// Needs at least one unvisited node, since best would otherwise stay at pool.size() and index past
// the end; Resort calls it only with four or more left.
size_t PolygonStack::StartNode() const {
    // The top-most unvisited node (the first of equals), then the right-most
    // unvisited one on its row. Every node takes part, the first included.
    size_t best = pool.size();
    for (size_t i = 0; i < pool.size(); ++i)
        if (!pool[i].isVisited && (best == pool.size() || pool[i].y() > pool[best].y())) best = i;
    const float top = pool[best].y();
    for (size_t i = 0; i < pool.size(); ++i)
        if (!pool[i].isVisited && pool[i].y() == top && pool[i].x() > pool[best].x()) best = i;
    return best;
}

Node* PolygonStack::Next(const Node& from) {
    // Along the node's row or column, in its facing direction, the nearest
    // node strictly beyond it; of two equally near, an unvisited one wins.
    const bool vertical = from.trend == LineTrend::vertical;
    const bool forward = from.IsFront();
    Node* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Node& n : pool) {
        if (vertical ? n.x() != from.x() : n.y() != from.y()) continue;
        const float delta = vertical ? n.y() - from.y() : n.x() - from.x();
        // Facing West from x = 5, a node at x = 2 has delta -3 and along 3, so one test serves
        // both directions.
        const float along = forward ? delta : -delta;
        // Drops the node itself, whatever lies behind it and points at the same place.
        if (!(along > 0)) continue;
        if (along < bestDistance || (along == bestDistance && best->isVisited && !n.isVisited)) {
            best = &n;
            bestDistance = along;
        }
    }
    return best;
}

void PolygonStack::SetToward(Node& n) {
    const bool vertical = n.trend == LineTrend::vertical;
    if (!vertical) {
        if (n.x() == area.maxX) { n.m_toward = Toward::West; return; }
        if (n.x() == area.minX) { n.m_toward = Toward::East; return; }
    } else {
        if (n.y() == area.maxY) { n.m_toward = Toward::South; return; }
        if (n.y() == area.minY) { n.m_toward = Toward::North; return; }
    }
    bool smaller = false, greater = false;
    for (const Node& o : pool) {
        if (o.id == n.id) continue;
        if (vertical ? o.x() != n.x() : o.y() != n.y()) continue;
        const float delta = vertical ? o.y() - n.y() : o.x() - n.x();
        if (delta < 0) smaller = true;
        if (delta > 0) greater = true;
    }
    // With neighbours on both sides the choice may lead nowhere, so the node is marked for a later
    // retry the other way. In a box from 0 to 10, a horizontal node at (3, 2) goes West because 3
    // < 5.
    if (smaller && greater) {
        n.isBranch = true;
        if (vertical)
            n.m_toward = (n.y() < area.midY() || n.x() < area.midX()) ? Toward::South : Toward::North;
        else
            n.m_toward = (n.x() < area.midX() || n.y() > area.midY()) ? Toward::West : Toward::East;
    } else if (smaller) {
        n.m_toward = vertical ? Toward::South : Toward::West;
    } else if (greater) {
        n.m_toward = vertical ? Toward::North : Toward::East;
    } else {
        // The facing stays as it was, and the following Next call finds nothing, which ends Resort
        // with no result.
        Log::w("Could find next point!!! ");
    }
}

std::optional<std::vector<ClipperLib::Path>> PolygonStack::Resort(const ClipperLib::Paths& solution) {
    paths.clear();
    branches = {};
    pool.clear();
    bool first = true;
    for (const auto& list : solution) {
        for (const IntPoint& p : list) {
            if (first) area.Reset(p);
            first = false;
            area.Widen(p);
            Node n;
            n.id = static_cast<int32_t>(pool.size());
            n.data = p;
            pool.push_back(n);
        }
    }

    size_t j = 0;
    LineTrend trend = LineTrend::horizontal;
    try {
        while (j < pool.size()) {
            const size_t left = pool.size() - j;
            // Closing a rectilinear outline takes at least four corners. With 6 points and an
            // outline of 4 traced, the 2 left over give up the whole result, the finished outline
            // included.
            if (left < 4) {
                Log::w("顶点池剩下 {0} 个顶点，不足以完成包围", static_cast<int>(left));
                return std::nullopt;
            }
            auto& stack = paths.emplace_back();
            Node* start = &pool[StartNode()];
            start->trend = trend;
            start->isVisited = true;
            stack.push(start);
            ++j;
            Node* cur = start;
            for (;;) {
                Node* next = Next(*cur);
                if (!next) {
                    Log::w("找不到下一个节点！！！ 上一节点：{0}，已处理节点：{1}", cur->ToString(), static_cast<int>(j));
                    // Keeps a failing dump from reaching the outer catch, after which the stacks
                    // would still be turned into lists and returned.
                    try {
                        Log::write(pool);
                    } catch (const std::exception& e) {
                        Log::e(e.what());
                    }
                    return std::nullopt;
                }
                // Tested before the visited flag, because start is visited too.
                if (next->id == start->id) break;
                if (next->isVisited) {
                    if (branches.empty()) break;
                    Node* branch = branches.top();
                    branches.pop();
                    // Backs up to and including the branch, freeing its nodes for another try:
                    // from s, a, B, c, d it pops d, c and B, j falls by 3, and B is pushed again
                    // below, facing the other way.
                    while (!stack.empty()) {
                        Node* popped = stack.top();
                        stack.pop();
                        popped->isVisited = false;
                        --j;
                        if (popped->id == branch->id) break;
                    }
                    branch->Reverse();
                    trend = branch->trend;
                    branch->isBranch = false;
                    next = branch;
                } else {
                    trend = trend == LineTrend::horizontal ? LineTrend::vertical : LineTrend::horizontal;
                    next->trend = trend;
                    SetToward(*next);
                    if (next->isBranch) branches.push(next);
                }
                next->isVisited = true;
                stack.push(next);
                ++j;
                cur = next;
            }
            // Branches left over belong to the outline just closed; the next outline must not back
            // up to a node that is not on its own stack.
            branches = {};
        }
    } catch (const std::exception& e) {
        Log::e(e.what());
    }

    std::vector<ClipperLib::Path> out;
    out.reserve(paths.size());
    for (auto& s : paths) {
        ClipperLib::Path points;
        auto copy = s;
        while (!copy.empty()) {
            points.push_back(copy.top()->data);
            copy.pop();
        }
        out.push_back(std::move(points));
    }
    return out;
}

void PolygonStack::Destroy() {
    branches = {};
    paths.clear();
    pool.clear();
    area = Area();
}

}  // namespace vaskor::worldmap::halde
