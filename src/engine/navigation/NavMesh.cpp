#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <stdexcept>
#include <tuple>

#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

namespace {

constexpr float kEps = 1e-4f;

// Plan-view cross product of (b - a) and (c - a): positive when c lies to
// the left of a -> b, with x to the right and z up.
float Cross2(Vector3 a, Vector3 b, Vector3 c) { return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x); }

float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool FlatEqual(Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) < kEps && std::fabs(a.z - b.z) < kEps; }

struct State {
    std::shared_ptr<NavMeshData> data;
    std::vector<NavMeshObstacle*> obstacles;
};

State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(EngineHook::Shutdown, [] {
            s.data.reset();
            s.obstacles.clear();
        });
    }
    return s;
}

bool Inside(const NavMeshPolygon& p, Vector3 q) {
    const auto& v = p.vertices;
    for (size_t i = 0; i < v.size(); ++i)
        if (Cross2(v[i], v[(i + 1) % v.size()], q) < -kEps) return false;
    return true;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0;
    t = Clamp01(t);
    return a + (b - a) * t;
}

// Height of the polygon's surface under the plan point p (the fan triangle
// that holds it, else the nearest vertex's height).
float HeightAt(const NavMeshPolygon& poly, Vector3 p) {
    const auto& v = poly.vertices;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        const Vector3 a = v[0], b = v[i], c = v[i + 1];
        const float area = Cross2(a, b, c);
        if (std::fabs(area) < 1e-9f) continue;
        const float wa = Cross2(b, c, p) / area, wb = Cross2(c, a, p) / area, wc = Cross2(a, b, p) / area;
        if (wa >= -kEps && wb >= -kEps && wc >= -kEps) return wa * a.y + wb * b.y + wc * c.y;
    }
    float best = std::numeric_limits<float>::max(), y = v[0].y;
    for (const Vector3& q : v)
        if (float d = FlatDistance(q, p); d < best) best = d, y = q.y;
    return y;
}

// The point of the polygon nearest p in plan, with the surface's height.
Vector3 ClosestPoint(const NavMeshPolygon& poly, Vector3 p) {
    Vector3 best = p;
    if (!Inside(poly, p)) {
        float bestD = std::numeric_limits<float>::max();
        const auto& v = poly.vertices;
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector3 q = ClosestOnSegment(v[i], v[(i + 1) % v.size()], p);
            if (float d = FlatDistance(q, p); d < bestD) bestD = d, best = q;
        }
    }
    best.y = HeightAt(poly, best);
    return best;
}

// Whether the polygon and the box overlap in plan by more than a touch
// (separating axes: the box's two axes and the polygon's edge normals).
bool Overlaps(const NavMeshPolygon& poly, const Bounds& b) {
    const Vector3 lo = b.min(), hi = b.max();
    const Vector3 box[4] = {{lo.x, 0, lo.z}, {hi.x, 0, lo.z}, {hi.x, 0, hi.z}, {lo.x, 0, hi.z}};
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (const Vector3& v : poly.vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
    }
    if (maxX <= lo.x + kEps || minX >= hi.x - kEps || maxZ <= lo.z + kEps || minZ >= hi.z - kEps) return false;
    const auto& v = poly.vertices;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector3 a = v[i], c = v[(i + 1) % v.size()];
        // Inside is on the left of each edge: the box is apart when all its
        // corners lie on the right (or on the edge).
        bool allOutside = true;
        for (const Vector3& q : box)
            if (Cross2(a, c, q) > kEps * std::max(1.0f, FlatDistance(a, c))) allOutside = false;
        if (allOutside) return false;
    }
    return true;
}

using VertexKey = std::tuple<long long, long long, long long>;
VertexKey KeyOf(Vector3 v) {
    auto q = [](float f) { return static_cast<long long>(std::llround(static_cast<double>(f) / kEps)); };
    return {q(v.x), q(v.y), q(v.z)};
}

}  // namespace

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> out) const {
    const size_t n = std::min(out.size(), corners_.size());
    std::copy_n(corners_.begin(), n, out.begin());
    return static_cast<int>(n);
}

NavMeshData::NavMeshData(std::vector<NavMeshPolygon> polygons) : polygons_(std::move(polygons)) {
    for (auto& p : polygons_) {
        if (p.vertices.size() < 3) throw std::invalid_argument("NavMeshData: a polygon has fewer than 3 vertices");
        if (p.area < 0 || p.area > 31) throw std::invalid_argument("NavMeshData: an area index is outside 0..31");
        float area = 0;
        for (size_t i = 1; i + 1 < p.vertices.size(); ++i)
            area += Cross2(p.vertices[0], p.vertices[i], p.vertices[i + 1]);
        if (std::fabs(area) < 1e-9f) throw std::invalid_argument("NavMeshData: a polygon has no area");
        // Counter-clockwise in plan, so the inside is left of every edge.
        if (area < 0) std::reverse(p.vertices.begin(), p.vertices.end());
        const auto& v = p.vertices;
        for (size_t i = 0; i < v.size(); ++i)
            if (Cross2(v[i], v[(i + 1) % v.size()], v[(i + 2) % v.size()]) < -kEps)
                throw std::invalid_argument("NavMeshData: a polygon is not convex");
    }
    // Shared edges by their vertex keys: O(total vertices x log).
    links_.resize(polygons_.size());
    std::map<std::pair<VertexKey, VertexKey>, int> open;
    for (int i = 0; i < static_cast<int>(polygons_.size()); ++i) {
        const auto& v = polygons_[static_cast<size_t>(i)].vertices;
        for (size_t e = 0; e < v.size(); ++e) {
            const Vector3 a = v[e], b = v[(e + 1) % v.size()];
            // Leaving polygon i through a -> b (counter-clockwise), b is on
            // the traveller's left and a on the right.
            auto found = open.find({KeyOf(b), KeyOf(a)});
            if (found != open.end()) {
                const int j = found->second;
                links_[static_cast<size_t>(i)].push_back({j, b, a});
                links_[static_cast<size_t>(j)].push_back({i, a, b});
                open.erase(found);
            } else {
                open.emplace(std::make_pair(KeyOf(a), KeyOf(b)), i);
            }
        }
    }
}

std::shared_ptr<NavMeshData> NavMeshData::FromTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                                                        int area) {
    if (indices.size() % 3 != 0) throw std::invalid_argument("NavMeshData: the index count is not a multiple of 3");
    std::vector<NavMeshPolygon> polys;
    polys.reserve(indices.size() / 3);
    for (size_t i = 0; i < indices.size(); i += 3) {
        NavMeshPolygon p;
        p.area = area;
        for (size_t k = 0; k < 3; ++k) {
            const int idx = indices[i + k];
            if (idx < 0 || static_cast<size_t>(idx) >= vertices.size())
                throw std::invalid_argument("NavMeshData: a triangle index is outside the vertices");
            p.vertices.push_back(vertices[static_cast<size_t>(idx)]);
        }
        polys.push_back(std::move(p));
    }
    return std::make_shared<NavMeshData>(std::move(polys));
}

bool NavMeshData::IsCarved(int i) const {
    const NavMeshPolygon& p = polygons_[static_cast<size_t>(i)];
    for (const NavMeshObstacle* o : S().obstacles)
        if (o->Carves() && Overlaps(p, o->worldBounds())) return true;
    return false;
}

int NavMeshData::NearestOpen(Vector3 p, int areaMask, const std::vector<char>& open, Vector3& onPoly) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(polygons_.size()); ++i) {
        if (!open[static_cast<size_t>(i)]) continue;
        const Vector3 q = ClosestPoint(polygons_[static_cast<size_t>(i)], p);
        const float d = FlatDistance(q, p) + std::fabs(q.y - p.y) * 1e-3f;  // height breaks ties between floors
        if (d < bestD) bestD = d, best = i, onPoly = q;
    }
    return best;
}

bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const {
    path.corners_.clear();
    path.status_ = NavMeshPathStatus::PathInvalid;
    const size_t n = polygons_.size();
    std::vector<char> open(n, 0);
    for (size_t i = 0; i < n; ++i)
        open[i] = ((static_cast<unsigned>(areaMask) >> polygons_[i].area) & 1u) && !IsCarved(static_cast<int>(i));

    Vector3 start, end;
    const int from = NearestOpen(source, areaMask, open, start);
    if (from < 0 || FlatDistance(start, source) > kSnapDistance) return false;
    int to = NearestOpen(target, areaMask, open, end);
    if (to >= 0 && FlatDistance(end, target) > kSnapDistance) to = -1;

    // A* over polygons; a polygon's position is the point it was entered at.
    constexpr float kInf = std::numeric_limits<float>::max();
    std::vector<float> g(n, kInf);
    std::vector<int> parent(n, -1);
    std::vector<Vector3> at(n);
    std::vector<char> closed(n, 0);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> frontier;
    g[static_cast<size_t>(from)] = 0;
    at[static_cast<size_t>(from)] = start;
    const Vector3 aim = to >= 0 ? end : target;
    frontier.push({FlatDistance(start, aim), from});
    while (!frontier.empty()) {
        const int cur = frontier.top().second;
        frontier.pop();
        if (closed[static_cast<size_t>(cur)]) continue;
        closed[static_cast<size_t>(cur)] = 1;
        if (cur == to) break;
        for (const Link& l : links_[static_cast<size_t>(cur)]) {
            const size_t o = static_cast<size_t>(l.other);
            if (!open[o] || closed[o]) continue;
            const Vector3 mid = (l.left + l.right) * 0.5f;
            const float cost = g[static_cast<size_t>(cur)] + (mid - at[static_cast<size_t>(cur)]).Magnitude();
            if (cost < g[o]) {
                g[o] = cost;
                parent[o] = cur;
                at[o] = mid;
                frontier.push({cost + FlatDistance(mid, aim), l.other});
            }
        }
    }

    bool complete = to >= 0 && closed[static_cast<size_t>(to)];
    if (!complete) {
        // The reachable polygon nearest the target, and its nearest point.
        float bestD = kInf;
        to = from;
        for (size_t i = 0; i < n; ++i) {
            if (!closed[i]) continue;
            const Vector3 q = ClosestPoint(polygons_[i], target);
            if (float d = FlatDistance(q, target); d < bestD - kEps) bestD = d, to = static_cast<int>(i), end = q;
        }
    }

    // The corridor's portals, start to end, then the funnel.
    std::vector<int> corridor;
    for (int p = to; p >= 0; p = parent[static_cast<size_t>(p)]) corridor.push_back(p);
    std::reverse(corridor.begin(), corridor.end());
    std::vector<std::pair<Vector3, Vector3>> portals;  // (left, right)
    portals.reserve(corridor.size() + 1);
    portals.emplace_back(start, start);
    for (size_t i = 0; i + 1 < corridor.size(); ++i)
        for (const Link& l : links_[static_cast<size_t>(corridor[i])])
            if (l.other == corridor[i + 1]) {
                portals.emplace_back(l.left, l.right);
                break;
            }
    portals.emplace_back(end, end);

    auto& out = path.corners_;
    Vector3 apex = start, left = start, right = start;
    size_t apexIdx = 0, leftIdx = 0, rightIdx = 0;
    out.push_back(start);
    for (size_t i = 1; i < portals.size(); ++i) {
        const Vector3 l = portals[i].first, r = portals[i].second;
        if (Cross2(apex, right, r) >= 0) {  // r tightens the right side
            if (FlatEqual(apex, right) || Cross2(apex, left, r) <= 0) {  // on the left side's line is inside
                right = r, rightIdx = i;
            } else {  // crosses over the left side: it becomes a corner
                if (!FlatEqual(out.back(), left)) out.push_back(left);
                apex = right = left;
                apexIdx = rightIdx = leftIdx;
                i = apexIdx;
                continue;
            }
        }
        if (Cross2(apex, left, l) <= 0) {  // l tightens the left side
            if (FlatEqual(apex, left) || Cross2(apex, right, l) >= 0) {
                left = l, leftIdx = i;
            } else {
                if (!FlatEqual(out.back(), right)) out.push_back(right);
                apex = left = right;
                apexIdx = leftIdx = rightIdx;
                i = apexIdx;
                continue;
            }
        }
    }
    if (!FlatEqual(out.back(), end)) out.push_back(end);

    // Skip the corners a straight run can go past: from each kept corner on
    // to the farthest one in sight.
    if (out.size() > 2) {
        size_t kept = 0;
        for (size_t i = 0; i + 1 < out.size();) {
            size_t j = out.size() - 1;
            while (j > i + 1 && !Visible(out[i], out[j], open)) --j;
            out[++kept] = out[j];
            i = j;
        }
        out.resize(kept + 1);
    }
    path.status_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMeshData::Visible(Vector3 a, Vector3 b, const std::vector<char>& open) const {
    const float len = FlatDistance(a, b);
    if (len < kEps) return true;
    // Start just past a, so that a corner shared by several polygons starts
    // in the one the run goes into.
    const Vector3 s = a + (b - a) * std::min(1e-3f / len, 0.5f);
    int cur = -1;
    for (size_t i = 0; i < polygons_.size() && cur < 0; ++i)
        if (open[i] && Inside(polygons_[i], s)) cur = static_cast<int>(i);
    for (size_t steps = 0; cur >= 0 && steps <= polygons_.size(); ++steps) {
        const auto& v = polygons_[static_cast<size_t>(cur)].vertices;
        // The edge the run leaves through first (inside is left of each edge).
        float exitT = std::numeric_limits<float>::max();
        int exitNext = -2;  // -2: the end lies inside; -1: a closed or outer edge
        for (size_t e = 0; e < v.size(); ++e) {
            const Vector3 p = v[e], q = v[(e + 1) % v.size()];
            const float scale = std::max(1.0f, FlatDistance(p, q));
            const float c0 = Cross2(p, q, s), c1 = Cross2(p, q, b);
            if (c1 >= -kEps * scale) continue;
            const float t = c0 <= 0 ? 0.0f : c0 / (c0 - c1);
            int next = -1;
            for (const Link& l : links_[static_cast<size_t>(cur)])
                if (FlatEqual(l.right, p) && FlatEqual(l.left, q) && open[static_cast<size_t>(l.other)]) next = l.other;
            // Through a vertex two edges tie: an open way counts.
            if (t < exitT - kEps || (t < exitT + kEps && next >= 0)) exitT = t, exitNext = next;
        }
        if (exitNext == -2) return true;
        cur = exitNext;
    }
    return false;
}

void NavMesh::SetData(std::shared_ptr<NavMeshData> data) { S().data = std::move(data); }
const std::shared_ptr<NavMeshData>& NavMesh::data() { return S().data; }

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    if (!S().data) {
        path.ClearCorners();
        return false;
    }
    return S().data->CalculatePath(source, target, areaMask, path);
}

const std::vector<NavMeshObstacle*>& NavMesh::obstacles() { return S().obstacles; }

namespace nav_detail {
void AddObstacle(NavMeshObstacle* o) {
    auto& v = S().obstacles;
    if (std::find(v.begin(), v.end(), o) == v.end()) v.push_back(o);
}
void RemoveObstacle(NavMeshObstacle* o) { std::erase(S().obstacles, o); }
}  // namespace nav_detail

void RegisterNavigationComponents() {
    ComponentFactory::Register<NavMeshAgent>();
    ComponentFactory::Register<NavMeshObstacle>();
}

}  // namespace engine
