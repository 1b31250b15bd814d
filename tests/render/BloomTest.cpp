// The edge flood light (glow through the post-processing layer's hook) and
// the material flash.

#include <gtest/gtest.h>

#include <vector>

#include "RenderPassFixture.h"
#include "engine/AnimationCurve.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialRenderTextures.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"
#include "render/EGMaterialBloom.h"
#include "render/EdgeFloodLight.h"

namespace {

using namespace vaskor;
using namespace vaskor::test;
using engine::Color;
using engine::RenderTexture;
using engine::ShaderGlobals;
using render::EdgeFloodLight;
using render::EGMaterialBloom;

class EdgeFloodLightTest : public RenderPassTest {
protected:
    void Shaders() {
        AddShader(EdgeFloodLight::kBaseBloomShader);
        expansionShader_ = AddShader(EdgeFloodLight::kVertexExpansionShader);
    }
    // A camera with a layer and a flood light set up before it wakes.
    EdgeFloodLight* Make(bool localBloom, bool imageBlur, int iterate = 1, int downSample = 2) {
        cam_ = MakeCamera("Main");
        auto* go = cam_->gameObject();
        layer_ = go->AddComponent<engine::PostProcessLayer>();
        go->SetActive(false);
        auto* f = go->AddComponent<EdgeFloodLight>();
        f->LocalBloom = localBloom;
        f->ImageBlur = imageBlur;
        f->iterate = iterate;
        f->downSample = downSample;
        go->SetActive(true);
        return f;
    }
    engine::Camera* cam_ = nullptr;
    engine::PostProcessLayer* layer_ = nullptr;
    engine::Shader* expansionShader_ = nullptr;
};

TEST_F(EdgeFloodLightTest, BloomIterationBlitsAndSizes) {
    Shaders();
    RenderTexture* src = RenderTexture::GetTemporary(400, 200);
    struct Case { int iterate, downSample, width; } cases[] = {{0, 2, 200}, {1, 2, 200}, {3, 1, 400}, {2, 0, 400}};
    auto* f = Make(false, false);
    ASSERT_NE(f->bloomMaterial(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iterate << " / " << c.downSample);
        f->iterate = c.iterate;
        f->downSample = c.downSample;
        const int blits = engine::Graphics::blitCount(), balance = Balance();
        RenderTexture* out = f->BloomIteration(src);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(engine::Graphics::blitCount() - blits, 1 + 2 * c.iterate);
        EXPECT_EQ(out->width(), c.width);
        EXPECT_EQ(out->height(), c.width / 2);
        EXPECT_EQ(out->filterMode(), engine::FilterMode::Bilinear);
        EXPECT_EQ(Balance(), balance + 1);  // the answer only
        RenderTexture::ReleaseTemporary(out);
    }
    EXPECT_FLOAT_EQ(f->bloomMaterial()->GetFloat("_BlurRadius"), 0.1f);
    RenderTexture::ReleaseTemporary(src);
}

TEST_F(EdgeFloodLightTest, WithoutShadersOnlyCopiesAndLogs) {
    RenderTexture* src = RenderTexture::GetTemporary(400, 200);
    auto* f = Make(true, false, 3);
    EXPECT_EQ(console_->Count("请拖入指定shader文件"), 1u);
    EXPECT_EQ(f->bloomMaterial(), nullptr);
    EXPECT_EQ(f->expansionCamera(), nullptr);
    const int blits = engine::Graphics::blitCount();
    RenderTexture* out = f->BloomIteration(src);
    EXPECT_EQ(engine::Graphics::blitCount() - blits, 1);
    EXPECT_EQ(out->width(), 200);
    RenderTexture::ReleaseTemporary(out);
    RenderTexture::ReleaseTemporary(src);
}

TEST_F(EdgeFloodLightTest, WithoutShadersTheLayerShowsTheCameraImage) {
    // The hook is installed before the shaders are looked up; with them
    // missing it must still fill the layer's tmp1 with the camera's image.
    const struct {
        bool localBloom, imageBlur;
    } cases[] = {{true, false}, {true, true}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.localBloom << " / " << c.imageBlur);
        Make(c.localBloom, c.imageBlur);
        ASSERT_TRUE(static_cast<bool>(layer_->_hook));
        Frame();
        const auto copies = Copies(*cam_);
        ASSERT_EQ(copies.size(), 2u);
        EXPECT_TRUE(copies[0].sourceTexture->isTemporary());  // the camera's image
        EXPECT_EQ(copies[0].sourceTexture->width(), 1920);
        EXPECT_EQ(copies[0].destTexture.get(), layer_->hookTarget());
        EXPECT_EQ(copies[0].material.get(), nullptr);
        EXPECT_EQ(copies[1].sourceTexture.get(), layer_->hookTarget());
        EXPECT_EQ(copies[1].dest, "Screen");
        cam_->gameObject()->SetActive(false);
    }
}

TEST_F(EdgeFloodLightTest, ImageBlurWithoutLocalBloomCopiesPlainly) {
    Shaders();
    auto* f = Make(false, true, 1);
    Frame();
    EXPECT_EQ(f->expansionCamera(), nullptr);
    const auto copies = Copies(*cam_);
    // Blur of the camera's image (copy + two passes) at half size, the plain
    // copy into tmp1, the layer's copy to the screen.
    ASSERT_EQ(copies.size(), 5u);
    EXPECT_EQ(copies[0].destTexture->width(), 960);
    EXPECT_EQ(copies[1].pass, 0);
    EXPECT_EQ(copies[2].pass, 1);
    EXPECT_EQ(copies[3].sourceTexture.get(), copies[0].destTexture.get());
    EXPECT_EQ(copies[3].destTexture.get(), layer_->hookTarget());
    EXPECT_EQ(copies[3].material.get(), nullptr);
    EXPECT_EQ(copies[3].pass, -1);
    EXPECT_EQ(copies[4].sourceTexture.get(), layer_->hookTarget());
    EXPECT_EQ(copies[4].dest, "Screen");
}

TEST_F(EdgeFloodLightTest, LocalBloomRendersTheExpansionAndComposites) {
    Shaders();
    auto* f = Make(true, false, 1);
    engine::Camera* exp = f->expansionCamera();
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->gameObject()->name(), "VertexExpansion");
    EXPECT_EQ(exp->transform()->parent(), cam_->transform());
    auto* probe = exp->gameObject()->AddComponent<RenderProbe>();
    cam_->set_fieldOfView(40);
    Frame();
    EXPECT_FLOAT_EQ(exp->fieldOfView(), 40);
    EXPECT_EQ(exp->backgroundColor(), Color(0, 0, 0, 0));
    ASSERT_EQ(probe->seen.size(), 1u);  // by hand only, not in the frame's pass
    EXPECT_EQ(probe->seen[0].shader, expansionShader_);
    EXPECT_EQ(probe->seen[0].tag, "RenderType");
    EXPECT_EQ(probe->seen[0].target, f->expansionTexture());
    EXPECT_EQ(exp->targetTexture(), nullptr);

    ASSERT_NE(f->bloomTexture(), nullptr);
    EXPECT_EQ(f->bloomTexture()->width(), 960);
    EXPECT_EQ(f->bloomTextureCopy()->width(), 1920);
    EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_BloomTex"), f->bloomTexture());
    EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_BloomTex_Copy"), f->bloomTextureCopy());
    const auto copies = Copies(*cam_);
    ASSERT_GE(copies.size(), 2u);
    const auto& composite = copies[copies.size() - 2];
    EXPECT_EQ(composite.pass, 2);
    EXPECT_EQ(composite.material.get(), f->bloomMaterial());
    EXPECT_EQ(composite.destTexture.get(), layer_->hookTarget());
    EXPECT_EQ(engine::MaterialRenderTextures::Get(f->bloomMaterial(), engine::Shader::PropertyToID("_BloomTex")),
              f->bloomTexture());

    // Enabled again, a stale expansion camera is replaced by one new child.
    const engine::Ref<RenderProbe> probeHandle(probe);
    f->set_enabled(false);
    f->set_enabled(true);
    EXPECT_FALSE(probeHandle);  // destroyed (and freed)
    EXPECT_EQ(cam_->transform()->childCount(), 1);
}

TEST_F(EdgeFloodLightTest, PoolBalancedEachFrameAndAfterDisable) {
    Shaders();
    const int before = Balance();
    auto* f = Make(true, true, 2);
    Frame();
    const int held = Balance();
    EXPECT_EQ(held, before + 4);  // expansion, blur, its copy, the layer's tmp1
    Frames(3);
    EXPECT_EQ(Balance(), held);
    f->set_enabled(false);
    EXPECT_EQ(Balance(), held - 3);
    EXPECT_FALSE(static_cast<bool>(layer_->_hook));
    EXPECT_EQ(f->bloomTexture(), nullptr);
    layer_->set_enabled(false);
    EXPECT_EQ(Balance(), before);
}

class EGMaterialBloomTest : public RenderPassTest {
protected:
    EGMaterialBloom* Make(bool expand = true) {
        go_ = engine::GameObject::Create("Unit");
        auto* r = go_->AddComponent<engine::MeshRenderer>();
        auto* mat = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Unit/Body")));
        if (expand) mat->SetFloat("_ExpandValue", 0);
        r->set_sharedMaterial(mat);
        renderer_ = r;
        auto* b = go_->AddComponent<EGMaterialBloom>();
        Frame();  // Start
        return b;
    }
    engine::Object* OnRenderer() const { return renderer_->sharedMaterial(); }
    static void ExpectColor(Color c, Color want) {
        EXPECT_NEAR(c.r, want.r, 1e-4f);
        EXPECT_NEAR(c.g, want.g, 1e-4f);
        EXPECT_NEAR(c.b, want.b, 1e-4f);
    }
    engine::GameObject* go_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
};

TEST_F(EGMaterialBloomTest, FlashRunsOverItsDuration) {
    auto* b = Make();
    ASSERT_NE(b->bloomMaterial(), nullptr);
    ASSERT_EQ(OnRenderer(), b->oldMaterial());
    b->BeginBloom();
    engine::Material* m = b->bloomMaterial();
    EXPECT_EQ(OnRenderer(), m);
    ExpectColor(m->GetColor("_Color"), Color::white());  // t = 0
    EXPECT_NEAR(m->GetFloat("_ExpandValue"), 0.2f, 1e-5f);
    Frame(0.1);  // t = 0.5
    ExpectColor(m->GetColor("_Color"), Color(1, 0.5f, 0.5f));
    EXPECT_NEAR(m->GetFloat("_ExpandValue"), 0.1f, 1e-4f);
    Frame(0.1);  // t = 1: over
    EXPECT_EQ(OnRenderer(), b->oldMaterial());
}

TEST_F(EGMaterialBloomTest, CurveWithMoreThanOneKeyEases) {
    struct Case { engine::AnimationCurve curve; float g; } cases[] = {
        {engine::AnimationCurve({{0, 0, 0, 0}}), 0.5f},           // one key: linear run
        {engine::AnimationCurve::Linear(0, 0, 1, 0), 1.0f},      // flat at 0: stays at From
        {engine::AnimationCurve::Linear(0, 1, 1, 1), 0.0f},      // flat at 1: at To
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.g);
        auto* b = Make();
        b->Curve = c.curve;
        b->BeginBloom();
        Frame(0.1);
        EXPECT_NEAR(b->bloomMaterial()->GetColor("_Color").g, c.g, 1e-4f);
        engine::Object::DestroyImmediate(go_);
    }
}

TEST_F(EGMaterialBloomTest, WithoutExpandValueOnlyTheColourRuns) {
    auto* b = Make(false);
    b->BeginBloom();
    EXPECT_FALSE(b->bloomMaterial()->HasProperty("_ExpandValue"));
}

TEST_F(EGMaterialBloomTest, HoldsAndEndBloom) {
    auto* b = Make();
    const Color c{0.2f, 0.4f, 0.6f, 1};
    b->SetBloomColor(c, 0);  // set and back within the call
    EXPECT_EQ(OnRenderer(), b->oldMaterial());
    ExpectColor(b->bloomMaterial()->GetColor("_Color"), c);
    EXPECT_FALSE(b->isBlooming());

    b->SetBloomColor(c, 0.15f);
    EXPECT_EQ(OnRenderer(), b->bloomMaterial());
    EXPECT_TRUE(b->isBlooming());
    b->BeginBloom();  // no flash during a hold
    ExpectColor(b->bloomMaterial()->GetColor("_Color"), c);
    Frame(0.1);
    EXPECT_EQ(OnRenderer(), b->bloomMaterial());
    Frame(0.1);
    EXPECT_EQ(OnRenderer(), b->oldMaterial());
    EXPECT_FALSE(b->isBlooming());

    // A hold replaces a running flash; EndBloom puts the own material back.
    b->BeginBloom();
    b->SetBloomColor(c, 1);
    Frame(0.1);
    ExpectColor(b->bloomMaterial()->GetColor("_Color"), c);
    b->EndBloom();
    EXPECT_EQ(OnRenderer(), b->oldMaterial());
}

TEST_F(EGMaterialBloomTest, InactiveObjectDoesNothing) {
    auto* b = Make();
    go_->SetActive(false);
    b->BeginBloom();
    EXPECT_EQ(OnRenderer(), b->oldMaterial());
    go_->SetActive(true);
    Frame();
    EXPECT_EQ(OnRenderer(), b->oldMaterial());
}

TEST_F(EGMaterialBloomTest, DestroyTakesBothMaterials) {
    auto* b = Make();
    engine::Ref<engine::Material> copy(b->bloomMaterial()), own(b->oldMaterial());
    ASSERT_TRUE(copy.get() && own.get());
    engine::Object::Destroy(b);
    Frames(2);  // its destroy queues theirs
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(own.get(), nullptr);
}

}  // namespace
