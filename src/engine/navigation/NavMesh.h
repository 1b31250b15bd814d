#pragma once
// The engine's navigation mesh as data, and its path query.
//
// A mesh is a list of walkable convex polygons on the ground (vertices in
// world space, any winding, y up), each with an area index 0..31. Two
// polygons are neighbours when they share an edge: two vertices equal
// within 1e-4 in both polygons. The mesh is built from a grid (tests, flat
// maps) or from triangles (scene data); one mesh is active per engine run.
//
// Path query (CalculatePath): the start and the end are placed on the
// nearest open polygon whose area is in the mask (measured in XZ; the start
// must lie within kSnapDistance of one, else the path is invalid). A* runs
// over polygon adjacency, from edge midpoint to edge midpoint; the corridor
// it finds is pulled tight by a funnel pass over the shared edges, so the
// corners are the start, the edge vertices the path bends around and the
// end (one corner only when the end is the start). A corridor of many small
// polygons (a grid) may zig-zag where a straighter one existed, so a last
// pass drops every corner that a straight run over open polygons can skip. When the end's polygon
// cannot be reached, the path is partial and ends at the point nearest the
// end on the reachable polygon nearest it.
//
// Carving: every enabled, active NavMeshObstacle with carving on closes each
// polygon whose XZ footprint overlaps the obstacle's world box (touching
// edges do not count) for as long as it stands; queries read the live
// obstacles, so a removed obstacle reopens its polygons at the next query.
//
// Bounds: a query is O(P log P + P x O + C^2 x P) for P polygons, O carving
// obstacles and C funnel corners; it allocates its search buffers and the corners it hands out.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {

class NavMeshObstacle;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

// The answer of a path query: its status and its corner points.
class NavMeshPath {
public:
    NavMeshPathStatus status() const { return status_; }
    const std::vector<Vector3>& corners() const { return corners_; }
    // Copies as many corners as fit; answers how many were copied.
    int GetCornersNonAlloc(std::span<Vector3> out) const;
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMeshData;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners_;
};

struct NavMeshPolygon {
    std::vector<Vector3> vertices;  // convex, at least 3
    int area = 0;
};

class NavMeshData {
public:
    static constexpr float kSnapDistance = 2.0f;
    static constexpr int kAllAreas = -1;

    // Polygons that are not convex or have fewer than 3 vertices are
    // rejected with std::invalid_argument.
    explicit NavMeshData(std::vector<NavMeshPolygon> polygons);

    // A grid of cols x rows square cells of `cell` units from `origin`
    // (its x, z corner; y is the height), cell (c, r) covering
    // [x + c*cell, x + (c+1)*cell] x [z + r*cell, z + (r+1)*cell]. areaOf(c, r)
    // answers the cell's area, or -1 for a cell that is not walkable.
    template <class AreaOf>
    static std::shared_ptr<NavMeshData> FromGrid(Vector3 origin, int cols, int rows, float cell, AreaOf areaOf) {
        std::vector<NavMeshPolygon> polys;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const int area = areaOf(c, r);
                if (area < 0) continue;
                const float x0 = origin.x + c * cell, z0 = origin.z + r * cell;
                polys.push_back({{{x0, origin.y, z0}, {x0, origin.y, z0 + cell}, {x0 + cell, origin.y, z0 + cell},
                                  {x0 + cell, origin.y, z0}},
                                 area});
            }
        return std::make_shared<NavMeshData>(std::move(polys));
    }
    // Triangles (three indices each) of a walkable surface, all of one area.
    static std::shared_ptr<NavMeshData> FromTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                                                      int area = 0);

    const std::vector<NavMeshPolygon>& polygons() const { return polygons_; }
    // Neighbour polygon indices of polygon i, and the shared edge of each.
    struct Link {
        int other;
        Vector3 left, right;  // the shared edge's two vertices
    };
    const std::vector<Link>& links(int i) const { return links_[static_cast<size_t>(i)]; }

    // Whether polygon i is closed by a carving obstacle now.
    bool IsCarved(int i) const;
    // Fills `path`; answers whether a path was found (complete or partial).
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;

private:
    int NearestOpen(Vector3 p, int areaMask, const std::vector<char>& open, Vector3& onPoly) const;
    // Whether the plan segment a -> b runs over open polygons only.
    bool Visible(Vector3 a, Vector3 b, const std::vector<char>& open) const;

    std::vector<NavMeshPolygon> polygons_;
    std::vector<std::vector<Link>> links_;
};

struct NavMesh {
    static constexpr int AllAreas = NavMeshData::kAllAreas;
    // The active mesh (nullptr: none; every query is then invalid).
    static void SetData(std::shared_ptr<NavMeshData> data);
    static const std::shared_ptr<NavMeshData>& data();
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

    // The obstacles awake now, carving or not (they list themselves).
    static const std::vector<NavMeshObstacle*>& obstacles();
};

namespace nav_detail {
void AddObstacle(NavMeshObstacle* o);
void RemoveObstacle(NavMeshObstacle* o);
}  // namespace nav_detail

// Makes the agent and the obstacle creatable by class name.
void RegisterNavigationComponents();

}  // namespace engine
