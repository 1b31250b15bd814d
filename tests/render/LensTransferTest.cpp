/*
 * Runs the lens transition and the moving line in small scenes built by the fixtures. For the
 * transition, a main camera comes from a template and is wired to an inactive animation object and
 * a UI image; tests start it with init or PlayAnim, end it with StopAnim, and compare Balance
 * before and after to see that both render targets are given back. For the line, a unit is sent
 * along a segment from a given progress, and its position is read after frames of a fixed length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Rendering.h"
#include "engine/render/Terrain.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "render/LensTransferControl.h"
#include "render/LineMove.h"
#include "render/cameras/CameraManager.h"
#include "RenderPassFixture.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector3;
using render::CameraManager;
using render::FogPass;
using render::LensTransferControl;

// A behaviour on the main camera that the copies must not keep.
class StrayBehaviour : public engine::MonoBehaviour {
    ENGINE_CLASS("Test.StrayBehaviour")
public:
    // Static, so an update of any instance is counted, including one left by mistake on a camera
    // copy.
    static inline int updates = 0;

protected:
    void Update() override { ++updates; }
};

// The presence of the _FogPass property marks a material as one that the fog switch may touch, so
// the plain variant must not have it at all, not even as 0. KeepAsset takes the shared pointer,
// and callers use the raw pointer without owning it.
engine::Material* NewFogMaterial(bool fog) {
    auto* m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Scene")));
    if (fog) m->SetFloat("_FogPass", 0);
    return m;
}

class LensTransferTest : public test::RenderPassTest {
protected:
    void SetUp() override {
        RenderPassTest::SetUp();
        CameraManager::DestroyInstance();
        // The template below names its components by class string, so their kinds are registered
        // with the factory before it is built.
        engine::RegisterRenderComponents();
        render::RegisterCameraComponents();
        engine::ComponentFactory::Register<StrayBehaviour>();
        StrayBehaviour::updates = 0;

        // The main camera as a scene gives it.
        engine::TemplateNode node;
        std::string error;
        ASSERT_TRUE(engine::TemplateNode::Parse(nlohmann::json::parse(R"({"name": "Main Camera", "tag": "MainCamera",
            "position": [1, 2, 3], "euler": [10, 20, 0], "components": [
            {"type": "Engine.Camera"},
            {"type": "Vaskor.Core.Runtime.CameraUnit", "data": {"CameraType": 0}},
            {"type": "Engine.Rendering.PostProcessing.PostProcessLayer"},
            {"type": "Engine.Light"},
            {"type": "Test.StrayBehaviour"}]})"),
                                                node, error))
            << error;
        main_ = engine::BuildFromTemplate(node, nullptr)->GetComponent<engine::Camera>();
        anim_ = GameObject::Create("Transfer");
        // Starts inactive so that the tests can tell when the transition activates it and when it
        // puts it back.
        anim_->SetActive(false);
        first_ = engine::ui::CreateUIObject("FirstScene");
        first_->SetActive(false);
        // The image sits two levels below the root: FirstScene, Panel, Image. The transition shows
        // and hides that grandparent, so the depth matters here.
        auto* panel = engine::ui::CreateUIObject("Panel", first_->transform());
        image_ = engine::ui::CreateUIObject("Image", panel->transform())->AddComponent<engine::ui::RawImage>();
        blend_ = NewFogMaterial(false);
        image_->set_material(blend_);

        lens_ = GameObject::Create("Lens")->AddComponent<LensTransferControl>();
        lens_->_main = engine::Ref<engine::Camera>(main_);
        lens_->_animTranfer = engine::Ref<engine::Transform>(anim_->transform());
        lens_->_image = engine::Ref<engine::ui::RawImage>(image_);
        // Counting restarts once the scene stands, so an update during construction cannot disturb
        // the check for stray updates.
        StrayBehaviour::updates = 0;
    }
    void TearDown() override {
        CameraManager::DestroyInstance();
        RenderPassTest::TearDown();
    }
    // Returns class names in component order, which the comparison with a fixed list relies on.
    // Components marked destroyed can still be in the list and are left out.
    static std::vector<std::string> Kinds(const engine::Camera* cam) {
        std::vector<std::string> out;
        for (const auto& c : cam->gameObject()->components())
            if (!c->IsDestroyed()) out.emplace_back(c->ClassName());
        return out;
    }

    engine::Camera* main_ = nullptr;
    GameObject* anim_ = nullptr;
    GameObject* first_ = nullptr;
    engine::ui::RawImage* image_ = nullptr;
    engine::Material* blend_ = nullptr;
    LensTransferControl* lens_ = nullptr;
};

TEST_F(LensTransferTest, WithoutItsObjectsNothingHappens) {
    const int before = Balance();
    // Each round leaves out exactly one reference: 0 the main camera, 1 the animated transform, 2
    // the image. Any single gap must stop the start before an object is switched or a target is
    // taken.
    for (int missing = 0; missing < 3; ++missing) {
        auto* lens = GameObject::Create("Partial")->AddComponent<LensTransferControl>();
        if (missing != 0) lens->_main = engine::Ref<engine::Camera>(main_);
        if (missing != 1) lens->_animTranfer = engine::Ref<engine::Transform>(anim_->transform());
        if (missing != 2) lens->_image = engine::Ref<engine::ui::RawImage>(image_);
        lens->PlayAnim();
        EXPECT_FALSE(lens->running()) << missing;
        EXPECT_EQ(lens->copy1(), nullptr);
        EXPECT_TRUE(main_->gameObject()->activeSelf());
        EXPECT_FALSE(anim_->activeSelf());
    }
    EXPECT_EQ(Balance(), before);
}

TEST_F(LensTransferTest, TheCopiesKeepFourKindsOfComponentsAndRenderTheirLayersIntoTheImage) {
    // Set before the start, while the near plane is changed after it. The check after the frame
    // therefore covers both a value present at copying and one that has to follow later.
    main_->set_fieldOfView(50);
    lens_->init();
    ASSERT_TRUE(lens_->running());
    engine::Camera* cam1 = lens_->copy1();
    engine::Camera* cam2 = lens_->copy2();
    ASSERT_NE(cam1, nullptr);
    ASSERT_NE(cam2, nullptr);
    const std::vector<std::string> kept = {"Engine.Transform", "Engine.Camera", "Vaskor.Core.Runtime.CameraUnit",
                                           "Engine.Rendering.PostProcessing.PostProcessLayer"};
    EXPECT_EQ(Kinds(cam1), kept);
    EXPECT_EQ(Kinds(cam2), kept);
    EXPECT_EQ(cam1->gameObject()->name(), "_cam1");
    EXPECT_EQ(cam2->gameObject()->name(), "_cam2");
    // Both copies draw layer 16. The first adds layer 19, giving 65536 + 524288 = 589824, and the
    // second adds layer 22, so each target shows a different part of the scene.
    EXPECT_EQ(cam1->cullingMask(), (1 << 16) | (1 << 19));
    EXPECT_EQ(cam2->cullingMask(), (1 << 16) | (1 << 22));
    // The first copy hangs below the animated transform and so moves with it, while the second is
    // checked to stand where the main camera is.
    EXPECT_EQ(cam1->transform()->parent(), anim_->transform());
    EXPECT_TRUE(engine::Approximately(cam2->transform()->position(), main_->transform()->position(), 1e-4f));

    EXPECT_FALSE(main_->gameObject()->activeSelf());
    EXPECT_TRUE(anim_->activeSelf());
    EXPECT_TRUE(first_->activeSelf()) << "the image's grandparent shows";
    engine::RenderTexture* rt1 = lens_->target1();
    ASSERT_NE(rt1, nullptr);
    EXPECT_EQ(rt1->width(), 1920);
    EXPECT_EQ(rt1->height(), 1080);
    EXPECT_EQ(rt1->depth(), 16);
    EXPECT_EQ(rt1->readWrite(), engine::RenderTextureReadWrite::Linear);
    EXPECT_EQ(cam1->targetTexture(), rt1);
    // The image shows the first target as its texture and its material receives the second as
    // _RT2, so one draw of the image has both pictures at hand.
    EXPECT_EQ(image_->texture.get(), rt1);
    EXPECT_EQ(cam2->targetTexture(), lens_->target2());
    EXPECT_EQ(blend_->GetRenderTexture("_RT2"), lens_->target2());
    EXPECT_FLOAT_EQ(image_->color().a, 0.0039f);

    // The main camera is inactive by now, yet its lens values must still reach both copies in the
    // next frame.
    main_->set_nearClipPlane(0.7f);
    Frame();
    for (engine::Camera* c : {cam1, cam2}) {
        EXPECT_FLOAT_EQ(c->fieldOfView(), 50);
        EXPECT_FLOAT_EQ(c->nearClipPlane(), 0.7f);
    }
    EXPECT_EQ(StrayBehaviour::updates, 0) << "only the main camera's own copy of it would run, and that one is inactive";
}

TEST_F(LensTransferTest, StopTwiceReleasesOnceAndGivesTheMainRoleBack) {
    const int before = Balance();
    lens_->init();
    // One target for each copy, hence two more than before.
    EXPECT_EQ(Balance(), before + 2);
    EXPECT_EQ(CameraManager::Instance().Registered(CameraManager::ECameraType::Main), lens_->copy2())
        << "the later copy took the role as it woke";
    lens_->StopAnim();
    EXPECT_EQ(Balance(), before);
    EXPECT_FALSE(lens_->running());
    EXPECT_TRUE(main_->gameObject()->activeSelf());
    EXPECT_FALSE(anim_->activeSelf());
    EXPECT_FALSE(first_->activeSelf());
    // The copies survive the stop, so they must let go of the released targets; otherwise they
    // would point at textures they no longer hold.
    EXPECT_EQ(lens_->copy1()->targetTexture(), nullptr);
    EXPECT_EQ(lens_->copy2()->targetTexture(), nullptr);
    EXPECT_EQ(CameraManager::Instance().Main(), main_);

    // Cleared so that the error check below covers the second stop alone. A second release would
    // also push the balance below its starting value.
    console_->Clear();
    lens_->StopAnim();
    EXPECT_EQ(Balance(), before);
    EXPECT_TRUE(main_->gameObject()->activeSelf());
    EXPECT_EQ(CameraManager::Instance().Main(), main_);
    EXPECT_TRUE(console_->Texts(engine::LogType::Error).empty());

    // A second run reuses the copies.
    engine::Camera* cam1 = lens_->copy1();
    // PlayAnim starts the transition just as init does. The same pointer for the first copy shows
    // that no further camera was made.
    lens_->PlayAnim();
    EXPECT_EQ(lens_->copy1(), cam1);
    EXPECT_EQ(Balance(), before + 2);
    // Destroyed while running, without a stop, so the component has to give back the targets and
    // reactivate the main camera by itself.
    engine::Object::DestroyImmediate(lens_);
    EXPECT_EQ(Balance(), before) << "destruction stops the transition";
    EXPECT_TRUE(main_->gameObject()->activeSelf());
}

TEST_F(LensTransferTest, StartingAgainWithoutAStopKeepsOnePairOfTargets) {
    const int before = Balance();
    lens_->init();
    // The second start must not lose track of the first pair; if it did, the balance would stand
    // at 4 more instead of 2.
    lens_->init();
    EXPECT_EQ(Balance(), before + 2);
}

TEST_F(LensTransferTest, TargetSizeDividesTheMainCamerasPixels) {
    // The divisor applies to both sides: 1920 / 2 = 960 and 1080 / 2 = 540. The caller holds the
    // returned target and has to release it as a temporary one.
    engine::RenderTexture* half = lens_->CreatRT(2);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->width(), 960);
    EXPECT_EQ(half->height(), 540);
    EXPECT_EQ(half->filterMode(), engine::FilterMode::Bilinear);
    engine::RenderTexture::ReleaseTemporary(half);
    // Zero and negative divisors give null, so callers need to check the result before using it.
    EXPECT_EQ(lens_->CreatRT(0), nullptr);
    EXPECT_EQ(lens_->CreatRT(-3), nullptr);
}

TEST_F(LensTransferTest, FogPassSwitchesEachDistinctMaterialOnce) {
    auto* scene = GameObject::Create("Scenery");
    engine::Material* shared = NewFogMaterial(true);
    engine::Material* plain = NewFogMaterial(false);
    engine::Material* ground = NewFogMaterial(true);
    // Three pieces with two materials each, plus the terrain, make 3 * 2 + 1 = 7 uses of only
    // three distinct materials. The list must therefore end at 3, not 7.
    for (int i = 0; i < 3; ++i) {
        auto* go = GameObject::Create("Piece");
        go->transform()->SetParent(scene->transform(), false);
        go->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({shared, plain});
    }
    auto* terrain = GameObject::Create("Terrain");
    terrain->transform()->SetParent(scene->transform(), false);
    // A terrain keeps its material in materialTemplate and has no mesh renderer here, so walking
    // renderers alone would miss it.
    terrain->AddComponent<engine::Terrain>()->materialTemplate = engine::Ref<engine::Material>(ground);

    const struct {
        FogPass pass;
        float value;
    } cases[] = {{FogPass::Pass_A, 1}, {FogPass::System, 0}, {FogPass::Pass_B, 1}};
    // Both custom passes write 1 and System writes 0. With System in the middle, each round
    // changes the value, and the repeated calls show that the material list does not grow.
    for (const auto& c : cases) {
        lens_->SetMaterialFogPass(scene, c.pass);
        EXPECT_EQ(lens_->fogMaterials().size(), 3u) << "each material once";
        EXPECT_EQ(shared->GetFloat("_FogPass"), c.value);
        EXPECT_EQ(ground->GetFloat("_FogPass"), c.value);
        EXPECT_FALSE(plain->HasProperty("_FogPass")) << "a material without the pass is left alone";
    }
    // Takes no scene object: it works on the materials gathered by the preceding
    // SetMaterialFogPass call, so that call has to come first.
    lens_->UpdateMaterialFogColor({1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor("_FogColor_Custom"), engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(plain->HasProperty("_FogColor_Custom"));

    // A null object and an unset image are reported in the log and do not crash.
    lens_->SetMaterialFogPass(nullptr, FogPass::Pass_A);
    EXPECT_TRUE(console_->Contains("待配置对象为空"));
    lens_->_image.reset();
    lens_->SetRawImageColor_A(0.5f);
    EXPECT_TRUE(console_->Contains("_image 变量为空"));
}

class LineMoveTest : public test::RenderPassTest {
protected:
    void SetUp() override {
        RenderPassTest::SetUp();
        auto* go = GameObject::Create("Line");
        go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
            static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Line"))));
        // Builds Line, unit, display as a chain, with a separate UnitRoot outside it. The
        // component is expected to find display and move it below UnitRoot, which is the object
        // that travels.
        auto* unitChild = GameObject::Create("unit");
        unitChild->transform()->SetParent(go->transform(), false);
        display_ = GameObject::Create("display");
        display_->transform()->SetParent(unitChild->transform(), false);
        root_ = GameObject::Create("UnitRoot");
        line_ = go->AddComponent<render::LineMove>();
        line_->unit = engine::Ref<engine::Transform>(root_->transform());
        // Lets the component go through a frame before Init gives it the segment.
        Frame();
        // The line runs from x = 2 to x = 10, so its length is 8; the expected positions below
        // follow from that.
        line_->Init({2, 0}, {10, 0});
    }
    GameObject* display_ = nullptr;
    GameObject* root_ = nullptr;
    render::LineMove* line_ = nullptr;
};

TEST_F(LineMoveTest, TheUnitWalksTheRestOfTheLineInTheRemainingTime) {
    EXPECT_EQ(line_->display(), display_->transform());
    EXPECT_EQ(display_->transform()->parent(), root_->transform());
    // A quarter of 8 puts the unit at x = 4, leaving 6 units for 2 seconds, or 3 per second. Four
    // frames of 0.25 s take it to 4 + 3 = 7.
    line_->SetUnitProgress(0.25f, 2);
    Frames(4, 0.25);
    EXPECT_NEAR(root_->transform()->position().x, 7, 1e-4f);
    EXPECT_TRUE(line_->moving());
    // Six more frames last 1.5 s while 1 s of the walk is left, so the unit would overshoot to
    // 11.5 if the final step were not cut short.
    Frames(6, 0.25);
    EXPECT_NEAR(root_->transform()->position().x, 10, 1e-4f) << "the last step stops at the end";
    EXPECT_FALSE(line_->moving());
}

TEST_F(LineMoveTest, ProgressIsClampedAndNoTimeLeftPutsTheUnitAtTheEnd) {
    // Progress 1.5 becomes 1, so no length is left to walk and the unit belongs at the end point.
    line_->SetUnitProgress(1.5f, 2);
    EXPECT_FLOAT_EQ(line_->progress(), 1);
    EXPECT_FLOAT_EQ(line_->moveLength(), 0);
    Frame();
    EXPECT_NEAR(root_->transform()->position().x, 10, 1e-4f);

    // No time left means no speed can be computed by division, so the unit is placed at the end
    // within the call itself. The finite check after a frame would catch an infinite or undefined
    // position.
    for (float remain : {0.0f, -1.0f}) {
        // Moved away from the line first, so that x = 10 proves the call placed it there.
        root_->transform()->SetPosition({0, 0, 0});
        line_->SetUnitProgress(0.5f, remain);
        EXPECT_FALSE(line_->moving());
        EXPECT_NEAR(root_->transform()->position().x, 10, 1e-4f);
        Frame();
        EXPECT_TRUE(std::isfinite(root_->transform()->position().x));
    }
}

TEST_F(LineMoveTest, TheTextureScrollsAndWraps) {
    line_->speed = 0.75f;
    // SetUp has already run a frame, so the scroll time need not be zero and the expected values
    // are relative to this reading.
    const float start = line_->uvTime();
    Frames(4, 0.25);
    EXPECT_NEAR(line_->uvTime(), std::fmod(start + 0.75f, 1.0f), 1e-4f);
    // Six frames at speed 0.75 add 1.125 in total, which wraps to start + 0.125 when start is
    // below 0.875.
    Frames(2, 0.25);
    EXPECT_NEAR(line_->uvTime(), std::fmod(start + 1.125f, 1.0f), 1e-4f);
    EXPECT_LT(line_->uvTime(), 1.0f);
    ASSERT_NE(line_->material(), nullptr);
    // The texture offset is the negated scroll time. It is written to an instance of the material,
    // so other users of the shared one do not scroll.
    EXPECT_NEAR(line_->material()->mainTextureOffset().x, -line_->uvTime(), 1e-6f);
    EXPECT_NE(line_->material()->name().find("(Instance)"), std::string::npos) << "its own copy";
}

}  // namespace
