#pragma once
// A flat polygon mesh with a collider from a script's outline points, and
// the same as a mask whose texture runs around its border.
//
// The mesh's vertices are the points as given; the ear clipper gets them as
// (x, z, y), so it cuts in the ground plane. The mesh (named like the
// object, marked dynamic) goes to the object's mesh filter and to its mesh
// collider (non-convex), each added when missing.
//
// Mask UVs run round the unit square's border: with d_k the length of the
// edge that ends at point k (d_0 the closing edge) and s the share
// 4 (d_0 + ... + d_(k-1)) / sum(d), point k sits at s along the border: up
// the left side (0, s), along the top (s - 1, 1), down the right side
// (1, 3 - s), back along the bottom (4 - s, 0). Vertex i takes the UV of
// point n - 1 - i. An outline of length 0 puts every UV at (0, 0).

#include <memory>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace vaskor::worldmap {

// What scripts get back: the mesh built (owned by the caller).
struct DiyMesh {
    engine::Ref<engine::Mesh> mesh;
};

class MeshCreater {
public:
    // Points a script may hand over: each round of the ear clipper tests
    // every point against every edge, so the outline is kept short.
    static constexpr size_t kMaxPoints = 1024;

    // Nil without meshObj.
    static std::shared_ptr<DiyMesh> CreatePolygon2DMesh(engine::GameObject* meshObj,
                                                        std::span<const engine::Vector3> points);
    // As above; then meshObj's mesh renderer (added when missing) shows the
    // material and UV channel 0 runs round the border.
    static std::shared_ptr<DiyMesh> CreateMeshMask(engine::GameObject* meshObj, std::span<const engine::Vector3> points,
                                                   engine::Material* material);
    // The border UVs in point order (before the reverse assignment).
    static std::vector<engine::Vector2> BorderUVs(std::span<const engine::Vector3> points);

private:
    static engine::Mesh* BuildPolygon(engine::GameObject* meshObj, std::span<const engine::Vector3> points);
};

}  // namespace vaskor::worldmap
