// The terrain painter: the material update from its data (once per loaded
// asset), the paint shader's level of detail on the Terrain quality level,
// and both data assets read from a bundle, refusing malformed ones.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/GameObject.h"
#include "engine/render/Texture2DArray.h"
#include "render/QualityManager.h"
#include "support/EngineFixture.h"
#include "worldmap/lua_objects.h"
#include "worldmap/terrain/TPainterController.h"

namespace {

using namespace vaskor;
using namespace vaskor::worldmap;
using engine::Material;
using engine::Texture2DArray;
using render::EQualityFeature;
using render::QualityManager;

// Gives the asset to engine::KeepAsset and hands back a plain pointer of the concrete type. Tests
// build assets with make_shared and pass them through here, since the asset fields and the checks
// work with plain pointers.
template <class T>
T* Keep(std::shared_ptr<T> a) {
    return static_cast<T*>(engine::KeepAsset(std::move(a)));
}

class TPainterTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The quality manager is one instance shared by the whole test program. It is dropped
        // before and after each test, so a config map or a switched level from one test can't
        // reach the next.
        QualityManager::DestroyInstance();
        // The bundle test's template names its controller by a string, so the component type has
        // to be registered before a template is instantiated.
        RegisterMapObjectComponents();
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
        QualityManager::DestroyInstance();
    }

    Texture2DArray* NewArray(int depth = 4) {
        auto a = std::make_shared<Texture2DArray>();
        a->width = a->height = 2;
        a->depth = depth;
        // A slice is 2 x 2 texels of 4 bytes, so 16 bytes, and the default depth of 4 gives 64.
        // Depth 0 gives an existing array object with no slices and no data, which one test below
        // relies on.
        a->data.assign(static_cast<size_t>(16 * depth), '\0');
        return Keep(a);
    }
    // Data with a shader and an atlas holding the albedo array only.
    TPainterData* NewData() {
        auto shader = std::make_shared<engine::Shader>();
        shader->set_name("vaskor/Terrain/Paint");
        auto atlas = std::make_shared<TPainterAtlas>();
        atlas->AlbedoMapsArray = NewArray();
        auto d = std::make_shared<TPainterData>();
        // The name appears in the console message that the test without a paint shader looks for.
        d->set_name("Island");
        d->PaintShader = Keep(shader);
        d->Atlas = Keep(atlas);
        return Keep(d);
    }
    static const TPainterData::PropertyIds& Ids() { return TPainterData::PropertyIds::Get(); }
};

TEST_F(TPainterTest, SyncWritesMapsArraysAndScalarsAndSwitchesKeywords) {
    TPainterData* d = NewData();
    // Only entry 3 is set, yet 16 entries are read back below: the sync writes the whole
    // fixed-size table, not just the entries in use.
    d->TilingOffset[3] = {2, 2, 0.5f, 0};
    d->BumpScale = 0.7f;
    d->SpecualrColor = {1, 0, 0, 1};
    ASSERT_TRUE(d->SyncMaterialData());
    Material* m = d->PainterMaterial.get();
    ASSERT_NE(m, nullptr);  // made with the paint shader
    EXPECT_EQ(m->shaderName(), "vaskor/Terrain/Paint");
    EXPECT_EQ(engine::GetTextureArray(*m, Ids().AlbedoMapsArrayId), d->Atlas->AlbedoMapsArray.get());
    EXPECT_EQ(engine::GetTextureArray(*m, Ids().NormalMapsArrayId), nullptr);
    const auto tiling = m->GetVectorArray(Ids().TextonTillingOffsetsId);
    ASSERT_EQ(tiling.size(), 16u);
    EXPECT_EQ(tiling[3], engine::Vector4(2, 2, 0.5f, 0));
    EXPECT_FLOAT_EQ(m->GetFloat(Ids().BumpScaleId), 0.7f);
    // Nothing in this test sets the height blend weight. 0.2 is the data's own default, so this
    // shows that untouched scalars are written too.
    EXPECT_FLOAT_EQ(m->GetFloat(Ids().HeightBlendWeightId), 0.2f);
    EXPECT_EQ(m->GetColor(Ids().SpecualrColorId), engine::Color(1, 0, 0, 1));
    // The two counts are not sent as material properties. The shader learns of a third layer
    // through a keyword, as the cases below show.
    EXPECT_FALSE(m->HasProperty(Ids().TextonCountId));
    EXPECT_FALSE(m->HasProperty(Ids().LayerCountId));

    // One state of the data followed by the keywords it should give. heightBlend is both input and
    // expected result, because that keyword depends on its switch alone.
    struct Case {
        const char* what;
        bool normalOn, atlasHasNormal, specularOn;
        int layers;
        bool heightBlend;
        bool wantNormal, wantSpecular, wantThree;
    };
    // The normal map keyword needs both the switch and an array in the atlas: the first row has
    // only the switch, the third only the array, and both expect it off. The second row has both
    // and expects it on.
    const Case cases[] = {
        {"normal maps on, atlas without normal array", true, false, false, 2, false, false, false, false},
        {"normal maps on with an array", true, true, false, 2, false, true, false, false},
        {"normal array present, switch off", false, true, false, 2, false, false, false, false},
        {"specular on, atlas without specular array", false, false, true, 2, false, false, false, false},
        {"three layers", false, false, false, 3, true, false, false, true},
        {"two layers", false, false, false, 2, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own data and atlas, so an array added for one row is gone in the next
        // and each sync starts from unsynced data.
        TPainterData* e = NewData();
        // Keywords left on by an earlier state of the material go off.
        auto mat = std::make_shared<Material>("other/Shader");
        // All four start switched on, so an expected false proves that the sync turns the keyword
        // off. On a fresh material it would hold even if the sync did nothing.
        for (const char* k : {"_ENABLE_NORMALMAP", "_ENABLE_SPECULAR", "_ENABLE_THREELAYER", "_ENABLE_HEIGHT_BASED_BLEND"})
            mat->EnableKeyword(k);
        e->PainterMaterial = Keep(mat);
        e->EnableNormalMap = c.normalOn;
        e->EnableSpecular = c.specularOn;
        e->EnableHeightBasedBlend = c.heightBlend;
        e->LayerCount = c.layers;
        if (c.atlasHasNormal) e->Atlas->NormalMapsArray = NewArray();
        ASSERT_TRUE(e->SyncMaterialData());
        Material* em = e->PainterMaterial.get();
        // A material that is already assigned is kept and changed in place; one is created only
        // when the field is empty, as in the first part of this test.
        EXPECT_EQ(em, mat.get());
        EXPECT_EQ(em->shaderName(), "vaskor/Terrain/Paint");  // given the paint shader
        EXPECT_EQ(em->IsKeywordEnabled("_ENABLE_NORMALMAP"), c.wantNormal);
        // The binding follows the same condition as the keyword. With the array present but the
        // switch off, the texture must stay unbound.
        EXPECT_EQ(engine::GetTextureArray(*em, Ids().NormalMapsArrayId) != nullptr, c.wantNormal);
        EXPECT_EQ(em->IsKeywordEnabled("_ENABLE_SPECULAR"), c.wantSpecular);
        EXPECT_EQ(em->IsKeywordEnabled("_ENABLE_THREELAYER"), c.wantThree);
        EXPECT_EQ(em->IsKeywordEnabled("_ENABLE_HEIGHT_BASED_BLEND"), c.heightBlend);
    }
}

TEST_F(TPainterTest, AnArrayWithoutSlicesIsNotBound) {
    TPainterData* d = NewData();
    d->EnableNormalMap = true;
    d->Atlas->NormalMapsArray = NewArray(0);
    // The normal array here is not null but has depth 0. The sync treats it like a missing one and
    // still succeeds, because only the normal map feature is left out.
    ASSERT_TRUE(d->SyncMaterialData());
    EXPECT_EQ(engine::GetTextureArray(*d->PainterMaterial.get(), Ids().NormalMapsArrayId), nullptr);
    EXPECT_FALSE(d->PainterMaterial->IsKeywordEnabled("_ENABLE_NORMALMAP"));
}

TEST_F(TPainterTest, WithoutPaintShaderItLogsFailsAndRetriesAtTheNextStart) {
    TPainterData* d = NewData();
    // Holds the shader while the data's field is cleared, so that the same shader can be put back
    // further down.
    auto shader = engine::Share(d->PaintShader.get());
    d->PaintShader = nullptr;
    test::ConsoleCapture console;
    auto* go = engine::GameObject::Create("Terrain");
    auto* c = go->AddComponent<TPainterController>();
    // The data is assigned before the first frame because the controller's start, which runs in
    // that frame, is what syncs the material.
    c->PainterData = d;
    Frame();  // starts
    EXPECT_EQ(console.Count("TPainter Island Shader is null!!"), 1u);
    // A failed sync leaves the data marked as not synced and creates no material. That is what
    // lets a later controller try again.
    EXPECT_FALSE(d->synced());
    EXPECT_EQ(d->PainterMaterial.get(), nullptr);
    c->set_QualityLevel(2);  // no shader: no level of detail to cap

    d->PaintShader = shader.get();
    // A second controller is needed because the first one has already started. The retry comes
    // from a new start on the same data, not from a later frame.
    auto* again = engine::GameObject::Create("Terrain2")->AddComponent<TPainterController>();
    again->PainterData = d;
    Frame();
    EXPECT_TRUE(d->synced());
    EXPECT_NE(d->PainterMaterial.get(), nullptr);
    // The count covers both frames, so it is still the one message from the first start; the
    // successful second start logs nothing.
    EXPECT_EQ(console.Count("Shader is null"), 1u);
}

TEST_F(TPainterTest, ControllersSharingDataUpdateTheMaterialOnce) {
    TPainterData* d = NewData();
    auto* a = engine::GameObject::Create("A")->AddComponent<TPainterController>();
    a->PainterData = d;
    Frame();
    Material* m = d->PainterMaterial.get();
    ASSERT_NE(m, nullptr);
    // 9 serves as a marker. A second sync would write the data's own BumpScale over it, so finding
    // 9 after the second controller's start shows that the sync was skipped.
    m->SetFloat(Ids().BumpScaleId, 9);  // what a second update would overwrite
    auto* b = engine::GameObject::Create("B")->AddComponent<TPainterController>();
    b->PainterData = d;
    Frame();
    EXPECT_EQ(d->PainterMaterial.get(), m);
    EXPECT_FLOAT_EQ(m->GetFloat(Ids().BumpScaleId), 9);
    // A copy of the asset is a newly loaded one.
    auto copy = std::static_pointer_cast<TPainterData>(d->Clone());
    EXPECT_FALSE(copy->synced());
}

// Records every level the quality system hands it.
class RecordingController : public TPainterController {
public:
    std::vector<int> levels;
    // Notes the level first and then passes it on, so the shader's level of detail changes just as
    // it does with the plain controller.
    void set_QualityLevel(int32_t level) override {
        levels.push_back(level);
        TPainterController::set_QualityLevel(level);
    }
};

TEST_F(TPainterTest, LevelOfDetailFollowsTheTerrainLevel) {
    TPainterData* d = NewData();
    engine::Shader* shader = d->PaintShader.get();
    auto* c = engine::GameObject::Create("Terrain")->AddComponent<TPainterController>();
    EXPECT_EQ(c->Feature(), EQualityFeature::Terrain);
    c->set_QualityLevel(2);  // no data yet: ignored
    // -1 is the shader's value before any level was applied. The call above had no data and so no
    // shader to change.
    EXPECT_EQ(shader->maximumLOD, -1);
    c->PainterData = d;
    // Levels 2, 1 and 0 give 500, 300 and 200. The last two rows are outside that range, one below
    // and one above, and both fall back to 200.
    const std::pair<int, int> table[] = {{2, 500}, {1, 300}, {0, 200}, {-1, 200}, {3, 200}};
    for (auto [level, lod] : table) {
        c->set_QualityLevel(level);
        // The level is stored as given and not clamped: 3 reads back as 3 although the shader gets
        // the value of level 0.
        EXPECT_EQ(c->QualityLevel(), level);
        EXPECT_EQ(shader->maximumLOD, lod) << "level " << level;
    }
}

TEST_F(TPainterTest, RegistrationGivesTheConfiguredThenTheCurrentLevel) {
    auto config = std::make_shared<render::QualityConfig>();
    config->Feature = EQualityFeature::Terrain;
    config->CurrentLevel = 2;
    // The config must be in place before the controller is created, because registration happens
    // within AddComponent: the levels are checked right after it, with no frame in between.
    QualityManager::Instance().SetConfigMap({{static_cast<int32_t>(EQualityFeature::Terrain), config}});

    auto* unit = engine::GameObject::Create("Terrain")->AddComponent<RecordingController>();
    // Two calls arrive on registration: first CurrentLevel from the config, 2, then the feature's
    // own current level, which is -1 until Switch is called.
    EXPECT_EQ(unit->levels, (std::vector<int>{2, -1}));  // the feature was never switched
    TPainterData* d = NewData();
    unit->PainterData = d;
    // The data is assigned by now, so the switch reaches both the recorded list and the paint
    // shader, which goes to 300.
    QualityManager::Instance().Feature(EQualityFeature::Terrain)->Switch(1);
    EXPECT_EQ(unit->levels, (std::vector<int>{2, -1, 1}));
    EXPECT_EQ(d->PaintShader->maximumLOD, 300);

    // Destroying at once, without waiting for a frame, takes the controller out of the feature
    // before the next switch.
    engine::Object::DestroyImmediate(unit->gameObject());
    QualityManager::Instance().Feature(EQualityFeature::Terrain)->Switch(2);  // removed: nothing reaches it
    // Had level 2 still reached the controller, this would be 500.
    EXPECT_EQ(d->PaintShader->maximumLOD, 300);
}

TEST_F(TPainterTest, DataAssetsLoadFromABundleAndAControllerTemplateNamesOne) {
    engine::AssetBundleWriter w("terrain");
    w.Add("Assets/T/paint.shader", engine::AssetKind::Shader, R"({"name":"vaskor/Terrain/Paint"})");
    w.Add("Assets/T/index.png", engine::AssetKind::Texture, R"({"width":1,"height":1})", "abcd");
    // One texel of 4 bytes in each of 2 slices makes the 8 bytes of pixel data.
    w.Add("Assets/T/albedo.asset", engine::kTextureArrayKind, R"({"width":1,"height":1,"depth":2})", "abcdefgh");
    w.Add("Assets/T/atlas.asset", kTPainterAtlasKind,
          R"({"TextonSize":128,"DataGUID":"g1","AlbedoMapsArray":{"$asset":"Assets/T/albedo.asset"}})");
    w.Add("Assets/T/island.asset", kTPainterDataKind,
          R"({"IndexMap":{"$asset":"Assets/T/index.png"},"TilingOffset":[[1,1,0,0],[2,2,0,0]],
              "Atlas":{"$asset":"Assets/T/atlas.asset"},"PaintShader":{"$asset":"Assets/T/paint.shader"},
              "LayerCount":3,"Metallic":0.5,"SpecualrColor":[0,1,0,1]})");
    w.Add("Assets/T/terrain.prefab", engine::AssetKind::Template,
          R"({"name":"Terrain","components":[{"type":"TPainter.Runtime.TPainterController",
              "data":{"PainterData":{"$asset":"Assets/T/island.asset"}}}]})");
    std::string error;
    const std::string bytes = w.Build(&error);
    // Build reports failure by returning an empty string and putting the reason in error.
    ASSERT_FALSE(bytes.empty()) << error;
    test::TempDir dir;
    const std::string file = dir.str() + "/terrain.bundle";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before LoadFromFile opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(file);
    ASSERT_NE(bundle, nullptr);

    // Only the template is requested. The data, the atlas, the textures and the shader come in
    // through the "$asset" references that lead on from it.
    auto* prefab = bundle->LoadAsset<engine::Prefab>("Assets/T/terrain.prefab");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* go = prefab->Instantiate();
    auto* c = go->GetComponent<TPainterController>();
    ASSERT_NE(c, nullptr);
    TPainterData* d = c->PainterData.get();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Atlas->TextonSize, 128);
    EXPECT_EQ(d->Atlas->DataGUID, "g1");
    EXPECT_EQ(d->Atlas->AlbedoMapsArray->depth, 2);
    EXPECT_EQ(d->TilingOffset[1], engine::Vector4(2, 2, 0, 0));
    // The JSON lists two offsets; the entries after them are zero.
    EXPECT_EQ(d->TilingOffset[2], engine::Vector4(0, 0, 0, 0));
    Frame();
    ASSERT_TRUE(d->synced());
    Material* m = d->PainterMaterial.get();
    EXPECT_TRUE(m->IsKeywordEnabled("_ENABLE_THREELAYER"));
    EXPECT_FLOAT_EQ(m->GetFloat(Ids().MetallicId), 0.5f);
    EXPECT_EQ(m->GetTexture(Ids().IndexMapId), d->IndexMap.get());
    EXPECT_EQ(engine::GetTextureArray(*m, Ids().AlbedoMapsArrayId), d->Atlas->AlbedoMapsArray.get());
    // The template lists the controller alone, so the mesh renderer on the object came with it.
    EXPECT_NE(c->TPainterRenderer(), nullptr);
    EXPECT_EQ(c->TPainterRenderer(), go->GetComponent<engine::MeshRenderer>());
}

TEST_F(TPainterTest, MalformedDataAssetsAreRefused) {
    struct Case {
        engine::AssetKind kind;
        const char* meta;
        std::string blob;
    };
    // Builds a list of 17 offsets, one more than the 16 the data holds. The comma is left out
    // before the first entry.
    std::string seventeen = "[";
    for (int i = 0; i < 17; ++i) seventeen += std::string(i ? "," : "") + "[1,1,0,0]";
    seventeen += "]";
    // Has to live as long as the cases, since the first row keeps a pointer into this string.
    const std::string tooMany = R"({"TilingOffset":)" + seventeen + "}";
    // Each row breaks one rule: too many offsets, an offset of three numbers, text for a number, a
    // number for a bool, a color of two parts, or a bad array size. The array of depth 3 needs 1 x
    // 1 x 3 x 4 = 12 bytes and gets 8.
    const Case cases[] = {
        {kTPainterDataKind, tooMany.c_str(), ""},
        {kTPainterDataKind, R"({"TilingOffset":[[1,1,0]]})", ""},
        {kTPainterDataKind, R"({"LayerCount":"three"})", ""},
        {kTPainterDataKind, R"({"EnableNormalMap":1})", ""},
        {kTPainterDataKind, R"({"SpecualrColor":[1,1]})", ""},
        {kTPainterAtlasKind, R"({"TextonSize":"big"})", ""},
        {engine::kTextureArrayKind, R"({"width":1,"height":1,"depth":0})", ""},
        {engine::kTextureArrayKind, R"({"width":1,"height":1,"depth":3})", "abcdefgh"},
        {engine::kTextureArrayKind, R"({"width":1,"height":1,"depth":5000})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meta);
        const engine::AssetDecoder* dec = engine::FindAssetDecoder(c.kind);
        ASSERT_NE(dec, nullptr);
        const nlohmann::json meta = nlohmann::json::parse(c.meta);
        std::string blob = c.blob;
        // The lookup for referenced assets finds nothing here, which doesn't matter: no case holds
        // a reference, so a refusal comes from the field under test.
        engine::AssetDecodeInput in{"Assets/x.asset", meta, blob, [](const std::string&, engine::Type) { return nullptr; }, {}, {}};
        EXPECT_EQ(dec->decode(in), nullptr);
        // A refusal must also give a reason; a null result alone is not enough.
        EXPECT_FALSE(in.error.empty());
    }
}

}  // namespace
