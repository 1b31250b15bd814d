/*
 * Cuts polygons into index triples for a mesh. The geometric tests look at points by position,
 * while the output is taken from the parallel index list at the same position, so the two lists
 * have to stay in step. WidelyTriangleIndex leans on IsInside both to find reflex points and to
 * reject ears, and passes what is left to AppendFan.
 */
#include "worldmap/geometry/Triangulation.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"

namespace vaskor::worldmap {

using engine::Vector3;

namespace {

constexpr float kEps = Triangulation::epsilon;

bool SamePoint(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) < kEps && std::fabs(a.y - b.y) < kEps && std::fabs(a.z - b.z) < kEps;
}

// Whether the ray from o towards +y crosses the edge (p1, p2).
bool Crosses(Vector3 o, Vector3 p1, Vector3 p2) {
    // A vertical edge is parallel to the ray, so its neighbours decide the crossing. The early
    // return also keeps the slope below from dividing by nearly zero.
    if (std::fabs(p1.x - p2.x) < kEps) return false;  // vertical
    // Height of the edge at o.x. For p1 (0, 0), p2 (4, 2) and o.x = 2 it is 2 + 0.5 * (2 - 4) = 1.
    const float yAt = std::fabs(p1.y - p2.y) < kEps ? p1.y : p2.y + (p1.y - p2.y) / (p1.x - p2.x) * (o.x - p2.x);
    if (o.y - yAt > kEps) return false;  // the edge is below o
    // The left end is excluded and the right end included, so a corner shared by two edges counts
    // once: with edges over x 0..2 and 2..4, o.x = 2 crosses the first alone.
    return std::min(p1.x, p2.x) + kEps < o.x && o.x <= std::max(p1.x, p2.x) + kEps;
}

}  // namespace

bool Triangulation::IsInside(Vector3 o, std::span<const Vector3> polygon, int skip) {
    const int total = static_cast<int>(polygon.size());
    // A skip outside the list removes nothing, so n remains the full count.
    const int n = skip >= 0 && skip < total ? total - 1 : total;
    if (n <= 0) return false;
    // The k-th point of the polygon with `skip` left out.
    auto at = [&](int k) { return polygon[static_cast<size_t>(skip >= 0 && k >= skip ? k + 1 : k)]; };
    int crossings = 0;
    for (int j = 1; j < n; ++j)
        if (Crosses(o, at(j - 1), at(j))) ++crossings;
    if (!SamePoint(at(0), at(n - 1)) && Crosses(o, at(n - 1), at(0))) ++crossings;
    return crossings % 2 == 1;
}

void Triangulation::AppendFan(std::span<const Vector3> verts, std::span<const int32_t> indexes,
                              std::vector<int32_t>& out) {
    int n = static_cast<int>(std::min(verts.size(), indexes.size()));
    if (n > 1 && SamePoint(verts[static_cast<size_t>(n - 1)], verts[0])) --n;
    // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4); fewer than three give nothing.
    for (int k = 0; k + 2 < n; ++k) {
        out.push_back(indexes[0]);
        out.push_back(indexes[static_cast<size_t>(k + 1)]);
        out.push_back(indexes[static_cast<size_t>(k + 2)]);
    }
}

std::vector<int32_t> Triangulation::ConvexTriangleIndex(std::span<const Vector3> verts,
                                                        std::span<const int32_t> indexes) {
    std::vector<int32_t> out;
    AppendFan(verts, indexes, out);
    return out;
}

std::vector<int32_t> Triangulation::WidelyTriangleIndex(std::vector<Vector3>& verts, std::vector<int32_t>& indexes) {
    std::vector<int32_t> out;
    // Every point needs an index to emit, so surplus points are dropped before any cut.
    if (indexes.size() < verts.size()) verts.resize(indexes.size());
    for (;;) {
        const int n = static_cast<int>(verts.size());
        if (n <= 3) {
            AppendFan(verts, indexes, out);
            return out;
        }
        // The first reflex point; those before it are convex.
        int r = -1;
        for (int i = 0; i < n && r < 0; ++i)
            if (IsInside(verts[static_cast<size_t>(i)], verts, i)) r = i;
        if (r < 0) {
            AppendFan(verts, indexes, out);
            return out;
        }
        int ear = -1;
        for (int i = 0; i < n && ear < 0; ++i) {
            if (i == r) continue;
            if (i > r && IsInside(verts[static_cast<size_t>(i)], verts, i)) continue;
            const int prev = (i + n - 1) % n, next = (i + 1) % n;
            const Vector3 tri[3] = {verts[static_cast<size_t>(prev)], verts[static_cast<size_t>(i)],
                                    verts[static_cast<size_t>(next)]};
            bool empty = true;
            for (int j = 0; j < n && empty; ++j)
                if (j != prev && j != i && j != next && IsInside(verts[static_cast<size_t>(j)], tri)) empty = false;
            if (empty) ear = i;
        }
        if (ear < 0) {
            core::Log::e("数据有误找不到可划分顶点");
            return out;
        }
        // Emitted before the erasures, which shift the positions. Erasing one entry from each list
        // keeps them parallel and shortens the polygon by one, so the loop ends.
        out.push_back(indexes[static_cast<size_t>((ear + n - 1) % n)]);
        out.push_back(indexes[static_cast<size_t>(ear)]);
        out.push_back(indexes[static_cast<size_t>((ear + 1) % n)]);
        verts.erase(verts.begin() + ear);
        indexes.erase(indexes.begin() + ear);
    }
}

}  // namespace vaskor::worldmap
