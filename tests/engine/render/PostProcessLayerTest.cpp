// The post-processing layer's final image step as a camera runs it, and
// blits from a texture's depth buffer.

#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderGlobals.h"

namespace {

using namespace vaskor::test;
using engine::CameraRenderRecord;
using engine::PostProcessLayer;
using engine::RenderTexture;

class PostProcessLayerTest : public RenderTest {
protected:
    // The copies the layer and its hook made in the camera's last render.
    static std::vector<CameraRenderRecord::Op> Copies(const engine::Camera& cam) {
        // Graphics::Blit logs its copies under the buffer name "Graphics", while command buffers
        // log under their own names and are left out here. The order of the render is kept, so the
        // tests can index the copies.
        std::vector<CameraRenderRecord::Op> out;
        for (const auto& op : cam.lastRender().ops)
            if (op.buffer == "Graphics") out.push_back(op);
        return out;
    }
};

// The layer sits on an object without a camera and its image step is called directly, with a null
// source and no extra target. It has to return before it calls the hook or takes a temporary.
TEST_F(PostProcessLayerTest, WithoutSourceOrExtraTargetNothingHappens) {
    auto* go = engine::GameObject::Create("Post");
    auto* layer = go->AddComponent<PostProcessLayer>();
    bool hooked = false;
    layer->_hook = [&](RenderTexture*, RenderTexture*) { hooked = true; };
    // Both counters belong to the whole engine, so only the difference across the call means
    // anything.
    const int blits = engine::Graphics::blitCount(), balance = RenderTexture::TemporaryBalance();
    layer->RenderImage(nullptr, nullptr);
    EXPECT_FALSE(hooked);
    EXPECT_EQ(engine::Graphics::blitCount(), blits);
    EXPECT_EQ(RenderTexture::TemporaryBalance(), balance);
    EXPECT_EQ(layer->hookTarget(), nullptr);
}

// The image goes from the camera's temporary through the hook into tmp1, and from there the layer
// copies it to the camera's target.
TEST_F(PostProcessLayerTest, HookWritesTmp1AndTmp1ReachesTheDestination) {
    auto* cam = MakeCamera("Cam");
    RenderTexture* target = RenderTexture::New(640, 360);
    ASSERT_TRUE(target->Create());
    // The target gives the camera its pixel size, and the sizes of the source and of tmp1 checked
    // below follow from it.
    cam->set_targetTexture(target);
    auto* layer = cam->gameObject()->AddComponent<PostProcessLayer>();
    RenderTexture *seenSource = nullptr, *seenDest = nullptr;
    // The hook has to fill its destination itself, because the layer goes on from that texture and
    // not from the source.
    layer->_hook = [&](RenderTexture* s, RenderTexture* d) {
        seenSource = s;
        seenDest = d;
        engine::Graphics::Blit(s, d);
    };
    Frame();
    // The camera's image comes in a temporary of its pixel size.
    ASSERT_NE(seenSource, nullptr);
    EXPECT_TRUE(seenSource->isTemporary());
    EXPECT_EQ(seenSource->width(), 640);
    ASSERT_EQ(seenDest, layer->hookTarget());
    EXPECT_EQ(seenDest->width(), 640);
    EXPECT_EQ(seenDest->height(), 360);
    EXPECT_EQ(seenDest->filterMode(), engine::FilterMode::Bilinear);
    auto copies = Copies(*cam);
    // Copy 0 is the hook's own blit into tmp1, copy 1 the layer's blit from tmp1 to the target.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1].sourceTexture.get(), seenDest);
    EXPECT_EQ(copies[1].destTexture.get(), target);

    // An extra target replaces the camera's image as the source.
    RenderTexture* extra = RenderTexture::GetTemporary(320, 180);
    layer->_extraRenderTarget = extra;
    Frame();
    EXPECT_EQ(seenSource, extra);
    // tmp1 takes its size from the source in use, so it shrinks from 640 to 320 with the extra
    // target.
    EXPECT_EQ(layer->hookTarget()->width(), 320);

    // Without a hook the source is copied straight on; blitting directly to
    // the camera target copies nothing and only makes it active.
    layer->_hook = nullptr;
    Frame();
    copies = Copies(*cam);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].sourceTexture.get(), extra);
    EXPECT_EQ(copies[0].destTexture.get(), target);
    layer->finalBlitToCameraTarget = true;
    Frame();
    EXPECT_TRUE(Copies(*cam).empty());
    // The test took this temporary, so the test gives it back; the layer only reads from it.
    RenderTexture::ReleaseTemporary(extra);
}

TEST_F(PostProcessLayerTest, PoolStaysInBalanceAndTmp1GoesBackOnDisable) {
    auto* cam = MakeCamera("Cam");
    const int before = RenderTexture::TemporaryBalance();
    auto* layer = cam->gameObject()->AddComponent<PostProcessLayer>();
    layer->_hook = [](RenderTexture* s, RenderTexture* d) { engine::Graphics::Blit(s, d); };
    Frame();
    const int held = RenderTexture::TemporaryBalance();
    EXPECT_EQ(held, before + 1);  // tmp1 lives until the next step
    Frames(3);
    // An equal balance after three more frames shows that each step gives back the previous tmp1
    // when it takes a new one; otherwise the number would grow by one a frame.
    EXPECT_EQ(RenderTexture::TemporaryBalance(), held);
    // Disabling gives tmp1 back at once, without waiting for another step.
    layer->set_enabled(false);
    EXPECT_EQ(RenderTexture::TemporaryBalance(), before);
    EXPECT_EQ(layer->hookTarget(), nullptr);
    // One-off renders run no image step.
    layer->set_enabled(true);
    // The layer is enabled again first, so an unchanged count is due to the direct Render call and
    // not to a sleeping layer.
    const int blits = engine::Graphics::blitCount();
    cam->Render();
    EXPECT_EQ(engine::Graphics::blitCount(), blits);
}

TEST_F(PostProcessLayerTest, BlitFromADepthBuffer) {
    auto* cam = MakeCamera("Cam");
    RenderTexture* depth = RenderTexture::New(64, 64, 24, engine::RenderTextureFormat::Depth);
    depth->set_name("Buf");
    ASSERT_TRUE(depth->Create());
    auto cb = std::make_shared<engine::CommandBuffer>("Depth");
    const int tmp = engine::ShaderGlobals::PropertyToID("_T");
    cb->GetTemporaryRT(tmp, 64, 64);
    // Both blits read the same texture, once through each of its buffers, and the log has to keep
    // them apart by name.
    cb->Blit(depth->depthBuffer(), tmp);
    cb->Blit(depth->colorBuffer(), tmp);
    cam->AddCommandBuffer(engine::CameraEvent::AfterForwardOpaque, cb);
    Frame();
    const auto& ops = cam->lastRender().ops;
    // GetTemporaryRT leaves no entry, so three commands give two ops.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].source, "Buf.depth");
    EXPECT_EQ(ops[0].sourceTexture.get(), depth);
    EXPECT_EQ(ops[1].source, "Buf");
    // An identifier includes which buffer is meant. If the two compared equal, a read of depth
    // could pass for a read of colour.
    EXPECT_FALSE(engine::RenderTargetIdentifier(depth->depthBuffer()) == engine::RenderTargetIdentifier(depth));
}

}  // namespace
