#pragma once
// Merging meshes into one: each source mesh's sub-mesh, optionally moved by
// its own matrix, becomes part of the target (one sub-mesh in all, or one
// per source). Vertices are moved as points, normals through the matrix's
// inverse transpose; UVs and normals are kept when any source has them
// (sources without get zeros). The target switches to 32-bit indices when
// the merged vertices no longer fit 16 bits.

#include <span>

#include "engine/Assets.h"
#include "engine/Math.h"

namespace engine {

struct CombineInstance {
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

// Replaces `target`'s data with the merge. False (an error logged, `target`
// unchanged) for a missing or unreadable source mesh, a sub-mesh it lacks,
// or the target itself among the sources.
bool CombineMeshes(Mesh& target, std::span<const CombineInstance> combine, bool mergeSubMeshes = true,
                   bool useMatrices = true);

}  // namespace engine
