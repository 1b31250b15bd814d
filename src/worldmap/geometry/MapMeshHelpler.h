#pragma once
// Flat meshes the world-map scripts draw over the map: cell grids with
// holes, the march line and its end marker, territory quads, kingdom-edge
// bands and the frame showing an area's size; and small material functions.
//
// Cell grid of rows x cols unit cells: vertex (i, j), i = 0..rows,
// j = 0..cols, is index i * (cols + 1) + j at (j, 0, i) with UV
// (i mod 2, j mod 2). Cell (r, c) owns the six indices from
// 6 * (r * cols + c): with a = cols + 1, r*a + c, (r+1)*a + c, r*a + c + 1,
// r*a + c + 1, (r+1)*a + c, (r+1)*a + c + 1. A removed cell has all six 0.
//
// The two-phase builders (begin, adds, end) keep their state in one static
// set per process, main thread only; the territory and kingdom-edge
// builders share their lists and count, so either begin call discards what
// the other collected. An end call leaves the lists as they are.
//
// Sizes and cells come from downloaded scripts: grids and builder lists are
// capped, every cell is checked (outside the grid: std::out_of_range, and
// nothing is written), an object without the mesh filter a call needs is
// std::invalid_argument.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Object;
class Renderer;
class Sprite;
}  // namespace engine

namespace vaskor::worldmap {

class MapMeshHelpler {
public:
    static constexpr int64_t kMaxGridCells = int64_t{1} << 20;
    static constexpr int32_t kMaxQuads = int32_t{1} << 20;

    // Cell grid under construction (InitCellsMeshBegin .. End).
    static int32_t cellsCols;
    static std::vector<engine::Vector3> cellsVertices;
    static std::vector<engine::Vector2> cellsUvs;
    static std::vector<int32_t> cellsTriangles;
    // Territory / kingdom-edge quads under construction.
    static std::vector<engine::Vector3> manorVertices;
    static std::vector<engine::Vector2> manorUvs;
    static std::vector<int32_t> manorTriangles;
    static int32_t manorCount;
    static float edgeWidth;

    // Back to a fresh process's builder state and widths (test fixtures).
    static void ResetSharedState();

    // Builds the rows x cols grid into the three arrays.
    static void BuildGrid(int32_t rows, int32_t cols, std::vector<engine::Vector3>& vertices,
                          std::vector<engine::Vector2>& uvs, std::vector<int32_t>& triangles);

    static void InitMapMesh(engine::Mesh* mesh, int32_t rows, int32_t cols);
    static void RemoveMapMeshCell(engine::Mesh* mesh, int32_t cols, int32_t row, int32_t col);
    static void InitCellsMeshBegin(int32_t rows, int32_t cols);
    static void RemoveCell(int32_t x, int32_t y);
    static engine::Mesh* InitCellsMeshEnd();

    // A 0.2 wide strip from (beginX, 0, beginZ) to (endX, 0, endZ) on obj's
    // mesh, u from 0 to 1 along it, its material's main texture repeating 5
    // times per unit; on point's mesh (when given) a marker strip from the
    // end, 0.2 further in x and z away from the start.
    static void InitMoveLine(engine::GameObject* obj, engine::GameObject* point, float beginX, float beginZ, float endX,
                             float endZ);
    // A new object with a flat length x width quad centred on it.
    static engine::GameObject* CreateNormalGameObject(float length, float width, engine::Material* mat);

    static void CreateManorMeshBegin();
    static void AddManor(float x, float y);
    static engine::Mesh* CreateManorMeshEnd();  // nullptr without quads
    static void CreateKingdomEdgeBegin(float width);
    static void AddKingdomEdge(float x1, float y1, float x2, float y2);
    static engine::Mesh* CreateKingdomEdgeEnd();  // nullptr without quads

    // Walls of height 1 round a size x size square (seen from both sides)
    // and, as its child, a flat frame of 1 unit wide strips on its sides;
    // the wall object is returned.
    static engine::GameObject* CreateAreaSizeEffect(float size, engine::Material* verticalMat,
                                                    engine::Material* horizontalMat);

    static void SetGameObjectMaterial(engine::GameObject* obj, engine::Material* mat);
    static void SetGameObjectSkinMaterial(engine::GameObject* obj, engine::Material* mat);
    // The renderer's own material instance, or nullptr.
    static engine::Material* GetGameObjectMaterial(engine::GameObject* obj);
    static engine::Material* GetGameObjectSkinMaterial(engine::GameObject* obj);
    // The skinned mesh renderer, else the mesh renderer, else nullptr.
    static engine::Renderer* GetMeshRenderer(engine::GameObject* obj);
    static void SetMeshRendererMaterials(engine::GameObject* obj, engine::Material* mat);
    static void SetMeshRendererMaterials(engine::GameObject* obj, const std::vector<engine::Material*>& materials);
    // Skinned mesh renderers of obj and its children, then mesh renderers.
    static std::vector<engine::Renderer*> GetAllMeshRenderer(engine::GameObject* obj);
    // Offset and scale of the texture property so that it shows the
    // sprite's area of its texture.
    static void SetTextureOffsetAndTill(engine::Material* mat, std::string_view name, const engine::Sprite* sprite);
    static void SetTextureOffsetAndTill(engine::Material* mat, int id, const engine::Sprite* sprite);

private:
    static void BeginQuads();
    static void CheckQuadRoom();
    static engine::Mesh* EndQuads();
};

}  // namespace vaskor::worldmap
