#pragma once
// A new engine mesh from built arrays, owned by the caller from then on.
// Meshes past 65536 vertices get 32-bit indices (16-bit ones could not
// address them).

#include <vector>

#include "engine/Math.h"

namespace engine {
class Mesh;
}

namespace vaskor::worldmap {

engine::Mesh* NewMesh(std::vector<engine::Vector3> vertices, std::vector<engine::Vector2> uv, const std::vector<int>& triangles);
// Replaces the arrays of an existing mesh the same way.
void FillMesh(engine::Mesh& mesh, std::vector<engine::Vector3> vertices, std::vector<engine::Vector2> uv,
              const std::vector<int>& triangles);

}  // namespace vaskor::worldmap
