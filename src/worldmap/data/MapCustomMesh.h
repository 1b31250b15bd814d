#pragma once
// The terrain surface mesh: a rectangular window of surface tiles drawn as
// one mesh of textured quads cut from a 2048-pixel atlas of 128-pixel tiles
// (16 to a row, row 0 at the top, sampled 1 pixel inside each tile's edges).
//
// Every terrain surface mesh writes into one set of scratch arrays (vertices,
// normals, UVs: 4 per quad; indices: 6 per quad) sized for maxArraySize
// cells a side, grown when a later Init asks for more and never shrunk; they
// are cleared in place and handed whole to the mesh at every rebuild, so a
// rebuild allocates nothing once the mesh has had its first full set. Quads
// not written by a rebuild stay degenerate at the origin, and a tile of 0 or
// less leaves its quad undrawn (all six indices 0). A window larger than the
// arrays is cut to what they hold. Main thread only, one rebuild at a time.
//
// maxArraySize comes from scripts: Init refuses (std::invalid_argument, a
// script error through the binding) a square of more than MaxQuads quads,
// 256 x 256 = 65536 (four times the whole default map at a cell size of 10;
// about 10 MB of scratch), before it changes anything.

#include <cstdint>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class MeshFilter;
}

namespace vaskor::worldmap {

class MapCustomMesh : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.MapCustomMesh")
public:
    static constexpr size_t MaxQuads = 256 * 256;

    // Shadow casting off, the window size and cell size; scratch arrays for
    // maxArraySize x maxArraySize cells (at most MaxQuads, else it throws).
    void Init(engine::Vector2 rect, float vCellSize, int32_t maxArraySize);
    void ReBuildMesh(int32_t layer, int32_t layerIndex, engine::Vector2 center, int32_t level);
    void SetCellSize(float vCellSize) { cellSize = vCellSize; }
    // Writes quad `index` with its corner at pos and tile uvindex; an index
    // outside the scratch arrays writes nothing.
    static void CreateQuadToArrays(engine::Vector2 pos, int32_t index, int32_t uvindex, float cellSize);
    void CreateQuadToArrays(engine::Vector2 pos, int32_t index, int32_t uvindex) {
        CreateQuadToArrays(pos, index, uvindex, cellSize);
    }

    engine::Vector2 rectSize;
    float cellSize = 10;

    engine::Mesh* mesh() const { return _mesh.get(); }
    engine::Bounds bound() const { return _bound; }
    // Quads the scratch arrays hold (maxArraySize squared of the largest Init).
    static size_t ScratchQuads() { return sQuadCapacity; }
    static const std::vector<engine::Vector2>& ScratchUVs() { return sUvs; }
    static const std::vector<int>& ScratchTriangles() { return sTriangles; }
    // Frees the shared scratch arrays (tests and shutdown).
    static void ReleaseScratch();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::Mesh> _mesh;
    engine::Vector3 _center;
    engine::Vector3 _size;
    engine::Bounds _bound;
    engine::Vector2 _pos;

    static inline std::vector<engine::Vector3> sVertices;
    static inline std::vector<engine::Vector3> sNormals;
    static inline std::vector<engine::Vector2> sUvs;
    static inline std::vector<int> sTriangles;
    static inline size_t sQuadCapacity = 0;
};

}  // namespace vaskor::worldmap
