// The grass authoring tools driven through the frame with injected mouse and
// keys: planting, erasing, density, the height brush, the rebuild from the
// asset, the wind arrow, the light gizmo, terrain snapping, the brush layer,
// the planted objects' shadows and the PNG the tools save.
#include <gtest/gtest.h>

#include <zlib.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "GrassFixture.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Rendering.h"
#include "engine/render/RenderTexture.h"
#include "worldmap/grass/GrassLogTexts.h"
#include "worldmap/grass/GrassUtility.h"

namespace vaskor::test {
namespace {

using engine::Input;
using engine::KeyCode;
using worldmap::grass::GrassUtility;

// Directions here come out of normalising and matrix products, so they are compared per component
// within a tolerance, not exactly.
bool Near4(engine::Vector4 a, engine::Vector4 b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f &&
           std::fabs(a.w - b.w) < 1e-5f;
}

// Sets up a small authoring scene for the generator gen_: an environment object with a parent for
// planted grass, a ground box and a brush, plus a blade template. After SetUp the generator is in
// editing mode with the plant tool on and the mouse over the origin, so a test only has to press
// keys and run frames. Tests read and write the generator's fields directly, and _gos is the list
// of planted objects that most of them watch.
class GrassBrushTest : public GrassTest {
protected:
    void SetUp() override {
        GrassTest::SetUp();
        // A fixed seed makes the random spread of planted blades the same on each run.
        engine::Random::InitState(7);
        env_ = engine::GameObject::Create("Env");
        auto child = [&](const char* name) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetParent(env_->transform(), false);
            return go;
        };
        parents_ = child("GrassParents");
        terrain_ = child("GrassTerrain");
        terrain_->set_layer(engine::LayerMask::NameToLayer("Terrain"));
        auto* box = terrain_->AddComponent<engine::BoxCollider>();
        // The box is 1 high with its centre at -0.5, so its top is at y = 0, the height the
        // planting test expects.
        box->center = {0, -0.5f, 0};
        box->size = {100, 1, 100};
        terrain_->AddComponent<engine::MeshRenderer>();
        auto* brush = child("Brush");
        brush->AddComponent<engine::MeshFilter>()->set_sharedMesh(MakeMesh("brush"));
        brushMat_ = MakeMat(false);
        brush->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(brushMat_);

        // The template is a scene object built from an authored form, as
        // templates in a scene are (objects made in code cannot be copied).
        engine::RegisterRenderComponents();
        auto prefab = std::make_shared<engine::Prefab>();
        std::string error;
        // The scale of (1, 2, 1) is deliberately uneven: the start-up test finds it again in
        // _grassScale.
        ASSERT_TRUE(engine::TemplateNode::Parse(
            nlohmann::json::parse(R"({"name": "Blade", "scale": [1, 2, 1], "components": [
                {"type": "Engine.MeshFilter", "data": {"mesh": {"$builtin": "Cube"}}},
                {"type": "Engine.MeshRenderer"}]})"),
            prefab->root, error))
            << error;
        blade_ = prefab->Instantiate();
        bladeMat_ = MakeMat();
        blade_->GetComponent<engine::MeshRenderer>()->set_sharedMaterial(bladeMat_);

        // The environment has to be set before the first frame, because start-up looks up the
        // grass parent, terrain and brush in it. The template and the editing state follow once
        // start-up has run.
        gen_->_grassEnvironment = env_;
        gen_->_grassDensity = 1000;
        Frame();  // start-up
        gen_->SetGrassTargetPrefab(blade_);
        // The argument is the reverse of the editing state: false shows the authoring objects and
        // turns editing on, true hides them and turns it off.
        gen_->StateChange(false);  // editing on
        gen_->_drawGrass = true;
        MouseAt(0, 0);
    }
    void TearDown() override {
        // Input state is static and outlives the fixture, so a key still held here would carry
        // over into the next test.
        Input::Reset();
        GrassTest::TearDown();
    }
    // The mouse over ground point (x, z) of the 20 x 20 view.
    static void MouseAt(float x, float z) {
        // Maps -10..10 on the ground to 0..1000 pixels on each axis: 0 gives 500 and 5 gives 750.
        Input::SetMousePosition({(x / 10 + 1) * 500, (z / 10 + 1) * 500, 0});
    }
    int Planted() const {
        int n = 0;
        // A Ref turns false once its object is destroyed, so only living objects count, even if
        // their entries are still in the list.
        for (const auto& g : gen_->_gos) n += g ? 1 : 0;
        return n;
    }
    // A planted object placed by hand at (x, z).
    engine::GameObject* PlantAt(float x, float z) {
        auto* go = engine::GameObject::Create("hand");
        go->transform()->SetPosition({x, 0, z});
        // Passing true keeps the world position whatever the parent's transform is. The object
        // must also go into _gos, since being a child of the parent does not list it there.
        go->transform()->SetParent(parents_->transform(), true);
        gen_->_gos.emplace_back(go);
        return go;
    }

    engine::GameObject* env_ = nullptr;
    engine::GameObject* parents_ = nullptr;
    engine::GameObject* terrain_ = nullptr;
    engine::GameObject* blade_ = nullptr;
    engine::Material* brushMat_ = nullptr;
    engine::Material* bladeMat_ = nullptr;
};

TEST_F(GrassBrushTest, StartUpFindsTheAuthoringObjectsAndHidesThemUntilEditing) {
    EXPECT_EQ(gen_->_parents.get(), parents_->transform());
    EXPECT_EQ(gen_->_terrain.get(), terrain_->transform());
    EXPECT_EQ(gen_->_brushMat.get(), brushMat_);
    ASSERT_TRUE(gen_->_displayBrushMat);
    // The brush on show gets a material of its own, so drawing with it can be told apart from
    // drawing with the brush's original material.
    EXPECT_NE(gen_->_displayBrushMat.get(), brushMat_);
    EXPECT_EQ(brushMat_->GetFloat("_STATE"), 0);
    EXPECT_FALSE(gen_->_brushTrans->gameObject()->GetComponent<engine::Renderer>()->enabled());
    EXPECT_TRUE(gen_->ReadyState());
    EXPECT_EQ(gen_->_grassScale, (engine::Vector3{1, 2, 1}));
    ASSERT_EQ(gen_->_grassMats.size(), 1u);
    EXPECT_TRUE(parents_->activeSelf());  // editing is on
    gen_->StateChange(true);
    EXPECT_FALSE(parents_->activeSelf());
    EXPECT_FALSE(terrain_->activeSelf());
    EXPECT_FALSE(gen_->_editorState);
}

TEST_F(GrassBrushTest, PlantingFollowsTheIntervalOfTheBrushDensity) {
    struct Case {
        float brushDensity;
        int planted;  // over 10 frames of 0.03 s
    };
    // Ten frames of 0.03 s make 0.3 s. At density 0 the interval is 0.08 s, which fits three
    // times. At density 1 it is 0.01 s, shorter than a frame, and the limit becomes one blade per
    // frame, so 10.
    for (const Case c : {Case{0, 3}, Case{1, 10}}) {
        // Clearing also empties the material list, so the template is set again afterwards. The
        // timer goes back to 0 so that time left from the first case cannot plant a blade early in
        // the second.
        gen_->ClearListData();
        gen_->SetGrassTargetPrefab(blade_);
        gen_->_timer = 0;
        gen_->_brushGrassDensity = c.brushDensity;
        Input::PressKey(KeyCode::Mouse0);
        Frames(10, 0.03);
        Input::ReleaseKey(KeyCode::Mouse0);
        // One more frame runs with the button up before counting, so a blade planted on release
        // would show as one too many.
        Frame(0.03);
        EXPECT_EQ(Planted(), c.planted) << "brush density " << c.brushDensity;
        EXPECT_FLOAT_EQ(gen_->_time, c.brushDensity == 0 ? 0.08f : 0.01f);
    }
    // Copies of the template, spread within the brush and under the parent.
    const float spread = gen_->_brushRatio * gen_->_brushSize / 2;
    for (const auto& g : gen_->_gos) {
        ASSERT_TRUE(g);
        const auto p = g->transform()->position();
        EXPECT_LE(std::fabs(p.x), spread + 1e-4f);
        EXPECT_LE(std::fabs(p.z), spread + 1e-4f);
        EXPECT_NEAR(p.y, 0, 1e-4f);
        EXPECT_EQ(g->transform()->parent(), parents_->transform());
        EXPECT_EQ(g->GetComponent<engine::MeshFilter>()->sharedMesh(), engine::Primitives::GetMesh(engine::PrimitiveType::Cube));
    }
}

TEST_F(GrassBrushTest, ControlErasesWithinTheBrushAndItsReleasePlantsInTheSameFrame) {
    gen_->_brushSize = 10;  // reach 1 around the point
    gen_->_brushGrassDensity = 1;
    // Tests the shape of the eraser as well as its reach. This blade is about 1.03 away from the
    // point, outside a circle of radius 1, but within 1 on each axis, so the area is a square. The
    // next one, at exactly 1.0, shows that the border belongs to it.
    engine::Ref<engine::GameObject> near(PlantAt(0.5f, -0.9f));
    engine::Ref<engine::GameObject> edge(PlantAt(1.0f, 0));
    engine::Ref<engine::GameObject> far(PlantAt(1.5f, 0));
    Input::PressKey(KeyCode::Mouse0);
    Input::PressKey(KeyCode::LeftControl);
    Frame(0.03);
    EXPECT_FALSE(near);
    EXPECT_FALSE(edge);
    EXPECT_TRUE(far);
    EXPECT_EQ(Planted(), 1) << "nothing planted while Control is held";
    Frame(0.03);
    EXPECT_EQ(Planted(), 1);
    // The mouse button stays down, so letting go of Control turns the same stroke from erasing
    // back to planting, with no frame lost in between.
    Input::ReleaseKey(KeyCode::LeftControl);
    Frame(0.03);
    EXPECT_EQ(Planted(), 2) << "the release frame plants";
    Input::ReleaseKey(KeyCode::Mouse0);
}

TEST_F(GrassBrushTest, AltKeepsTheBrushFromPlantingAndErasing) {
    // At this density a held button plants in each frame, so without Alt three frames would give
    // three blades.
    gen_->_brushGrassDensity = 1;
    Input::PressKey(KeyCode::Mouse0);
    Input::PressKey(KeyCode::LeftAlt);
    Frames(3, 0.03);
    EXPECT_EQ(Planted(), 0);
}

TEST_F(GrassBrushTest, DensityAtTheLimitKeepsAllAndPlantsNothingAndOneOverIsThinnedToIt) {
    gen_->_grassDensity = 3;
    for (int i = 0; i < 3; ++i) PlantAt(0.1f * i, 0.4f);
    PlantAt(0.6f, 0);  // outside the square
    // True means the square is already full and nothing more should be planted. The three blades
    // at z = 0.4 equal the limit of 3, and the fourth lies outside and is not counted.
    EXPECT_TRUE(gen_->DensityCheckKeep({0, 0, 0}));
    EXPECT_EQ(Planted(), 4) << "exactly the density: nothing removed";

    engine::Ref<engine::GameObject> last(PlantAt(-0.2f, -0.2f));  // found last: never the one picked
    // Now four lie inside, one over the limit: one is removed, taking the total from 5 to 4, and
    // the answer is still true.
    EXPECT_TRUE(gen_->DensityCheckKeep({0, 0, 0}));
    EXPECT_EQ(Planted(), 4);
    EXPECT_TRUE(last);
    // Both lists are working storage for a single check. Entries left over would be counted or
    // deleted by the next one.
    EXPECT_TRUE(gen_->_perAeraGos.empty());
    EXPECT_TRUE(gen_->_deleteGos.empty());

    gen_->_grassDensity = 5;
    // Three blades against a limit of 5 leave room, so the answer is false and planting may go on.
    EXPECT_FALSE(gen_->DensityCheckKeep({0, 0, 0}));
    EXPECT_TRUE(gen_->_perAeraGos.empty());
}

TEST_F(GrassBrushTest, HeightBrushSetsHeightControlWhileAIsHeldAndTheStateUnderControl) {
    gen_->_drawHeight = true;
    Input::PressKey(KeyCode::A);
    Frame();
    EXPECT_EQ(bladeMat_->GetFloat("_HeightControl"), 0);
    // A value the tool does not write itself: it only goes back to 0 if the tool sets it in each
    // frame and not just when the key goes down.
    bladeMat_->SetFloat("_HeightControl", 5);
    Frame();
    EXPECT_EQ(bladeMat_->GetFloat("_HeightControl"), 0) << "every frame A is held";
    Input::ReleaseKey(KeyCode::A);
    Frame();
    EXPECT_EQ(bladeMat_->GetFloat("_HeightControl"), 1);
    Input::PressKey(KeyCode::A);
    Frame();
    EXPECT_EQ(bladeMat_->GetFloat("_HeightControl"), 0) << "a second press works as the first";
    Input::ReleaseKey(KeyCode::A);
    Frame();

    Input::PressKey(KeyCode::LeftControl);
    Frame();
    EXPECT_EQ(brushMat_->GetFloat("_STATE"), 2);
    Input::ReleaseKey(KeyCode::LeftControl);
    Frame();
    EXPECT_EQ(brushMat_->GetFloat("_STATE"), 0);

    // A held mouse draws the brush into the height texture through the terrain camera.
    engine::DrawRecorder::Clear();
    Input::PressKey(KeyCode::Mouse0);
    Frame();
    int brushDraws = 0;
    for (const auto& r : engine::DrawRecorder::Draws())
        if (!r.instanced && r.material.get() == brushMat_) ++brushDraws;
    // Exactly one draw uses the brush's original material; instanced draws and draws with other
    // materials are left out of the count.
    EXPECT_EQ(brushDraws, 1);
    EXPECT_FALSE(brushMat_->IsKeywordEnabled("_GRASSBRUSH"));
    EXPECT_EQ(Planted(), 0) << "the height mode plants nothing";
}

TEST_F(GrassBrushTest, EditingOffOnlyFollowsTheWalker) {
    auto* walker = engine::GameObject::Create("Walker");
    walker->transform()->SetPosition({3, 1, 4});
    gen_->_footPos = walker->transform();
    gen_->StateChange(true);
    // The same settings would plant in each frame with editing on, so a count of 0 shows that the
    // editing state alone stops it.
    gen_->_brushGrassDensity = 1;
    Input::PressKey(KeyCode::Mouse0);
    Frames(3, 0.03);
    EXPECT_EQ(Planted(), 0);
    EXPECT_EQ(gen_->_footP.x, 3);
    EXPECT_EQ(gen_->_footP.z, 4);
}

TEST_F(GrassBrushTest, RebuildMakesNamedObjectsFromTheAssetOnlyWhenNoneArePlanted) {
    gen_->StateChange(true);
    // The rebuild needs an empty _gos and a parent without children; this takes care of the first.
    gen_->ClearListData();
    // An uneven parent scale makes a missing or wrong conversion to local scale visible on each
    // axis.
    parents_->transform()->SetLocalScale({2, 1, 4});
    auto* meta = NewAsset();
    engine::Mesh* mesh = MakeMesh("blade");
    meta->_metaDataList.push_back(Batch({engine::Matrix4x4::TRS({1, 0, 2}, engine::Quaternion::Euler(0, 90, 0), {2, 2, 2}),
                                         engine::Matrix4x4::TRS({3, 0, 4}, engine::Quaternion(), {2, 2, 2})},
                                        bladeMat_, mesh));
    gen_->_GrassInstanceMetaData = meta;

    auto* existing = engine::GameObject::Create("already");
    existing->transform()->SetParent(parents_->transform(), false);
    gen_->syncRealTime2EditorGOs();
    EXPECT_TRUE(gen_->_gos.empty()) << "objects under the parent: nothing rebuilt";
    // The object has to be gone at once: a destroy put off to the end of the frame would leave it
    // under the parent for the next call.
    engine::Object::DestroyImmediate(existing);

    gen_->syncRealTime2EditorGOs();
    ASSERT_EQ(gen_->_gos.size(), 2u);
    EXPECT_EQ(gen_->_gos[0]->name(), "Grass_0");
    EXPECT_EQ(gen_->_gos[1]->name(), "Grass_1");
    engine::Transform* t = gen_->_gos[0]->transform();
    EXPECT_EQ(t->parent(), parents_->transform());
    // The matrix scale of 2 is divided by the parent's scale axis by axis: 2 / 2, 2 / 1 and 2 / 4.
    // The blade's turn of 90 degrees does not swap the axes, and its world position stays that of
    // the matrix.
    EXPECT_TRUE(engine::Approximately(t->localScale(), {1, 2, 0.5f}, 1e-4f));
    EXPECT_TRUE(engine::Approximately(t->position(), {1, 0, 2}, 1e-4f));
    EXPECT_NEAR(t->eulerAngles().y, 90, 1e-2);
    EXPECT_TRUE(engine::Approximately(gen_->_grassScale, {1, 2, 0.5f}, 1e-4f));
    EXPECT_EQ(gen_->_gos[1]->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh);
}

TEST_F(GrassBrushTest, ClearListDataDestroysEveryListedObject) {
    engine::Ref<engine::GameObject> a(PlantAt(0, 0));
    engine::Ref<engine::GameObject> b(PlantAt(1, 1));
    // b is now in both lists, so clearing meets the same object twice and has to cope with that.
    gen_->_deleteGos.push_back(b);
    gen_->ClearListData();
    // The references are read a frame later, which gives a deferred destroy time to take effect.
    Frame();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(gen_->_gos.empty());
    EXPECT_TRUE(gen_->_grassMats.empty());
}

TEST_F(GrassBrushTest, ShaderSettersReachEveryGrassMaterialAndSkipIdsAtOrBelowZero) {
    const int id = engine::Shader::PropertyToID("_Bend");
    gen_->SetShaderFloatProperty(id, 0.25f);
    EXPECT_EQ(bladeMat_->GetFloat(id), 0.25f);
    // An id of 0 must be ignored without adding a property to the material.
    gen_->SetShaderFloatProperty(0, 9);
    EXPECT_FALSE(bladeMat_->HasProperty(0));
}

TEST_F(GrassBrushTest, TheWindArrowIsSetUpShownWithItsToolAndSteersTheWindVector) {
    auto* arrow = engine::GameObject::Create("WindVector");
    arrow->transform()->SetParent(env_->transform(), false);
    auto* line = arrow->AddComponent<engine::LineRenderer>();
    // The arrow is created after start-up has searched the environment, so the search is run again
    // before the arrow can be set up.
    gen_->SetGrassEnvironmentProperties();
    gen_->ConfigWindVector();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(arrow->transform()->position(), (engine::Vector3{5, 0, 5}));
    EXPECT_EQ(arrow->transform()->localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    auto* mat = dynamic_cast<engine::Material*>(line->sharedMaterial());
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->shaderName(), "vaskor/Grass/WindVector") << "no WindVectorMat renderer: a new material";
    EXPECT_EQ(mat->renderQueue, 5000);
    EXPECT_EQ(line->startWidth, 0.2f);
    EXPECT_EQ(line->endWidth, 0.05f);
    EXPECT_EQ(line->startColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(line->endColor, engine::Color(1, 0, 0, 1));

    gen_->_editorVector = true;
    gen_->ControlWindVector();
    EXPECT_TRUE(arrow->activeSelf());
    arrow->transform()->SetPosition({3, 0, 4});
    // Starts from another direction, so the expected value can only come from the arrow. Its
    // position (3, 0, 4) has length 5, and dividing by that gives (0.6, 0, 0.8).
    gen_->_windVec = {1, 0, 0, 0};
    Frame();
    EXPECT_TRUE(Near4(gen_->_windVec, {0.6f, 0, 0.8f, 0}));
    const int id = engine::Shader::PropertyToID("_WindVector");
    EXPECT_TRUE(Near4(bladeMat_->GetVector(id), {0.6f, 0, 0.8f, 0}));
    ASSERT_EQ(line->positionCount(), 2);
    // The line runs from the origin to the arrow's position, unscaled; only the wind vector is
    // normalised.
    EXPECT_EQ(line->GetPosition(0), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(line->GetPosition(1), (engine::Vector3{3, 0, 4}));
    gen_->_editorVector = false;
    gen_->ControlWindVector();
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(GrassBrushTest, TheLightGizmoIsBuiltOnceAndTurnsItsLocalVectorIntoTheCustomLight) {
    gen_->_customLight = true;
    gen_->_customLightAlert = true;
    gen_->_lightLocalVector = {1, 1, 0, 0};
    Frame();
    Frame();  // the materials get the vector the frame after it is made
    engine::GameObject* light = gen_->_lightGO.get();
    engine::GameObject* cylinder = gen_->_cylinderGO.get();
    engine::GameObject* cone = gen_->_coneGO.get();
    ASSERT_TRUE(light && cylinder && cone);
    EXPECT_EQ(light->name(), "Light Vector");
    EXPECT_EQ(light->transform()->parent(), env_->transform());
    EXPECT_EQ(cylinder->transform()->parent(), light->transform());
    EXPECT_EQ(cone->transform()->parent(), cylinder->transform());
    EXPECT_EQ(cylinder->transform()->localScale(), (engine::Vector3{0.1f, 1, 0.1f}));
    EXPECT_EQ(cone->transform()->localPosition(), (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(cone->transform()->localScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(cone->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), "Cone");
    EXPECT_EQ(cone->GetComponent<engine::BoxCollider>(), nullptr);
    // The cylinder's matrix times the negated local vector: x shrinks by 0.1.
    EXPECT_TRUE(Near4(gen_->_customLightVector, {-0.1f, -1, 0, 0}));
    EXPECT_EQ(bladeMat_->GetFloat(engine::Shader::PropertyToID("_CustomLight")), 1);
    EXPECT_TRUE(Near4(bladeMat_->GetVector(engine::Shader::PropertyToID("_CustomLightVector")), {-0.1f, -1, 0, 0}));
    Frame();
    // Comparing pointers shows that later frames reuse the gizmo and do not build a second one.
    EXPECT_EQ(gen_->_lightGO.get(), light) << "made once";
    EXPECT_EQ(gen_->_coneGO.get(), cone);
}

TEST_F(GrassBrushTest, ResettingAPositionSnapsToTheTerrainObjectBelowOnly) {
    terrain_->transform()->SetPosition({0, 2, 0});  // its top at y = 2
    auto* roof = engine::GameObject::Create("Roof");  // a terrain-layer collider above it
    roof->set_layer(engine::LayerMask::NameToLayer("Terrain"));
    roof->transform()->SetPosition({0, 10, 0});
    // The roof spans y = 9.5 to 10.5 on the same layer as the ground, so the layer alone cannot
    // tell them apart; _terrainMotor decides which hit counts.
    roof->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    auto* blade = engine::GameObject::Create("blade");
    blade->transform()->SetPosition({1, 7, 1});
    blade->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));

    gen_->ResetGrassPosition(blade, {1, -50, 1});  // no terrain object set: nothing
    EXPECT_EQ(blade->transform()->position(), (engine::Vector3{1, 7, 1}));
    gen_->_terrainMotor = terrain_;
    // The point given is far below the ground, yet the blade lands on top at y = 2: x and z choose
    // the spot and the terrain supplies the height.
    gen_->ResetGrassPosition(blade, {1, -50, 1});
    EXPECT_TRUE(engine::Approximately(blade->transform()->position(), {1, 2, 1}, 1e-4f)) << "the roof is passed over";
    const engine::Quaternion q = blade->transform()->rotation();
    // Compared exactly, since the rotation is replaced and not computed: the 45 degree turn is
    // lost on a successful snap.
    EXPECT_TRUE(q.x == 0 && q.y == 0 && q.z == 0 && q.w == 1) << "identity";
    // The ground reaches only 50 from its centre. With nothing hit, the blade keeps its place and
    // does not move to the point.
    gen_->ResetGrassPosition(blade, {80, 0, 80});  // beyond the terrain: stays
    EXPECT_TRUE(engine::Approximately(blade->transform()->position(), {1, 2, 1}, 1e-4f));
}

TEST_F(GrassBrushTest, TheBrushLayerAndThePlantedShadowsFollowTheirOperations) {
    gen_->SetBrushLayer("Terrain");
    EXPECT_EQ(gen_->_brushTrans->gameObject()->layer(), engine::LayerMask::NameToLayer("Terrain"));
    // An unknown name is logged and leaves the layer as it was.
    gen_->SetBrushLayer("NoSuchLayer");
    EXPECT_EQ(gen_->_brushTrans->gameObject()->layer(), engine::LayerMask::NameToLayer("Terrain")) << "kept";
    EXPECT_TRUE(console_->Contains("no layer named \"NoSuchLayer\""));

    auto* a = PlantAt(0, 0);
    auto* r = a->AddComponent<engine::MeshRenderer>();
    struct Case {
        bool cast, receive;
        engine::Renderer::ShadowCastingMode mode;
    } cases[] = {{true, false, engine::Renderer::ShadowCastingMode::TwoSided},
                 {false, true, engine::Renderer::ShadowCastingMode::Off}};
    for (const Case& c : cases) {
        gen_->_castShadow = c.cast;
        gen_->_receiveShadow = c.receive;
        gen_->SyncShadowState();
        EXPECT_EQ(r->shadowCastingMode(), c.mode) << c.cast;
        EXPECT_EQ(r->receiveShadows(), c.receive) << c.cast;
    }
}

// These tools work without the generator's scene, so the plain engine fixture is enough.
class GrassToolsTest : public EngineTest {};

TEST_F(GrassToolsTest, ConeMeshHas38VerticesAnd36TrianglesWithTheApexOnTop) {
    engine::Mesh* cone = worldmap::grass::GrassGenerator::CreatConeMesh();
    ASSERT_TRUE(cone);
    EXPECT_EQ(cone->name(), "Cone");
    // Vertex 0 is the centre of the base, 1 to 18 the rim, 19 to 36 a second copy of the rim and
    // 37 the apex. Two rims let the base and the side have normals of their own. Each contributes
    // 18 triangles.
    ASSERT_EQ(cone->vertices.size(), 38u);
    EXPECT_EQ(cone->triangles.size(), 36u * 3);
    EXPECT_EQ(cone->vertices[37], (engine::Vector3{0, 1, 0}));
    EXPECT_EQ(cone->vertices[0], (engine::Vector3{0, 0, 0}));
    // The rim advances 20 degrees per vertex, and vertex 9 sits at 9 x 20 = 180.
    EXPECT_TRUE(engine::Approximately(cone->vertices[9], {-0.5f, 0, 0}, 1e-5f));  // 180 degrees
    EXPECT_EQ(cone->vertices[1], cone->vertices[19]);
    // The last fan triangles close on the first rim vertex of each copy.
    EXPECT_EQ(std::vector<int>(cone->triangles.begin() + 51, cone->triangles.begin() + 54), (std::vector<int>{0, 18, 1}));
    EXPECT_EQ(std::vector<int>(cone->triangles.end() - 3, cone->triangles.end()), (std::vector<int>{37, 19, 36}));
    EXPECT_EQ(cone->normals.size(), 38u);
    EXPECT_EQ(cone->tangents.size(), 38u);
}

// A PNG's pixels back out of its chunks: IHDR, the IDAT inflated, rows of
// filter 0 from the top.
std::vector<engine::Color32> DecodePng(const std::vector<uint8_t>& png, int& w, int& h) {
    // PNG numbers are big-endian. The bytes are widened to unsigned before shifting, because a top
    // byte of 128 or more would not fit a signed int.
    auto u32 = [&](size_t at) {
        return (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) | png[at + 3];
    };
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    std::vector<uint8_t> idat;
    // A chunk is its data plus 12 bytes: length, type and checksum, 4 each. An empty closing chunk
    // is exactly 12, hence the <=.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t len = u32(at);
        const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
        const uint8_t* data = png.data() + at + 8;
        // The checksum covers the type and the data but not the length field, so it starts at at +
        // 4 and runs over len + 4 bytes.
        EXPECT_EQ(u32(at + 8 + len), crc32(crc32(0, nullptr, 0), png.data() + at + 4, len + 4)) << type;
        if (type == "IHDR") {
            w = static_cast<int>(u32(at + 8));
            h = static_cast<int>(u32(at + 12));
            // Bit depth 8 and colour type 6, that is RGBA with one byte per channel, which the row
            // size below relies on.
            EXPECT_EQ(data[8], 8);
            EXPECT_EQ(data[9], 6);
        }
        // The IDAT chunks together form one zlib stream, so they are joined first and inflated
        // once.
        if (type == "IDAT") idat.insert(idat.end(), data, data + len);
        at += 12 + len;
    }
    // Each row has a filter byte in front of its pixels: 5 x 3 pixels take 3 x (1 + 20) = 63
    // bytes. The size comes from IHDR, so that chunk must have been read by now.
    std::vector<uint8_t> raw(static_cast<size_t>(h) * (1 + 4 * static_cast<size_t>(w)));
    uLongf rawLen = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawLen, idat.data(), idat.size()), Z_OK);
    std::vector<engine::Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = 0; row < h; ++row) {
        const uint8_t* line = raw.data() + static_cast<size_t>(row) * (1 + 4 * static_cast<size_t>(w));
        // Filter 0 means the row holds plain pixel bytes. Any other filter would have to be undone
        // before the copy below.
        EXPECT_EQ(line[0], 0);
        // PNG starts at the top row and the texture at the bottom, so rows are flipped: with h =
        // 3, row 0 goes to row 2.
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {
                line[1 + 4 * x], line[2 + 4 * x], line[3 + 4 * x], line[4 + 4 * x]};
    }
    return px;
}

TEST_F(GrassToolsTest, ATextureSavedAsPngThroughARenderTextureInflatesBackToTheSamePixels) {
    engine::Texture2D* src = engine::Texture2D::Create(5, 3, false);
    // Red follows x, green follows y and alpha falls with x, so a flipped row, swapped channels or
    // a lost alpha would all show up in the comparison.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            src->SetPixel(x, y, {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(80 * y), 7, static_cast<uint8_t>(255 - x)});
    engine::RenderTexture* rt = engine::RenderTexture::New(5, 3, 0, engine::RenderTextureFormat::ARGB32);
    ASSERT_TRUE(rt->Create());
    GrassUtility::ConvertTexture2D2RT(src, rt);
    engine::Texture2D* back = GrassUtility::ConvertRT2Texture2D(rt);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->mipChain);
    EXPECT_EQ(back->applyCount(), 1);
    EXPECT_TRUE(std::equal(back->GetPixels32().begin(), back->GetPixels32().end(), src->GetPixels32().begin()));

    const std::string path = (dir_.path() / "height.png").string();
    ASSERT_TRUE(GrassUtility::SaveRT2LocalPNG(rt, path));
    EXPECT_TRUE(console_->Contains(worldmap::grass_text::kPngSaved));
    // Binary mode matters: the PNG signature itself contains line-end bytes that text mode may
    // change.
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    const auto px = DecodePng(png, w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    // The decoder has already put the bottom row first, so the pixels can be compared in texture
    // order, alpha included.
    EXPECT_TRUE(std::equal(px.begin(), px.end(), src->GetPixels32().begin()));

    // The folder does not exist and is not created: the save reports false.
    EXPECT_FALSE(GrassUtility::SaveByte2Local(png, (dir_.path() / "missing" / "x.png").string()));
    EXPECT_EQ(GrassUtility::ConvertRT2Texture2D(nullptr), nullptr);
}

}  // namespace
}  // namespace vaskor::test
