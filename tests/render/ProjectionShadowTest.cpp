/*
 * Checks how a projected shadow creates, replaces and drops its texture, camera, projector and
 * material as the Shadow quality level changes, and how it frames the ground the main camera sees.
 * Levels go in through the quality manager's Shadow feature, which reaches the component and turns
 * it on or off. After that a test moves the component or changes FakeGround and runs Frame() or
 * Follow(), then reads the camera and projector. The quality manager, shader list, texture format
 * support and screen size are global, so the fixture puts them back around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "render/ProjectionShadow.h"
#include "render/QualityManager.h"
#include "render/cameras/CameraManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using namespace vaskor::render;
using engine::GameObject;
using engine::RenderTextureFormat;
using engine::Vector3;

// The ground the test says the main camera sees.
class FakeGround : public IVisibleGround {
public:
    Vector3 CameraVisualAreaCenter() override { return center; }
    GroundRect CameraVisualArea() override { return area; }
    Vector3 center{0, 0, 0};
    GroundRect area;
};

class ProjectionShadowTest : public test::EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        // The manager is a singleton. Dropping it here keeps levels switched by an earlier test
        // from reaching this one.
        QualityManager::DestroyInstance();
        content::ShaderHelper::Clear();
        // Only the replacement shader is registered for all tests. The projector shader is left to
        // each test, so that its absence can be tested as well.
        AddShader(ProjectionShadow::ReplaceShaderName);
        auto* cam = GameObject::Create("Main");
        cam->set_tag("MainCamera");
        auto* c = cam->AddComponent<engine::Camera>();
        // The shadow camera is later expected to carry these same near and far values, 2 and 300,
        // so they have to be the main camera's.
        c->set_nearClipPlane(2);
        c->set_farClipPlane(300);
        auto* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
        light_ = sun->AddComponent<engine::Light>();
        ground_.center = {10, 0, 5};
        // The order is smallest x, smallest z, largest x, largest z: a view 20 wide and 10 deep,
        // with (10, 0, 5) in its middle.
        ground_.area = {0, 0, 20, 10};
    }
    void TearDown() override {
        EngineTest::TearDown();
        QualityManager::DestroyInstance();
        CameraManager::DestroyInstance();
        content::ShaderHelper::Clear();
        // Format support is global and the format test ends with all three switched off, so they
        // are turned back on for whatever runs next.
        for (auto f : {RenderTextureFormat::R8, RenderTextureFormat::RGB565, RenderTextureFormat::ARGB4444})
            engine::RenderTexture::SetFormatSupported(f, true);
        engine::Screen::Reset();
    }
    static void AddShader(const char* name) {
        auto* s = engine::KeepAsset(std::make_shared<engine::Shader>());
        s->set_name(name);
        content::ShaderHelper::AddShader(static_cast<engine::Shader*>(s));
    }
    // Fills in the fields while the object is inactive, so the component wakes with its layers,
    // colour and light in place. Passing false leaves the light out, which is one of the reasons
    // the shadow refuses to start.
    ProjectionShadow* MakeShadow(bool withLight = true) {
        auto* go = GameObject::Create("Shadow");
        go->SetActive(false);
        auto* s = go->AddComponent<ProjectionShadow>(&ground_);
        s->ProjectionLayer = 1 << 16;
        s->IgnoreLayers = 1 << 5;
        s->ShadowColor = {0.1f, 0.2f, 0.3f, 0.5f};
        if (withLight) s->MainLight = light_;
        go->SetActive(true);
        go->transform()->SetPosition({10, 30, -20});
        return s;
    }
    // Switches the feature itself and not the component, so each test also covers the way a level
    // travels from the manager to the shadow.
    static void Switch(int level) { QualityManager::Instance().Feature(EQualityFeature::Shadow)->Switch(level); }

    FakeGround ground_;
    engine::Light* light_ = nullptr;
};

TEST_F(ProjectionShadowTest, LevelsChooseTheTextureAndZeroClearsEverything) {
    AddShader(ProjectionShadow::ProjectorShaderName);
    ProjectionShadow* s = MakeShadow();
    EXPECT_FALSE(s->enabled());  // never switched: off
    Switch(1);
    ASSERT_TRUE(s->enabled());
    engine::RenderTexture* rt1 = s->ShadowTexture();
    ASSERT_NE(rt1, nullptr);
    EXPECT_EQ(rt1->width(), 1024);
    EXPECT_EQ(rt1->height(), 1024);
    EXPECT_EQ(rt1->depth(), 0);
    // R8 is the first choice and the device is taken to support it here.
    EXPECT_EQ(rt1->format(), RenderTextureFormat::R8);
    EXPECT_EQ(rt1->name(), "Projector Shadowmap");
    EXPECT_TRUE(rt1->IsCreated());
    EXPECT_EQ(rt1->wrapMode(), engine::TextureWrapMode::Repeat);
    EXPECT_EQ(rt1->hideFlags(), engine::HideFlags::HideAndDontSave);

    engine::Camera* cam = s->ShadowCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name(), "ShadowCamera");
    EXPECT_TRUE(cam->orthographic());
    // The camera draws only the projection layer, while the projector below skips the ignored
    // layers.
    EXPECT_EQ(cam->cullingMask(), 1 << 16);
    EXPECT_EQ(cam->backgroundColor(), engine::Color::clear());
    EXPECT_EQ(cam->nearClipPlane(), 2);
    EXPECT_EQ(cam->farClipPlane(), 300);
    EXPECT_NE(cam->replacementShader(), nullptr);
    EXPECT_EQ(cam->targetTexture(), rt1);
    EXPECT_TRUE(cam->gameObject()->activeSelf());
    engine::Projector* proj = s->ShadowProjector();
    ASSERT_NE(proj, nullptr);
    EXPECT_EQ(proj->gameObject()->name(), "ShadowProjector");
    EXPECT_TRUE(proj->orthographic);
    EXPECT_EQ(proj->ignoreLayers, 1 << 5);
    EXPECT_EQ(proj->farClipPlane, 300);
    EXPECT_TRUE(proj->gameObject()->activeSelf());
    engine::Material* mat = s->ShadowMaterial();
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(proj->material(), mat);
    EXPECT_EQ(mat->shaderName(), ProjectionShadow::ProjectorShaderName);
    EXPECT_EQ(mat->GetRenderTexture("_MainTex"), rt1);
    EXPECT_EQ(mat->GetColor("_Color"), s->ShadowColor);

    // The Ref shows whether the old texture was really destroyed, not merely replaced. The camera
    // and the material must both be given the new one, since the old one is gone.
    engine::Ref<engine::RenderTexture> old(rt1);
    Switch(2);
    EXPECT_FALSE(old);
    ASSERT_NE(s->ShadowTexture(), nullptr);
    EXPECT_EQ(s->ShadowTexture()->width(), 2048);
    EXPECT_EQ(cam->targetTexture(), s->ShadowTexture());
    EXPECT_EQ(mat->GetRenderTexture("_MainTex"), s->ShadowTexture());
    EXPECT_EQ(s->ShadowCamera(), cam);  // camera and projector are kept
    Switch(3);  // the feature's top level keeps the largest size
    ASSERT_NE(s->ShadowTexture(), nullptr);
    EXPECT_EQ(s->ShadowTexture()->width(), 2048);

    // Both Refs are taken before level 0, which destroys the texture and the material. The camera
    // and projector are only switched off, so cam and proj can still be read afterwards.
    engine::Ref<engine::RenderTexture> last(s->ShadowTexture());
    engine::Ref<engine::Material> lastMat(mat);
    Switch(0);
    EXPECT_FALSE(s->enabled());
    EXPECT_FALSE(last);
    EXPECT_FALSE(lastMat);
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_FALSE(cam->gameObject()->activeSelf());
    EXPECT_FALSE(proj->gameObject()->activeSelf());
    EXPECT_EQ(s->SyncDistance(), 0);
}

TEST_F(ProjectionShadowTest, AMissingShaderOrLightSwitchesItOffAndALaterLevelRetries) {
    ProjectionShadow* s = MakeShadow(false);
    // The component turns itself off again when something it needs is absent, and no texture is
    // left behind.
    Switch(1);  // no projector shader, no light
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(s->ShadowTexture(), nullptr);
    AddShader(ProjectionShadow::ProjectorShaderName);
    Switch(2);  // still no light
    EXPECT_FALSE(s->enabled());
    s->MainLight = light_;
    // This repeats the level used just before. It still reaches the component, which tries again
    // and now finds the light.
    Switch(2);
    EXPECT_TRUE(s->enabled());
    ASSERT_NE(s->ShadowTexture(), nullptr);
    EXPECT_EQ(s->ShadowTexture()->width(), 2048);
}

TEST_F(ProjectionShadowTest, TheFormatIsTheFirstTheDeviceRendersInto) {
    // Each row takes away one more of the preferred formats, which shows the order R8, RGB565,
    // ARGB4444 and then the default.
    struct Case { bool r8, rgb565, argb4444; RenderTextureFormat want; } cases[] = {
        {true, true, true, RenderTextureFormat::R8},
        {false, true, true, RenderTextureFormat::RGB565},
        {false, false, true, RenderTextureFormat::ARGB4444},
        {false, false, false, RenderTextureFormat::Default},
    };
    for (const Case& c : cases) {
        // All three flags are written for every row, so nothing carries over from the row before.
        engine::RenderTexture::SetFormatSupported(RenderTextureFormat::R8, c.r8);
        engine::RenderTexture::SetFormatSupported(RenderTextureFormat::RGB565, c.rgb565);
        engine::RenderTexture::SetFormatSupported(RenderTextureFormat::ARGB4444, c.argb4444);
        EXPECT_EQ(ProjectionShadow::TextureFormat(), c.want) << c.r8 << c.rgb565 << c.argb4444;
    }
}

TEST_F(ProjectionShadowTest, TheFrameIsRecomputedOnTheFirstFrameAHeightChangeAndAQuarterOfTheView) {
    AddShader(ProjectionShadow::ProjectorShaderName);
    ProjectionShadow* s = MakeShadow();
    Switch(1);
    engine::Transform* cam = s->ShadowCamera()->transform();
    engine::Transform* self = s->transform();
    Frame();  // first frame: recomputed
    // Straight-down light: the camera sits above the centre, as far as this object is from it.
    const float d = Vector3::Distance(self->position(), ground_.center);
    // The object is at (10, 30, -20) and the centre at (10, 0, 5), so d is the length of (0, 30,
    // -25), about 39.05. The camera ends at about (10, 39.05, 5).
    EXPECT_NEAR(cam->position().x, 10, 1e-3f);
    EXPECT_NEAR(cam->position().y, d, 1e-3f);
    EXPECT_NEAR(cam->position().z, 5, 1e-3f);
    EXPECT_NEAR(s->SyncDistance(), 2.5f, 1e-5f);  // a quarter of the 10-deep view
    EXPECT_EQ(s->ShadowProjector()->transform()->position(), cam->position());

    // The threshold is 2.5: a move of 2 stays below it, 2.5 meets it and (-1, 0, 1) is only about
    // 1.41 long. Height has no threshold, so 0.001 is enough.
    struct Step { Vector3 move; bool recomputed; } steps[] = {
        {{0, 0, 0}, false},      // still
        {{2, 0, 0}, false},      // less than a quarter
        {{0, 0.001f, 0}, true},  // any height change
        {{2.5f, 0, 0}, true},    // a quarter
        {{-1, 0, 1}, false},
    };
    for (const Step& st : steps) {
        ground_.center.x += 1;  // a new centre shows whether the frame was recomputed
        const float before = cam->position().x;
        self->SetPosition(self->position() + st.move);
        Frame();
        // Exact comparison is right here: a frame that is not recomputed leaves the camera's
        // position untouched, although the centre moved by 1.
        EXPECT_EQ(cam->position().x != before, st.recomputed) << st.move.ToString();
    }
}

TEST_F(ProjectionShadowTest, FramingFollowsTheVisibleGround) {
    AddShader(ProjectionShadow::ProjectorShaderName);
    ProjectionShadow* s = MakeShadow();
    Switch(1);
    // The size is half the depth and the aspect is width over depth. The second area is 8 wide and
    // 16 deep, which gives 8 and 0.5; the third is 30 by 30, which gives 15 and 1.
    struct Case { GroundRect area; Vector3 center; float size, aspect; } cases[] = {
        {{0, 0, 20, 10}, {10, 0, 5}, 5, 2},
        {{-4, -8, 4, 8}, {0, 1, 0}, 8, 0.5f},
        {{100, 50, 130, 80}, {115, 2, 65}, 15, 1},
    };
    for (const Case& c : cases) {
        ground_.area = c.area;
        ground_.center = c.center;
        s->transform()->SetPosition(s->transform()->position() + Vector3{0, 1, 0});  // force a recomputation
        s->Follow();
        EXPECT_NEAR(s->ShadowCamera()->orthographicSize(), c.size, 1e-3f);
        EXPECT_NEAR(s->ShadowCamera()->aspect(), c.aspect, 1e-3f);
        EXPECT_NEAR(s->ShadowProjector()->orthographicSize, c.size, 1e-3f);
        EXPECT_NEAR(s->ShadowProjector()->aspectRatio, c.aspect, 1e-3f);
    }

    // A view without depth keeps the last frame; no ground plane keeps it too.
    ground_.area = {0, 5, 20, 5};
    ground_.center = {10, 2, 5};
    s->transform()->SetPosition(s->transform()->position() + Vector3{0, 1, 0});
    // The area runs from z = 5 to z = 5, so its depth is 0 and an aspect could only come from
    // dividing by zero. The size 15 and aspect 1 of the last case stay.
    s->Follow();
    EXPECT_NEAR(s->ShadowCamera()->orthographicSize(), 15, 1e-3f);
    EXPECT_NEAR(s->ShadowCamera()->aspect(), 1, 1e-3f);
    const Vector3 at = s->ShadowCamera()->transform()->position();
    // A zero centre stands for no ground found. The 50 by 50 area is valid on its own and would
    // give size 25, so the unchanged 15 shows that the centre alone stops the update.
    ground_.center = Vector3::zero();
    ground_.area = {0, 0, 50, 50};
    s->transform()->SetPosition(s->transform()->position() + Vector3{0, 1, 0});
    s->Follow();
    EXPECT_EQ(s->ShadowCamera()->transform()->position(), at);
    EXPECT_NEAR(s->ShadowCamera()->orthographicSize(), 15, 1e-3f);
}

TEST_F(ProjectionShadowTest, AuthoredFieldsOfTheRightKindAreTaken) {
    ProjectionShadow* s = MakeShadow();
    s->ApplyTemplateData(nlohmann::json::parse(
        R"({"ProjectionLayer": 65536, "IgnoreLayers": 32, "ShadowColor": [0, 0, 0, 0.4]})"));
    EXPECT_EQ(s->ProjectionLayer, 65536);
    EXPECT_EQ(s->IgnoreLayers, 32);
    EXPECT_EQ(s->ShadowColor, (engine::Color{0, 0, 0, 0.4f}));
    // A colour with two components and a mask given as a string are of the wrong kind. Each is
    // skipped and the value from the first call stays.
    s->ApplyTemplateData(nlohmann::json::parse(R"({"ShadowColor": [1, 1], "IgnoreLayers": "x"})"));
    EXPECT_EQ(s->ShadowColor, (engine::Color{0, 0, 0, 0.4f}));
    EXPECT_EQ(s->IgnoreLayers, 32);
}

}  // namespace
