// Static scenery instancing: the metadata asset's save and load, the scene
// manager's first-frame prune, the players' start-up (table, fallback
// build, keywords and block values), visibility in the order of becoming
// visible with one draw a frame, and the mended faults (equal values losing
// their pairing, counts past the lists or 1023).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "InstancingFixture.h"
#include "animation/GPUInstancedSceneManager.h"
#include "animation/GPUInstancingPlayer.h"
#include "engine/AssetDecoder.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"

namespace {

using namespace vaskor;
using animation::GPUInstancedMetaData;
using animation::GPUInstancedMetaDatas;
using animation::GPUInstancedSceneManager;
using animation::GPUInstancingPlayer;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

// Builds a pure translation. Group() stores matrices made here, and the tests compare drawn
// matrices with a fresh At() of the same position, so an exact match is expected without any
// tolerance.
Matrix4x4 At(Vector3 p) { return Matrix4x4::TRS(p, engine::Quaternion::identity(), Vector3::one()); }

// Gives each test one camera, one mesh and one material. The usual order is Asset(), then its
// groups, then Manager(), then Player(), then frames, because the manager reads the asset when it
// wakes and the player looks up its group when it starts.
class StaticSceneryTest : public test::AnimationTest {
protected:
    // The base set-up has to run first. Registering the metadata kind is what lets the bundle test
    // load the asset by kind and the decoder test find its decoder.
    void SetUp() override {
        AnimationTest::SetUp();
        animation::RegisterSceneryMetaDataKind();
        auto* go = engine::GameObject::Create("Main Camera");
        camera = go->AddComponent<engine::Camera>();
        mesh = test::InstancingScene::NewMesh("Rock", 3);
        mat = test::InstancingScene::NewMaterial("RockMat", "vaskor/Scenery", false);
    }
    // Draw records and loaded bundles outlive a single test body, so they are cleared here, before
    // the base fixture takes the rest down.
    void TearDown() override {
        engine::DrawRecorder::Clear();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        AnimationTest::TearDown();
    }

    // A group of copies at the positions (spheres of radius 1), with the
    // light-map vectors given or (i, 0, 0, 0).
    std::shared_ptr<GPUInstancedMetaData> Group(const std::vector<Vector3>& at, std::vector<Vector4> st = {}) {
        std::vector<Matrix4x4> m;
        std::vector<engine::BoundingSphere> s;
        for (size_t i = 0; i < at.size(); ++i) {
            m.push_back(At(at[i]));
            s.push_back({at[i], 1});
            // Callers pass either no vectors or one per position. With three positions and an
            // empty list, the passes add (0,0,0,0), (1,0,0,0) and (2,0,0,0); with three given, the
            // size test is false from the first pass and the list stays as it was.
            if (st.size() < at.size()) st.push_back({static_cast<float>(i), 0, 0, 0});
        }
        return std::make_shared<GPUInstancedMetaData>(mat, mesh, m, st, nullptr, nullptr, s,
                                                      static_cast<int>(at.size()), true, 1);
    }
    GPUInstancedMetaDatas* Asset() {
        // The shared pointer made here ends with the statement, so the raw pointer handed out
        // stays valid only because KeepAsset holds the asset.
        return static_cast<GPUInstancedMetaDatas*>(engine::KeepAsset(std::make_shared<GPUInstancedMetaDatas>()));
    }
    // The manager wakes with its asset in place.
    GPUInstancedSceneManager* Manager(GPUInstancedMetaDatas* asset) {
        auto* go = engine::GameObject::Create("SceneManager");
        // The object is inactive while the component is added, so the manager does not wake until
        // the asset and camera are assigned. Activating it last is what starts it.
        go->SetActive(false);
        manager = go->AddComponent<GPUInstancedSceneManager>();
        manager->_metaDataObj = asset;
        manager->_frustumCullCamera = camera;
        go->SetActive(true);
        return manager;
    }
    // The id is written after AddComponent, so it must be in place before the first frame starts
    // the player. Pass false for assistant when a test needs the player's own start-up alone, or
    // wants to add the assistant later.
    GPUInstancingPlayer* Player(int id, bool assistant = true) {
        auto* go = engine::GameObject::Create("InstancedController-" + std::to_string(id));
        auto* p = go->AddComponent<GPUInstancingPlayer>();
        p->_assetID = id;
        if (assistant) go->AddComponent<animation::GPUinstancingAssistant>();
        return p;
    }
    // Lists the recorded draws that used the shared material. The list does not pile up over
    // frames: the visibility test runs six frames and still finds one record, so a size of 1 means
    // one draw a frame.
    std::vector<const engine::MeshDrawRecord*> Draws() { return test::InstancingScene::DrawsOf(mat); }

    engine::Camera* camera = nullptr;
    engine::Mesh* mesh = nullptr;
    engine::Material* mat = nullptr;
    GPUInstancedSceneManager* manager = nullptr;
};

// Takes a group through the whole path: table, stored list, JSON text, bundle file, loaded list,
// table again. The first and third light-map vectors are equal on purpose, so a step that merged
// duplicates would show up in the comparison at the end.
TEST_F(StaticSceneryTest, TheAssetSavesAndLoadsThroughABundleWithSpheresRebuiltToTheStoredLength) {
    // The saved group refers to its material and mesh by asset path, so these paths must match the
    // names of the bundle entries added below or the loaded group could not find them.
    mat->set_assetPath("Assets/Scene/Rock.mat");
    mesh->set_assetPath("Assets/Scene/Rock.mesh");
    GPUInstancedMetaDatas saved;
    auto g = Group({{0, 0, 10}, {2, 0, 10}, {-2, 1, 12}}, {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}});
    g->_castShadow = engine::Renderer::ShadowCastingMode::TwoSided;
    g->_receiveShadow = false;
    saved.metaDatas.emplace_back(7, g);
    // Groups are added to the working table, while the saved text is made from the list. Without
    // this call before ToJsonText the list would still be empty.
    saved.syncMetaDataDic2List();
    ASSERT_EQ(saved._instancedMetaDataList.size(), 1u);
    EXPECT_EQ(g->_bounds.size(), 3u);  // the stored form holds the counted spheres only

    engine::AssetBundleWriter w("scene.motor3d.bytes");
    w.Add("Assets/Scene/Rock.mat", engine::AssetKind::Material, R"({"shader": "vaskor/Scenery"})");
    w.Add("Assets/Scene/Rock.mesh", engine::AssetKind::Mesh, R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2]})");
    w.Add("Assets/Scene/Instancing.asset", animation::kSceneryMetaDataKind, saved.ToJsonText());
    std::string err;
    const std::string bytes = w.Build(&err);
    ASSERT_TRUE(err.empty()) << err;
    const std::string path = dir_.str() + "/scene.motor3d.bytes";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the bundle is opened from the same path.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto* bundle = engine::AssetBundle::LoadFromFile(path);
    ASSERT_NE(bundle, nullptr);
    auto* loaded = bundle->LoadAsset<GPUInstancedMetaDatas>("Assets/Scene/Instancing.asset");
    ASSERT_NE(loaded, nullptr);

    // Loading fills the list form, and Find looks in the table, so the table has to be built from
    // the list first.
    loaded->syncMetaDataList2Dic();
    GPUInstancedMetaData* d = loaded->Find(7);
    ASSERT_NE(d, nullptr);
    // Comparing pointers shows that the group's references were resolved to the same objects the
    // bundle hands out for those paths, not to separate copies.
    EXPECT_EQ(d->_mat.get(), bundle->LoadAsset<engine::Material>("Assets/Scene/Rock.mat"));
    EXPECT_EQ(d->_mesh.get(), bundle->LoadAsset<engine::Mesh>("Assets/Scene/Rock.mesh"));
    EXPECT_EQ(d->_bundCount, 3);
    ASSERT_EQ(d->_instancedBunds.size(), 3u);
    EXPECT_EQ(d->_instancedBunds[2].position, Vector3(-2, 1, 12));
    EXPECT_FLOAT_EQ(d->_instancedBunds[2].radius, 1.0f);
    EXPECT_EQ(d->_instancedPos, g->_instancedPos);
    EXPECT_EQ(d->_instancedLightMap_ST, g->_instancedLightMap_ST);
    EXPECT_EQ(d->_castShadow, engine::Renderer::ShadowCastingMode::TwoSided);
    EXPECT_FALSE(d->_receiveShadow);
}

TEST_F(StaticSceneryTest, TheDecoderRefusesOverlongListsAndCapsTheCount) {
    // Runs the registered decoder directly on JSON, without a bundle. The resolver answers null
    // for any reference, and a refused asset comes back as null with its reason in error.
    auto decode = [](const nlohmann::json& meta, std::string& error) {
        std::string blob;
        engine::AssetDecodeInput in{"Assets/x", meta, blob, [](const std::string&, engine::Type) { return nullptr; }, {}, {}};
        auto out = engine::FindAssetDecoder(animation::kSceneryMetaDataKind)->decode(in);
        error = in.error;
        return std::dynamic_pointer_cast<GPUInstancedMetaDatas>(out);
    };
    std::string err;
    nlohmann::json tooMany = nlohmann::json::array();
    // Makes 1024 spheres of four numbers each, one more than the limit of 1023, so the refusal is
    // tested right at the border.
    for (int i = 0; i < 1024; ++i) tooMany.push_back({0, 0, 0, 1});
    EXPECT_EQ(decode({{"_instancedMetaDataList", {{{"_assetID", 1}, {"_instancedData", {{"_bounds", tooMany}}}}}}}, err),
              nullptr);
    EXPECT_NE(err.find("1023"), std::string::npos) << err;
    // A sphere needs four numbers, a position and a radius; an entry of two is refused as a whole
    // and not filled up with zeros.
    EXPECT_EQ(decode({{"_instancedMetaDataList", {{{"_assetID", 1}, {"_instancedData", {{"_bounds", {{0, 0}}}}}}}}}, err),
              nullptr);

    // An oversized count alone is not an error. One million is capped to 1023 on decoding, and
    // UsableCount is still 0 because the group has no lists to serve any instance.
    auto a = decode({{"_instancedMetaDataList", {{{"_assetID", 1}, {"_instancedData", {{"_bundCount", 1000000}}}}}}}, err);
    ASSERT_NE(a, nullptr) << err;
    EXPECT_EQ(a->_instancedMetaDataList[0]._instancedData->_bundCount, 1023);
    EXPECT_EQ(a->_instancedMetaDataList[0]._instancedData->UsableCount(), 0);
}

// Two groups are stored but only id 1 has a player. The first frame links that player to its group
// and then drops group 2, which nobody claimed; assetSync is true until that has happened.
TEST_F(StaticSceneryTest, AClaimedGroupSurvivesTheFirstFramePruneAndAnOrphanIsGone) {
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}})}, {2, Group({{0, 0, 12}})}};
    Manager(asset);
    EXPECT_TRUE(manager->assetSync);
    auto* player = Player(1);
    Frame();
    EXPECT_FALSE(manager->assetSync);
    ASSERT_NE(asset->Find(1), nullptr);
    EXPECT_EQ(asset->Find(1)->_instanceRef.get(), player);
    EXPECT_EQ(asset->Find(2), nullptr);
    // Group 1 is looked up in the table after the first frame, but its draw is checked after a
    // second one, when start-up and pruning are over.
    Frame();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0]->count, 1);
}

// The id -1 marks a player that was never set up. Four frames with a single log line show that the
// check belongs to start-up and is not repeated per frame.
TEST_F(StaticSceneryTest, APlayerWithoutAssetIdLogsOnceAndNeverDraws) {
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}})}};
    Manager(asset);
    Player(-1);
    Frames(4);
    EXPECT_EQ(console_->Count("存在未初始化的实例化控制器！！！"), 1u);
    EXPECT_TRUE(Draws().empty());
}

// The table is empty, so id 5 has no group to link to. The player falls back to -1, the same value
// an uninitialised player carries, and the loss is logged.
TEST_F(StaticSceneryTest, ARelinkedPlayerWhoseIdTheTableLacksGetsMinusOne) {
    auto* asset = Asset();
    Manager(asset);
    auto* player = Player(5);
    Frame();
    EXPECT_EQ(player->_assetID, -1);
    EXPECT_TRUE(console_->Contains("可能丢失了实例化元数据文件!!:"));
}

// The visible list is kept in order of becoming visible, not in index order. Copy 0 leaves {0,1,2}
// to give {1,2}, and on its return it goes to the end, giving {1,2,0}; matrices and light-map
// vectors have to follow the same order.
TEST_F(StaticSceneryTest, AnInstanceThatLeavesAndComesBackIsAppendedAndTheDrawCountIsTheVisibleCount) {
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}, {2, 0, 10}, {-2, 0, 10}})}};
    Manager(asset);
    auto* player = Player(1);
    Frames(2);
    EXPECT_EQ(player->visibleIndices(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0]->count, 3);

    player->_bunds[0].position = {0, 0, -50};  // the spheres are read in place
    Frames(2);
    EXPECT_EQ(player->visibleIndices(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Draws()[0]->count, 2);
    // The drawn lists have no gaps: once copy 0 is out, slot 0 holds the matrix of copy 1.
    EXPECT_EQ(Draws()[0]->matrices[0], At({2, 0, 10}));

    player->_bunds[0].position = {0, 0, 10};
    Frames(2);
    EXPECT_EQ(player->visibleIndices(), (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0]->count, 3);
    EXPECT_EQ(Draws()[0]->matrices[2], At({0, 0, 10}));
    const auto* st = Draws()[0]->block.GetVectorArray(engine::Shader::PropertyToID("_LightmapST"));
    ASSERT_NE(st, nullptr);
    // The block carries the vector array at its full length of 1023 whatever the number visible,
    // so the draw count, here 3, tells how many entries matter. Slot 0 belongs to copy 1 and slot
    // 2 to the returned copy 0.
    EXPECT_EQ(st->size(), 1023u);
    EXPECT_EQ((*st)[2], Vector4(0, 0, 0, 0));
    EXPECT_EQ((*st)[0], Vector4(1, 0, 0, 0));
}

TEST_F(StaticSceneryTest, EqualValuesKeepTheirPairingThroughOutAndInEvents) {
    // Copies 0 and 2 share a light-map vector; 3 and 4 share a matrix.
    const Vector4 X{0.5f, 0.5f, 0, 0}, Y{0.25f, 0.25f, 0.5f, 0};
    // The equal values are the point of this data. Were copy 2 and then copy 4 taken out by value,
    // X,Y,X,Y,X would lose its first two X entries and become Y,Y,X, although the remaining copies
    // 0, 1 and 3 need X,Y,Y.
    auto g = Group({{0, 0, 10}, {1, 0, 10}, {2, 0, 10}, {3, 0, 10}, {3, 0, 10}}, {X, Y, X, Y, X});
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, g}};
    Manager(asset);
    auto* player = Player(1);
    Frames(2);
    EXPECT_EQ(player->_PosBucket.size(), 5u);  // equal matrices are both drawn

    // Slot k of the three lists must describe the same copy, the one whose original index stands
    // at visibleIndices()[k]. The size checks come first because the loop indexes the buckets; a
    // failed ASSERT leaves only this lambda, not the test.
    auto checkPairs = [&] {
        ASSERT_EQ(player->_PosBucket.size(), player->visibleIndices().size());
        ASSERT_EQ(player->_props_LM_ST_Bucket.size(), player->visibleIndices().size());
        for (size_t k = 0; k < player->visibleIndices().size(); ++k) {
            const int i = player->visibleIndices()[k];
            EXPECT_EQ(player->_PosBucket[k], g->_instancedPos[i]) << k;
            EXPECT_EQ(player->_props_LM_ST_Bucket[k], g->_instancedLightMap_ST[i]) << k;
            EXPECT_EQ(player->_props_LM_ST_tmp[k], g->_instancedLightMap_ST[i]) << k;
        }
    };
    player->_bunds[2].position = {0, 0, -50};
    player->_bunds[4].position = {0, 0, -50};
    Frames(2);
    EXPECT_EQ(player->visibleIndices(), (std::vector<int>{0, 1, 3}));
    checkPairs();
    // One copy enters while another leaves before the next cull. From {0,1,3}, losing 0 and
    // appending 2 gives {1,3,2}, whose light-map vectors are Y,Y,X.
    player->_bunds[2].position = {2, 0, 10};
    player->_bunds[0].position = {0, 0, -50};
    Frames(2);
    EXPECT_EQ(player->visibleIndices(), (std::vector<int>{1, 3, 2}));
    checkPairs();
    EXPECT_EQ(Draws()[0]->count, 3);
}

// With no usable main light, the block gets the colour (-1,-1,-1,1) in place of a light colour,
// and the failed search is logged. The player's start-up also turns on instancing and the
// light-map keywords on the shared material itself.
TEST_F(StaticSceneryTest, WithoutAShadowCastingDirectionalLightTheColourIsMinusOneAndTheKeywordsAreSet) {
    // A directional light without shadows does not count.
    auto* soft = engine::GameObject::Create("Fill")->AddComponent<engine::Light>();
    soft->type = engine::LightType::Directional;
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}})}};
    Manager(asset);
    auto* player = Player(1);
    Frame();
    EXPECT_EQ(player->matBlock.GetColor(engine::Shader::PropertyToID("_LightColorCustom")), engine::Color(-1, -1, -1, 1));
    EXPECT_FLOAT_EQ(player->matBlock.GetFloat("_InstancedFlag"), 1.0f);
    EXPECT_TRUE(console_->Contains("自动检索Main Directional Light失败"));
    EXPECT_TRUE(mat->enableInstancing);
    EXPECT_EQ(mat->shaderKeywords(), (std::vector<std::string>{"DIRLIGHTMAP_COMBINED", "LIGHTMAP_ON"}));
}

TEST_F(StaticSceneryTest, TheMainLightsColourTimesIntensityReachesTheBlock) {
    auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    // Shadows make this light count as the main one; the directional light in the test above has
    // none and is passed over.
    sun->shadows = engine::LightShadows::Soft;
    sun->color = {1, 0.5f, 0.25f, 1};
    sun->intensity = 2;
    // Switched on beforehand so that the last check proves start-up turns this keyword off, and
    // not merely that it was never set.
    mat->EnableKeyword("LIGHTPROBE_SH");
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}})}};
    Manager(asset);
    auto* player = Player(1);
    Frame();
    EXPECT_EQ(manager->DirLight(), sun);
    // The intensity multiplies all four components, alpha included: (1, 0.5, 0.25, 1) times 2 is
    // (2, 1, 0.5, 2).
    EXPECT_EQ(player->matBlock.GetColor(engine::Shader::PropertyToID("_LightColorCustom")), engine::Color(2, 1, 0.5f, 2));
    EXPECT_FALSE(mat->IsKeywordEnabled("LIGHTPROBE_SH"));
}

// On a device without instancing the player draws nothing itself and instead enables the ordinary
// renderers below its parent nodes. The device info is changed before the manager and player
// exist, since the choice is made at start-up.
TEST_F(StaticSceneryTest, WithoutDeviceInstancingTheGroupsRenderersAreSwitchedOn) {
    engine::DeviceInfo info = engine::SystemInfo::Get();
    info.supportsInstancing = false;
    engine::SystemInfo::Set(info);
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}})}};
    Manager(asset);
    auto* node = engine::GameObject::Create("Rocks");
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < 2; ++i) {
        auto* r = engine::GameObject::Create("Rock" + std::to_string(i));
        r->transform()->SetParent(node->transform(), false);
        auto* mr = r->AddComponent<engine::MeshRenderer>();
        mr->set_sharedMaterial(mat);
        // Starts disabled, so that finding it enabled later can only come from the fallback.
        mr->set_enabled(false);
        renderers.push_back(mr);
    }
    auto* player = Player(1);
    // Must be set before the first frame, because start-up walks these nodes to find the renderers
    // to enable.
    player->_parentNode = {node};
    Frames(2);
    for (auto* r : renderers) EXPECT_TRUE(r->enabled());
    EXPECT_TRUE(console_->Contains("Instancing-激活:-Rock1"));
    EXPECT_TRUE(Draws().empty());
}

TEST_F(StaticSceneryTest, CountsAreClampedToTheListsAndTo1023) {
    // A stored count beyond its lists: only what the lists hold is culled and drawn.
    auto g = Group({{0, 0, 10}, {1, 0, 10}});
    // The stored count says 5 while matrices, vectors and spheres hold 2 each. The player takes
    // the smaller number and logs the difference, which keeps culling and drawing from reading
    // past the lists.
    g->_bundCount = 5;
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, g}};
    Manager(asset);
    auto* player = Player(1);
    Frames(2);
    EXPECT_EQ(player->_boundCount, 2);
    EXPECT_TRUE(console_->Contains("counts 5 instances but its lists serve 2"));
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0]->count, 2);

    // The fallback build over more than 1023 renderers of its own.
    auto* big = engine::GameObject::Create("Field");
    // 1030 children are 7 more than one draw may hold, so the build keeps 1023 and logs that the
    // rest are left out.
    for (int i = 0; i < 1030; ++i) {
        auto* r = engine::GameObject::Create("Tuft");
        r->transform()->SetParent(big->transform(), false);
        r->transform()->SetLocalPosition({static_cast<float>(i % 10), 0, 20});
        r->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
        r->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(mat);
    }
    auto* field = big->AddComponent<GPUInstancingPlayer>();
    // The table has no id 99 and this object has no assistant, so the player builds its group from
    // its own child renderers.
    field->_assetID = 99;
    Frames(2);
    EXPECT_EQ(field->_boundCount, 1023);
    EXPECT_EQ(field->_pos.size(), 1023u);
    EXPECT_TRUE(console_->Contains("only the first 1023 are drawn"));
}

// With an empty table the player collects the renderers below it. That works only if they share
// one material; otherwise it logs the mismatch and stays at a count of 0.
TEST_F(StaticSceneryTest, TheFallbackBuildTakesTheOwnRenderersAndRefusesMixedMaterials) {
    Manager(Asset());
    auto* root = engine::GameObject::Create("Group");
    auto add = [&](Vector3 at, engine::Material* m) {
        auto* r = engine::GameObject::Create("Rock");
        r->transform()->SetParent(root->transform(), false);
        r->transform()->SetLocalPosition(at);
        // The three scales differ so the radius check can tell them apart: the fallback takes x,
        // giving 0.5, and not the largest axis, which would give 3.
        r->transform()->SetLocalScale({0.5f, 3, 1});
        r->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
        r->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(m);
        return r;
    };
    auto* a = add({0, 0, 10}, mat);
    add({1, 0, 10}, mat);
    auto* player = root->AddComponent<GPUInstancingPlayer>();
    player->_assetID = 3;
    Frames(2);
    // The source objects are deactivated once their copies are drawn by instancing; left active,
    // each rock would appear twice.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(player->_boundCount, 2);
    EXPECT_FLOAT_EQ(player->_bunds[0].radius, 0.5f);  // the local x scale
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0]->count, 2);

    auto* mixed = engine::GameObject::Create("Mixed");
    // Both materials use the same shader, so the refusal depends on the material objects being
    // different and not on their shaders.
    for (auto* m : {mat, test::InstancingScene::NewMaterial("Other", "vaskor/Scenery", false)}) {
        auto* r = engine::GameObject::Create("Stone");
        r->transform()->SetParent(mixed->transform(), false);
        r->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(m);
    }
    auto* refused = mixed->AddComponent<GPUInstancingPlayer>();
    refused->_assetID = 4;
    Frames(2);
    EXPECT_TRUE(console_->Contains("拖入对象节点下存在不同的材质，不能进行实例化！！！"));
    EXPECT_EQ(refused->_boundCount, 0);
}

// Without a scene manager the player gives up before it touches its children. Had it deactivated
// them as in the normal fallback build, the rocks would vanish, since no instanced draw replaces
// them.
TEST_F(StaticSceneryTest, APlayerStartingWithoutASceneManagerDrawsNothingAndLeavesItsRenderersAlone) {
    auto* root = engine::GameObject::Create("Group");
    auto* rock = engine::GameObject::Create("Rock");
    rock->transform()->SetParent(root->transform(), false);
    rock->transform()->SetLocalPosition({0, 0, 10});
    rock->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
    auto* own = rock->AddComponent<engine::MeshRenderer>();
    own->set_sharedMaterial(mat);
    auto* player = root->AddComponent<GPUInstancingPlayer>();
    player->_assetID = 3;
    Frames(3);
    EXPECT_TRUE(console_->Contains("可能丢失了实例化元数据文件!!:no scene manager"));
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(player->_boundCount, 0);
    EXPECT_TRUE(rock->activeSelf()) << "the copy is still drawn by its own renderer";
    EXPECT_TRUE(own->enabled());
    // A manager that comes later changes nothing for a player already started.
    Manager(Asset());
    Frames(2);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(StaticSceneryTest, WithoutASceneManagerTheDeviceAndAssetIdChecksStillComeFirst) {
    // The destructor puts the device info back however the test ends, including an early return
    // from a failed assertion.
    struct Restore {
        ~Restore() { engine::SystemInfo::Reset(); }
    } restore;
    const std::string noManager = "可能丢失了实例化元数据文件!!:no scene manager";
    // The rows fix the order of the start-up checks: device support first, then the id, then the
    // manager. The second row fails all three and still gets the device fallback, with its
    // renderer switched on.
    struct Case {
        bool instancing;
        int id;
        std::string logged;
        bool switchedOn;
    } cases[] = {
        {false, 3, "Instancing-激活:-Rock", true},
        {false, -1, "Instancing-激活:-Rock", true},
        {true, -1, "存在未初始化的实例化控制器！！！", false},
        {true, 3, noManager, false},
    };
    for (const Case& c : cases) {
        engine::DeviceInfo info = engine::SystemInfo::Get();
        info.supportsInstancing = c.instancing;
        engine::SystemInfo::Set(info);
        // Messages are searched across the whole log, so lines from the previous row would
        // otherwise satisfy or break the checks of this one.
        console_->Clear();
        auto* node = engine::GameObject::Create("Rocks");
        auto* rock = engine::GameObject::Create("Rock");
        rock->transform()->SetParent(node->transform(), false);
        auto* own = rock->AddComponent<engine::MeshRenderer>();
        own->set_sharedMaterial(mat);
        own->set_enabled(false);
        auto* player = Player(c.id, false);
        player->_parentNode = {node};
        Frames(2);
        const std::string what = "instancing " + std::to_string(c.instancing) + ", id " + std::to_string(c.id);
        EXPECT_TRUE(console_->Contains(c.logged)) << what;
        if (c.logged != noManager) EXPECT_FALSE(console_->Contains(noManager)) << what;
        EXPECT_EQ(own->enabled(), c.switchedOn) << what;
        EXPECT_TRUE(Draws().empty()) << what;
        // Removes the row's player and nodes at once, so that they take no part in the frames of
        // the next row.
        engine::Object::DestroyImmediate(player->gameObject());
        engine::Object::DestroyImmediate(node);
    }
}

// Follows the authoring path: the scanner sorts child renderers into groups, and the manager turns
// the groups marked for recording into table entries, each with a player object of its own.
TEST_F(StaticSceneryTest, AuthoringScansGroupsAndWritesPlayersIntoTheTable) {
    auto* asset = Asset();
    Manager(asset);
    auto* scene = engine::GameObject::Create("Scenery");
    auto* scanner = scene->AddComponent<animation::ScanInstancedObject>();
    auto add = [&](Vector3 at, Vector3 scale, int lightmap) {
        auto* r = engine::GameObject::Create("Rock");
        r->transform()->SetParent(scene->transform(), false);
        r->transform()->SetLocalPosition(at);
        r->transform()->SetLocalScale(scale);
        r->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
        auto* mr = r->AddComponent<engine::MeshRenderer>();
        mr->set_sharedMaterial(mat);
        mr->set_lightmapIndex(lightmap);
    };
    // Mesh extents: the mesh spans (0..2, 0, 0), so the extents are (1, 0, 0), length 1.
    add({0, 0, 10}, {1, 3, 1}, 0);
    add({1, 0, 10}, {1, -2, 1}, 0);
    // Same mesh and material as the other two but light map 1, which puts it in a second group.
    add({2, 0, 10}, {1, 1, 1}, 1);
    scanner->ScanGONode();
    ASSERT_EQ(scanner->_instancedObjectList.size(), 2u);
    EXPECT_EQ(scanner->_instancedObjectList[0].second.size(), 2u);
    // Only the first group is marked, which is why the table ends with one entry although the scan
    // found two.
    scanner->_instancedObjectList[0].first.record = true;

    manager->AutoGenerateInstanceObj(&scanner->_instancedObjectList);
    ASSERT_EQ(asset->metaDatas.size(), 1u);
    EXPECT_EQ(asset->metaDatas[0].first, 0);
    const GPUInstancedMetaData& d = *asset->metaDatas[0].second;
    EXPECT_EQ(d._bundCount, 2);
    // The radius is the extents' length times the largest absolute scale: 1 times 3 for the first
    // rock, and 1 times |-2| = 2 for the second, so mirrored objects keep a positive radius.
    EXPECT_FLOAT_EQ(d._instancedBunds[0].radius, 3.0f);
    EXPECT_FLOAT_EQ(d._instancedBunds[1].radius, 2.0f);
    // An authored group holds its sphere list at the full 1023 entries, so code reading it must go
    // by _bundCount, here 2, and not by the list's size.
    EXPECT_EQ(d._instancedBunds.size(), 1023u);
    auto* created = manager->transform()->Find("InstancedController-0");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(d._instanceRef.get(), created->gameObject()->GetComponent<GPUInstancingPlayer>());
}

TEST_F(StaticSceneryTest, TheAssistantKeepsOnePlayerAndDropsTheMetadataOfAMissingOne) {
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}})}, {2, Group({{0, 0, 12}})}};
    Manager(asset);
    auto* first = Player(1, false);
    auto* second = first->gameObject()->AddComponent<GPUInstancingPlayer>();
    second->_assetID = 1;
    // Added after both players, so it finds the duplicate on its object. The first player stays
    // and keeps the link to group 1.
    first->gameObject()->AddComponent<animation::GPUinstancingAssistant>();
    // An assistant whose player is gone takes its metadata with it.
    auto* lone = engine::GameObject::Create("Lone");
    auto* gone = lone->AddComponent<GPUInstancingPlayer>();
    gone->_assetID = 2;
    auto* assistant = lone->AddComponent<animation::GPUinstancingAssistant>();
    engine::Object::DestroyImmediate(gone);
    // Set by hand, since the player that carried the id is already destroyed; the assistant needs
    // it to know which metadata to drop.
    assistant->_assetID = 2;
    // The frame destroys these components, and their raw pointers must not be read afterwards. A
    // Ref turns false once its object is gone, so it can be checked.
    const engine::Ref<GPUInstancingPlayer> secondHandle(second);
    const engine::Ref<animation::GPUinstancingAssistant> assistantHandle(assistant);
    Frame();
    EXPECT_FALSE(secondHandle);  // destroyed (and freed)
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(console_->Count("重复实例化对象组件"), 1u);
    EXPECT_FALSE(assistantHandle);
    EXPECT_EQ(asset->Find(2), nullptr);
    EXPECT_EQ(asset->Find(1)->_instanceRef.get(), first);
}

TEST_F(StaticSceneryTest, APlayerEnabledAgainCullsAnewInsteadOfDrawingItsOldView) {
    auto* asset = Asset();
    asset->_instancedMetaDataList = {{1, Group({{0, 0, 10}, {1, 0, 10}})}};
    Manager(asset);
    auto* player = Player(1);
    Frames(2);
    ASSERT_EQ(Draws().size(), 1u);
    player->set_enabled(false);
    // Moved while the player is disabled and has no culling group, so no event can report it.
    // Keeping the old list {0,1} would draw two copies on return; culling afresh finds {1}.
    player->_bunds[0].position = {0, 0, -50};
    Frames(2);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(player->cullingGroup(), nullptr);
    player->set_enabled(true);
    Frames(2);
    EXPECT_EQ(player->visibleIndices(), (std::vector<int>{1}));
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0]->count, 1);
}

}  // namespace
