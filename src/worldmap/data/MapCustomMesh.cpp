/*
 * Builds one flat textured mesh for a window of map tiles. Awake creates the mesh and OnDestroy
 * destroys it; Init sets the window and grows the scratch arrays, and until some object's Init has
 * done so the capacity is 0 and a rebuild yields no quads. ReBuildMesh clears the scratch, asks
 * MapDataManager for each cell's tile, writes the quads through CreateQuadToArrays and copies the
 * arrays into the mesh. The scratch is static, so it holds the last rebuild of whichever object
 * ran it.
 */
#include "worldmap/data/MapCustomMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "worldmap/data/MapDataManager.h"

namespace vaskor::worldmap {

using engine::Vector2;
using engine::Vector3;

void MapCustomMesh::Awake() {
    auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    _meshFilter = engine::Ref<engine::MeshFilter>(filter);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->set_name("MapCustomMesh");
    // Up to 4 x maxArraySize squared vertices: past 16-bit indices at 128.
    mesh->indexFormat = engine::Mesh::IndexFormat::UInt32;
    mesh->MarkDynamic();
    auto* kept = static_cast<engine::Mesh*>(engine::KeepAsset(mesh));
    _mesh = engine::Ref<engine::Mesh>(kept);
    filter->set_sharedMesh(kept);
}

void MapCustomMesh::OnDestroy() {
    if (auto* m = _mesh.get()) engine::Object::Destroy(m);
    _mesh.reset();
}

// The capacity must drop to 0 together with the arrays: it is the bound CreateQuadToArrays checks
// before it indexes them.
void MapCustomMesh::ReleaseScratch() {
    sVertices = {};
    sNormals = {};
    sUvs = {};
    sTriangles = {};
    sQuadCapacity = 0;
}

void MapCustomMesh::Init(Vector2 rect, float vCellSize, int32_t maxArraySize) {
    const size_t side = maxArraySize > 0 ? static_cast<size_t>(maxArraySize) : 0;
    // side <= 2^31, so the square fits in 64 bits.
    const size_t quads = side * side;
    if (quads > MaxQuads)
        throw std::invalid_argument("MapCustomMesh.Init: maxArraySize " + std::to_string(maxArraySize) + " asks for " +
                                    std::to_string(quads) + " quads; at most " + std::to_string(MaxQuads));
    if (auto* r = gameObject()->GetComponent<engine::MeshRenderer>())
        r->set_shadowCastingMode(engine::Renderer::ShadowCastingMode::Off);
    rectSize = rect;
    // All four arrays grow together, so sQuadCapacity bounds each of them. A smaller request keeps
    // the larger arrays, and the capacity may therefore exceed this object's own maxArraySize
    // squared.
    if (quads > sQuadCapacity) {
        sVertices.assign(quads * 4, Vector3::zero());
        sNormals.assign(quads * 4, Vector3::zero());
        sUvs.assign(quads * 4, Vector2{});
        sTriangles.assign(quads * 6, 0);
        sQuadCapacity = quads;
    }
    cellSize = vCellSize;
}

// The quad lies flat at y = 0, with pos.y used as z. Corners run bottom-left, top-left, top-right,
// bottom-right, and the UVs below follow the same order.
void MapCustomMesh::CreateQuadToArrays(Vector2 pos, int32_t index, int32_t uvindex, float c) {
    if (index < 0 || static_cast<size_t>(index) >= sQuadCapacity) return;
    const size_t q = static_cast<size_t>(index);
    const size_t v = q * 4;
    const float x = pos.x, z = pos.y;
    sVertices[v] = {x, 0, z};
    sVertices[v + 1] = {x, 0, z + c};
    sVertices[v + 2] = {x + c, 0, z + c};
    sVertices[v + 3] = {x + c, 0, z};
    for (size_t i = 0; i < 4; ++i) sNormals[v + i] = Vector3::up();
    int* t = &sTriangles[q * 6];
    // The corners are already written; six equal indices make triangles without area. The UVs keep
    // their old values, which ReBuildMesh has zeroed beforehand.
    if (uvindex < 1) {
        std::fill(t, t + 6, 0);
        return;
    }
    // Tiles count from 1. Tile 18 gives m = 17, so column 1 and row 1: u runs from 129/2048 to
    // 255/2048 and v from 1793/2048 to 1919/2048.
    const int m = uvindex - 1;
    const int column = m % 16, row = m / 16;
    const float left = (128.0f * column + 1) / 2048.0f, right = (128.0f * column + 127) / 2048.0f;
    const float bottom = (1921.0f - 128.0f * row) / 2048.0f, top = (2047.0f - 128.0f * row) / 2048.0f;
    sUvs[v] = {left, bottom};
    sUvs[v + 1] = {left, top};
    sUvs[v + 2] = {right, top};
    sUvs[v + 3] = {right, bottom};
    const int base = static_cast<int>(v);
    t[0] = base;
    t[1] = base + 1;
    t[2] = base + 2;
    t[3] = base + 2;
    t[4] = base + 3;
    t[5] = base;
}

namespace {
// floor(size / cell) as a count in 0..limit (0 for a zero, negative or NaN
// cell size).
size_t CellCount(float size, float cell, size_t limit) {
    if (!(cell > 0)) return 0;
    double n = std::floor(static_cast<double>(size) / static_cast<double>(cell));
    // Written as a negated test so that NaN also gives 0. Capping at the limit before the cast
    // keeps an infinite or huge quotient from overflowing size_t.
    if (!(n > 0)) return 0;
    return n >= static_cast<double>(limit) ? limit : static_cast<size_t>(n);
}
}  // namespace

void MapCustomMesh::ReBuildMesh(int32_t layer, int32_t layerIndex, Vector2 center, int32_t level) {
    std::fill(sVertices.begin(), sVertices.end(), Vector3::zero());
    std::fill(sNormals.begin(), sNormals.end(), Vector3::zero());
    std::fill(sUvs.begin(), sUvs.end(), Vector2{});
    std::fill(sTriangles.begin(), sTriangles.end(), 0);
    engine::Mesh* mesh = _mesh.get();
    if (mesh) mesh->Clear();

    _center = {center.x, 0, center.y};
    _size = {rectSize.x, 0, rectSize.y};
    _bound = engine::Bounds{_center, _size};

    Vector2 start{center.x - rectSize.x * 0.5f, center.y - rectSize.y * 0.5f};
    // fmod keeps the sign of its first argument, so the corner moves toward zero onto a cell
    // multiple: with cells of 10, 25 becomes 20 and -25 becomes -20.
    start.x -= std::fmod(start.x, cellSize);
    start.y -= std::fmod(start.y, cellSize);

    // Only whole cells count: a width of 105 with cells of 10 gives 10 columns.
    const size_t cols = CellCount(rectSize.x, cellSize, sQuadCapacity);
    const size_t rows = CellCount(rectSize.y, cellSize, sQuadCapacity);
    const auto& store = MapDataManager::Instance();
    const auto lay = static_cast<MapDataManager::LayerEnum>(layer);
    size_t q = 0;
    // Quads are numbered column by column, j running fastest. With 3 x 3 cells and room for 4
    // quads, column 0 is complete and column 1 gets only its first cell.
    for (size_t i = 0; i < cols && q < sQuadCapacity; ++i) {
        for (size_t j = 0; j < rows && q < sQuadCapacity; ++j, ++q) {
            _pos = {start.x + cellSize * static_cast<float>(i), start.y + cellSize * static_cast<float>(j)};
            int32_t tile = store.GetUVIndexByPosition(lay, layerIndex, _pos, cellSize, level);
            CreateQuadToArrays(_pos, static_cast<int32_t>(q), tile, cellSize);
        }
    }

    if (!mesh) return;
    mesh->vertices.assign(sVertices.begin(), sVertices.end());
    mesh->normals.assign(sNormals.begin(), sNormals.end());
    mesh->uv.assign(sUvs.begin(), sUvs.end());
    mesh->SetTriangles(sTriangles, 0, false);
    // The bounds describe the requested window around center, not the snapped quads, and are set
    // before the filter syncs to them.
    mesh->set_bounds(_bound);
    if (auto* f = _meshFilter.get()) f->SyncBounds();
}

}  // namespace vaskor::worldmap
