/*
 * Tests the static mesh and material helpers reached through the alias H, plus the MapMesh
 * component that draws a grid with holes. The helpers either fill a mesh handed to them or collect
 * geometry in static lists between a begin and an end call; the tests compare the resulting
 * vertices, uv and indices with literal values. Error cases also check that existing data stays as
 * it was. The remaining tests cover which renderer a material call reaches and how a sprite's
 * rectangle becomes a texture offset and scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"
#include "worldmap/WorldmapStatics.h"
#include "worldmap/geometry/MapMesh.h"
#include "worldmap/geometry/MapMeshHelpler.h"

namespace {

using namespace vaskor::worldmap;
using engine::Vector2;
using engine::Vector3;
using H = MapMeshHelpler;

class MapMeshHelplerTest : public vaskor::test::EngineTest {
protected:
    // The builders' lists are static and outlive a test, so they are reset after the base set-up.
    // Otherwise the test that expects CreateManorMeshEnd to return null before any quad would
    // depend on what ran earlier.
    void SetUp() override {
        EngineTest::SetUp();
        vaskor::test::ResetWorldmapStatics();
    }
    engine::Mesh* NewEmptyMesh() {
        return static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    }
    engine::Material* NewMaterial(const std::string& name) {
        auto m = std::make_shared<engine::Material>("Unlit/Texture");
        m->set_name(name);
        return static_cast<engine::Material*>(engine::KeepAsset(m));
    }
    engine::GameObject* MeshObject(const char* name, engine::Material* mat) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::MeshFilter>()->set_sharedMesh(NewEmptyMesh());
        go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(mat);
        return go;
    }
    static engine::Mesh* MeshOf(engine::GameObject* go) { return go->GetComponent<engine::MeshFilter>()->sharedMesh(); }
};

// ASSERT_EQ returns from this helper alone, not from the calling test. It keeps the loop from
// indexing past a shorter vector, but the caller carries on after a size mismatch.
void ExpectVertices(const std::vector<Vector3>& got, const std::vector<Vector3>& want, const std::string& where) {
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << where << " vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << where << " vertex " << i;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-4f) << where << " vertex " << i;
    }
}

const std::vector<Vector2> kRowOrder = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

TEST_F(MapMeshHelplerTest, CellGridsOnAMeshAndInTheStaticBuilder) {
    engine::Mesh* mesh = NewEmptyMesh();
    mesh->vertices.assign(3, Vector3(9, 9, 9));  // cleared first
    H::InitMapMesh(mesh, 1, 1);
    ExpectVertices(mesh->vertices, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, "1 x 1");
    EXPECT_EQ(mesh->uv, (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 2, 1, 1, 2, 3}));

    // Two rows of three columns make 6 cells of 6 indices, 36 in total. Cell (1, 2) is number 1 *
    // 3 + 2 = 5, so its indices start at 5 * 6 = 30.
    H::InitMapMesh(mesh, 2, 3);
    H::RemoveMapMeshCell(mesh, 3, 1, 2);  // indices 30..35
    // A removed cell keeps its six slots, set to 0, which gives triangles without area and leaves
    // the other cells' positions alone. Index 0 is zero in an untouched grid too, because the
    // first triangle starts at vertex 0 and nothing else uses that corner.
    for (int i = 0; i < 36; ++i) EXPECT_EQ(mesh->triangles[i] == 0, i >= 30 || i == 0) << i;

    H::InitCellsMeshBegin(3, 4);
    EXPECT_EQ(H::cellsCols, 4);
    H::RemoveCell(1, 2);
    for (int i = 0; i < 72; ++i) EXPECT_EQ(H::cellsTriangles[i] == 0, (i >= 36 && i <= 41) || i == 0) << i;
    engine::Mesh* built = H::InitCellsMeshEnd();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->vertices.size(), 20u);
    EXPECT_EQ(built->triangles, H::cellsTriangles);
    EXPECT_EQ(built->vertices[19], Vector3(4, 0, 3));
    // Rows hold 5 vertices, so 6 is row 1, column 1. Its uv is (1, 1) and not a fraction: the
    // coordinates count cells and are not divided by the grid size.
    EXPECT_EQ(built->uv[6], Vector2(1, 1));  // vertex (1, 1)
}

TEST_F(MapMeshHelplerTest, CellsOutsideTheGridAreRefusedAndWriteNothing) {
    engine::Mesh* mesh = NewEmptyMesh();
    H::InitMapMesh(mesh, 2, 3);
    const std::vector<int> before = mesh->triangles;
    // Row and column need separate checks, since a flat index would let some pass: (0, 3) with 3
    // columns is cell 3, which is really (1, 0). With cols 6 the same 36 indices hold a single
    // row, so row 1 is outside.
    struct Case {
        int cols, row, col;
    } cases[] = {{3, 2, 0}, {3, 0, 3}, {3, -1, 0}, {3, 0, -1}, {0, 0, 0}, {6, 1, 0}};
    for (const auto& c : cases)
        EXPECT_THROW(H::RemoveMapMeshCell(mesh, c.cols, c.row, c.col), std::out_of_range) << c.row << "," << c.col;
    EXPECT_EQ(mesh->triangles, before);

    H::InitCellsMeshBegin(2, 2);
    const std::vector<int> cells = H::cellsTriangles;
    EXPECT_THROW(H::RemoveCell(2, 0), std::out_of_range);
    EXPECT_THROW(H::RemoveCell(0, 2), std::out_of_range);
    EXPECT_THROW(H::RemoveCell(-1, 1), std::out_of_range);
    EXPECT_EQ(H::cellsTriangles, cells);

    EXPECT_THROW(H::InitCellsMeshBegin(-1, 2), std::invalid_argument);
    EXPECT_THROW(H::InitCellsMeshBegin(2048, 1024), std::length_error);
    EXPECT_THROW(H::InitMapMesh(nullptr, 1, 1), std::invalid_argument);
}

TEST_F(MapMeshHelplerTest, MoveLineWithTextureScaleAndEndMarker) {
    engine::Material* shared = NewMaterial("line");
    engine::GameObject* line = MeshObject("Line", shared);
    engine::GameObject* marker = MeshObject("Marker", nullptr);
    H::InitMoveLine(line, marker, 0, 0, 2, 0);
    ExpectVertices(MeshOf(line)->vertices, {{0, 0, 0.1f}, {2, 0, 0.1f}, {2, 0, -0.1f}, {0, 0, -0.1f}}, "line");
    EXPECT_EQ(MeshOf(line)->uv, (std::vector<Vector2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(MeshOf(line)->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The renderer's own material instance repeats 5 times a unit; the shared one is untouched.
    auto* renderer = line->GetComponent<engine::MeshRenderer>();
    auto* own = dynamic_cast<engine::Material*>(renderer->sharedMaterial());
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->mainTextureScale(), Vector2(10, 1));
    EXPECT_EQ(shared->mainTextureScale(), Vector2(1, 1));
    // beginZ is not below endZ: the marker runs from (2, 0, 0) towards (2.2, 0, -0.2).
    const float o = 0.1f / std::sqrt(2.0f);
    // o is the half width 0.1 split over both axes: the direction (1, -1) has the perpendicular
    // (1, 1) / sqrt(2), so x and z each shift by about 0.0707. The first two corners add o, the
    // last two subtract it.
    ExpectVertices(MeshOf(marker)->vertices,
                   {{2 + o, 0, o}, {2.2f + o, 0, -0.2f + o}, {2.2f - o, 0, -0.2f - o}, {2 - o, 0, -o}}, "marker");

    // An object without a mesh filter is refused before either mesh changes.
    auto* bare = engine::GameObject::Create("Bare");
    // The bare object is tried in both roles. Had the line been written before the marker was
    // checked, its second vertex would now sit near x = 9.
    EXPECT_THROW(H::InitMoveLine(line, bare, 5, 5, 9, 9), std::invalid_argument);
    EXPECT_THROW(H::InitMoveLine(bare, nullptr, 5, 5, 9, 9), std::invalid_argument);
    EXPECT_EQ(MeshOf(line)->vertices[1].x, 2);
}

// Territory quads and kingdom edges collect in the same static lists, so the two meshes cannot be
// built interleaved: one has to be ended before the other begins.
TEST_F(MapMeshHelplerTest, TerritoryAndKingdomEdgeBuildersShareTheirLists) {
    EXPECT_EQ(H::CreateManorMeshEnd(), nullptr);  // before any quad, too
    H::CreateManorMeshBegin();
    EXPECT_EQ(H::CreateManorMeshEnd(), nullptr);
    H::AddManor(2, 3);
    H::AddManor(5, 5);
    engine::Mesh* manor = H::CreateManorMeshEnd();
    ASSERT_NE(manor, nullptr);
    ExpectVertices(std::vector<Vector3>(manor->vertices.begin(), manor->vertices.begin() + 4),
                   {{2, 0, 3}, {3, 0, 3}, {2, 0, 4}, {3, 0, 4}}, "manor");
    EXPECT_EQ(manor->triangles, (std::vector<int>{0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7}));
    EXPECT_EQ(std::vector<Vector2>(manor->uv.begin(), manor->uv.begin() + 4), kRowOrder);

    H::CreateKingdomEdgeBegin(0.1f);  // discards the territory quads
    EXPECT_EQ(H::manorCount, 0);
    EXPECT_EQ(H::CreateKingdomEdgeEnd(), nullptr);
    // With width 0.1, an edge along x covers z 0 to 0.1 and starts 0.1 before its first point, at
    // x = -0.1. An edge along z lies on the lower x side, 2.9 to 3, and lists its z = 4 end first.
    H::AddKingdomEdge(0, 0, 5, 0);
    H::AddKingdomEdge(3, 0, 3, 4);
    engine::Mesh* edges = H::CreateKingdomEdgeEnd();
    ASSERT_NE(edges, nullptr);
    ExpectVertices(edges->vertices,
                   {{-0.1f, 0, 0}, {5, 0, 0}, {-0.1f, 0, 0.1f}, {5, 0, 0.1f}, {2.9f, 0, 4}, {3, 0, 4}, {2.9f, 0, 0}, {3, 0, 0}},
                   "edges");
    EXPECT_EQ(edges->triangles, (std::vector<int>{0, 2, 1, 2, 3, 1, 4, 6, 5, 6, 7, 5}));
    EXPECT_FLOAT_EQ(H::edgeWidth, 0.1f);
    // The lists stay after an end call, until the next begin.
    EXPECT_EQ(H::manorVertices.size(), 8u);
}

TEST_F(MapMeshHelplerTest, FlatQuadAndAreaFrame) {
    engine::Material* mat = NewMaterial("quad");
    engine::GameObject* quad = H::CreateNormalGameObject(4, 2, mat);
    ExpectVertices(MeshOf(quad)->vertices, {{-2, 0, -1}, {2, 0, -1}, {-2, 0, 1}, {2, 0, 1}}, "quad");
    EXPECT_EQ(MeshOf(quad)->triangles, (std::vector<int>{0, 2, 1, 1, 2, 3}));
    EXPECT_EQ(MeshOf(quad)->uv, kRowOrder);
    EXPECT_EQ(quad->GetComponent<engine::MeshRenderer>()->sharedMaterial(), mat);

    engine::Material* walls = NewMaterial("walls");
    engine::Material* frame = NewMaterial("frame");
    // Size 4 puts the walls 2 from the centre, and 16 vertices make four walls of 4. The 48
    // indices are 24 for one side of the walls followed by 24 for the other, so they show from
    // inside and outside.
    engine::GameObject* effect = H::CreateAreaSizeEffect(4, walls, frame);
    engine::Mesh* w = MeshOf(effect);
    ASSERT_EQ(w->vertices.size(), 16u);
    ASSERT_EQ(w->triangles.size(), 48u);
    ExpectVertices(std::vector<Vector3>(w->vertices.begin() + 4, w->vertices.begin() + 8),
                   {{2, 0, 2}, {2, 1, 2}, {2, 0, -2}, {2, 1, -2}}, "wall 1");
    EXPECT_EQ(std::vector<int>(w->triangles.begin() + 6, w->triangles.begin() + 12), (std::vector<int>{4, 5, 6, 5, 7, 6}));
    // The second side of wall 1 starts at 24 + 6 = 30. It reuses vertices 4 to 7 with the opposite
    // winding.
    EXPECT_EQ(std::vector<int>(w->triangles.begin() + 30, w->triangles.begin() + 36), (std::vector<int>{6, 7, 4, 7, 5, 4}));
    EXPECT_EQ(std::vector<Vector2>(w->uv.begin(), w->uv.begin() + 4), (std::vector<Vector2>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    auto* wr = effect->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(wr->sharedMaterial(), walls);
    EXPECT_EQ(wr->shadowCastingMode(), engine::Renderer::ShadowCastingMode::Off);
    EXPECT_FALSE(wr->receiveShadows());

    ASSERT_EQ(effect->transform()->childCount(), 1);
    engine::GameObject* child = effect->transform()->GetChild(0)->gameObject();
    engine::Mesh* f = MeshOf(child);
    ASSERT_EQ(f->vertices.size(), 16u);
    ASSERT_EQ(f->triangles.size(), 24u);
    ExpectVertices(std::vector<Vector3>(f->vertices.begin() + 8, f->vertices.begin() + 12),
                   {{2, 0, -1.5f}, {2, 0, -2.5f}, {-2, 0, -1.5f}, {-2, 0, -2.5f}}, "strip 2");
    EXPECT_EQ(std::vector<int>(f->triangles.begin() + 18, f->triangles.end()), (std::vector<int>{12, 13, 14, 13, 15, 14}));
    EXPECT_EQ(child->GetComponent<engine::MeshRenderer>()->sharedMaterial(), frame);
    EXPECT_FALSE(child->GetComponent<engine::MeshRenderer>()->receiveShadows());
}

// An object may carry both renderer kinds. GetMeshRenderer and SetMeshRendererMaterials pick the
// skinned one when both exist, while the GameObject functions are tied to a kind: the Skin pair to
// the skinned renderer, the other pair to the plain one.
TEST_F(MapMeshHelplerTest, MaterialFunctionsPreferTheSkinnedRenderer) {
    engine::Material* a = NewMaterial("a");
    engine::Material* b = NewMaterial("b");
    engine::Material* c = NewMaterial("c");
    auto* both = engine::GameObject::Create("Both");
    auto* skinned = both->AddComponent<engine::SkinnedMeshRenderer>();
    auto* plain = both->AddComponent<engine::MeshRenderer>();
    skinned->set_sharedMaterials({a, b});
    plain->set_sharedMaterial(a);
    auto* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(both->transform());
    auto* childPlain = child->AddComponent<engine::MeshRenderer>();

    EXPECT_EQ(H::GetMeshRenderer(both), skinned);
    EXPECT_EQ(H::GetMeshRenderer(child), childPlain);
    EXPECT_EQ(H::GetMeshRenderer(engine::GameObject::Create("None")), nullptr);
    EXPECT_EQ(H::GetAllMeshRenderer(both), (std::vector<engine::Renderer*>{skinned, plain, childPlain}));

    // A single material goes into each existing slot, so the count stays 2. The vector overload
    // replaces the whole list and can change the count, here to 1.
    H::SetMeshRendererMaterials(both, c);
    EXPECT_EQ(skinned->sharedMaterials(), (std::vector<engine::Object*>{c, c}));
    EXPECT_EQ(plain->sharedMaterial(), a);
    H::SetMeshRendererMaterials(both, std::vector<engine::Material*>{b});
    EXPECT_EQ(skinned->sharedMaterials(), (std::vector<engine::Object*>{b}));

    H::SetGameObjectMaterial(both, c);
    EXPECT_EQ(plain->sharedMaterial(), c);
    H::SetGameObjectSkinMaterial(both, a);
    EXPECT_EQ(skinned->sharedMaterial(), a);
    // Reading the material gives the renderer an instance of its own. A second read must return
    // that same instance, otherwise repeated reads would pile up copies.
    engine::Material* inst = H::GetGameObjectMaterial(both);
    ASSERT_NE(inst, nullptr);
    EXPECT_NE(inst, c);  // the renderer's own copy
    EXPECT_EQ(H::GetGameObjectMaterial(both), inst);
    EXPECT_EQ(H::GetGameObjectSkinMaterial(child), nullptr);
    H::SetGameObjectSkinMaterial(child, a);  // no skinned renderer: nothing
    EXPECT_EQ(H::GetGameObjectMaterial(engine::GameObject::Create("None")), nullptr);
}

TEST_F(MapMeshHelplerTest, TextureOffsetAndScaleShowTheSpritesArea) {
    auto tex = std::make_shared<engine::Texture2D>();
    tex->width = 256;
    tex->height = 128;
    auto* texture = static_cast<engine::Texture2D*>(engine::KeepAsset(tex));
    auto sp = std::make_shared<engine::Sprite>();
    sp->texture = engine::Ref<engine::Texture2D>(texture);
    // rect is the full 64 x 32 sprite, and textureRect the trimmed part, which starts (8, 4)
    // inside it. The full area is shown, so its corner is (40 - 8, 20 - 4) = (32, 16), giving
    // offsets 32 / 256 and 16 / 128, both 0.125. The scale is 64 / 256 and 32 / 128, both 0.25.
    sp->rect = {0, 0, 64, 32};
    sp->set_textureRect({40, 20, 56, 28});
    sp->textureRectOffset = {8, 4};
    auto* sprite = static_cast<engine::Sprite*>(engine::KeepAsset(sp));

    engine::Material* mat = NewMaterial("icon");
    H::SetTextureOffsetAndTill(mat, "_MainTex", sprite);
    EXPECT_EQ(mat->GetTextureOffset("_MainTex"), Vector2(0.125f, 0.125f));
    EXPECT_EQ(mat->GetTextureScale("_MainTex"), Vector2(0.25f, 0.25f));
    const int id = engine::Shader::PropertyToID("_Mask");
    H::SetTextureOffsetAndTill(mat, id, sprite);
    EXPECT_EQ(mat->GetTextureOffset("_Mask"), Vector2(0.125f, 0.125f));
    EXPECT_EQ(mat->GetTextureScale(id), Vector2(0.25f, 0.25f));
    // An untrimmed sprite shows its own rectangle.
    sp->textureRectOffset = {};
    auto plain = std::make_shared<engine::Sprite>();
    plain->texture = engine::Ref<engine::Texture2D>(texture);
    plain->rect = {128, 64, 128, 64};
    H::SetTextureOffsetAndTill(mat, "_MainTex", static_cast<engine::Sprite*>(engine::KeepAsset(plain)));
    EXPECT_EQ(mat->mainTextureOffset(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(mat->mainTextureScale(), Vector2(0.5f, 0.5f));
    // Copies carry the placements.
    EXPECT_EQ(engine::Material::CreateCopy(*mat)->GetTextureScale(id), Vector2(0.25f, 0.25f));

    EXPECT_THROW(H::SetTextureOffsetAndTill(mat, "_MainTex", nullptr), std::invalid_argument);
    auto noTexture = std::make_shared<engine::Sprite>();
    EXPECT_THROW(H::SetTextureOffsetAndTill(mat, "_MainTex", noTexture.get()), std::invalid_argument);
}

TEST_F(MapMeshHelplerTest, TestComponentDrawsTheGridWithItsHoles) {
    auto* go = engine::GameObject::Create("MapMesh");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<MapMesh>();
    Frames(2);
    engine::Mesh* m = MeshOf(go);
    ASSERT_NE(m, nullptr);
    // These counts fit 10 x 10 cells: 11 * 11 vertices and 100 * 6 indices. Cells 24 to 26 are
    // therefore row 2, columns 4 to 6, and 55 is row 5, column 5.
    EXPECT_EQ(m->vertices.size(), 121u);
    ASSERT_EQ(m->triangles.size(), 600u);
    for (int cell : {24, 25, 26, 55})
        for (int k = 0; k < 6; ++k) EXPECT_EQ(m->triangles[6 * cell + k], 0) << cell;
    EXPECT_NE(m->triangles[6 * 23 + 1], 0);
    EXPECT_EQ(m->normals.size(), 121u);
    // With 11 vertices a row, 12 is row 1, column 1, away from the rim and the holes. A flat grid
    // has vertical normals, so a y of 0 would mean none was computed.
    EXPECT_EQ(m->normals[12].y != 0, true);
}

}  // namespace
