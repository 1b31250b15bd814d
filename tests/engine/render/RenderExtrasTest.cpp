/*
 * Checks blits made inside and outside a camera's render, the choice of a camera's render target,
 * the projector's matrix, creation of components by name, the shader LOD limit, the shared
 * numbering of shader properties, and materials that a template takes from a bundle. The camera
 * tests render first and then read lastRender(), which holds the record of the latest render only.
 * Blit count, active texture, LOD limit and loaded bundles are static state of the engine, so the
 * order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/AssetBundle.h"
#include "engine/Assets.h"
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
    // Set by the test right after AddComponent, before the first frame calls OnPostRender.
    RenderTexture* colour = nullptr;
    // A null destination is the screen, logged as "Screen".
    void OnPostRender(Camera&) override { Graphics::Blit(colour, nullptr); }
};

// The blit runs in OnPostRender, while the camera's render is still open, so it lands in that
// camera's ops.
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
    // A texture made by New has no surface until Create is called. The refused blit logs a message
    // and leaves the count at 1; the same call after Create raises it to 2.
    Graphics::Blit(colour, other);
    EXPECT_TRUE(console_->Contains("is not created"));
    EXPECT_EQ(Graphics::blitCount(), 1);
    other->Create();
    Graphics::Blit(colour, other);
    EXPECT_EQ(RenderTexture::active(), other);
    EXPECT_EQ(Graphics::blitCount(), 2);
}

// The target set last wins: SetTargetBuffers clears the target texture, and
// set_targetTexture(nullptr) drops the buffers again.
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
    // The pixel size now comes from the colour buffer's texture, and that texture is also what the
    // render records as its target.
    EXPECT_EQ(cam->pixelWidth(), 640);
    cam->Render();
    EXPECT_EQ(cam->lastRender().target.get(), colour);
    // The active texture during a render is the target, and is put back after.
    RenderTexture::set_active(nullptr);
    cam->set_targetTexture(nullptr);
    // With neither texture nor buffers the camera is back at the screen's width.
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
    // Turned 90 degrees about x, the projector looks down and its up axis is world +z. The half
    // height is 10 and the half width 10 * 2 = 20, so (20, 0, 10) lands on the corner (1, 1).
    // Depth is left out of the comparison.
    Vector3 clip = p->worldToProjectionMatrix().MultiplyPoint({20, 0, 10});
    EXPECT_TRUE(Near({clip.x, clip.y, 0}, {1, 1, 0}, 1e-4f));
}

TEST_F(RenderExtrasTest, RenderComponentsAreCreatableByName) {
    RegisterRenderComponents();
    auto* go = GameObject::Create("x");
    EXPECT_NE(dynamic_cast<Camera*>(go->AddComponent("Engine.Camera")), nullptr);
    EXPECT_NE(dynamic_cast<MeshRenderer*>(go->AddComponent("Engine.MeshRenderer")), nullptr);
    // IsRegistered asks for the name without creating a component.
    EXPECT_TRUE(ComponentFactory::IsRegistered("Engine.Projector"));
    // A camera made by name is listed like one made by type.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(RenderExtrasTest, ShaderLodLimitLiftsAtShutdown) {
    ShaderGlobals::set_globalMaximumLOD(300);
    EXPECT_EQ(ShaderGlobals::globalMaximumLOD(), 300);
    // The limit is static and would otherwise carry over into the next run of the engine; after
    // Restart it is high enough to shut out no usual LOD value.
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
    // The numbering works backwards too: the id leads to the name again.
    EXPECT_EQ(engine::ShaderProperty::Name(material), "_SharedNumberingProbe");
    EXPECT_EQ(engine::ShaderProperty::ToID("_AnotherProbe"), engine::Shader::PropertyToID("_AnotherProbe"));
}

// A template's renderer names its materials by asset path in the loaded
// bundles; a path that is not loaded leaves its slot empty.
TEST_F(RenderExtrasTest, ATemplatesRendererTakesItsMaterialsFromTheLoadedBundles) {
    // The template names its component as a string, so the types have to be registered before it
    // is instantiated.
    RegisterRenderComponents();
    AssetBundleWriter w("cells");
    w.Add("Assets/C/a.mat", AssetKind::Material, R"({"shader":"C/A"})");
    // The renderer lists two materials, but only a.mat was added to the bundle.
    w.Add("Assets/C/cell.prefab", AssetKind::Template,
          R"({"name":"Cell","components":[{"type":"Engine.MeshRenderer",
              "data":{"materials":[{"$asset":"Assets/C/a.mat"},{"$asset":"Assets/C/missing.mat"}]}}]})");
    std::string error;
    const std::string bytes = w.Build(&error);
    // An empty result means that the build failed; the reason is then in error.
    ASSERT_FALSE(bytes.empty()) << error;
    const std::string file = dir_.str() + "/cells.bundle";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before LoadFromFile opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    AssetBundle* bundle = AssetBundle::LoadFromFile(file);
    ASSERT_NE(bundle, nullptr);
    auto* prefab = bundle->LoadAsset<Prefab>("Assets/C/cell.prefab");
    ASSERT_NE(prefab, nullptr);
    auto* r = prefab->Instantiate()->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // The missing material still counts as a slot, so the materials after a gap would keep their
    // index.
    ASSERT_EQ(r->materialCount(), 2);
    auto* m = dynamic_cast<Material*>(r->sharedMaterialAt(0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shaderName(), "C/A");
    EXPECT_EQ(r->sharedMaterialAt(1), nullptr);
    // Bundles stay loaded across the engine, so they are unloaded here, after the last check that
    // reads the material.
    AssetBundle::UnloadAllAssetBundles(true);
}

}  // namespace
