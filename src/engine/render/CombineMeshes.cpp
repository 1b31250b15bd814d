/*
 * Merges in two passes. The first checks each source, adds up the vertices and notes whether any
 * source has normals or UVs. The second builds the merged arrays in locals and shifts each
 * source's indices by the vertices placed before it. The target is written only after both passes,
 * which is how a refused source leaves it untouched.
 */
#include "engine/render/CombineMeshes.h"

#include <string>
#include <vector>

#include "engine/Console.h"

namespace engine {

namespace {

// The upper 3x3 of the inverse transpose, as a matrix that moves directions.
Matrix4x4 NormalMatrix(const Matrix4x4& m) {
    // Swapping r and c when reading the inverse does the transposing. A transform scaled by (2, 1,
    // 1) gives normals an x factor of 0.5, which keeps them perpendicular to the stretched
    // surface.
    Matrix4x4 inv = m.Inverse();
    Matrix4x4 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.m[r][c] = inv.m[c][r];
    return out;
}

}  // namespace

bool CombineMeshes(Mesh& target, std::span<const CombineInstance> combine, bool mergeSubMeshes, bool useMatrices) {
    auto fail = [&target](const std::string& why) {
        Debug::LogError("Mesh.CombineMeshes (" + target.name() + "): " + why);
        return false;
    };
    size_t vertexCount = 0;
    bool anyNormals = false, anyUV = false;
    for (size_t i = 0; i < combine.size(); ++i) {
        const Mesh* m = combine[i].mesh;
        if (!IsAlive(m)) return fail("source " + std::to_string(i) + " has no mesh");
        if (m == &target) return fail("source " + std::to_string(i) + " is the target itself");
        if (!m->isReadable) return fail("mesh '" + m->name() + "' is not readable");
        if (combine[i].subMeshIndex < 0 || combine[i].subMeshIndex >= m->subMeshCount())
            return fail("mesh '" + m->name() + "' has no sub-mesh " + std::to_string(combine[i].subMeshIndex));
        vertexCount += m->vertices.size();
        anyNormals |= !m->normals.empty();
        anyUV |= !m->uv.empty();
    }

    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<std::vector<int>> subMeshes(mergeSubMeshes ? 1 : combine.size());
    vertices.reserve(vertexCount);
    if (anyNormals) normals.reserve(vertexCount);
    if (anyUV) uv.reserve(vertexCount);
    for (size_t i = 0; i < combine.size(); ++i) {
        const CombineInstance& ci = combine[i];
        const Mesh& m = *ci.mesh;
        // All of a source's vertices are copied, not just those its sub-mesh uses, so one offset
        // corrects every index. After a first source of 4 vertices, index 2 of the second becomes
        // 6.
        const int base = static_cast<int>(vertices.size());
        const Matrix4x4 normalMatrix = useMatrices ? NormalMatrix(ci.transform) : Matrix4x4{};
        for (size_t v = 0; v < m.vertices.size(); ++v) {
            vertices.push_back(useMatrices ? ci.transform.MultiplyPoint3x4(m.vertices[v]) : m.vertices[v]);
            if (anyNormals) {
                // A missing normal stays zero and skips the transform, but is still pushed so that
                // normals and vertices keep matching indices.
                const Vector3 n = v < m.normals.size() ? m.normals[v] : Vector3{};
                normals.push_back(useMatrices && v < m.normals.size() ? normalMatrix.MultiplyVector(n).Normalized() : n);
            }
            if (anyUV) uv.push_back(v < m.uv.size() ? m.uv[v] : Vector2{});
        }
        std::vector<int>& out = subMeshes[mergeSubMeshes ? 0 : i];
        for (int index : m.GetTriangles(ci.subMeshIndex)) out.push_back(base + index);
    }

    target.Clear();
    // With exactly 65536 vertices the highest index is 65535, which still fits 16 bits.
    if (vertexCount > 65536) target.indexFormat = Mesh::IndexFormat::UInt32;
    target.vertices = std::move(vertices);
    target.normals = std::move(normals);
    target.uv = std::move(uv);
    target.set_subMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s) target.SetTriangles(subMeshes[s], static_cast<int>(s));
    return true;
}

}  // namespace engine
