/*
 * Renders planar mirrors through a real camera frame and inspects the reflection cameras and
 * textures that result. An eye camera looks down on the mirrors; when it renders, a visible mirror
 * makes or reuses a reflection camera for it, draws into its own texture and hands that to its
 * materials. Most tests run a frame first, since neither camera nor texture exists before, then
 * change a setting and run another. A static flag shared by the mirrors keeps one reflection from
 * starting another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "render/Mirror.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector3;
using render::RerIZ_Mirror;

// Remembers the per-pixel light count each render of its camera ran with.
class PixelLightProbe : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Test.PixelLightProbe")
public:
    // Called just before the probe's camera renders, so it sees the count in force during that
    // render and not the one restored afterwards.
    void OnPreRender(engine::Camera&) override { seen = engine::QualitySettings::pixelLightCount(); }
    // -1 means that the camera has not rendered yet, which keeps it apart from a real count of 0.
    int seen = -1;
};

class MirrorTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Set before the base SetUp so that the engine starts with this screen size.
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        // Looking straight down on two upright mirrors that face each other.
        auto* go = GameObject::Create("Eye");
        go->transform()->SetPosition({0, 20, 0});
        go->transform()->SetEulerAngles({90, 0, 0});
        eye_ = go->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    static engine::Material* NewMaterial(bool withRef) {
        auto* m = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Mirror")));
        // The property's presence is what makes a material receive the reflection, so it is added
        // only on request.
        if (withRef) m->SetFloat("_Ref", 0);
        return m;
    }
    // A mirror at `pos` whose up direction (its normal) is `normal`.
    static RerIZ_Mirror* MakeMirror(const char* name, Vector3 pos, Vector3 normal) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), normal));
        auto* r = go->AddComponent<engine::MeshRenderer>();
        // The renderer has no mesh to take bounds from, so they are given by hand; a mirror has to
        // be visible to a camera to be reflected.
        r->set_localBounds({{0, 0, 0}, {0.2f, 4, 4}});
        // One material with _Ref and one without, in this order; the texture test reads them by
        // index.
        r->set_sharedMaterials({NewMaterial(true), NewMaterial(false)});
        return go->AddComponent<RerIZ_Mirror>();
    }

    engine::Camera* eye_ = nullptr;
};

TEST_F(MirrorTest, FacingMirrorsRenderOneReflectionEachAndNeverANestedOne) {
    // The mirrors stand at x = -5 and x = 5 with their normals pointing at each other, so either
    // one lies in front of the other and could start an endless chain.
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    RerIZ_Mirror* b = MakeMirror("B", {5, 0, 0}, {-1, 0, 0});
    Frame();
    // Each mirror made one reflection camera, for the eye only: the other
    // mirror, seen in its reflection, was not rendered again.
    ASSERT_EQ(a->ReflectionCameraCount(), 1u);
    ASSERT_EQ(b->ReflectionCameraCount(), 1u);
    engine::Camera* ra = a->ReflectionCameraOf(eye_);
    engine::Camera* rb = b->ReflectionCameraOf(eye_);
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(ra->renderCount(), 1);
    EXPECT_EQ(rb->renderCount(), 1);
    bool sawB = false;
    // Confirms that B really was visible to A's reflection camera. Without this, the counts above
    // could be right merely because B was out of view.
    for (const auto& r : ra->lastRender().visible) sawB |= r.get() == b->GetComponent<engine::Renderer>();
    EXPECT_TRUE(sawB);  // B was in A's reflection, and was skipped there
    // The flag must be down again after the frame, or the mirrors would take later renders for
    // nested ones and skip them.
    EXPECT_FALSE(RerIZ_Mirror::InsideRendering());
    // A reflection reverses the winding of triangles, so front and back culling has to be swapped
    // while it renders.
    EXPECT_TRUE(ra->lastRender().invertCulling);
    EXPECT_EQ(ra->gameObject()->name(), "RerIZ_Mirror Refl Camera id" + std::to_string(a->GetInstanceID()) + " for " +
                                            std::to_string(eye_->GetInstanceID()));
    EXPECT_NE(ra->GetComponent<engine::Skybox>(), nullptr);
    EXPECT_NE(ra->GetComponent<engine::FlareLayer>(), nullptr);
    // Back at the eye after its render.
    EXPECT_EQ(ra->transform()->position(), eye_->transform()->position());

    Frame();
    // The second frame renders again with the same camera, so the render count grows while the
    // number of cameras does not.
    EXPECT_EQ(ra->renderCount(), 2);
    EXPECT_EQ(a->ReflectionCameraCount(), 1u);
}

TEST_F(MirrorTest, TheTextureGoesToMaterialsWithRefAndLayerFourIsNeverReflected) {
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    // -1 has all bits set and asks for every layer. Bit 4 is still taken out, which leaves ~16 =
    // -17 as the culling mask.
    a->m_ReflectLayers = -1;
    Frame();
    engine::RenderTexture* rt = a->ReflectionTexture();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->width(), 256);
    EXPECT_EQ(rt->depth(), 16);
    EXPECT_EQ(rt->name(), "__MirrorReflection" + std::to_string(a->GetInstanceID()));
    auto materials = a->GetComponent<engine::Renderer>()->sharedMaterials();
    EXPECT_EQ(static_cast<engine::Material*>(materials[0])->GetRenderTexture("_Ref"), rt);
    EXPECT_FALSE(static_cast<engine::Material*>(materials[1])->HasProperty("_Ref"));
    engine::Camera* ra = a->ReflectionCameraOf(eye_);
    EXPECT_EQ(ra->cullingMask(), ~(1 << 4));
    EXPECT_EQ(ra->lastRender().target.get(), rt);
}

TEST_F(MirrorTest, ANewSizeReplacesTheTextureAtTheNextRender) {
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    Frame();
    // Empties when the texture is destroyed, so it shows that the old one is freed and not just
    // replaced.
    engine::Ref<engine::RenderTexture> old(a->ReflectionTexture());
    a->m_TextureSize = 512;
    Frame();
    EXPECT_FALSE(old);
    ASSERT_NE(a->ReflectionTexture(), nullptr);
    EXPECT_EQ(a->ReflectionTexture()->width(), 512);
    EXPECT_EQ(a->ReflectionTexture()->height(), 512);
}

TEST_F(MirrorTest, PixelLightsAreOffDuringTheReflectionAndRestoredAfter) {
    engine::QualitySettings::set_pixelLightCount(3);
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    // The reflection camera appears with the first render, so a frame has to pass before the probe
    // can be attached to it.
    Frame();
    auto* probe = a->ReflectionCameraOf(eye_)->gameObject()->AddComponent<PixelLightProbe>();
    Frame();
    // 0 during the reflection and 3 again afterwards: the setting is global, so leaving it changed
    // would take the lights from the other cameras too.
    EXPECT_EQ(probe->seen, 0);
    EXPECT_EQ(engine::QualitySettings::pixelLightCount(), 3);

    a->m_DisablePixelLights = false;
    Frame();
    EXPECT_EQ(probe->seen, 3);
}

TEST_F(MirrorTest, DisablingDestroysTheTextureAndTheCameras) {
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    Frame();
    engine::Ref<engine::RenderTexture> rt(a->ReflectionTexture());
    engine::Ref<GameObject> cam(a->ReflectionCameraOf(eye_)->gameObject());
    a->set_enabled(false);
    // Checked without a frame in between: disabling frees the texture and the camera object at
    // once.
    EXPECT_FALSE(rt);
    EXPECT_FALSE(cam);
    EXPECT_EQ(a->ReflectionCameraCount(), 0u);
    // Enabling again builds both anew at the next render, so a mirror can be switched off and on
    // without further setup.
    a->set_enabled(true);
    Frame();
    EXPECT_NE(a->ReflectionTexture(), nullptr);
    EXPECT_EQ(a->ReflectionCameraCount(), 1u);
}

TEST_F(MirrorTest, AFailedReflectionDoesNotStopTheOtherMirrors) {
    RerIZ_Mirror* broken = MakeMirror("Broken", {-5, 0, 0}, {1, 0, 0});
    // A size of 0 makes the reflection fail partway. If that left the shared flag raised, B would
    // be treated as nested and its render count would not reach 1.
    broken->m_TextureSize = 0;  // no texture can be made
    RerIZ_Mirror* b = MakeMirror("B", {5, 0, 0}, {-1, 0, 0});
    Frame();
    EXPECT_EQ(broken->ReflectionTexture(), nullptr);
    EXPECT_FALSE(RerIZ_Mirror::InsideRendering());
    ASSERT_NE(b->ReflectionCameraOf(eye_), nullptr);
    EXPECT_EQ(b->ReflectionCameraOf(eye_)->renderCount(), 1);
}

TEST_F(MirrorTest, TheReflectionCameraOfADestroyedCameraIsDropped) {
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    auto* go = GameObject::Create("Second");
    go->transform()->SetPosition({0, 20, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
    go->AddComponent<engine::Camera>();
    Frame();
    ASSERT_EQ(a->ReflectionCameraCount(), 2u);
    engine::Object::Destroy(go);
    // The first frame lets the destruction take effect and the second gives the mirror a render in
    // which that camera is gone. The entry for the eye must survive the cleanup.
    Frame();
    Frame();
    EXPECT_EQ(a->ReflectionCameraCount(), 1u);
    EXPECT_NE(a->ReflectionCameraOf(eye_), nullptr);
}

TEST_F(MirrorTest, TheReflectionTakesTheCamerasSkyAndModes) {
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    auto* sky = eye_->gameObject()->AddComponent<engine::Skybox>();
    auto* skyMaterial = NewMaterial(false);
    sky->set_material(skyMaterial);
    eye_->set_renderingPath(engine::RenderingPath::Forward);
    eye_->set_fieldOfView(40);
    Frame();
    engine::Camera* ra = a->ReflectionCameraOf(eye_);
    ASSERT_NE(ra, nullptr);
    auto* mySky = ra->GetComponent<engine::Skybox>();
    EXPECT_TRUE(mySky->enabled());
    EXPECT_EQ(mySky->material(), skyMaterial);
    EXPECT_EQ(ra->clearFlags(), engine::CameraClearFlags::Skybox);
    EXPECT_EQ(ra->renderingPath(), engine::RenderingPath::Forward);
    EXPECT_EQ(ra->fieldOfView(), 40);

    // The reflection's sky component stays in place and is only disabled, so the pointer taken
    // above remains valid for the check.
    sky->set_material(nullptr);  // a sky without a material: none in the reflection
    Frame();
    EXPECT_FALSE(mySky->enabled());
    // Changed after the reflection camera was made, so the modes must be copied again at each
    // render and not just at creation.
    eye_->set_clearFlags(engine::CameraClearFlags::SolidColor);
    eye_->set_backgroundColor(engine::Color::white());
    Frame();
    EXPECT_EQ(ra->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(ra->backgroundColor(), engine::Color::white());
}

TEST_F(MirrorTest, AuthoredFieldsOfTheRightKindAreTaken) {
    RerIZ_Mirror* a = MakeMirror("A", {-5, 0, 0}, {1, 0, 0});
    a->ApplyTemplateData(nlohmann::json::parse(
        R"({"m_DisablePixelLights": false, "m_TextureSize": 128, "m_ClipPlaneOffset": 0.5,
            "m_IsFlatMirror": false, "m_ReflectLayers": 3})"));
    EXPECT_FALSE(a->m_DisablePixelLights);
    EXPECT_EQ(a->m_TextureSize, 128);
    EXPECT_EQ(a->m_ClipPlaneOffset, 0.5f);
    EXPECT_FALSE(a->m_IsFlatMirror);
    EXPECT_EQ(a->m_ReflectLayers, 3);
    // A string for a number and a number for a boolean are both ignored, and the fields keep 128
    // and false from the first call. Reading 1 as true would make the last check fail.
    a->ApplyTemplateData(nlohmann::json::parse(R"({"m_TextureSize": "big", "m_IsFlatMirror": 1})"));
    EXPECT_EQ(a->m_TextureSize, 128);
    EXPECT_FALSE(a->m_IsFlatMirror);
}

}  // namespace
