#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/ComponentFactory.h"
#include "engine/render/Graphics.h"
#include "engine/render/Projector.h"
#include "engine/render/Rendering.h"
#include "engine/render/ShaderGlobals.h"

namespace {

using namespace engine;
using vaskor::test::Near;

class RenderExtrasTest : public vaskor::test::RenderTest {};

// Copies the camera's colour texture to the screen after it rendered, as a
// post-processing step does.
class ToScreen : public MonoBehaviour, public ICameraRenderCallbacks {
    ENGINE_CLASS("Test.ToScreen")
public:
    RenderTexture* colour = nullptr;
    void OnPostRender(Camera&) override { Graphics::Blit(colour, nullptr); }
};

TEST_F(RenderExtrasTest, GraphicsBlitInsideARenderIsLoggedInThatRender) {
    Camera* cam = MakeCamera("cam");
    RenderTexture* colour = RenderTexture::New(1920, 1080);
    colour->set_name("_CameraColorRT");
    ASSERT_TRUE(colour->Create());
    cam->gameObject()->AddComponent<ToScreen>()->colour = colour;
    Frame();
    ASSERT_EQ(cam->lastRender().ops.size(), 1u);
    const auto& op = cam->lastRender().ops[0];
    EXPECT_EQ(op.buffer, "Graphics");
    EXPECT_EQ(op.source, "_CameraColorRT");
    EXPECT_EQ(op.dest, "Screen");
    EXPECT_EQ(Graphics::blitCount(), 1);
    // Outside renders it only moves the active texture; a lost target is refused.
    RenderTexture* other = RenderTexture::New(4, 4);
    Graphics::Blit(colour, other);
    EXPECT_TRUE(console_->Contains("is not created"));
    EXPECT_EQ(Graphics::blitCount(), 1);
    other->Create();
    Graphics::Blit(colour, other);
    EXPECT_EQ(RenderTexture::active(), other);
    EXPECT_EQ(Graphics::blitCount(), 2);
}

TEST_F(RenderExtrasTest, RenderTargetFollowsTargetTextureAndTargetBuffers) {
    Camera* cam = MakeCamera("cam");
    RenderTexture* depthMap = RenderTexture::GetTemporary(480, 270, 16);
    cam->set_targetTexture(depthMap);
    cam->Render();
    EXPECT_EQ(cam->lastRender().target.get(), depthMap);
    EXPECT_EQ(cam->lastRender().pixelRect, (Rect{0, 0, 480, 270}));
    RenderTexture* colour = RenderTexture::New(640, 360);
    RenderTexture* depth = RenderTexture::New(640, 360, 24);
    cam->SetTargetBuffers(colour->colorBuffer(), depth->depthBuffer());
    EXPECT_EQ(cam->targetTexture(), nullptr);
    EXPECT_EQ(cam->pixelWidth(), 640);
    cam->Render();
    EXPECT_EQ(cam->lastRender().target.get(), colour);
    // The active texture during a render is the target, and is put back after.
    RenderTexture::set_active(nullptr);
    cam->set_targetTexture(nullptr);
    EXPECT_EQ(cam->pixelWidth(), 1920);
    cam->Render();
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(RenderExtrasTest, ProjectorFrustumFollowsItsObject) {
    auto* go = GameObject::Create("ShadowProjector");
    go->transform()->SetPosition({0, 50, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
    auto* p = go->AddComponent<Projector>();
    p->orthographic = true;
    p->orthographicSize = 10;
    p->aspectRatio = 2;
    Vector3 clip = p->worldToProjectionMatrix().MultiplyPoint({20, 0, 10});
    EXPECT_TRUE(Near({clip.x, clip.y, 0}, {1, 1, 0}, 1e-4f));
}

TEST_F(RenderExtrasTest, RenderComponentsAreCreatableByName) {
    RegisterRenderComponents();
    auto* go = GameObject::Create("x");
    EXPECT_NE(dynamic_cast<Camera*>(go->AddComponent("Engine.Camera")), nullptr);
    EXPECT_NE(dynamic_cast<MeshRenderer*>(go->AddComponent("Engine.MeshRenderer")), nullptr);
    EXPECT_TRUE(ComponentFactory::IsRegistered("Engine.Projector"));
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(RenderExtrasTest, ShaderLodLimitLiftsAtShutdown) {
    ShaderGlobals::set_globalMaximumLOD(300);
    EXPECT_EQ(ShaderGlobals::globalMaximumLOD(), 300);
    Restart();
    EXPECT_GT(ShaderGlobals::globalMaximumLOD(), 100000);
}

}  // namespace

namespace {

// A global texture set by id and read through a material's id of the same
// name must meet: materials, blocks, command buffers and globals share one
// numbering of property names.
TEST(ShaderPropertyIds, EveryPartOfTheEngineNumbersANameAlike) {
    const int material = engine::Shader::PropertyToID("_SharedNumberingProbe");
    EXPECT_EQ(engine::ShaderGlobals::PropertyToID("_SharedNumberingProbe"), material);
    EXPECT_EQ(engine::ShaderProperty::Name(material), "_SharedNumberingProbe");
    EXPECT_EQ(engine::ShaderProperty::ToID("_AnotherProbe"), engine::Shader::PropertyToID("_AnotherProbe"));
}

}  // namespace
