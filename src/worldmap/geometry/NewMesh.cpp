#include "worldmap/geometry/NewMesh.h"

#include <memory>
#include <stdexcept>

#include "engine/Assets.h"

namespace vaskor::worldmap {

void FillMesh(engine::Mesh& mesh, std::vector<engine::Vector3> vertices, std::vector<engine::Vector2> uv,
              const std::vector<int>& triangles) {
    if (vertices.size() > 65536) mesh.indexFormat = engine::Mesh::IndexFormat::UInt32;
    mesh.vertices = std::move(vertices);
    mesh.uv = std::move(uv);
    // The builders only make indices of their own vertices; a refusal here
    // is a fault of ours, not of the caller.
    if (!mesh.SetTriangles(triangles, 0)) throw std::logic_error("mesh indices refused");
}

engine::Mesh* NewMesh(std::vector<engine::Vector3> vertices, std::vector<engine::Vector2> uv, const std::vector<int>& triangles) {
    auto mesh = std::make_shared<engine::Mesh>();
    FillMesh(*mesh, std::move(vertices), std::move(uv), triangles);
    return static_cast<engine::Mesh*>(engine::KeepAsset(mesh));
}

}  // namespace vaskor::worldmap
