/*
 * Turns a script's outline into a mesh that can be drawn and hit, and for a mask lays the texture
 * along its border. Both public builders return null without an object and go through
 * BuildPolygon, which fills the mesh filter and the collider. The mask then sets the material and
 * writes UVs into the mesh, which BuildPolygon left without them. No state is kept between calls.
 */
#include "worldmap/geometry/MeshCreater.h"

#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "worldmap/geometry/EnsureComponent.h"
#include "worldmap/geometry/NewMesh.h"
#include "worldmap/geometry/Triangulation.h"

namespace vaskor::worldmap {

using engine::GameObject;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// Uses meshObj without a test, so both callers check it first.
Mesh* MeshCreater::BuildPolygon(GameObject* meshObj, std::span<const Vector3> points) {
    std::vector<Vector3> plane;
    std::vector<int32_t> indexes;
    plane.reserve(points.size());
    indexes.reserve(points.size());
    // Only the clipper's copy has y and z swapped. It keeps the order of points, so the indices
    // that come back also fit the unswapped vertices.
    for (size_t i = 0; i < points.size(); ++i) {
        plane.push_back({points[i].x, points[i].z, points[i].y});
        indexes.push_back(static_cast<int32_t>(i));
    }
    const std::vector<int32_t> triangles = Triangulation::WidelyTriangleIndex(plane, indexes);
    Mesh* mesh = NewMesh(std::vector<Vector3>(points.begin(), points.end()), {},
                         std::vector<int>(triangles.begin(), triangles.end()));
    mesh->set_name(meshObj->name());
    mesh->MarkDynamic();
    EnsureComponent<engine::MeshFilter>(meshObj)->set_sharedMesh(mesh);
    auto* collider = EnsureComponent<engine::MeshCollider>(meshObj);
    collider->convex = false;
    collider->set_sharedMesh(mesh);
    return mesh;
}

std::shared_ptr<DiyMesh> MeshCreater::CreatePolygon2DMesh(GameObject* meshObj, std::span<const Vector3> points) {
    if (!meshObj) return nullptr;
    auto out = std::make_shared<DiyMesh>();
    out->mesh = engine::Ref<Mesh>(BuildPolygon(meshObj, points));
    return out;
}

// Edge lengths 1, 3, 1, 3 have total 8 and give s = 0, 0.5, 2, 2.5, hence the UVs (0, 0), (0,
// 0.5), (1, 1), (1, 0.5).
std::vector<Vector2> MeshCreater::BorderUVs(std::span<const Vector3> points) {
    const size_t n = points.size();
    std::vector<float> d(n);
    float total = 0;
    for (size_t k = 0; k < n; ++k) {
        d[k] = Vector3::Distance(points[k == 0 ? n - 1 : k - 1], points[k]);
        total += d[k];
    }
    std::vector<Vector2> uv(n);
    float s = 0;
    for (size_t k = 0; k < n; ++k) {
        if (s <= 1)
            uv[k] = {0, s};
        else if (s <= 2)
            uv[k] = {s - 1, 1};
        else if (s <= 3)
            uv[k] = {1, 1 - (s - 2)};
        else
            uv[k] = {1 - (s - 3), 0};
        // When all points coincide total is 0, and dividing by it would turn s into NaN.
        if (total > 0) s += 4 * d[k] / total;
    }
    return uv;
}

std::shared_ptr<DiyMesh> MeshCreater::CreateMeshMask(GameObject* meshObj, std::span<const Vector3> points,
                                                     engine::Material* material) {
    if (!meshObj) return nullptr;
    Mesh* mesh = BuildPolygon(meshObj, points);
    EnsureComponent<engine::MeshRenderer>(meshObj)->set_sharedMaterial(material);
    const std::vector<Vector2> uv = BorderUVs(points);
    // Gives one UV per vertex; with four points vertex 0 takes uv[3].
    mesh->uv.assign(uv.rbegin(), uv.rend());
    auto out = std::make_shared<DiyMesh>();
    out->mesh = engine::Ref<Mesh>(mesh);
    return out;
}

}  // namespace vaskor::worldmap
