#include "worldmap/geometry/MapMesh.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "worldmap/geometry/MapMeshHelpler.h"

namespace vaskor::worldmap {

void MapMesh::Start() {
    auto m = std::make_shared<engine::Mesh>();
    m->set_name("MapMesh");
    mesh = engine::Ref<engine::Mesh>(static_cast<engine::Mesh*>(engine::KeepAsset(m)));
    MapMeshHelpler::BuildGrid(kGridSide, kGridSide, m_vertices, m_uv, m_triangles);
    // Cells are counted in the grid's own columns: the _cols default (20)
    // would put (5, 5) past the end of a 10 x 10 grid.
    const std::pair<int32_t, int32_t> removed[] = {{2, 4}, {2, 5}, {2, 6}, {5, 5}};
    for (auto [x, y] : removed) {
        const size_t start = static_cast<size_t>(6 * (y + x * kGridSide));
        std::fill_n(m_triangles.begin() + static_cast<std::ptrdiff_t>(start), 6, 0);
    }
}

void MapMesh::Update() {
    engine::Mesh* m = mesh.get();
    if (!m) return;
    // Copy-assignment into the cleared arrays reuses their buffers.
    m->Clear();
    m->vertices = m_vertices;
    m->uv = m_uv;
    m->SetTriangles(m_triangles, 0);
    m->RecalculateNormals();
    if (auto* filter = gameObject()->GetComponent<engine::MeshFilter>()) filter->set_sharedMesh(m);
}

void MapMesh::OnDestroy() {
    if (auto* m = mesh.get()) engine::Object::Destroy(m);
    mesh.reset();
}

}  // namespace vaskor::worldmap
