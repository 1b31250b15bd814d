/*
 * Checks the mesh that a map component builds from tile numbers: where its window of cells starts,
 * how quads and texture coordinates are laid out, and how large the buffers may grow. Init takes
 * the window size, the cell size and a limit of quads per side; ReBuildMesh then looks up tiles
 * through the MapDataManager singleton and fills the component's mesh. The scratch arrays are
 * static, so the fixture releases them, and the manager, before and after a test. The last test
 * needs no fixture and covers engine::Mesh itself: sub-meshes, index checks, normals and bounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "content/MapDataWriter.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"
#include "worldmap/data/MapCustomMesh.h"
#include "worldmap/data/MapDataManager.h"

namespace {

using namespace std::chrono_literals;
using engine::Vector2;
using engine::Vector3;
using vaskor::worldmap::MapCustomMesh;
using vaskor::worldmap::MapDataManager;
namespace md = vaskor::content::mapdata;

class MapCustomMeshTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MapDataManager::DestroyInstance();
        MapDataManager::SetMapAreaSize(1280, 1280);
        // Must come before the test's own Init: the scratch is shared by components, and
        // ScratchQuads() would otherwise still report a size left by an earlier test.
        MapCustomMesh::ReleaseScratch();
        auto* go = engine::GameObject::Create("Surface");
        renderer_ = go->AddComponent<engine::MeshRenderer>();
        mesh_ = go->AddComponent<MapCustomMesh>();
    }
    void TearDown() override {
        MapCustomMesh::ReleaseScratch();
        MapDataManager::DestroyInstance();
        EngineTest::TearDown();
    }
    // Surface level 0: every tile (x, y) of the 128 x 128 grid is tile.
    void LoadSurface(int16_t tile) {
        md::TileGridData g{128, 128, std::vector<int16_t>(128 * 128, tile)};
        // The grid is stored with y running fastest, so index 0 is cell (0, 0). One empty cell
        // among filled ones lets a test see both outcomes in a single rebuild.
        g.values[0] = 0;  // cell (0, 0): no tile
        auto bytes = md::WriteSurface({{0, {g}}});
        auto* text = static_cast<engine::TextAsset*>(
            engine::KeepAsset(std::make_shared<engine::TextAsset>(std::string(bytes.begin(), bytes.end()))));
        bool ok = false;
        MapDataManager::Instance().DeserializeSurfaceData(text, [&](bool r) { ok = r; });
        ASSERT_TRUE(MapDataManager::Instance().WaitForDecoding(10s));
        // The decoded result is handed over during a frame, not by the decoding thread, so ok
        // stays false until this runs. The callback writes to a local, hence delivery has to
        // happen before the helper returns.
        Frame();
        ASSERT_TRUE(ok);
    }
    engine::MeshRenderer* renderer_ = nullptr;
    MapCustomMesh* mesh_ = nullptr;
};

TEST_F(MapCustomMeshTest, WakesWithAFilterAndAMeshOfItsOwn) {
    auto* filter = mesh_->gameObject()->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(mesh_->mesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh(), mesh_->mesh());
    EXPECT_EQ(mesh_->mesh()->indexFormat, engine::Mesh::IndexFormat::UInt32);
    // The Ref reads as null once its target is destroyed, so it can tell that the mesh went away
    // without keeping it alive.
    engine::Ref<engine::Mesh> held(mesh_->mesh());
    engine::Object::DestroyImmediate(mesh_->gameObject());
    Frame();
    EXPECT_EQ(held.get(), nullptr) << "destroying the component destroys its mesh";
}

TEST_F(MapCustomMeshTest, WindowStartsOnTheCellGridTowardZero) {
    // The start is (center - size / 2) / cell, cut toward zero, times the cell. For center 5: 5 -
    // 50 = -45, -4.5 becomes -4, so -40; rounding down would give -50. For 105: 55 becomes 5, so
    // 50.
    struct Case {
        Vector2 center;
        float startX, startZ;
    } cases[] = {{{5, 5}, -40, -40}, {{105, 105}, 50, 50}, {{-100, 200}, -150, 150}};
    for (const auto& c : cases) {
        mesh_->Init({100, 100}, 10, 16);
        mesh_->ReBuildMesh(2, 0, c.center, 0);
        const auto& v = mesh_->mesh()->vertices;
        // The buffers have the full capacity given to Init, 16 x 16 quads of 4 vertices, although
        // the window of 100 by 100 covers just 10 x 10 cells.
        ASSERT_EQ(v.size(), 16u * 16u * 4u);
        EXPECT_EQ(v[0], Vector3(c.startX, 0, c.startZ));
        // Quads go column by column: quad 1 is the next row of column 0,
        // quad 10 the first row of column 1; 100 quads in all.
        EXPECT_EQ(v[4], Vector3(c.startX, 0, c.startZ + 10));
        EXPECT_EQ(v[40], Vector3(c.startX + 10, 0, c.startZ));
        // Quad 99 is column 9, row 9, and vertex 2 is the corner opposite vertex 0, so it lies at
        // start + 90 + 10 on both axes.
        EXPECT_EQ(v[99 * 4 + 2], Vector3(c.startX + 100, 0, c.startZ + 100));
        EXPECT_EQ(v[100 * 4 + 2], Vector3::zero()) << "quads beyond the window stay at the origin";
        // The bounds are centred on the requested point, not on the snapped window: for center 5
        // the quads span -40 to 60, while the bounds span -45 to 55.
        EXPECT_EQ(mesh_->bound().center, Vector3(c.center.x, 0, c.center.y));
        EXPECT_EQ(mesh_->mesh()->bounds().size, Vector3(100, 0, 100));
        EXPECT_EQ(renderer_->localBounds().center, Vector3(c.center.x, 0, c.center.y));
    }
    EXPECT_EQ(renderer_->shadowCastingMode(), engine::Renderer::ShadowCastingMode::Off);
}

TEST_F(MapCustomMeshTest, TilesCutTheAtlasAndEmptyTilesStayUndrawn) {
    mesh_->Init({20, 20}, 10, 4);
    // Edges in pixels of a 2048 atlas holding 16 x 16 tiles of 128, numbered from 1 along the top
    // row, with one pixel trimmed from each side. Tile 17 is column 0 of the second row: bottom
    // 2048 - 2 * 128 + 1 = 1793, top 1793 + 126 = 1919.
    struct Case {
        int tile;
        float left, right, bottom, top;
    } cases[] = {{1, 1, 127, 1921, 2047}, {17, 1, 127, 1793, 1919}, {16, 1921, 2047, 1921, 2047},
                 {256, 1921, 2047, 1, 127}};
    for (const auto& c : cases) {
        MapCustomMesh::CreateQuadToArrays({3, 4}, 2, c.tile, 10);
        const auto& uv = MapCustomMesh::ScratchUVs();
        // Quad 2 owns vertices 8 to 11 and triangle indices 12 to 17. Its corners run left-bottom,
        // left-top, right-top, right-bottom.
        EXPECT_EQ(uv[8], Vector2(c.left / 2048, c.bottom / 2048)) << c.tile;
        EXPECT_EQ(uv[9], Vector2(c.left / 2048, c.top / 2048)) << c.tile;
        EXPECT_EQ(uv[10], Vector2(c.right / 2048, c.top / 2048)) << c.tile;
        EXPECT_EQ(uv[11], Vector2(c.right / 2048, c.bottom / 2048)) << c.tile;
        const auto& t = MapCustomMesh::ScratchTriangles();
        EXPECT_EQ(std::vector<int>(t.begin() + 12, t.begin() + 18), (std::vector<int>{8, 9, 10, 10, 11, 8}));
    }
    MapCustomMesh::CreateQuadToArrays({3, 4}, 2, 0, 10);
    const auto& t = MapCustomMesh::ScratchTriangles();
    // Tile 0 overwrites the indices left by the previous tile with zeros. Such triangles have no
    // area, so the quad disappears while the arrays keep their size.
    EXPECT_EQ(std::vector<int>(t.begin() + 12, t.begin() + 18), std::vector<int>(6, 0));
    MapCustomMesh::CreateQuadToArrays({3, 4}, 16, 1, 10);   // past the arrays: nothing
    MapCustomMesh::CreateQuadToArrays({3, 4}, -1, 1, 10);
    EXPECT_EQ(MapCustomMesh::ScratchUVs().size(), 64u);
}

TEST_F(MapCustomMeshTest, RebuildReadsTheStoreAndReusesItsBuffers) {
    mesh_->Init({20, 20}, 10, 8);
    // Center -630 with size 20 puts the window's start at -640, the edge of the 1280 wide area and
    // thus cell (0, 0) of the tile grid.
    mesh_->ReBuildMesh(2, 0, {-630, -630}, 0);
    // A reference into the mesh, so the later checks see what the following rebuilds write.
    const auto& tris = mesh_->mesh()->triangles;
    EXPECT_TRUE(std::all_of(tris.begin(), tris.end(), [](int i) { return i == 0; })) << "nothing before the asset";
    LoadSurface(17);
    mesh_->ReBuildMesh(2, 0, {-630, -630}, 0);
    // Window (-640, -640)..(-620, -620): cell (0, 0) has no tile, the others 17.
    EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 6), std::vector<int>(6, 0));
    // Quad 1 is the next row of column 0, cell (0, 1), which has tile 17; its indices start at
    // vertex 4.
    EXPECT_EQ(std::vector<int>(tris.begin() + 6, tris.begin() + 12), (std::vector<int>{4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(mesh_->mesh()->uv[4], Vector2(1.0f / 2048, 1793.0f / 2048));
    EXPECT_EQ(mesh_->mesh()->normals[4], Vector3::up());
    const auto* vdata = mesh_->mesh()->vertices.data();
    const auto* tdata = tris.data();
    mesh_->ReBuildMesh(1, 0, {-630, -630}, 0);  // the terrain layer: no tiles
    EXPECT_EQ(mesh_->mesh()->vertices.data(), vdata) << "rebuilt in place";
    EXPECT_EQ(tris.data(), tdata);
    EXPECT_TRUE(std::all_of(tris.begin(), tris.end(), [](int i) { return i == 0; }));
}

TEST_F(MapCustomMeshTest, ScratchGrowsForALargerInitAndAWindowIsCutToIt) {
    mesh_->Init({40, 40}, 10, 2);
    EXPECT_EQ(MapCustomMesh::ScratchQuads(), 4u);
    LoadSurface(3);
    mesh_->ReBuildMesh(2, 0, {0, 0}, 0);  // 16 cells into 4 quads: cut, no overrun
    EXPECT_EQ(mesh_->mesh()->vertices.size(), 16u);
    mesh_->Init({40, 40}, 10, 4);
    EXPECT_EQ(MapCustomMesh::ScratchQuads(), 16u);
    mesh_->ReBuildMesh(2, 0, {0, 0}, 0);
    EXPECT_EQ(mesh_->mesh()->vertices.size(), 64u);
    // Quad 15 is column 3, row 3: the window starts at -20, and -20 + 30 + 10 = 20 is its far
    // corner.
    EXPECT_EQ(mesh_->mesh()->vertices[15 * 4 + 2], Vector3(20, 0, 20));
    mesh_->Init({40, 40}, 0, 4);  // a zero cell size draws nothing rather than dividing by it
    mesh_->ReBuildMesh(2, 0, {0, 0}, 0);
    EXPECT_EQ(mesh_->mesh()->vertices[2], Vector3::zero());
}

TEST_F(MapCustomMeshTest, InitRefusesMoreThanTheMostQuadsBeforeChangingAnything) {
    mesh_->Init({40, 40}, 10, 4);
    ASSERT_EQ(MapCustomMesh::ScratchQuads(), 16u);
    // Set to On because a successful Init leaves it Off; a refused one that got that far would
    // show.
    renderer_->set_shadowCastingMode(engine::Renderer::ShadowCastingMode::On);
    // 257 squared is 66049, just over the limit of 65536. The squares of 65536 and 2147483647 wrap
    // to 0 and 1 in 32 bits, so a check on a 32-bit product would let them through.
    for (int32_t side : {257, 2048, 65536, 2147483647}) {
        EXPECT_THROW(mesh_->Init({1, 1}, 5, side), std::invalid_argument) << side;
        EXPECT_EQ(MapCustomMesh::ScratchQuads(), 16u) << side;
        EXPECT_EQ(mesh_->rectSize, Vector2(40, 40)) << side;
        EXPECT_EQ(mesh_->cellSize, 10) << side;
    }
    EXPECT_EQ(renderer_->shadowCastingMode(), engine::Renderer::ShadowCastingMode::On) << "untouched";
    mesh_->Init({40, 40}, 10, 256);  // the most itself
    EXPECT_EQ(MapCustomMesh::ScratchQuads(), 65536u);
}

TEST(Mesh, SubMeshesBoundsAndNormals) {
    vaskor::test::TempDir dir;
    engine::Mesh m;
    m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    m.set_subMeshCount(2);
    EXPECT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 2}, 0));
    EXPECT_TRUE(m.SetTriangles(std::vector<int>{2, 3, 0}, 1));
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1, 4}, 1)) << "a vertex out of range";
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1}, 0)) << "not whole triangles";
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1, 2}, 2)) << "no such sub-mesh";
    // The refused SetTriangles calls on sub-mesh 1 left its earlier triangles in place.
    EXPECT_EQ(m.GetTriangles(1), (std::vector<int>{2, 3, 0}));
    m.RecalculateNormals();
    ASSERT_EQ(m.normals.size(), 4u);
    for (auto& n : m.normals) EXPECT_EQ(n, Vector3::up());
    EXPECT_EQ(m.bounds().center, Vector3(0.5f, 0, 0.5f));
    // Explicit bounds hold until RecalculateBounds derives them from the vertices again.
    m.set_bounds({{5, 5, 5}, {1, 1, 1}});
    EXPECT_EQ(m.bounds().center, Vector3(5, 5, 5));
    m.RecalculateBounds();
    EXPECT_EQ(m.bounds().center, Vector3(0.5f, 0, 0.5f));
    m.vertices.resize(70000);
    // The indices 0, 1, 2 would fit; it is the count of 70000 vertices that a 16-bit format
    // refuses.
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1, 2}, 0)) << "beyond 16-bit indices";
    m.indexFormat = engine::Mesh::IndexFormat::UInt32;
    EXPECT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 69999}, 0));
    m.Clear();
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.GetTriangles(1).empty());
    // Clear empties the sub-meshes but keeps their number, which is why GetTriangles(1) is still a
    // valid question.
    EXPECT_EQ(m.subMeshCount(), 2);
}

}  // namespace
