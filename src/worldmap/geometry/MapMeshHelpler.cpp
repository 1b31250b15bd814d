/*
 * Builds small meshes from vertex and index lists (cell grids, unit squares, edge bands, line
 * strips, a walled square) and gets or sets materials on an object's renderers. Grids and quads
 * can be built in steps, begin, then add or remove, then end, with the work kept in static buffers
 * between calls. The cell grid has its own buffers, while manors and kingdom edges share a second
 * set, so builds on the same set must not overlap. Null objects and bad sizes are refused with
 * exceptions; the material functions quietly pass over an object that has no renderer.
 */
#include "worldmap/geometry/MapMeshHelpler.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "worldmap/geometry/NewMesh.h"

namespace vaskor::worldmap {

using engine::Vector2;
using engine::Vector3;

// Column count of the grid now in the cells buffers. RemoveCell turns a row and column into an
// index position with it, so it must change together with them.
int32_t MapMeshHelpler::cellsCols = 1;
std::vector<Vector3> MapMeshHelpler::cellsVertices;
std::vector<Vector2> MapMeshHelpler::cellsUvs;
std::vector<int32_t> MapMeshHelpler::cellsTriangles;
std::vector<Vector3> MapMeshHelpler::manorVertices;
std::vector<Vector2> MapMeshHelpler::manorUvs;
std::vector<int32_t> MapMeshHelpler::manorTriangles;
// Quads added since the last begin. The next quad's first vertex is 4 * manorCount, so the count
// must rise by one with each four vertices appended.
int32_t MapMeshHelpler::manorCount = 0;
float MapMeshHelpler::edgeWidth = 0.1f;

// Puts the statics back to their initial values; a changed initialiser above has to be changed
// here as well.
void MapMeshHelpler::ResetSharedState() {
    cellsCols = 1;
    cellsVertices.clear();
    cellsUvs.clear();
    cellsTriangles.clear();
    manorVertices.clear();
    manorUvs.clear();
    manorTriangles.clear();
    manorCount = 0;
    edgeWidth = 0.1f;
}

namespace {

// Quad UVs in row order and in column order.
constexpr Vector2 kRowOrder[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
// Fits vertices listed in pairs, both sides of the start and then both sides of the end: u runs
// along the piece and v across it.
constexpr Vector2 kColumnOrder[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

engine::GameObject& Required(engine::GameObject* obj, const char* what) {
    if (!obj) throw std::invalid_argument(std::string(what) + " is nil");
    return *obj;
}

void CheckGrid(int32_t rows, int32_t cols) {
    if (rows < 0 || cols < 0)
        throw std::invalid_argument("a grid of " + std::to_string(rows) + " x " + std::to_string(cols) + " cells");
    // The product is taken in 64 bits, since 100000 x 100000 cells would overflow an int32_t
    // before the cap could refuse it.
    if (static_cast<int64_t>(rows) * cols > MapMeshHelpler::kMaxGridCells)
        throw std::length_error("a grid of " + std::to_string(rows) + " x " + std::to_string(cols) +
                                " cells is above the cap of " + std::to_string(MapMeshHelpler::kMaxGridCells));
}

// The first of the six indices of cell (row, col) in a grid of `cols`
// columns, checked against the index list.
size_t CellStart(size_t indexCount, int32_t cols, int32_t row, int32_t col) {
    // In a grid of 10 columns, cell (2, 4) starts at (2 * 10 + 4) * 6 = 144 and owns indices 144
    // to 149. Column 10 has to be refused separately, because its position would be a valid one
    // belonging to the next row.
    const int64_t start = (static_cast<int64_t>(row) * cols + col) * 6;
    if (cols <= 0 || row < 0 || col < 0 || col >= cols || start + 6 > static_cast<int64_t>(indexCount))
        throw std::out_of_range("cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is outside the grid of " +
                                std::to_string(cols > 0 ? static_cast<int64_t>(indexCount) / 6 / cols : 0) + " x " +
                                std::to_string(cols) + " cells");
    return static_cast<size_t>(start);
}

// The mesh on the object's filter, a new one when the filter has none.
engine::Mesh& OwnMesh(engine::GameObject& obj, const char* what) {
    auto* filter = obj.GetComponent<engine::MeshFilter>();
    if (!filter) throw std::invalid_argument(std::string(what) + " '" + obj.name() + "' has no mesh filter");
    engine::Mesh* mesh = filter->mesh();
    if (!mesh) {
        mesh = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
        filter->set_mesh(mesh);
    }
    return *mesh;
}

// A strip 0.2 wide from b to e facing up, u from 0 at b to 1 at e.
void Strip(engine::Mesh& mesh, Vector3 b, Vector3 e) {
    mesh.Clear();
    // For a segment along +x the cross product points along +z, so b + o and e + o lie on the +z
    // side. The second Normalized keeps the width at 0.2 even if the segment slopes, when the
    // product is shorter than 1.
    const Vector3 side = Vector3::Cross((e - b).Normalized(), Vector3::up()).Normalized();
    const Vector3 o = side * 0.1f;
    FillMesh(mesh, {b + o, e + o, e - o, b - o}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 0, 2, 3});
}

void SyncBounds(engine::GameObject& obj) {
    if (auto* f = obj.GetComponent<engine::MeshFilter>()) f->SyncBounds();
}

engine::GameObject* NewMeshObject(engine::Mesh* mesh, engine::Material* mat) {
    auto* go = engine::GameObject::Create();
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(mat);
    filter->set_sharedMesh(mesh);
    return go;
}

// The object must carry a MeshRenderer, as the pointer is used without a test; NewMeshObject adds
// one to what it returns.
void NoShadows(engine::GameObject& go) {
    auto* r = go.GetComponent<engine::MeshRenderer>();
    r->set_shadowCastingMode(engine::Renderer::ShadowCastingMode::Off);
    r->set_receiveShadows(false);
}

void SpriteArea(engine::Material* mat, int id, const engine::Sprite* sprite) {
    if (!mat) throw std::invalid_argument("the material is nil");
    if (!sprite) throw std::invalid_argument("the sprite is nil");
    const engine::Texture2D* tex = sprite->texture.get();
    // Width and height are divisors below, so a texture without a size is refused along with a
    // missing one.
    if (!tex || tex->width <= 0 || tex->height <= 0)
        throw std::invalid_argument("the sprite '" + sprite->name() + "' has no texture to measure by");
    const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
    const engine::Rect packed = sprite->textureRect();
    // Both values are fractions of the whole texture. With a texture 1024 wide, a packed x of 260,
    // an offset of 4 and a sprite 128 wide, the offset is 256 / 1024 = 0.25 and the scale 128 /
    // 1024 = 0.125.
    mat->SetTextureOffset(id, {(packed.x - sprite->textureRectOffset.x) / tw, (packed.y - sprite->textureRectOffset.y) / th});
    mat->SetTextureScale(id, {sprite->rect.width / tw, sprite->rect.height / th});
}

}  // namespace

void MapMeshHelpler::BuildGrid(int32_t rows, int32_t cols, std::vector<Vector3>& vertices, std::vector<Vector2>& uvs,
                               std::vector<int32_t>& triangles) {
    CheckGrid(rows, cols);
    // Vertices per row, one more than the cells, because neighbouring cells share their corners.
    const int32_t a = cols + 1;
    // The lists may still hold an earlier grid; resizing and then writing each element replaces it
    // completely.
    vertices.resize(static_cast<size_t>(rows + 1) * static_cast<size_t>(a));
    uvs.resize(vertices.size());
    for (int32_t i = 0; i <= rows; ++i) {
        for (int32_t j = 0; j <= cols; ++j) {
            const size_t v = static_cast<size_t>(i) * static_cast<size_t>(a) + static_cast<size_t>(j);
            vertices[v] = {static_cast<float>(j), 0, static_cast<float>(i)};
            // A shared corner can hold just one UV, so the values alternate between 0 and 1. Each
            // cell still spans the full range, mirrored against its neighbours; u follows the row
            // and v the column.
            uvs[v] = {static_cast<float>(i % 2), static_cast<float>(j % 2)};
        }
    }
    triangles.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols) * 6);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            int32_t* t = &triangles[(static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)) * 6];
            // In a grid of 3 columns a is 4, and cell (1, 2) gets the triangles 6, 10, 7 and 7,
            // 10, 11.
            t[0] = r * a + c;
            t[1] = (r + 1) * a + c;
            t[2] = r * a + c + 1;
            t[3] = r * a + c + 1;
            t[4] = (r + 1) * a + c;
            t[5] = (r + 1) * a + c + 1;
        }
    }
}

void MapMeshHelpler::InitMapMesh(engine::Mesh* mesh, int32_t rows, int32_t cols) {
    if (!mesh) throw std::invalid_argument("the mesh is nil");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int32_t> triangles;
    // Built in local lists before the mesh is cleared, so a refused size leaves the mesh as it
    // was.
    BuildGrid(rows, cols, vertices, uvs, triangles);
    mesh->Clear();
    FillMesh(*mesh, std::move(vertices), std::move(uvs), triangles);
}

// The mesh does not record its column count, so cols must be the one it was built with; another
// value would pick a different cell.
void MapMeshHelpler::RemoveMapMeshCell(engine::Mesh* mesh, int32_t cols, int32_t row, int32_t col) {
    if (!mesh) throw std::invalid_argument("the mesh is nil");
    const size_t start = CellStart(mesh->triangles.size(), cols, row, col);
    // Six equal indices make two triangles without area, which draw nothing. The list keeps its
    // length, so the positions of the other cells still hold and removing a cell twice does no
    // harm.
    std::fill_n(mesh->triangles.begin() + static_cast<std::ptrdiff_t>(start), 6, 0);
}

void MapMeshHelpler::InitCellsMeshBegin(int32_t rows, int32_t cols) {
    // Checked before cellsCols is set, so that a refused size leaves the previous grid and its
    // column count in step.
    CheckGrid(rows, cols);
    cellsCols = cols;
    BuildGrid(rows, cols, cellsVertices, cellsUvs, cellsTriangles);
}

// Here x is the row and y the column.
void MapMeshHelpler::RemoveCell(int32_t x, int32_t y) {
    const size_t start = CellStart(cellsTriangles.size(), cellsCols, x, y);
    std::fill_n(cellsTriangles.begin() + static_cast<std::ptrdiff_t>(start), 6, 0);
}

engine::Mesh* MapMeshHelpler::InitCellsMeshEnd() { return NewMesh(cellsVertices, cellsUvs, cellsTriangles); }

void MapMeshHelpler::InitMoveLine(engine::GameObject* obj, engine::GameObject* point, float beginX, float beginZ,
                                  float endX, float endZ) {
    engine::GameObject& line = Required(obj, "the line object");
    // Both objects are checked before either mesh changes.
    engine::Mesh& lineMesh = OwnMesh(line, "the line object");
    engine::Mesh* markerMesh = point ? &OwnMesh(*point, "the end marker") : nullptr;

    const Vector3 b(beginX, 0, beginZ), e(endX, 0, endZ);
    Strip(lineMesh, b, e);
    SyncBounds(line);
    if (auto* r = line.GetComponent<engine::Renderer>(); r && r->sharedMaterial())
        if (engine::Material* m = r->material()) m->set_mainTextureScale({5 * Vector3::Distance(b, e), 1});

    if (markerMesh) {
        // The marker runs on from the end by 0.2 on each axis. An equal coordinate counts as
        // falling: from (0, 0) to (3, 0), p is (3.2, -0.2). The marker therefore has a direction
        // even when the line has no length.
        const Vector3 p(endX + (beginX < endX ? 0.2f : -0.2f), 0, endZ + (beginZ < endZ ? 0.2f : -0.2f));
        Strip(*markerMesh, e, p);
        SyncBounds(*point);
    }
}

engine::GameObject* MapMeshHelpler::CreateNormalGameObject(float length, float width, engine::Material* mat) {
    // Halved so that the quad is centred on the origin: length 4 and width 2 give corners at x =
    // -2 and 2, z = -1 and 1.
    const float l = length / 2, w = width / 2;
    engine::Mesh* mesh = NewMesh({{-l, 0, -w}, {l, 0, -w}, {-l, 0, w}, {l, 0, w}},
                                 {kRowOrder, kRowOrder + 4}, {0, 2, 1, 1, 2, 3});
    engine::GameObject* go = NewMeshObject(mesh, mat);
    go->transform()->SetLocalScale(Vector3::one());
    go->transform()->SetLocalRotation(engine::Quaternion());
    return go;
}

// Manors and kingdom edges both start here, so beginning one kind drops the unfinished quads of
// the other.
void MapMeshHelpler::BeginQuads() {
    manorVertices.clear();
    manorUvs.clear();
    manorTriangles.clear();
    manorCount = 0;
}

// Called before anything is appended, so a refusal leaves the lists and the count matching.
void MapMeshHelpler::CheckQuadRoom() {
    if (manorCount >= kMaxQuads)
        throw std::length_error("more than " + std::to_string(kMaxQuads) + " quads in one mesh");
}

engine::Mesh* MapMeshHelpler::EndQuads() {
    // With no quads added the caller gets null instead of an empty mesh and has to allow for it.
    if (manorCount == 0) return nullptr;
    return NewMesh(manorVertices, manorUvs, manorTriangles);
}

void MapMeshHelpler::CreateManorMeshBegin() { BeginQuads(); }

void MapMeshHelpler::AddManor(float x, float y) {
    CheckQuadRoom();
    manorVertices.insert(manorVertices.end(), {{x, 0, y}, {x + 1, 0, y}, {x, 0, y + 1}, {x + 1, 0, y + 1}});
    manorUvs.insert(manorUvs.end(), kRowOrder, kRowOrder + 4);
    // The second manor has manorCount 1, so a is 4 and its triangles are 4, 6, 5 and 5, 6, 7.
    const int32_t a = 4 * manorCount;
    manorTriangles.insert(manorTriangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    ++manorCount;
}

engine::Mesh* MapMeshHelpler::CreateManorMeshEnd() { return EndQuads(); }

void MapMeshHelpler::CreateKingdomEdgeBegin(float width) {
    BeginQuads();
    // Holds for the edges added from here on; BeginQuads does not touch it, so the manor functions
    // leave it in place.
    edgeWidth = width;
}

void MapMeshHelpler::AddKingdomEdge(float x1, float y1, float x2, float y2) {
    CheckQuadRoom();
    const float w = edgeWidth;
    // With w = 0.1, the edge (2, 0) to (3, 0) covers x from 1.9 to 3 and z from 0 to 0.1. The
    // order of the ends matters: the triangles wind the same way as a manor's when x1 < x2, or
    // when x1 equals x2 and y1 > y2.
    if (x1 != x2)  // a band on the +z side, starting w before x1
        manorVertices.insert(manorVertices.end(), {{x1 - w, 0, y1}, {x2, 0, y2}, {x1 - w, 0, y1 + w}, {x2, 0, y2 + w}});
    else  // a band on the -x side
        manorVertices.insert(manorVertices.end(), {{x2 - w, 0, y2}, {x2, 0, y2}, {x1 - w, 0, y1}, {x1, 0, y1}});
    manorUvs.insert(manorUvs.end(), kRowOrder, kRowOrder + 4);
    const int32_t c = 4 * manorCount;
    manorTriangles.insert(manorTriangles.end(), {c, c + 2, c + 1, c + 2, c + 3, c + 1});
    ++manorCount;
}

engine::Mesh* MapMeshHelpler::CreateKingdomEdgeEnd() { return EndQuads(); }

engine::GameObject* MapMeshHelpler::CreateAreaSizeEffect(float size, engine::Material* verticalMat,
                                                         engine::Material* horizontalMat) {
    const float a = -size / 2, b = size / 2;
    // Four walls, bottom and top at the start, bottom and top at the end.
    std::vector<Vector3> walls = {{a, 0, b}, {a, 1, b}, {b, 0, b}, {b, 1, b},   //
                                  {b, 0, b}, {b, 1, b}, {b, 0, a}, {b, 1, a},   //
                                  {a, 0, a}, {a, 1, a}, {b, 0, a}, {b, 1, a},   //
                                  {a, 0, b}, {a, 1, b}, {a, 0, a}, {a, 1, a}};
    std::vector<Vector2> uv;
    // Four walls, two faces each, six indices a face. Fronts fill 0 to 23 and backs 24 to 47, so
    // wall 1 uses 6 to 11 and 30 to 35.
    std::vector<int32_t> wallIndices(48);
    for (int k = 0; k < 4; ++k) {
        uv.insert(uv.end(), kColumnOrder, kColumnOrder + 4);
        const int32_t d = 4 * k;
        const int32_t front[6] = {d, d + 1, d + 2, d + 1, d + 3, d + 2};
        const int32_t back[6] = {d + 2, d + 3, d, d + 3, d + 1, d};  // the same wall seen from behind
        std::copy(front, front + 6, wallIndices.begin() + 6 * k);
        std::copy(back, back + 6, wallIndices.begin() + 24 + 6 * k);
    }
    // The vertex list is moved because it is finished with, but uv is not, since the ground strips
    // below use it again.
    engine::GameObject* wallObject = NewMeshObject(NewMesh(std::move(walls), uv, wallIndices), verticalMat);
    NoShadows(*wallObject);

    constexpr float h = 0.5f;
    // Four flat strips, each one unit wide and centred on a side of the square. Their vertices
    // come in the same paired order as the walls', which is why the UVs fit both.
    std::vector<Vector3> strips = {{a, 0, b - h}, {a, 0, b + h}, {b, 0, b - h}, {b, 0, b + h},   //
                                   {b - h, 0, b}, {b + h, 0, b}, {b - h, 0, a}, {b + h, 0, a},   //
                                   {b, 0, a + h}, {b, 0, a - h}, {a, 0, a + h}, {a, 0, a - h},   //
                                   {a + h, 0, a}, {a - h, 0, a}, {a + h, 0, b}, {a - h, 0, b}};
    std::vector<int32_t> stripIndices;
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t d = 4 * k;
        stripIndices.insert(stripIndices.end(), {d, d + 1, d + 2, d + 1, d + 3, d + 2});
    }
    engine::GameObject* frame = NewMeshObject(NewMesh(std::move(strips), uv, stripIndices), horizontalMat);
    NoShadows(*frame);
    // Only the wall object is returned; as its child, the frame stays reachable and moves with it.
    frame->transform()->SetParent(wallObject->transform());
    return wallObject;
}

void MapMeshHelpler::SetGameObjectMaterial(engine::GameObject* obj, engine::Material* mat) {
    if (auto* r = Required(obj, "the object").GetComponent<engine::MeshRenderer>()) r->set_sharedMaterial(mat);
}

void MapMeshHelpler::SetGameObjectSkinMaterial(engine::GameObject* obj, engine::Material* mat) {
    if (auto* r = Required(obj, "the object").GetComponent<engine::SkinnedMeshRenderer>()) r->set_sharedMaterial(mat);
}

engine::Material* MapMeshHelpler::GetGameObjectMaterial(engine::GameObject* obj) {
    auto* r = Required(obj, "the object").GetComponent<engine::MeshRenderer>();
    return r ? r->material() : nullptr;
}

engine::Material* MapMeshHelpler::GetGameObjectSkinMaterial(engine::GameObject* obj) {
    auto* r = Required(obj, "the object").GetComponent<engine::SkinnedMeshRenderer>();
    return r ? r->material() : nullptr;
}

// A skinned renderer wins over a plain one, and the result is null when the object has neither.
engine::Renderer* MapMeshHelpler::GetMeshRenderer(engine::GameObject* obj) {
    engine::GameObject& go = Required(obj, "the object");
    if (auto* s = go.GetComponent<engine::SkinnedMeshRenderer>()) return s;
    return go.GetComponent<engine::MeshRenderer>();
}

void MapMeshHelpler::SetMeshRendererMaterials(engine::GameObject* obj, engine::Material* mat) {
    engine::Renderer* r = GetMeshRenderer(obj);
    if (!r) return;
    // The number of slots is kept and each gets the same material, so a renderer with 3 slots
    // receives it three times.
    r->set_sharedMaterials(std::vector<engine::Object*>(static_cast<size_t>(r->materialCount()), mat));
}

void MapMeshHelpler::SetMeshRendererMaterials(engine::GameObject* obj, const std::vector<engine::Material*>& materials) {
    engine::Renderer* r = GetMeshRenderer(obj);
    if (!r) return;
    // Here the list decides the number of slots, whatever the renderer had before.
    r->set_sharedMaterials(std::vector<engine::Object*>(materials.begin(), materials.end()));
}

std::vector<engine::Renderer*> MapMeshHelpler::GetAllMeshRenderer(engine::GameObject* obj) {
    engine::GameObject& go = Required(obj, "the object");
    std::vector<engine::Renderer*> out;
    // Skinned renderers come first and plain ones after them, so the result does not follow the
    // order of the hierarchy.
    for (auto* s : go.GetComponentsInChildren<engine::SkinnedMeshRenderer>()) out.push_back(s);
    for (auto* m : go.GetComponentsInChildren<engine::MeshRenderer>()) out.push_back(m);
    return out;
}

void MapMeshHelpler::SetTextureOffsetAndTill(engine::Material* mat, std::string_view name, const engine::Sprite* sprite) {
    SpriteArea(mat, engine::Shader::PropertyToID(name), sprite);
}

void MapMeshHelpler::SetTextureOffsetAndTill(engine::Material* mat, int id, const engine::Sprite* sprite) {
    SpriteArea(mat, id, sprite);
}

}  // namespace vaskor::worldmap
