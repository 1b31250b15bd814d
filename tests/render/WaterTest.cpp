/*
 * Checks how Water builds, renders and drops its mirrored camera, texture and screen capture as
 * its surroundings change. A test makes a surface, pushes a RenderQuality level through
 * QualityManager, runs frames and then looks at the water, its reflection camera and
 * CaptureScreen. Level 2 turns the effects on and level 1 takes them away. The managers, screen
 * size and device info are shared by the whole process, so the fixture clears them around each
 * test. The last test compares the allocations of frames with and without the passes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "render/CaptureScreen.h"
#include "render/Distortion.h"
#include "render/Mirror.h"
#include "render/QualityManager.h"
#include "render/QualityUnits.h"
#include "render/Water.h"
#include "render/cameras/CameraManager.h"
#include "support/AllocationCount.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using namespace vaskor::render;
using engine::GameObject;
using engine::Vector3;

class WaterTest : public test::EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        // Singletons are destroyed before the test as well as after it, so a level or capture left
        // by other tests cannot change the counts checked here.
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
        auto* shader = engine::KeepAsset(std::make_shared<engine::Shader>());
        shader->set_name(Water::ShaderName);
        main_ = MakeMainCamera("Main");
    }
    void TearDown() override {
        EngineTest::TearDown();
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
        CameraManager::DestroyInstance();
        engine::SystemInfo::Reset();
        engine::Screen::Reset();
    }
    static engine::Camera* MakeMainCamera(const char* name) {
        auto* go = GameObject::Create(name);
        go->set_tag("MainCamera");
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->SetEulerAngles({45, 0, 0});
        return go->AddComponent<engine::Camera>();
    }
    // A water plane in view of the main camera; its material wants
    // reflection and refraction as given.
    Water* MakeWater(bool reflection, bool refraction, const char* shader = Water::ShaderName) {
        return Surface("Water", {0, 0, 0}, reflection, refraction, shader)->gameObject()->AddComponent<Water>();
    }
    // Also leaves the new renderer in renderer_, overwriting the one before. A test that hides its
    // water through renderer_ must therefore make the water last.
    engine::MeshRenderer* Surface(const char* name, Vector3 pos, bool reflection, bool refraction, const char* shader) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->set_localBounds({{0, 0, 0}, {20, 0.1f, 20}});
        auto* m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(shader)));
        m->SetFloat("_RuntimeReflectionEnable", reflection ? 1.0f : 0.0f);
        m->SetFloat("_RuntimeRefractionEnable", refraction ? 1.0f : 0.0f);
        m->SetFloat("_StaticReflectionEnable", 0.5f);  // not exactly 1: off
        m->SetFloat("_Ref", 0);
        r->set_sharedMaterial(m);
        renderer_ = r;
        return r;
    }
    static void Switch(int level) { QualityManager::Instance().Feature(EQualityFeature::RenderQuality)->Switch(level); }
    // Number of capture references this water holds. It differs from CaptureCount(), which counts
    // the captures themselves, whoever holds them.
    static size_t Held(Water* w) { return CaptureScreen::Instance().HeldBy(w); }

    // One frame with the main camera moved a little (the water then renders
    // its reflection every frame); answers its allocations.
    long CountedFrame() {
        // z_ starts at the z that MakeMainCamera gives the camera, so the first call is already a
        // real move, from -10 to -10.01.
        z_ -= 0.01f;
        main_->transform()->SetPosition({0, 10, z_});
        test::AllocationCount counted;
        Frame();
        return counted.Stop();
    }

    engine::Camera* main_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
    float z_ = -10;
};

TEST_F(WaterTest, LevelTwoReflectsTheMainCameraAndLevelOneDropsEverything) {
    Water* water = MakeWater(true, true);
    // Before a level is pushed, one frame is enough for the water to have put its object on the
    // "Water" layer.
    Frame();
    EXPECT_EQ(water->gameObject()->layer(), engine::LayerMask::NameToLayer("Water"));

    Switch(1);  // reflection wanted by the material, but not at this level
    Frame();
    EXPECT_EQ(water->ReflectionCount(), 0u);
    EXPECT_EQ(Held(water), 0u);

    Switch(2);
    Frame();
    engine::Camera* refl = water->ReflectionCameraOf(main_);
    ASSERT_NE(refl, nullptr);
    engine::RenderTexture* rt = water->ReflectionTextureOf(main_);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(refl->gameObject()->name(), "_RefrectionCamera_Main");
    EXPECT_EQ(rt->name(), "_RefrectionCamera_Main Water_Reflection");
    // Half the screen in each direction: 1920 / 2 = 960 and 1080 / 2 = 540.
    EXPECT_EQ(rt->width(), 960);
    EXPECT_EQ(rt->height(), 540);
    EXPECT_EQ(rt->depth(), 24);
    EXPECT_EQ(rt->antiAliasing(), 1);
    EXPECT_FALSE(rt->useMipMap());
    EXPECT_TRUE(rt->IsCreated());
    EXPECT_EQ(rt->hideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(refl->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
    // The camera stays disabled and is rendered by the water itself, which is why its render count
    // can be checked exactly.
    EXPECT_FALSE(refl->enabled());
    EXPECT_EQ(refl->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(refl->backgroundColor(), engine::Color::black());
    EXPECT_NE(refl->GetComponent<WaterDisableShadow>(), nullptr);
    // The reflection renders once, culling inverted, into its texture; the
    // water's own layer is never in it.
    EXPECT_EQ(refl->renderCount(), 1);
    EXPECT_TRUE(refl->lastRender().invertCulling);
    EXPECT_EQ(refl->lastRender().target.get(), rt);
    // Inverted culling is global state. It must be off again after the reflection, or the renders
    // that follow would draw the wrong faces.
    EXPECT_FALSE(engine::GL::invertCulling());
    EXPECT_EQ(refl->cullingMask(), engine::LayerMask::GetMask("Reflection"));
    EXPECT_EQ(refl->cullingMask() & (1 << Water::WaterLayer()), 0);
    EXPECT_EQ(water->material()->GetRenderTexture("_RuntimeReflectionTex"), rt);
    // The reflected camera sits mirrored in the plane the clip offset above the water.
    const Vector3 p = refl->transform()->position();
    // Mirroring height 10 in a plane at 0.07 gives 2 * 0.07 - 10 = -9.86. The plane is horizontal,
    // so z stays at -10.
    EXPECT_NEAR(p.y, -10.0f + 2 * 0.07f, 1e-3f);
    EXPECT_NEAR(p.z, -10.0f, 1e-3f);
    // Refraction: the main camera's capture, one reference.
    EXPECT_EQ(Held(water), 1u);
    ASSERT_NE(CaptureScreen::Instance().Find(main_), nullptr);

    // A Ref does not keep its object alive and tests false once the object is gone. The raw
    // pointers refl and rt could not be asked that after the drop.
    engine::Ref<GameObject> cameraObject(refl->gameObject());
    engine::Ref<engine::RenderTexture> texture(rt);
    Switch(1);
    Frame();
    EXPECT_EQ(water->ReflectionCount(), 0u);
    EXPECT_FALSE(cameraObject);
    EXPECT_FALSE(texture);
    EXPECT_EQ(Held(water), 0u);
    // The water was the only holder, so giving back its reference ends the capture too.
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 0u);
}

TEST_F(WaterTest, AStillCameraIsNotReRenderedUntilTheFirstMovementThenEveryFrameIs) {
    Water* water = MakeWater(true, false);
    Switch(2);
    Frame();
    engine::Camera* refl = water->ReflectionCameraOf(main_);
    ASSERT_NE(refl, nullptr);
    // The first frame rendered once; two frames with the camera at rest add nothing.
    Frames(2);
    EXPECT_EQ(refl->renderCount(), 1);
    EXPECT_FALSE(water->Dirty());

    main_->transform()->SetPosition({0, 11, -10});
    // A move of 1 in y sets the dirty flag and brings the second render. The two still frames
    // after it then give 2 + 2 = 4.
    Frame();
    EXPECT_EQ(refl->renderCount(), 2);
    EXPECT_TRUE(water->Dirty());
    Frames(2);  // the flag never clears: still cameras render again
    EXPECT_EQ(refl->renderCount(), 4);
}

TEST_F(WaterTest, RefractionAloneKeepsOneCaptureThroughRepeatedLevelsAndNeverOnMetal) {
    Water* water = MakeWater(false, true);
    Switch(2);
    Frame();
    // Pushing the same level again must not take a second reference, since a single switch to
    // level 1 has to release everything.
    Switch(2);  // the preset pushed again
    Frame();
    Frame();
    EXPECT_EQ(water->ReflectionCount(), 0u);
    EXPECT_EQ(Held(water), 1u);
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 1u);
    // No frame runs between the switch and the checks: the capture is given back inside the switch
    // itself.
    Switch(1);
    EXPECT_EQ(Held(water), 0u);
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 0u);

    // The device info is changed in a copy and set as a whole, so its other values stay. TearDown
    // puts the real info back.
    engine::DeviceInfo info = engine::SystemInfo::Get();
    info.graphicsDeviceType = "Metal";
    engine::SystemInfo::Set(info);
    Switch(2);
    Frames(2);
    EXPECT_FALSE(water->RefractionEnabled());
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 0u);
}

TEST_F(WaterTest, AnOrthographicMainCameraGetsAReflectionCameraThatNeverRenders) {
    // The projection is set before the water exists, so the reflection camera is made from an
    // orthographic camera from the start. It takes over the projection, yet its render count stays
    // 0.
    main_->set_orthographic(true);
    main_->set_orthographicSize(20);
    Water* water = MakeWater(true, false);
    Switch(2);
    Frames(3);
    engine::Camera* refl = water->ReflectionCameraOf(main_);
    ASSERT_NE(refl, nullptr);
    EXPECT_TRUE(refl->orthographic());
    EXPECT_EQ(refl->renderCount(), 0);
}

TEST_F(WaterTest, BecomingInvisibleDropsTheReflectionAndVisibleAgainRebuildsIt) {
    Water* water = MakeWater(true, true);
    Switch(2);
    Frame();
    engine::Ref<engine::Camera> first(water->ReflectionCameraOf(main_));
    ASSERT_TRUE(first);

    // Disabling the renderer is what makes the water invisible; the Water component itself stays
    // enabled. The drop is given two frames, the rebuild below only one.
    renderer_->set_enabled(false);
    Frame();
    Frame();
    EXPECT_EQ(water->ReflectionCount(), 0u);
    EXPECT_FALSE(first);
    EXPECT_EQ(Held(water), 0u);

    renderer_->set_enabled(true);
    Frame();
    engine::Camera* again = water->ReflectionCameraOf(main_);
    ASSERT_NE(again, nullptr);
    // A count of 1 belongs to a new camera that has rendered once; the old one had already been
    // destroyed.
    EXPECT_EQ(again->renderCount(), 1);
    EXPECT_EQ(Held(water), 1u);
}

TEST_F(WaterTest, AResolutionSwitchRemakesTheReflectionTextureAtTheNewSize) {
    Water* water = MakeWater(true, false);
    Switch(2);
    Frame();
    engine::Ref<engine::RenderTexture> old(water->ReflectionTextureOf(main_));
    ASSERT_TRUE(old);
    // The new size halves to 640x360. Resizing alone would not show up, because a camera at rest
    // is not rendered again before its first movement.
    engine::Screen::SetResolution(1280, 720);
    main_->transform()->SetPosition({0, 10, -11});  // and it moves, so it renders
    Frame();
    engine::RenderTexture* rt = water->ReflectionTextureOf(main_);
    ASSERT_NE(rt, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(rt->width(), 640);
    EXPECT_EQ(rt->height(), 360);
    // The new texture must also be the render target; a camera still drawing into the old one
    // would pass the size checks.
    EXPECT_EQ(water->ReflectionCameraOf(main_)->lastRender().target.get(), rt);
}

TEST_F(WaterTest, TheReflectionOfADestroyedCameraIsDropped) {
    Water* water = MakeWater(true, false);
    Switch(2);
    Frame();
    engine::Ref<engine::Camera> oldReflection(water->ReflectionCameraOf(main_));
    ASSERT_TRUE(oldReflection);
    engine::Object::Destroy(main_->gameObject());
    // This frame runs with no main camera at all, and the water has to get through it before
    // "Next" appears.
    Frame();
    engine::Camera* next = MakeMainCamera("Next");
    Frame();
    Frame();
    EXPECT_FALSE(oldReflection);
    // Exactly one entry: the new camera's reflection replaces the old one instead of being kept
    // beside it.
    EXPECT_EQ(water->ReflectionCount(), 1u);
    EXPECT_NE(water->ReflectionCameraOf(next), nullptr);
}

TEST_F(WaterTest, LightValuesComeFromTheLightOrTheObjectNamedWaterLight) {
    auto* lightObject = GameObject::Create(Water::LightName);
    lightObject->transform()->SetEulerAngles({90, 0, 0});  // shining straight down
    auto* light = lightObject->AddComponent<engine::Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    Water* water = MakeWater(true, false);
    // Pushing the level writes the light values at once, so they are read below without running a
    // frame.
    Switch(2);
    engine::Material* m = water->material();
    ASSERT_NE(m, nullptr);
    // The vector points towards the light, against its forward axis. A pitch of 90 degrees shines
    // along (0, -1, 0), which gives (0, 1, 0); w is 0 because it is a direction.
    const engine::Vector4 dir = m->GetVector("_LightDir");
    EXPECT_NEAR(dir.x, 0, 1e-5f);
    EXPECT_NEAR(dir.y, 1, 1e-5f);
    EXPECT_NEAR(dir.z, 0, 1e-5f);
    EXPECT_EQ(dir.w, 0);
    EXPECT_EQ(m->GetColor("_LightColor"), light->color);

    auto* own = GameObject::Create("Sun")->AddComponent<engine::Light>();
    own->color = engine::Color::white();
    // A light set on the component wins over the object named Water::LightName, which still exists
    // here. The second switch makes the water read its light again.
    water->Light = own;
    Switch(2);
    EXPECT_EQ(m->GetColor("_LightColor"), engine::Color::white());
    // "Sun" is not rotated and shines along +z, so the direction towards it has z = -1.
    EXPECT_NEAR(m->GetVector("_LightDir").z, -1, 1e-5f);
}

TEST_F(WaterTest, AnotherShaderLeavesTheWaterPassive) {
    // Both features are wanted and the level allows them, so the shader name alone keeps the water
    // from taking the material.
    Water* water = MakeWater(true, true, "vaskor/NotWater");
    Switch(2);
    Frames(2);
    EXPECT_EQ(water->material(), nullptr);
    EXPECT_EQ(water->ReflectionCount(), 0u);
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 0u);
}

// The plain frame draws the same renderers and the main camera's screen
// capture (a distortion holds it); the passes add their reflection renders.
TEST_F(WaterTest, WaterAndMirrorFramesAllocateNoMoreThanThePlainFrame) {
    // All three surfaces are drawn in both measurements. The plain one has no Water or mirror
    // component yet, and the distortion already pays for the screen capture.
    engine::MeshRenderer* water = Surface("Water", {0, 0, 0}, true, true, Water::ShaderName);
    engine::MeshRenderer* mirror = Surface("Mirror", {0, 0, 10}, false, false, "Mirror");
    Surface("Distortion", {0, 0, 5}, false, false, "Other")->gameObject()->AddComponent<Distortion>();
    Frames(3);
    long plain = 0;
    for (int i = 0; i < 3; ++i) plain = CountedFrame();

    Water* w = water->gameObject()->AddComponent<Water>();
    RerIZ_Mirror* m = mirror->gameObject()->AddComponent<RerIZ_Mirror>();
    QualityManager::Instance().Feature(EQualityFeature::RenderQuality)->Switch(2);
    // These frames let the new cameras, textures and capture be made before counting starts, so
    // their one-time cost stays out of the result.
    Frames(3);
    long withPasses = 0;
    ASSERT_NE(w->ReflectionCameraOf(main_), nullptr);
    ASSERT_NE(m->ReflectionCameraOf(main_), nullptr);
    const int waterRenders = w->ReflectionCameraOf(main_)->renderCount();
    const int mirrorRenders = m->ReflectionCameraOf(main_)->renderCount();
    // The last frame is the one compared; the render counts around the loop show that all three
    // frames really drew their reflections.
    for (int i = 0; i < 3; ++i) withPasses = CountedFrame();
    EXPECT_GE(w->ReflectionCameraOf(main_)->renderCount(), waterRenders + 3);
    EXPECT_EQ(m->ReflectionCameraOf(main_)->renderCount(), mirrorRenders + 3);
    EXPECT_EQ(CaptureScreen::Instance().HeldBy(w), 1u);
    EXPECT_EQ(withPasses, plain);
}

}  // namespace
