// The depth passes: the custom depth map and the depth / colour textures of
// a camera handed on to the post-processing layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderPassFixture.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/ShaderGlobals.h"
#include "render/DepthRenderer.h"
#include "render/RenderDepthRT.h"

namespace {

using namespace vaskor;
using namespace vaskor::test;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::ShaderGlobals;
using render::DepthRenderer;
using render::RenderDepthRT;

class DepthPassesTest : public RenderPassTest {
protected:
    // A camera with a probe and a depth renderer drawing layer 3.
    DepthRenderer* MakeDepthCamera(int mask = 1 << 3) {
        cam_ = MakeCamera("Cam");
        probe_ = cam_->gameObject()->AddComponent<RenderProbe>();
        auto* d = cam_->gameObject()->AddComponent<DepthRenderer>();
        d->DepthLayer = mask;
        return d;
    }
    engine::Camera* cam_ = nullptr;
    RenderProbe* probe_ = nullptr;
};

TEST_F(DepthPassesTest, KeywordsAndFormatFollowDepthSupport) {
    AddShader(DepthRenderer::kDepthShaderName);
    for (bool supported : {false, true}) {
        SCOPED_TRACE(supported);
        RenderTexture::SetFormatSupported(RenderTextureFormat::Depth, supported);
        ShaderGlobals::EnableKeyword(DepthRenderer::EditorPreviewKeyword);
        auto* d = MakeDepthCamera();
        EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled(DepthRenderer::EditorPreviewKeyword));
        EXPECT_EQ(ShaderGlobals::IsKeywordEnabled(DepthRenderer::PackedDepthMapKeyword), !supported);
        EXPECT_EQ(d->format(), supported ? RenderTextureFormat::Depth : RenderTextureFormat::ARGB32);
        Frame();
        RenderTexture* map = d->depthMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->format(), d->format());
        EXPECT_EQ(map->width(), 1920 >> 2);
        EXPECT_EQ(map->height(), 1080 >> 2);
        EXPECT_EQ(map->depth(), 16);
        EXPECT_EQ(map->name(), "Cam_DepthMap");
        EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_CustomDepthMap"), map);
        engine::Object::DestroyImmediate(cam_->gameObject());
    }
}

TEST_F(DepthPassesTest, RendersAgainOnlyWhenTheCameraMoves) {
    engine::Shader* shader = AddShader(DepthRenderer::kDepthShaderName);
    RenderTexture* own = RenderTexture::New(800, 600);
    ASSERT_TRUE(own->Create());
    auto* d = MakeDepthCamera();
    cam_->set_targetTexture(own);
    cam_->set_cullingMask(0x7f);
    Frame();
    ASSERT_EQ(probe_->OneOffs(), 1);
    const RenderProbe::Seen first = probe_->seen[0];  // the nested depth render ends first
    EXPECT_TRUE(first.oneOff);
    EXPECT_EQ(first.target, d->depthMap());
    EXPECT_EQ(first.cullingMask, 1 << 3);
    EXPECT_EQ(first.shader, shader);
    EXPECT_EQ(first.tag, "RenderType");
    const int renders = cam_->renderCount();

    cam_->transform()->SetEulerAngles({0, 45, 0});
    Frames(2);
    EXPECT_EQ(probe_->OneOffs(), 1);  // turning keeps the old map
    EXPECT_EQ(cam_->renderCount(), renders + 2);

    cam_->transform()->Translate({1, 0, 0});
    Frame();
    EXPECT_EQ(probe_->OneOffs(), 2);
    EXPECT_EQ(cam_->renderCount(), renders + 4);
    EXPECT_EQ(cam_->cullingMask(), 0x7f);
    EXPECT_EQ(cam_->targetTexture(), own);
    EXPECT_EQ(cam_->lastRender().target.get(), own);  // the frame's own render
    EXPECT_EQ(cam_->lastRender().cullingMask, 0x7f);
    EXPECT_EQ(cam_->replacementShader(), nullptr);
}

TEST_F(DepthPassesTest, OwnRenderDoesNotReenter) {
    AddShader(DepthRenderer::kDepthShaderName);
    MakeDepthCamera();
    cam_->transform()->SetPosition({0, 0, 0});  // a stored zero position never counts as unmoved
    Frames(2);
    EXPECT_EQ(probe_->OneOffs(), 2);  // one depth render per frame, none nested in it
    EXPECT_EQ(probe_->seen.size(), 4u);
    EXPECT_EQ(console_->Count("nested too deep"), 0u);
}

TEST_F(DepthPassesTest, EmptyLayerOrMissingShaderDoesNothing) {
    struct Case { bool shader; int mask; } cases[] = {{true, 0}, {false, 1 << 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shader);
        if (c.shader) AddShader(DepthRenderer::kDepthShaderName);
        ShaderGlobals::SetGlobalTexture("_CustomDepthMap", nullptr);
        const int balance = Balance();
        auto* d = MakeDepthCamera(c.mask);
        Frames(2);
        EXPECT_EQ(probe_->OneOffs(), 0);
        EXPECT_EQ(d->depthMap(), nullptr);
        EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_CustomDepthMap"), nullptr);
        EXPECT_EQ(Balance(), balance);
        engine::Object::DestroyImmediate(cam_->gameObject());
        content::ShaderHelper::Clear();
        content::ShaderHelper::Init(16);
    }
}

TEST_F(DepthPassesTest, DisableGivesTheMapBackAndKeepsTheCameraTarget) {
    AddShader(DepthRenderer::kDepthShaderName);
    RenderTexture* own = RenderTexture::New(800, 600);
    ASSERT_TRUE(own->Create());
    const int balance = Balance();
    auto* d = MakeDepthCamera();
    cam_->set_targetTexture(own);
    Frame();
    ASSERT_NE(d->depthMap(), nullptr);
    EXPECT_EQ(Balance(), balance + 1);
    d->set_enabled(false);
    EXPECT_EQ(d->depthMap(), nullptr);
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(cam_->targetTexture(), own);
    // Enabled again, it draws a new map at once.
    d->set_enabled(true);
    Frame();
    EXPECT_EQ(probe_->OneOffs(), 2);
}

class RenderDepthRTTest : public RenderPassTest {
protected:
    RenderDepthRT* Make(bool shader, int iterate, bool layer = false, bool layerOn = true) {
        cam_ = MakeCamera("Cam");
        auto* go = cam_->gameObject();
        if (layer) {
            layer_ = go->AddComponent<engine::PostProcessLayer>();
            layer_->set_enabled(layerOn);
        }
        auto* r = go->AddComponent<RenderDepthRT>();
        if (shader) r->_bloomShader = AddShader("Hidden/DepthBlur");
        r->iterate = iterate;
        return r;
    }
    // "type source>dest/pass" of each command.
    static std::vector<std::string> Commands(const engine::CommandBuffer& cb) {
        std::vector<std::string> out;
        for (const auto& c : cb.commands()) {
            if (c.type == engine::CommandType::GetTemporaryRT)
                out.push_back("get " + engine::ShaderProperty::Name(c.nameId));
            else if (c.type == engine::CommandType::Blit)
                out.push_back(c.source.ToString() + ">" + c.dest.ToString() + "/" + std::to_string(c.pass));
            else
                out.push_back(engine::CommandTypeName(c.type));
        }
        return out;
    }
    engine::Camera* cam_ = nullptr;
    engine::PostProcessLayer* layer_ = nullptr;
};

TEST_F(RenderDepthRTTest, CommandBufferConvertsTheDepthWithOptionalBlur) {
    const std::vector<std::string> plain = {"get _DepthTempTex1", "get _DepthTempTex2",
                                            "_DepthTexBuffer.depth>#_DepthTempTex1/-1", "#_DepthTempTex1>_DepthTex/-1"};
    struct Case { bool shader; int iterate; int blurs; } cases[] = {{false, 2, 0}, {true, 0, 0}, {true, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shader << " " << c.iterate);
        auto* r = Make(c.shader, c.iterate);
        Frame();
        ASSERT_NE(r->commandBuffer(), nullptr);
        std::vector<std::string> want = plain;
        for (int i = 0; i < c.blurs; ++i) {
            want.insert(want.end() - 1, "#_DepthTempTex1>#_DepthTempTex2/0");
            want.insert(want.end() - 1, "#_DepthTempTex2>#_DepthTempTex1/1");
        }
        EXPECT_EQ(Commands(*r->commandBuffer()), want);
        EXPECT_EQ(cam_->GetCommandBuffers(RenderDepthRT::kEvent).size(), 1u);
        EXPECT_TRUE(cam_->depthTextureMode() & engine::DepthTextureDepth);
        EXPECT_EQ(r->depthTexture()->format(), RenderTextureFormat::RHalf);
        EXPECT_EQ(r->depthBuffer()->depth(), 24);
        EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_DepthTex"), r->depthTexture());
        if (c.shader) EXPECT_FLOAT_EQ(r->blurMaterial()->GetFloat("_BlurRadius"), 0.1f);
        // The camera draws into the component's own buffers.
        Frame();
        EXPECT_EQ(cam_->targetColorBuffer().texture, r->cameraColor());
        EXPECT_EQ(cam_->targetDepthBuffer().texture, r->depthBuffer());
        engine::Object::DestroyImmediate(cam_->gameObject());
    }
}

TEST_F(RenderDepthRTTest, ColourGoesToTheScreenOrTheLayersExtraTarget) {
    for (bool layerOn : {false, true}) {
        SCOPED_TRACE(layerOn);
        auto* r = Make(false, 0, true, layerOn);
        Frames(2);
        RenderTexture* extra = layer_->_extraRenderTarget.get();
        const auto copies = Copies(*cam_);
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ(copies[0].sourceTexture.get(), r->cameraColor());
        if (!layerOn) {
            EXPECT_EQ(extra, nullptr);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(copies[0].dest, "Screen");
        } else {
            ASSERT_NE(extra, nullptr);
            EXPECT_EQ(extra->width(), 1920);
            EXPECT_EQ(copies[0].destTexture.get(), extra);
            // The layer's step then takes the extra target on to the screen.
            ASSERT_EQ(copies.size(), 2u);
            EXPECT_EQ(copies[1].sourceTexture.get(), extra);
            EXPECT_EQ(copies[1].dest, "Screen");
        }
        engine::Object::DestroyImmediate(cam_->gameObject());
    }
}

TEST_F(RenderDepthRTTest, LostTexturesAreRebuiltWithOneBuffer) {
    const int balance = Balance();
    auto* r = Make(true, 1, true);
    Frame();
    const int held = Balance();
    auto first = cam_->GetCommandBuffers(RenderDepthRT::kEvent);
    ASSERT_EQ(first.size(), 1u);
    r->cameraColor()->Release();  // the device lost it
    Frame();
    EXPECT_EQ(console_->Count("RT ReCreate!!!"), 1u);
    EXPECT_TRUE(r->cameraColor()->IsCreated());
    auto now = cam_->GetCommandBuffers(RenderDepthRT::kEvent);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], first[0]);
    EXPECT_TRUE(first[0]->disposed());
    EXPECT_EQ(Balance(), held);
    Frame();
    EXPECT_EQ(console_->Count("RT ReCreate!!!"), 1u);

    // A lost extra target is replaced, the lost one given back.
    layer_->_extraRenderTarget->Release();
    Frame();
    EXPECT_TRUE(layer_->_extraRenderTarget->IsCreated());
    EXPECT_EQ(Balance(), held);

    engine::Object::DestroyImmediate(r);
    EXPECT_EQ(layer_->_extraRenderTarget.get(), nullptr);
    EXPECT_EQ(cam_->commandBufferCount(), 0);
    layer_->set_enabled(false);  // its tmp1
    EXPECT_EQ(Balance(), balance);
}

TEST_F(RenderDepthRTTest, FollowsTheCamerasActiveState) {
    auto* r = Make(false, 0);
    Frame();
    EXPECT_TRUE(r->executing());
    cam_->set_enabled(false);
    Frame();
    EXPECT_FALSE(r->executing());
    ShaderGlobals::SetGlobalTexture("_DepthTex", nullptr);
    cam_->set_enabled(true);
    Frame();
    EXPECT_TRUE(r->executing());
    EXPECT_EQ(ShaderGlobals::GetGlobalTexture("_DepthTex"), r->depthTexture());
}

TEST_F(RenderDepthRTTest, SecondSwitchesOnTheDepthTexture) {
    auto* cam = MakeCamera("Second");
    cam->gameObject()->AddComponent<render::RenderDepthRTSecond>();
    Frame();
    EXPECT_TRUE(cam->depthTextureMode() & engine::DepthTextureDepth);
}

}  // namespace
