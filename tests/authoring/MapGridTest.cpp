// The map grid: its size and placement over a map scene, the cells and
// their labels and colours, the position <-> cell conversions, the road
// pattern, and a ray through a cell's screen point hitting that cell.

#include <gtest/gtest.h>

#include "authoring/Launcher.h"
#include "authoring/MapGrid.h"
#include "authoring/MapSceneFixture.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"

namespace vaskor::test {
namespace {

using tools::AdventureConst;
using tools::MapGrid;
using tools::MapGridManager;
using tools::MapGridState;
using engine::Vector3;

// Default tolerance for positions that have been multiplied by the cell gaps and shifted by the
// map offset. Checks that need a tighter or looser bound pass their own eps.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps = kEps) {
    // The bound is inclusive and applies to each axis separately. A NaN coordinate fails, because
    // NaN <= eps is false.
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}

// Reads the colour back from the cell's material instead of deriving it from the state. The two
// can differ, as they do on a fresh clone.
engine::Color Tint(const MapGrid* g) { return g->mat->GetColor(MapGrid::kTintColor); }

using MapGridTest = MapSceneTest;

// A cell's x is column * GapX and its z is row * GapZ, less HalfGapZ on an odd column. The row
// therefore depends on the column's parity: z = 2 * GapZ - HalfGapZ is row 2 in column 1. Exact
// halves go to the even neighbour, so 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4.
TEST_F(MapGridTest, ConversionsRoundHalvesToEvenWithTheDividendsSign) {
    EXPECT_TRUE(Near(MapGridManager::GetPosByRowCol(0, 1), {0.63f, 0, -0.36373067f}, 1e-6f));
    // The position functions take (row, column) but a V2Int holds (column, row), so row 0, column
    // 1 comes back as (1, 0).
    EXPECT_EQ(MapGridManager::GetRowColByPos({0.63f, 0, -0.36373067f}), tools::V2Int(1, 0));
    // An odd column below 0 shifts the other way (-1 mod 2 is -1).
    EXPECT_TRUE(Near(MapGridManager::GetPosByRowCol(2, -1), {-0.63f, 0, 2 * AdventureConst::GapZ + AdventureConst::HalfGapZ}));
    struct Case {
        float x, z;
        tools::V2Int want;  // column, row
    } cases[] = {
        {0.5f * AdventureConst::GapX, 0, {0, 0}},                         // half a column: the even one
        {1.5f * AdventureConst::GapX, 0, {2, 0}},
        {-0.5f * AdventureConst::GapX, 0, {0, 0}},
        {-0.6f * AdventureConst::GapX, 0, {-1, 0}},                       // beyond half: column -1
        {0, 2.5f * AdventureConst::GapZ, {0, 2}},                         // half a row: the even one
        {0, 3.5f * AdventureConst::GapZ, {0, 4}},
        {AdventureConst::GapX, 2 * AdventureConst::GapZ - AdventureConst::HalfGapZ, {1, 2}},
        {-AdventureConst::GapX, 2 * AdventureConst::GapZ + AdventureConst::HalfGapZ, {-1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapGridManager::GetRowColByPos({c.x, 0, c.z}), c.want) << c.x << ", " << c.z;
        // Snapping a position must give the centre of the cell the position converts to. The want
        // pair is swapped here because GetPosByRowCol takes the row first.
        EXPECT_TRUE(Near(MapGridManager::GetPosByWorldPos({c.x, 0, c.z}), MapGridManager::GetPosByRowCol(c.want.y, c.want.x)));
    }
}

// Odd counts leave a middle cell: (15 - 1) / 2 = 7 and (17 - 1) / 2 = 8. Moving the layer by minus
// that cell's position puts the middle cell on the world origin.
TEST_F(MapGridTest, TenByTenSceneGivesOddCountsCentredOnTheOrigin) {
    Loaded(MapFile(10, 10));
    EXPECT_EQ(Grid().rows, 15);
    EXPECT_EQ(Grid().cols, 17);
    EXPECT_TRUE(console_->Contains("scene width:10, height:10, rows:15, cols:17"));
    // Column 8 is even, so no half-row shift enters here: the centre is (8 * GapX, 0, 7 * GapZ),
    // with x = 5.04.
    const Vector3 centre = MapGridManager::GetPosByRowCol(7, 8);
    EXPECT_TRUE(Near(AdventureConst::MapOffset, {-centre.x, 0, -centre.z}));
    engine::GameObject* layer = Grid().tfGridLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name(), "GridLayer");
    EXPECT_TRUE(Near(layer->transform()->position(), AdventureConst::MapOffset));
    // The layer's offset and the cell's local position cancel out. If either used another row or
    // column as the middle, this sum would not be zero.
    EXPECT_TRUE(Near(Grid().GetGrid(7, 8)->transform()->position(), {0, 0, 0}));

    const int terrain = engine::LayerMask::NameToLayer("Terrain");
    // NameToLayer must have found the layer before its index is used as a shift count below, since
    // shifting by a negative number is undefined.
    ASSERT_GE(terrain, 0);
    EXPECT_EQ(Grid().layerMask, 1 << terrain);
    MapGrid* g = Grid().GetGrid(3, 5);
    ASSERT_NE(g, nullptr);
    // The object name and the site label put the column first, while GetGrid takes the row first:
    // row 3, column 5 is "5-3" and "5,3".
    EXPECT_EQ(g->gameObject()->name(), "5-3");
    EXPECT_EQ(g->gameObject()->layer(), terrain);
    EXPECT_EQ(g->transform()->parent(), layer->transform());
    EXPECT_TRUE(Near(g->transform()->localScale(), {0.7f, 0.7f, 0.7f}));
    // Cells are children of the shifted layer, so their local position is the plain conversion
    // result, without MapOffset.
    EXPECT_TRUE(Near(g->transform()->localPosition(), MapGridManager::GetPosByRowCol(3, 5)));
    EXPECT_EQ(g->row, 3);
    EXPECT_EQ(g->col, 5);
    // The key combines both indices, row 3 in the ten-thousands and column 5 in the units: 3 *
    // 10000 + 5.
    EXPECT_EQ(g->key, 30005);
    EXPECT_EQ(g->txtSite->text(), "5,3");
    EXPECT_EQ(g->txtValue->text(), "value");  // no paths: the template's text
    EXPECT_EQ(g->state, MapGridState::Default);
    auto* collider = g->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_NE(collider->sharedMesh(), nullptr);

    // Bounds of the lookups.
    EXPECT_NE(Grid().GetGrid(14, 16), nullptr);
    // The V2Int overload reads (column, row), so (16, 14) names the same last cell as GetGrid(14,
    // 16).
    EXPECT_EQ(Grid().GetGrid(tools::V2Int(16, 14)), Grid().GetGrid(14, 16));
    // One step outside on each side: row and column -1, then 15 and 17, which equal the counts and
    // so lie one past the last index.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {15, 0}, {0, 17}}) EXPECT_EQ(Grid().GetMapGrid(r, c), nullptr) << r << "," << c;
    // The lookup rounds before it checks the bounds. -0.6 of a column rounds to -1 and finds
    // nothing, while -0.4 rounds to 0 and still finds the first cell. Positions are relative to
    // the grid layer, not to the world.
    EXPECT_EQ(Grid().GetGridByPos({-0.6f * AdventureConst::GapX, 0, 0}), nullptr);
    EXPECT_EQ(Grid().GetGridByPos({-0.4f * AdventureConst::GapX, 0, 0}), Grid().GetGrid(0, 0));
}

TEST_F(MapGridTest, PathsPaintRoadsAndComeBackAsThePattern) {
    auto file = MapFile(10, 10);
    // Row 0: -10 and 0 are road, 1 is not; the extra row and column lie
    // outside the 15 x 17 grid and are skipped.
    file->paths = std::vector<std::vector<int32_t>>(16, std::vector<int32_t>(18, 1));
    (*file->paths)[0][0] = -10;
    (*file->paths)[0][1] = 0;
    (*file->paths)[0][2] = 7;
    // The file must carry its paths before it is loaded, because the cells take their state and
    // value text from it while the grid is built.
    Loaded(file);
    MapGrid* road = Grid().GetGrid(0, 0);
    EXPECT_EQ(road->state, MapGridState::Road);
    EXPECT_EQ(road->txtValue->text(), "-10");
    EXPECT_EQ(Grid().GetGrid(0, 1)->state, MapGridState::Road);
    EXPECT_EQ(Grid().GetGrid(0, 2)->state, MapGridState::Default);
    EXPECT_EQ(Grid().GetGrid(0, 2)->txtValue->text(), "7");
    EXPECT_EQ(Grid().GetGrid(4, 4)->txtValue->text(), "1");
    // Each cell colours its own material.
    EXPECT_EQ(Tint(road), tools::ToColor({0, 255, 0, 80}));
    EXPECT_EQ(Tint(Grid().GetGrid(0, 2)), tools::ToColor({255, 255, 255, 40}));
    // With a shared material, painting one cell would recolour the others, so the two cells must
    // hold different material objects.
    EXPECT_NE(road->mat.get(), Grid().GetGrid(0, 2)->mat.get());

    // The pattern is worked out from the cells' states, not copied from the file: -10 and 0 both
    // come back as 0, and 7 comes back as 1. Its size is that of the grid, 15 x 17, not the 16 x
    // 18 that was loaded.
    auto paths = Grid().GetMapPaths();
    ASSERT_EQ(paths.size(), 15u);
    ASSERT_EQ(paths[0].size(), 17u);
    EXPECT_EQ(paths[0][0], 0);
    EXPECT_EQ(paths[0][1], 0);
    EXPECT_EQ(paths[0][2], 1);
    // A cell painted after loading shows up in the next call, and its neighbour in column 4 stays
    // 1.
    Grid().GetGrid(9, 3)->ChangeState(MapGridState::Road);  // painted later
    EXPECT_EQ(Grid().GetMapPaths()[9][3], 0);
    EXPECT_EQ(Grid().GetMapPaths()[9][4], 1);
}

TEST_F(MapGridTest, StatesColoursAndClones) {
    Loaded(MapFile(10, 10));
    MapGrid* g = Grid().GetGrid(2, 3);
    const MapGridState states[] = {MapGridState::Default, MapGridState::Road, MapGridState::Node,
                                   MapGridState::Object, MapGridState::Edge, MapGridState::Trigger};
    for (MapGridState s : states) {
        g->ChangeState(s);
        EXPECT_EQ(Tint(g), tools::ToColor(MapGrid::GetColorByState(s)));
    }
    EXPECT_EQ(MapGrid::GetColorByState(MapGridState::Edge), (engine::Color32{137, 207, 240, 120}));

    // State and rotation are moved off their defaults first, so that the checks below can tell a
    // copied value from a freshly initialised one.
    g->ChangeState(MapGridState::Node);
    g->transform()->SetLocalEulerAngles({0, 30, 0});
    MapGrid* copy = g->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, g);
    EXPECT_TRUE(copy->Equal(g));
    EXPECT_FALSE(copy->Equal(Grid().GetGrid(2, 4)));
    EXPECT_FALSE(copy->Equal(nullptr));
    EXPECT_EQ(copy->state, MapGridState::Node);
    // The clone takes over the Node state but keeps the default tint. Code that needs the matching
    // colour has to call ChangeState on the copy.
    EXPECT_EQ(Tint(copy), tools::ToColor(MapGrid::GetColorByState(MapGridState::Default)));  // not recoloured
    EXPECT_EQ(copy->txtSite->text(), "3,2");
    EXPECT_EQ(copy->transform()->parent(), g->transform()->parent());
    EXPECT_TRUE(Near(copy->transform()->localPosition(), g->transform()->localPosition()));
    EXPECT_TRUE(Near(copy->transform()->localScale(), g->transform()->localScale()));
    EXPECT_TRUE(Near(copy->transform()->localEulerAngles(), {0, 30, 0}, 1e-3f));
}

TEST_F(MapGridTest, RebuildReplacesTheLayerAndHideShowSwitchIt) {
    Grid().SetPathsVisible(true);  // no grid yet: nothing to switch
    Grid().Show();
    Loaded(MapFile(10, 10));
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, where a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> first(Grid().tfGridLayer());
    engine::Ref<MapGrid> oldCell(Grid().GetGrid(0, 0));
    Grid().Hide();
    EXPECT_FALSE(first->activeSelf());
    // Showing the paths also switches a hidden layer back on, so this call undoes the Hide above.
    Grid().SetPathsVisible(true);
    EXPECT_TRUE(first->activeSelf());

    auto bigger = MapFile(20, 10);
    Loaded(bigger);
    EXPECT_FALSE(first->activeSelf());  // deactivated at once, destroyed at the frame's end
    // The new layer is in place before the old one is destroyed. Until the frame ends both objects
    // exist, and the manager already answers with the new one.
    EXPECT_NE(Grid().tfGridLayer(), first.get());
    EXPECT_EQ(Grid().cols, tools::GridColsFor(20));
    Frame();
    EXPECT_FALSE(first);
    EXPECT_FALSE(oldCell);
    EXPECT_NE(Grid().GetGrid(0, 0), nullptr);

    engine::Ref<engine::GameObject> second(Grid().tfGridLayer());
    Grid().Clear();
    // Clear drops the lookups at once, though the layer object itself lives until the frame ends.
    EXPECT_EQ(Grid().GetGrid(0, 0), nullptr);
    EXPECT_EQ(Grid().tfGridLayer(), nullptr);
    Frame();
    EXPECT_FALSE(second);
}

// A scene whose width or height gives no grid (a negative extent, or more
// than MaxGridSide cells a side) would make a cell object per cell: both
// layers log it and stay empty, the earlier grid gone.
TEST_F(MapGridTest, ASceneWithoutAGridLeavesBothLayersEmpty) {
    // A width of 645 over a column gap of 0.63 is about 1023.8 columns, just beyond the limit of
    // 1023. The second case fails on its height alone.
    const struct {
        int width, height;
    } cases[] = {{645, 10}, {10, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A valid grid is loaded first in each round, so there are old cells whose removal can be
        // checked.
        Loaded(MapFile(10, 10));
        engine::Ref<MapGrid> oldCell(Grid().GetGrid(0, 0));
        ASSERT_TRUE(oldCell);
        // The valid load has already logged its "scene width:" line. Without clearing the console,
        // the check that no such line appears would fail.
        console_->Clear();
        Loaded(MapFile(c.width, c.height));
        const std::string tail = ": a scene of width " + std::to_string(c.width) + " and height " +
                                 std::to_string(c.height) +
                                 " gives no grid (extents from 0, at most 1023 rows and columns); the layer is empty";
        EXPECT_TRUE(console_->Contains("MapGridManager" + tail));
        EXPECT_TRUE(console_->Contains("MapAreaManager" + tail));
        EXPECT_FALSE(console_->Contains("scene width:"));
        for (tools::MapCellLayer* layer : {static_cast<tools::MapCellLayer*>(&Grid()),
                                           static_cast<tools::MapCellLayer*>(&Areas())}) {
            EXPECT_EQ(layer->rows, 0);
            EXPECT_EQ(layer->cols, 0);
            EXPECT_EQ(layer->GetGrid(0, 0), nullptr);
        }
        // The layer object is still created; it just has no children. Callers can rely on it being
        // there even when rows and cols are 0.
        ASSERT_NE(Grid().tfGridLayer(), nullptr);
        EXPECT_EQ(Grid().tfGridLayer()->transform()->childCount(), 0) << "no cells made";
        ASSERT_NE(Areas().tfAreaLayer(), nullptr);
        EXPECT_EQ(Areas().tfAreaLayer()->transform()->childCount(), 0) << "no cells made";
        EXPECT_TRUE(Grid().GetMapPaths().empty());
        Frame();
        EXPECT_FALSE(oldCell);
    }
}

class MapGridWithoutTemplate : public MapSceneTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the whole scene is prepared without the cell
        // template.
        withTemplate_ = false;
        MapSceneTest::SetUp();
    }
};

TEST_F(MapGridWithoutTemplate, TheGridIsPlacedButHasNoCells) {
    EXPECT_EQ(tools::ResourceManager::I().pfGrid(), nullptr);  // the loader yields nothing
    Loaded(MapFile(10, 10));
    EXPECT_EQ(Grid().rows, 15);
    EXPECT_EQ(Grid().cols, 17);
    EXPECT_NE(Grid().tfGridLayer(), nullptr);
    EXPECT_EQ(Grid().GetGrid(0, 0), nullptr);
    EXPECT_TRUE(console_->Contains("no cell template"));
    EXPECT_EQ(Grid().NewMapGrid(), nullptr);
    // The size still follows rows and cols, and a position without a cell counts as 1, not a road.
    // A refused scene differs: it has 0 rows and gives an empty pattern.
    EXPECT_EQ(Grid().GetMapPaths(), std::vector<std::vector<int32_t>>(15, std::vector<int32_t>(17, 1)));
}

// The map scene loads through the launcher; the rebuilt grid's cells are
// what a ray from the camera through a cell's pixel hits.
TEST_F(MapGridTest, LoadedMapSceneGridIsHitThroughTheCamera) {
    auto* launcher = engine::GameObject::Create("Editor")->AddComponent<tools::Launcher>();
    auto file = MapFile(100, 100);
    file->sceneName = "Scenes/Launch";
    // Setting the current file sets off the scene load. The launcher exists by then, and its
    // operation is checked before a frame has run.
    tools::DataManager::I().SetCurSceneNodeFile(file);
    ASSERT_NE(launcher->asyncOperation, nullptr);
    // Loading takes several frames, so the loop runs until the grid has rows. The cap of 20 turns
    // a load that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 20 && Grid().rows == 0; ++i) Frame();
    ASSERT_EQ(Grid().rows, 139);
    EXPECT_EQ(Grid().cols, 159);
    // The middle cell is row 69, column 79. x is 79 * 0.63 = 49.77. Column 79 is odd, so z is 69 *
    // GapZ - HalfGapZ, about 49.8311.
    EXPECT_TRUE(Near(AdventureConst::MapOffset, {-49.77f, 0, -49.8311f}, 1e-3f));
    EXPECT_TRUE(Near(Grid().GetGrid(69, 79)->transform()->position(), {0, 0, 0}, 1e-3f));
    // The area grid was built hidden over the same cells, after the grid
    // had moved the offset (the grid's listener runs first).
    EXPECT_FALSE(Areas().tfAreaLayer()->activeSelf());
    EXPECT_TRUE(Near(Areas().tfAreaLayer()->transform()->position(), AdventureConst::MapOffset));
    EXPECT_EQ(Areas().rows, 139);
    EXPECT_NE(Areas().GetGrid(138, 158), nullptr);

    auto* camObject = engine::GameObject::Create("EditorCamera");
    camObject->transform()->SetPosition({3, 30, -20});
    // From 30 units up, a pitch of 55 degrees meets the ground about 21 units ahead, near (3, 0,
    // 1). The cells tried below lie around that point.
    camObject->transform()->SetEulerAngles({55, 0, 0});
    auto* cam = camObject->AddComponent<engine::Camera>();
    for (auto [r, c] : {std::pair{69, 79}, {72, 80}, {60, 70}, {75, 88}}) {
        MapGrid* cell = Grid().GetGrid(r, c);
        ASSERT_NE(cell, nullptr);
        const Vector3 screen = cam->WorldToScreenPoint(cell->transform()->position());
        engine::RaycastHit hit;
        // The mask limits the ray to the layer the cells are on, so colliders on other layers
        // cannot take the hit.
        ASSERT_TRUE(engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit, 1000, Grid().layerMask)) << r << "," << c;
        EXPECT_EQ(hit.collider->gameObject(), cell->gameObject()) << r << "," << c;
        // The hit point lies in the cell it names.
        EXPECT_EQ(Grid().GetGridByPos(hit.point - AdventureConst::MapOffset), cell);
    }
}

}  // namespace
}  // namespace vaskor::test
