// A steady-state frame of the render passes allocates nothing of their own.

#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "render/CaptureScreen.h"
#include "render/Distortion.h"
#include "render/Mirror.h"
#include "render/QualityManager.h"
#include "render/Water.h"
#include "render/cameras/CameraManager.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using namespace vaskor::render;
using engine::GameObject;

// Measures one scene twice, first with bare renderers and then with Water and RerIZ_Mirror added
// to them, and requires equal allocation counts. Each test starts from a 1920x1080 screen,
// destroyed singletons, a shader asset under the name Water uses, and one main camera pitched 45
// degrees.
class SteadyFrameTest : public test::EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
        auto* shader = engine::KeepAsset(std::make_shared<engine::Shader>());
        shader->set_name(Water::ShaderName);
        auto* go = GameObject::Create("Main");
        go->set_tag("MainCamera");
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->SetEulerAngles({45, 0, 0});
        main_ = go->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The base tears down first, so anything it still runs finds the singletons in place.
        EngineTest::TearDown();
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
        CameraManager::DestroyInstance();
        engine::Screen::Reset();
    }
    static engine::MeshRenderer* Surface(const char* name, engine::Vector3 pos, const char* shader) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->set_localBounds({{0, 0, 0}, {20, 0.1f, 20}});
        auto* m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>(shader)));
        m->SetFloat("_RuntimeReflectionEnable", 1);
        m->SetFloat("_RuntimeRefractionEnable", 1);
        m->SetFloat("_Ref", 0);
        r->set_sharedMaterial(m);
        return r;
    }
    // One frame with the main camera moved a little (the water renders its
    // reflection every frame then); answers its allocations.
    long CountedFrame() {
        // The step accumulates, -10.01, then -10.02 and so on, so the camera differs from the
        // previous frame each time. The move comes before the counter starts and is not part of
        // the count.
        z_ -= 0.01f;
        main_->transform()->SetPosition({0, 10, z_});
        test::AllocationCount counted;
        Frame();
        return counted.Stop();
    }
    engine::Camera* main_ = nullptr;
    float z_ = -10;
};

// The plain frame draws the same renderers and the main camera's screen
// capture (a distortion holds it); the passes add their reflection renders.
TEST_F(SteadyFrameTest, WaterAndMirrorFramesAllocateNoMoreThanThePlainFrame) {
    engine::MeshRenderer* water = Surface("Water", {0, 0, 0}, Water::ShaderName);
    engine::MeshRenderer* mirror = Surface("Mirror", {0, 0, 10}, "Mirror");
    Surface("Distortion", {0, 0, 5}, "Other")->gameObject()->AddComponent<Distortion>();
    Frames(3);
    long plain = 0;
    // Only the last of the three counts is kept; the earlier ones are further warm-up after the
    // three uncounted frames.
    for (int i = 0; i < 3; ++i) plain = CountedFrame();

    // The passes go onto the surfaces already drawn, so both counts cover the same renderers.
    Water* w = water->gameObject()->AddComponent<Water>();
    RerIZ_Mirror* m = mirror->gameObject()->AddComponent<RerIZ_Mirror>();
    QualityManager::Instance().Feature(EQualityFeature::RenderQuality)->Switch(2);
    Frames(3);
    long withPasses = 0;
    ASSERT_NE(w->ReflectionCameraOf(main_), nullptr);
    ASSERT_NE(m->ReflectionCameraOf(main_), nullptr);
    // Render counts are read before the counted frames. Without them, equal allocations could also
    // mean that the passes did not run at all.
    const int waterRenders = w->ReflectionCameraOf(main_)->renderCount();
    const int mirrorRenders = m->ReflectionCameraOf(main_)->renderCount();
    for (int i = 0; i < 3; ++i) withPasses = CountedFrame();
    // The water may render more than once a frame, so this is a lower bound; the mirror must
    // render exactly once a frame.
    EXPECT_GE(w->ReflectionCameraOf(main_)->renderCount(), waterRenders + 3);
    EXPECT_EQ(m->ReflectionCameraOf(main_)->renderCount(), mirrorRenders + 3);
    EXPECT_EQ(CaptureScreen::Instance().HeldBy(w), 1u);
    EXPECT_EQ(withPasses, plain);
}

}  // namespace
