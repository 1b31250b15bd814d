/*
 * Builds small scenes by hand, switches a quality feature's level through QualityManager, and
 * reads the result from the engine objects: culling mask, enabled flag, lightmap list, or the
 * captures held in CaptureScreen. The units sit in the scene before the switch and are reached
 * through their feature, so no test calls a unit's level change directly. The managers are
 * process-wide singletons, so the fixture drops them around each test to keep levels and captures
 * from carrying over. Results that depend on per-frame work or deferred destruction are read only
 * after Frame().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/cameras/CameraManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "render/CaptureScreen.h"
#include "render/Distortion.h"
#include "render/EffectDetail.h"
#include "render/LSettings.h"
#include "render/QualityManager.h"
#include "render/QualityUnits.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using namespace vaskor::render;
using engine::GameObject;

class QualityUnitsTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The resolution is in place before the base setup, so whatever that creates already sees
        // 1920 x 1080.
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
    }
    // The singletons go after the base teardown, so a unit that unregisters during it still finds
    // the instance it registered with. In the reverse order, a late Instance() call could build a
    // new manager that leaks into the next test.
    void TearDown() override {
        EngineTest::TearDown();
        QualityManager::DestroyInstance();
        CaptureScreen::DestroyInstance();
        render::CameraManager::DestroyInstance();
        engine::Screen::Reset();
    }
    static void Switch(EQualityFeature f, int level) { QualityManager::Instance().Feature(f)->Switch(level); }
    // KeepAsset takes over the shared pointer, so the returned raw pointer outlives this call and
    // callers must not delete it.
    static engine::Texture2D* NewTexture() {
        return static_cast<engine::Texture2D*>(engine::KeepAsset(std::make_shared<engine::Texture2D>()));
    }
};

TEST_F(QualityUnitsTest, UnitsFollowTheirLevels) {
    // Must be a nonzero bit: with 0, the rows that expect the shadow layer to be drawn could never
    // pass.
    const int shadowBit = engine::LayerMask::GetMask("Shadow");
    // Gives 0x7ffffff7. The cleared bit 3 shows up a unit that writes a whole mask instead of
    // changing just the shadow bit.
    const int mask = 0x7fffffff & ~(1 << 3);  // every bit but 3 (and the top one)
    auto* camObj = GameObject::Create("Cam");
    camObj->AddComponent<engine::Camera>()->set_cullingMask(mask);
    auto* layer = camObj->AddComponent<engine::PostProcessLayer>();
    auto* shadowCam = camObj->AddComponent<ShadowQualityCamera>();
    auto* post = camObj->AddComponent<PostProcessingControl>();

    // An effect: two high children (one deleted when off), one middle child.
    auto* fx = GameObject::Create("Fx");
    // Kept inactive while the children are added, so that the detail unit finds all of them when
    // the object is activated below.
    fx->SetActive(false);
    auto child = [fx](const char* name) {
        auto* c = GameObject::Create(name);
        c->transform()->SetParent(fx->transform(), false);
        return c;
    };
    GameObject* high = child("High");
    high->AddComponent<EffectDetailHigh>();
    GameObject* doomed = child("Doomed");
    doomed->AddComponent<EffectDetailHigh>()->Delete = true;
    GameObject* middle = child("Middle");
    middle->AddComponent<EffectDetailMiddle>();
    middle->SetActive(false);  // collected while inactive
    auto* detail = fx->AddComponent<QualityFeatureEffectDetail>();
    fx->SetActive(true);
    // Reads as null once the object is destroyed, where the raw pointer would dangle.
    engine::Ref<GameObject> doomedRef(doomed);
    ASSERT_EQ(detail->m_High.size(), 2u);
    ASSERT_EQ(detail->m_Middle.size(), 1u);

    // Shadow drawing stops from level 1, where post-processing and the middle child come on; the
    // high child needs level 2. Level -1 must act like 0. The order matters: the first row
    // destroys the marked child, and the later rows at 2 and 3, which turn high children on, prove
    // that it does not return.
    struct Row { int level; bool shadowLayer, layerOn, highOn, middleOn; } rows[] = {
        {-1, true, false, false, false}, {0, true, false, false, false}, {1, false, true, false, true},
        {2, false, true, true, true},    {3, false, true, true, true},
    };
    for (const Row& r : rows) {
        Switch(EQualityFeature::Shadow, r.level);
        Switch(EQualityFeature::PostProcessing, r.level);
        Switch(EQualityFeature::EffectDetail, r.level);
        Frame();  // destruction takes effect at the end of the frame
        const int m = camObj->GetComponent<engine::Camera>()->cullingMask();
        EXPECT_EQ((m & shadowBit) != 0, r.shadowLayer) << r.level;
        EXPECT_EQ(m & ~shadowBit, mask & ~shadowBit) << "other bits never change";
        EXPECT_EQ(shadowCam->QualityLevel(), r.level);
        EXPECT_EQ(layer->enabled(), r.layerOn) << r.level;
        EXPECT_EQ(post->QualityLevel(), r.level);
        EXPECT_EQ(high->activeSelf(), r.highOn) << r.level;
        EXPECT_EQ(middle->activeSelf(), r.middleOn) << r.level;
        EXPECT_EQ(doomedRef.get(), nullptr) << "destroyed at level -1 and never back, level " << r.level;
    }
}

// The object has no camera, post-processing layer or LSettings, so each unit has nothing to act
// on. The switches must not crash, and the level must still be recorded.
TEST_F(QualityUnitsTest, UnitsWithoutTheirPartsDoNothing) {
    auto* go = GameObject::Create("Bare");
    auto* shadow = go->AddComponent<ShadowQualityCamera>();
    auto* post = go->AddComponent<PostProcessingControl>();
    auto* lm = go->AddComponent<LightmapSwitcher>();
    Switch(EQualityFeature::Shadow, 2);
    Switch(EQualityFeature::PostProcessing, 2);
    Switch(EQualityFeature::RenderQuality, 2);
    EXPECT_EQ(shadow->QualityLevel(), 2);
    EXPECT_EQ(post->QualityLevel(), 2);
    EXPECT_EQ(lm->QualityLevel(), 2);
}

// The global lightmap list serves as the detector: the test empties it by hand, so a list that is
// filled again means the switcher applied its settings, and one that stays empty means it skipped
// them.
TEST_F(QualityUnitsTest, TheLightmapSwitcherReappliesOncePerLevel) {
    auto* go = GameObject::Create("Scene");
    auto* settings = go->AddComponent<LSettings>();
    settings->mLightingData = std::vector<LightmapMetadata>{{NewTexture(), NewTexture()}};
    auto* sw = go->AddComponent<LightmapSwitcher>();
    Switch(EQualityFeature::RenderQuality, 1);
    EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
    EXPECT_EQ(settings->CurrentQualityLevel(), 1);
    engine::LightmapSettings::set_lightmaps({});
    Switch(EQualityFeature::RenderQuality, 1);  // the same level again: not re-applied
    EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty());
    sw->Refresh();  // unconditional
    EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
    engine::LightmapSettings::set_lightmaps({});
    // A level different from the last one applies again, without a Refresh().
    Switch(EQualityFeature::RenderQuality, 2);
    EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
}

// A distortion object in front of cameras at the origin.
struct DistortionScene {
    Distortion* distortion;
    std::vector<engine::Camera*> cameras;
};

// Layer and IncludeTransparence are set while the object is inactive, so the first enable already
// works with them. The returned pointers are borrowed from the scene and are valid only until
// their objects are destroyed.
DistortionScene MakeDistortionScene(int cameras, bool includeTransparence) {
    DistortionScene s;
    for (int i = 0; i < cameras; ++i)
        s.cameras.push_back(GameObject::Create("Cam" + std::to_string(i))->AddComponent<engine::Camera>());
    auto* go = GameObject::Create("Wave");
    go->SetActive(false);
    go->transform()->SetPosition({0, 0, 10});
    go->AddComponent<engine::MeshRenderer>();
    s.distortion = go->AddComponent<Distortion>();
    s.distortion->Layer = 4;
    s.distortion->IncludeTransparence = includeTransparence;
    go->SetActive(true);
    return s;
}

TEST_F(QualityUnitsTest, DistortionTakesOneCapturePerCameraAndReleasesThemTogether) {
    DistortionScene s = MakeDistortionScene(2, false);
    EXPECT_EQ(s.distortion->gameObject()->layer(), 4);
    // The second frame would raise a reference count to 2 or add a second command buffer if a
    // camera were registered again.
    Frame();
    Frame();  // listed cameras are not registered twice
    EXPECT_EQ(s.distortion->CameraCount(), 2u);
    CaptureScreen& cs = CaptureScreen::Instance();
    EXPECT_EQ(cs.HeldBy(s.distortion), 2u);
    for (engine::Camera* c : s.cameras) {
        ASSERT_NE(cs.Find(c), nullptr);
        EXPECT_EQ(cs.Find(c)->ReferenceCount(), 1);
        EXPECT_EQ(c->GetCommandBuffers(cs.CaptureScreenType).size(), 1u);
    }
    Switch(EQualityFeature::Distortion, 0);  // every level keeps it on
    EXPECT_TRUE(s.distortion->enabled());

    // Disabling drops both captures, takes their command buffers off the cameras and moves the
    // object from layer 4 to the ignore layer.
    s.distortion->set_enabled(false);  // one unregister releases both
    EXPECT_EQ(cs.CaptureCount(), 0u);
    for (engine::Camera* c : s.cameras) EXPECT_TRUE(c->GetCommandBuffers(cs.CaptureScreenType).empty());
    EXPECT_EQ(s.distortion->gameObject()->layer(), render::CameraManager::Instance().IgnoreLayer());
    EXPECT_EQ(s.distortion->CameraCount(), 0u);
    // The feature still reaches the unit while it is disabled; otherwise this switch could not
    // bring it back.
    Switch(EQualityFeature::Distortion, 1);  // a switch enables it again
    EXPECT_TRUE(s.distortion->enabled());
    EXPECT_EQ(s.distortion->gameObject()->layer(), 4);
}

TEST_F(QualityUnitsTest, DistortionOverTransparentObjectsHoldsNoCapture) {
    DistortionScene s = MakeDistortionScene(1, true);
    Frame();
    EXPECT_EQ(s.distortion->CameraCount(), 0u);
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 0u);
    // Switched to include transparent objects after it took a capture: let go.
    s.distortion->IncludeTransparence = false;
    // The flag is picked up by the frame's work, not on assignment, so each change needs a Frame()
    // before the count moves from 0 to 1 and back to 0.
    Frame();
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 1u);
    s.distortion->IncludeTransparence = true;
    Frame();
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 0u);
    EXPECT_TRUE(s.cameras[0]->GetCommandBuffers(CaptureScreen::Instance().CaptureScreenType).empty());
}

TEST_F(QualityUnitsTest, DestroyingADistortionReleasesItsCaptures) {
    DistortionScene s = MakeDistortionScene(1, false);
    Frame();
    ASSERT_EQ(CaptureScreen::Instance().CaptureCount(), 1u);
    // Destroyed at once, so the captures must be gone without another frame. The unit must also
    // leave its feature's list, or a later switch would reach a dead object.
    engine::Object::DestroyImmediate(s.distortion->gameObject());
    EXPECT_EQ(CaptureScreen::Instance().CaptureCount(), 0u);
    EXPECT_TRUE(QualityManager::Instance().Feature(EQualityFeature::Distortion)->QualityFeatureUnitBases().empty());
}

// Records the engine's shadow mode inside a render.
class ShadowProbe : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Test.ShadowProbe")
public:
    // Starts at a value the test neither sets nor expects, so a probe that never ran fails the
    // check.
    engine::ShadowQuality seen = engine::ShadowQuality::All;
    void OnPreRender(engine::Camera&) override { seen = engine::QualitySettings::shadows(); }
};

TEST_F(QualityUnitsTest, WaterDisableShadowTurnsShadowsOffForItsCameraOnly) {
    auto* go = GameObject::Create("Reflection");
    go->AddComponent<engine::Camera>();
    go->AddComponent<WaterDisableShadow>();
    auto* probe = go->AddComponent<ShadowProbe>();
    // HardOnly differs from both Disable and the probe's initial All, so a restore to some fixed
    // default would not pass for a restore of the previous value.
    engine::QualitySettings::set_shadows(engine::ShadowQuality::HardOnly);
    Frame();
    EXPECT_EQ(probe->seen, engine::ShadowQuality::Disable);
    EXPECT_EQ(engine::QualitySettings::shadows(), engine::ShadowQuality::HardOnly) << "restored after the render";
}

}  // namespace
