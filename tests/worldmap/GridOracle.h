#pragma once
// Reference searches for the grid path finders' tests: a Dijkstra oracle on
// eight neighbours with corner cutting (14 diagonal, 10 straight), random
// grids, and a path checker.

#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

namespace vaskor::test {

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};

inline int StepCost(Cell a, Cell b) { return (a.x != b.x && a.y != b.y) ? 14 : 10; }

struct RandomGrid {
    int w = 0, h = 0;
    std::vector<char> wall;  // [x * h + y]
    std::vector<int> weight;
    bool Wall(int x, int y) const { return wall[static_cast<size_t>(x * h + y)] != 0; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

    static RandomGrid Make(int w, int h, double wallShare, uint32_t seed, int maxWeight = 0) {
        RandomGrid g;
        g.w = w;
        g.h = h;
        std::mt19937 rng(seed);
        std::bernoulli_distribution isWall(wallShare);
        std::uniform_int_distribution<int> wd(0, maxWeight);
        g.wall.resize(static_cast<size_t>(w) * h);
        g.weight.resize(g.wall.size());
        for (size_t i = 0; i < g.wall.size(); ++i) {
            g.wall[i] = isWall(rng) ? 1 : 0;
            g.weight[i] = wd(rng);
        }
        return g;
    }
};

// Cheapest cost from start to every cell (-1: unreachable); the start may be
// a wall (it is left, never entered).
inline std::vector<int64_t> Dijkstra(const RandomGrid& g, Cell start) {
    std::vector<int64_t> dist(g.wall.size(), -1);
    using Item = std::pair<int64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
    dist[static_cast<size_t>(start.x * g.h + start.y)] = 0;
    q.push({0, start.x * g.h + start.y});
    while (!q.empty()) {
        auto [d, i] = q.top();
        q.pop();
        if (d != dist[static_cast<size_t>(i)]) continue;
        const int x = i / g.h, y = i % g.h;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (!dx && !dy) continue;
                const int nx = x + dx, ny = y + dy;
                if (!g.Inside(nx, ny) || g.Wall(nx, ny)) continue;
                const int64_t nd = d + ((dx && dy) ? 14 : 10);
                int64_t& cur = dist[static_cast<size_t>(nx * g.h + ny)];
                if (cur < 0 || nd < cur) {
                    cur = nd;
                    q.push({nd, nx * g.h + ny});
                }
            }
    }
    return dist;
}

// The path's cost when it is a valid walk from start to end (each step to a
// neighbouring free cell, the last one the end); -1 otherwise.
inline int64_t ValidPathCost(const RandomGrid& g, Cell start, Cell end, const std::vector<Cell>& path) {
    if (path.empty() || !(path.back() == end)) return -1;
    int64_t cost = 0;
    Cell prev = start;
    for (const Cell& c : path) {
        const int dx = c.x - prev.x, dy = c.y - prev.y;
        if (!g.Inside(c.x, c.y) || g.Wall(c.x, c.y)) return -1;
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1 || (!dx && !dy)) return -1;
        cost += StepCost(prev, c);
        prev = c;
    }
    return cost;
}

}  // namespace vaskor::test
