// The grass run time: the bake's batches and cells, the culling of cells
// under the camera's view, the per-batch draws with their materials and
// blocks, the release, the scene data, and the steady pass allocating
// nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <utility>

#include "GrassFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderGlobals.h"
#include "support/AllocationCount.h"
#include "worldmap/grass/GrassLogTexts.h"

namespace vaskor::test {
namespace {

// A bake key is the mesh's name together with the material, and one batch holds at most 600
// placements. The 601 placements below share a key and fill batches 0 and 1. The flower mesh and
// the second material each open a batch of their own, which makes four.
TEST_F(GrassTest, BakeSplitsAKeyAt600AndMeshesOfOneNameShareTheFirstMesh) {
    auto* parent = engine::GameObject::Create("Planted");
    engine::Mesh* first = MakeMesh("blade");
    engine::Mesh* twin = MakeMesh("blade");
    engine::Mesh* other = MakeMesh("flower");
    engine::Material* mat = MakeMat();
    // Odd indices use the twin mesh. The x of 0.01 * i tells the placements apart, so the check on
    // batch 1 can prove that it got index 600 and not an earlier one.
    for (int i = 0; i < 601; ++i) Plant(parent, i % 2 ? twin : first, mat, 0.01f * i, 0);
    Plant(parent, other, mat, 1, 1);
    Plant(parent, first, MakeMat(), 2, 2);  // same mesh, another material
    gen_->_parents = parent->transform();
    gen_->_GrassInstanceMetaData = NewAsset();
    int seen = 0;
    // The callback runs once per mesh filter visited: 601 + 1 + 1 = 603.
    gen_->GeneratorInstanceData([&](engine::MeshFilter*) { ++seen; });

    const auto& list = gen_->_metaDataList();
    EXPECT_EQ(seen, 603);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->placementCount(), 600);
    // The flag marks a batch that has reached 600 placements. Batch 1 has a single placement, so
    // its flag stays false.
    EXPECT_TRUE(list[0]->_dataDone);
    EXPECT_EQ(list[0]->_mesh.get(), first);  // the twin's placements are in it too
    EXPECT_EQ(list[1]->placementCount(), 1);  // the key's 601st placement
    EXPECT_FALSE(list[1]->_dataDone);
    EXPECT_EQ(list[1]->_positions[0].GetPosition().x, 0.01f * 600);
    EXPECT_EQ(list[2]->_mesh.get(), other);
    EXPECT_EQ(list[3]->_mesh.get(), first);
    EXPECT_NE(list[3]->_mat.get(), mat);
}

// Checks the grid from both sides. Every index listed in a cell must belong there by position, and
// every placement must be listed once across all the cells.
TEST_F(GrassTest, GridBakePutsEachPlacementInExactlyOneCell) {
    auto* parent = engine::GameObject::Create("Planted");
    engine::Mesh* mesh = MakeMesh("blade");
    engine::Material* a = MakeMat();
    engine::Material* b = MakeMat();
    // Two batches over x 0..5, z 0..3; placements repeat a spot.
    const std::pair<float, float> spots[] = {{0, 0}, {5, 3}, {1.9f, 0.5f}, {2, 2}, {0, 0}, {4.5f, 1}};
    // Six spots planted with two materials give two batches of six placements. The spot (0, 0)
    // occurs twice, and both placements must survive as separate indices.
    for (auto [x, z] : spots) {
        Plant(parent, mesh, a, x, z);
        Plant(parent, mesh, b, x, z);
    }
    gen_->_parents = parent->transform();
    auto* meta = NewAsset();
    gen_->_GrassInstanceMetaData = meta;
    gen_->BakeData();

    EXPECT_EQ(meta->_gridWide, 3);   // trunc(5 / 2) + 1
    EXPECT_EQ(meta->_gridHeight, 2); // trunc(3 / 2) + 1
    EXPECT_EQ(meta->_wide_x, 5);
    EXPECT_EQ(meta->_height_z, 3);
    EXPECT_TRUE(console_->Contains("wide:5,height:3--arrayWide:3,arrayHeigth:2"));
    EXPECT_TRUE(console_->Contains("bake"));
    std::set<std::pair<int, int>> placed;
    int total = 0;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) {
            // The stored columns and the working array hold the same cell objects, not equal
            // copies.
            ASSERT_EQ(meta->_serilizeGridDatas[c]._grids[r].get(), meta->CellAt(c, r));
            const auto* cell = meta->CellAt(c, r);
            // A cell without placements is null. Skipping it cannot hide a lost placement, because
            // the total below would then fall short of 12.
            if (!cell) continue;
            std::set<int> ids;
            for (const auto& e : cell->_gridData) {
                EXPECT_TRUE(ids.insert(e._instanceID).second) << "two elements of one batch in a cell";
                for (int i : e._posIndexList) {
                    ++total;
                    placed.insert({e._instanceID, i});
                    const auto p = meta->_metaDataList[e._instanceID]->_positions[i].GetPosition();
                    // The field starts at 0, so the cell is the position divided by 2 and
                    // truncated: (4.5, 1) belongs to column 2, row 0, and (5, 3) to column 2, row
                    // 1.
                    EXPECT_EQ(static_cast<int>(p.x / 2), c);
                    EXPECT_EQ(static_cast<int>(p.z / 2), r);
                }
            }
        }
    // The total counts every listing and the set counts distinct pairs of batch and index. Both
    // being 12 rules out a placement that is missing or listed twice.
    EXPECT_EQ(total, 12);
    EXPECT_EQ(placed.size(), 12u);
    EXPECT_EQ(meta->CellAt(1, 0), nullptr);  // nothing lies at x 2..4, z 0..2
}

TEST_F(GrassTest, CullingDrawsTheCellsUnderTheView) {
    auto* meta = BakeField();
    struct Case {
        const char* name;
        float x, z, half;  // orthographic view straight down
        int drawn;
    };
    // Bounds become columns by (x + 10) / 2, truncated. The quarter view spans 0.5 to 10.5, so
    // 5.25 gives column 5 and 10.25 gives column 10: six columns by six rows, 36 placements. The
    // third view spans 0 to 10, so its lower left corner falls on the origin.
    const Case cases[] = {
        {"whole field", 0, 0, 20, 121},
        {"upper right quarter", 5.5f, 5.5f, 5, 36},          // columns and rows 5..10
        {"corner hit at the origin is a miss", 5, 5, 5, 121}, // that corner goes to the far corner
        {"wholly to the left", -50, 0, 5, 0},                 // clamps to one column
        {"wholly above", 0, 50, 5, 0},                        // clamps to one row
    };
    for (const Case& c : cases) {
        LookDown(c.x, c.z, c.half);
        EXPECT_EQ(Drawn(Pass()), c.drawn) << c.name;
    }
    // The recorded matrices are the placements of the visible cells, the
    // batch's first placement among them when its cell is seen.
    LookDown(-4.5f, -4.5f, 5);  // columns and rows 0..5
    // This view spans -9.5 to 0.5, which gives columns 0 to 5 by the same sum. Column 5 lies at x
    // = 0 and column 6 at x = 2, so (0, 0) is drawn and (2, 0) is not.
    auto draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->count, 36);
    std::set<std::pair<float, float>> got;
    for (int i = 0; i < draws[0]->count; ++i)
        got.insert({draws[0]->matrices[i].GetPosition().x, draws[0]->matrices[i].GetPosition().z});
    // As many distinct positions as the draw count means that no placement was drawn twice.
    EXPECT_EQ(got.size(), 36u);
    EXPECT_TRUE(got.count({-10, -10}));
    EXPECT_TRUE(got.count({0, 0}));
    EXPECT_FALSE(got.count({2, 0}));
    // Culling must leave the baked positions as they were, since later passes select from them
    // again.
    EXPECT_EQ(meta->_metaDataList[0]->_positions[0].GetPosition(), (engine::Vector3{-10, 0, -10}));
}

// Covers rays that do not meet the ground. When some corners miss, the area extends to the field's
// edge in that direction; when all of them miss, nothing is drawn.
TEST_F(GrassTest, AViewAboveTheHorizonCullsAgainstTheWholeAreaThatWay) {
    BakeField();
    // LookDown left explicit matrices on the camera. They are reset so that the field of view,
    // position and rotation set below take effect.
    cam_->ResetWorldToCameraMatrix();
    cam_->ResetProjectionMatrix();
    cam_->set_orthographic(false);
    cam_->set_fieldOfView(60);
    cam_->transform()->SetPosition({0, 10, -15});
    cam_->transform()->SetRotation(engine::Quaternion::Euler(10, 0, 0));  // top rays 20 degrees above
    // Bottom rays meet the ground at z = -15 + 10 / tan(40) = -3.08: rows 3..10,
    // every column (the missed top corners lie far left and right).
    EXPECT_EQ(Drawn(Pass()), 8 * 11);
    // Pitched up by 40 degrees with a half angle of 30, even the bottom rays point 10 degrees
    // above the horizon.
    cam_->transform()->SetRotation(engine::Quaternion::Euler(-40, 0, 0));  // no ray meets the ground
    EXPECT_EQ(Drawn(Pass()), 0);
}

// The screen corners used for the rays are kept between passes, so a change of resolution has to
// replace them.
TEST_F(GrassTest, ANewScreenSizeRetakesTheCorners) {
    BakeField();
    LookDown(0, 0, 10);
    EXPECT_EQ(Drawn(Pass()), 121);
    // The aspect drops from 1 to 0.5. LookDown has to be called again because it writes the aspect
    // into the projection matrix. The x range of -5 to 5 then gives 2.5 and 7.5, so columns 2 to
    // 7, while all 11 rows stay in view.
    engine::Screen::SetResolution(500, 1000);
    LookDown(0, 0, 10);                        // x now within 5 of the centre
    EXPECT_EQ(Drawn(Pass()), 6 * 11);         // columns 2..7
    EXPECT_EQ(gen_->_optimCalculate->_rd.x, 500);
    EXPECT_EQ(gen_->_optimCalculate->_ru.y, 1000);
}

// The optimised pass runs first so that only 36 placements are selected for drawing. Full mode
// must then bring back all 121, in their baked order, and not reuse that selection.
TEST_F(GrassTest, FullModeDrawsEveryPlacementAgainAfterOptimisedPasses) {
    auto* meta = BakeField();
    LookDown(5.5f, 5.5f, 5);
    EXPECT_EQ(Drawn(Pass()), 36);
    gen_->optim = false;
    auto draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0]->count, 121);
    const auto& pos = meta->_metaDataList[0]->_positions;
    EXPECT_TRUE(std::equal(pos.begin(), pos.end(), draws[0]->matrices.begin()));
    EXPECT_EQ(draws[0]->castShadows, engine::Renderer::ShadowCastingMode::Off);
    EXPECT_TRUE(draws[0]->receiveShadows);
    EXPECT_TRUE(draws[0]->allCameras);
    EXPECT_EQ(draws[0]->layer, 0);
    // The shadow setting is read again at the pass, so a change at run time shows in the next
    // draw.
    gen_->_castShadow = true;
    EXPECT_EQ(Pass()[0]->castShadows, engine::Renderer::ShadowCastingMode::TwoSided);
}

// Three batches, three outcomes: the one without a material is passed over, the one whose material
// has instancing off logs a draw error, and the last still draws its two placements.
TEST_F(GrassTest, BatchesWithoutMaterialAreSkippedAndADrawErrorStopsOnlyItsBatch) {
    auto* meta = NewAsset();
    engine::Mesh* mesh = MakeMesh("blade");
    meta->_datas = {Batch({At(0, 0)}, nullptr, mesh), Batch({At(1, 1)}, MakeMat(false), mesh),
                    Batch({At(2, 2), At(3, 3)}, MakeMat(), mesh)};
    meta->_hasDatas = true;
    gen_->_GrassInstanceMetaData = meta;
    gen_->optim = false;
    auto draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->count, 2);
    // A count of one shows that the batch without a material is not reported as a draw error.
    EXPECT_EQ(console_->Count(worldmap::grass_text::kDrawError), 1u);
    EXPECT_EQ(gen_->DrawingMaterial(0), nullptr);
}

// Follows one batch from its first pass to the release. Wind and light values come from the
// component, the height texture comes from the batch, and the material is a separate one that is
// kept in step with the shared asset.
TEST_F(GrassTest, TheBlockCarriesTheComponentsValuesAndTheMaterialFollowsTheBatch) {
    auto* meta = NewAsset();
    engine::Material* shared = MakeMat();
    shared->SetFloat("_Cutoff", 0.25f);
    auto* height = static_cast<engine::Texture2D*>(engine::KeepAsset(std::make_shared<engine::Texture2D>()));
    auto batch = Batch({At(0, 0)}, shared, MakeMesh("blade"));
    batch->_heightTexture = height;
    meta->_datas = {batch};
    meta->_hasDatas = true;
    gen_->_GrassInstanceMetaData = meta;
    gen_->optim = false;
    gen_->_windIntensity_x = 0.9f;  // the batch baked 0.1
    gen_->_customLight = true;
    gen_->_realGrass = true;
    auto draws = Pass();
    ASSERT_EQ(draws.size(), 1u);
    const auto& block = draws[0]->block;
    EXPECT_FLOAT_EQ(block.GetFloat("_WindIntensity_x"), 0.9f);
    EXPECT_FLOAT_EQ(block.GetFloat("_gloss"), 20);
    EXPECT_FLOAT_EQ(block.GetFloat("_CustomLight"), 1);
    // The batch was built with (0, 0, 1, 0), so this value can only be the component's own
    // setting.
    EXPECT_EQ(block.GetVector(engine::Shader::PropertyToID("_WindVector")), (engine::Vector4{1, 0, 0, 0}));
    EXPECT_EQ(block.GetTexture(engine::Shader::PropertyToID("_HeightTex")), height);
    EXPECT_FALSE(block.HasProperty("_TerrainGrassColor"));
    engine::Material* drawing = gen_->DrawingMaterial(0);
    ASSERT_NE(drawing, nullptr);
    // Drawing uses its own material so that the keyword switched on for it does not leak into the
    // shared asset.
    EXPECT_NE(drawing, shared);
    EXPECT_EQ(draws[0]->material.get(), drawing);
    EXPECT_TRUE(drawing->IsKeywordEnabled("_REALGRASSS"));
    EXPECT_FALSE(shared->IsKeywordEnabled("_REALGRASSS"));

    // A later edit of the shared material must reach the existing drawing material at the next
    // pass, and a keyword turned off on the component must be cleared there too.
    shared->SetFloat("_Cutoff", 0.5f);
    gen_->_realGrass = false;
    Pass();
    EXPECT_EQ(gen_->DrawingMaterial(0), drawing);  // made once
    EXPECT_FLOAT_EQ(drawing->GetFloat("_Cutoff"), 0.5f);
    EXPECT_FALSE(drawing->IsKeywordEnabled("_REALGRASSS"));

    // The release destroys the drawing material and gives the height texture back.
    ASSERT_NE(gen_->_heightRT.get(), nullptr);
    // The name _HeightTex is used in two places: the block carries the batch's own texture, while
    // the global one is the generator's render texture.
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalTexture("_HeightTex"), gen_->_heightRT.get());
    EXPECT_EQ(gen_->_heightRT->width(), 1200);
    EXPECT_EQ(gen_->_heightRT->filterMode(), engine::FilterMode::Point);
    // The pool count is taken before the release, so the check depends on the difference of one
    // and not on how many textures others hold.
    const int inUse = engine::RenderTexture::poolStats().inUse;
    // This handle turns false once its object is destroyed, so it can be tested afterwards where
    // the raw pointer could not.
    const engine::Ref<engine::Material> drawingHandle(drawing);
    engine::Object::Destroy(gen_->gameObject());
    Frames(2);
    EXPECT_FALSE(drawingHandle);  // destroyed (and freed)
    EXPECT_EQ(engine::RenderTexture::poolStats().inUse, inUse - 1);
}

TEST_F(GrassTest, TheTerrainCameraRendersIntoTheHeightTexture) {
    // The camera must exist before the first Frame, because the search for it happens at the
    // generator's start-up.
    auto* tcGo = engine::GameObject::Create("GrassCam");
    auto* tc = tcGo->AddComponent<engine::Camera>();
    tc->set_orthographic(true);
    tcGo->transform()->SetPosition({0, 100, 0});
    tcGo->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    Frame();  // start-up finds it
    EXPECT_EQ(gen_->_terrainCam.get(), tc);
    EXPECT_EQ(tc->targetTexture(), gen_->_heightRT.get());
    // Projection times view takes a world position straight to the terrain camera's clip space.
    EXPECT_EQ(gen_->_grassMatrix, tc->projectionMatrix() * tc->worldToCameraMatrix());
    // Only the component is destroyed. The camera outlives it and must not keep the released
    // texture as its target.
    engine::Object::Destroy(gen_);
    Frame();
    EXPECT_EQ(tc->targetTexture(), nullptr);
}

// A generator on the camera's own object draws during the frame itself, so this test never calls
// DrawPass.
TEST_F(GrassTest, TheCarryingCameraDrawsAtEachCull) {
    auto* meta = BakeField();
    (void)meta;
    auto* onCam = cam_->gameObject()->AddComponent<GrassGenerator>();
    onCam->_GrassInstanceMetaData = gen_->_GrassInstanceMetaData;
    onCam->_cam = cam_;
    // Both generators share one asset. With this one's real-time state off, the 121 placements
    // counted below are the other's alone.
    gen_->_realTimeState = false;
    LookDown(0, 0, 20);
    Frame();
    Frame();
    int drawn = 0;
    for (const auto& r : engine::DrawRecorder::Draws()) drawn += r.count;
    EXPECT_EQ(drawn, 121);
    onCam->_realTimeState = false;
    Frame();
    // The recorder is wholly empty, not just free of instanced draws, so the planted renderers add
    // nothing either.
    EXPECT_TRUE(engine::DrawRecorder::Draws().empty());
}

// The bake stops at 600 per batch, but a stored batch may hold more. The draw then splits it: 1500
// placements go out as 600, 600 and 300, and the third call starts at index 1200.
TEST_F(GrassTest, AnOversizeStoredBatchDrawsInCallsOf600) {
    auto* meta = NewAsset();
    std::vector<engine::Matrix4x4> pos;
    for (int i = 0; i < 1500; ++i) pos.push_back(At(0.001f * i, 0.001f * i));
    meta->_datas = {Batch(pos, MakeMat(), MakeMesh("blade"))};
    meta->_hasDatas = true;
    // One cell lists index 0 far more often than the buffer holds.
    meta->GeneratorGridData(2, 2);
    meta->_min_x = meta->_min_z = 0;
    meta->_max_x = meta->_max_z = meta->_wide_x = meta->_height_z = 1.5f;
    auto cell = std::make_shared<worldmap::grass::GridData>();
    cell->_gridData.push_back({0, std::vector<int>(4000, 0)});
    meta->_grassGridDatas[0] = cell;
    // The hand-made cell has to be written to the stored form before the first Pass, whose frame
    // runs start-up and rebuilds the working cells from the stored ones.
    meta->SyncArrayGridData2Serilize();
    gen_->_GrassInstanceMetaData = meta;
    gen_->optim = false;
    auto full = Pass();
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(full[0]->count, 600);
    EXPECT_EQ(full[1]->count, 600);
    EXPECT_EQ(full[2]->count, 300);
    EXPECT_EQ(full[2]->matrices[0], pos[1200]);
    gen_->optim = true;
    LookDown(0.75f, 0.75f, 5);
    auto culled = Pass();
    // The cell lists 4000 indices, but the draw buffer has room for 1500. Filling stops there and
    // does not run past the end.
    EXPECT_EQ(meta->_metaDataList[0]->_drawCount, 1500);  // the buffer's size, not 4000
    EXPECT_EQ(Drawn(culled), 1500);
    for (auto* d : culled) EXPECT_LE(d->count, 600);
}

TEST_F(GrassTest, UnusableGridsAndStrayReferencesDrawNothingOrAreSkipped) {
    // Builds a fresh 3 x 3 area with one placement in each diagonal cell, lets the case damage it,
    // and answers how many placements are drawn. An undamaged area gives 3.
    auto setup = [&](auto&& spoil) {
        auto* meta = NewAsset();
        meta->_datas = {Batch({At(0, 0), At(1, 1), At(2, 2)}, MakeMat(), MakeMesh("blade"))};
        meta->_hasDatas = true;
        meta->GeneratorGridData(3, 3);
        meta->_min_x = meta->_min_z = 0;
        meta->_max_x = meta->_max_z = meta->_wide_x = meta->_height_z = 2;
        for (int i = 0; i < 3; ++i) {
            auto cell = std::make_shared<worldmap::grass::GridData>();
            cell->_gridData.push_back({0, {i}});
            // The flat index is column * height + row, so the diagonal cells are 0, 4 and 8.
            meta->_grassGridDatas[i * 3 + i] = cell;
        }
        meta->SyncArrayGridData2Serilize();
        // The damage comes after the sync. Changes to a cell's content still reach the stored
        // form, because both forms point to the same cell.
        spoil(*meta);
        gen_->_GrassInstanceMetaData = meta;
        LookDown(1, 1, 10);
        Frame();  // start-up (the first time) syncs the stored form
        // Start-up syncs once for the component, so the assets of later cases need these two
        // calls.
        meta->SyncDataArrayToList();
        meta->SyncSerilizeGridData2Array();
        return Drawn(Pass());
    };
    EXPECT_EQ(setup([](GrassInstanceMetaData&) {}), 3);
    EXPECT_EQ(setup([](GrassInstanceMetaData& m) { m._wide_x = 0; }), 0);
    EXPECT_EQ(setup([](GrassInstanceMetaData& m) { m._height_z = 0; }), 0);
    // A missing column or row disables the whole grid, even though the remaining cells are intact.
    EXPECT_EQ(setup([](GrassInstanceMetaData& m) { m._serilizeGridDatas.pop_back(); }), 0);
    EXPECT_EQ(setup([](GrassInstanceMetaData& m) { m._serilizeGridDatas[1]._grids.pop_back(); }), 0);
    EXPECT_EQ(setup([](GrassInstanceMetaData& m) {
                  m._grassGridDatas[0]->_gridData.push_back({7, {0}});   // no such batch
                  m._grassGridDatas[0]->_gridData.push_back({-1, {0}});
                  m._grassGridDatas[4]->_gridData[0]._posIndexList.push_back(999);  // no such placement
              }),
              3);
}

// Counts heap allocations of the frame and of the pass separately, in both modes, once the buffers
// have settled.
TEST_F(GrassTest, SteadyPassesAllocateNothing) {
    BakeField();
    gen_->_parents->gameObject()->SetActive(false);  // planted objects are authoring data
    LookDown(0, 0, 8);
    for (int i = 0; i < 3; ++i) Pass();
    for (bool optimised : {true, false}) {
        // Two uncounted passes follow each change of mode, so that any one-time work of the switch
        // stays out of the totals.
        gen_->optim = optimised;
        Pass();
        Pass();
        long frames = 0, passes = 0;
        for (int i = 0; i < 10; ++i) {
            {
                // The inner scope ends this counter before the next one starts, which keeps the
                // frame's allocations out of the pass's total.
                AllocationCount c;
                Frame();
                frames += c.Stop();
            }
            AllocationCount c;
            gen_->DrawPass();
            passes += c.Stop();
        }
        EXPECT_EQ(passes, 0) << (optimised ? "optimised" : "full");
        EXPECT_EQ(frames, 0) << (optimised ? "optimised" : "full");
    }
}

}  // namespace
}  // namespace vaskor::test

namespace vaskor::test {
namespace {

// Settings are given before the first Frame, and objects are given by name. A value of the wrong
// type leaves that one field at its default while the others still apply.
TEST_F(GrassTest, SceneDataSetsTheSettingsAndNamesTheObjects) {
    auto* foot = engine::GameObject::Create("Walker");
    foot->transform()->SetPosition({3, 1, 4});
    auto* go = engine::GameObject::Create("GrassFromScene");
    auto* g = go->AddComponent<GrassGenerator>();
    g->ApplyTemplateData(nlohmann::json{{"optim", false}, {"_unitLength", 4}, {"_windIntensity_y", 0.75},
                                        {"_customLightVector", {1, 2, 3, 4}}, {"_realGrassKey", "_REAL"},
                                        {"_cam", "GrassView"}, {"_footPos", "Walker"}, {"_gloss", "shiny"}});
    Frame();
    EXPECT_FALSE(g->optim);
    EXPECT_EQ(g->_unitLength, 4);
    EXPECT_FLOAT_EQ(g->_windIntensity_y, 0.75f);
    EXPECT_EQ(g->_customLightVector, (engine::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(g->_realGrassKey, "_REAL");
    EXPECT_FLOAT_EQ(g->_gloss, 20);  // not a number: the default stays
    EXPECT_EQ(g->_cam.get(), cam_);
    // The walker stands at y = 1, which makes it visible that its height is not copied: y stays 0
    // and w stays 1.
    EXPECT_EQ(g->_footP, (engine::Vector4{3, 0, 4, 1}));  // X and Z follow the walker
}

}  // namespace
}  // namespace vaskor::test
