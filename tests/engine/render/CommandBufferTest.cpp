/*
 * Checks that command buffers record work without doing it, and that cameras run them at the right
 * moment. A test records commands, attaches the buffer to a camera under an event, renders through
 * Render or a whole frame, and then reads lastRender, the global shader values or the render
 * texture pool. Render makes a one-off render, while Frame goes through the frame pass that visits
 * enabled cameras. Two small behaviours log the camera callbacks and the place of rendering within
 * the frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ShaderGlobals.h"

namespace {

using namespace engine;

class CommandBufferTest : public vaskor::test::RenderTest {};

// Stands in for an asset handle (material, shader).
class Handle final : public Object {};

// Cameras accept buffers as shared pointers, so a test can pass a new one inline and keep no
// reference of its own.
std::shared_ptr<CommandBuffer> Named(const char* name) { return std::make_shared<CommandBuffer>(name); }

TEST_F(CommandBufferTest, RecordsCommandsInOrderAndClears) {
    CommandBuffer cb("Blur");
    // Temporaries are named by a property id; the same id serves later as a blit target and prints
    // as its name after a hash sign.
    const int tmp = ShaderGlobals::PropertyToID("_BlurTempTex");
    cb.GetTemporaryRT(tmp, 960, 540, 0, FilterMode::Bilinear);
    cb.Blit(BuiltinRenderTextureType::CurrentActive, tmp);
    cb.ReleaseTemporaryRT(tmp);
    ASSERT_EQ(cb.commandCount(), 3);
    EXPECT_EQ(cb.commands()[0].type, CommandType::GetTemporaryRT);
    EXPECT_EQ(cb.commands()[0].desc.width, 960);
    EXPECT_EQ(cb.commands()[1].source.ToString(), "CurrentActive");
    EXPECT_EQ(cb.commands()[1].dest.ToString(), "#_BlurTempTex");
    cb.Clear();
    EXPECT_EQ(cb.commandCount(), 0);
    cb.Dispose();
    // Recording into a disposed buffer is ignored, so the count stays at zero.
    cb.Blit(BuiltinRenderTextureType::CameraTarget, tmp);
    EXPECT_EQ(cb.commandCount(), 0);
}

TEST_F(CommandBufferTest, CameraKeepsDuplicatesAndRemovesOneOccurrenceAtATime) {
    Camera* cam = MakeCamera("cam");
    auto a = Named("A"), b = Named("B");
    cam->AddCommandBuffer(CameraEvent::AfterForwardAlpha, a);
    cam->AddCommandBuffer(CameraEvent::AfterForwardAlpha, a);
    cam->AddCommandBuffer(CameraEvent::AfterForwardAlpha, b);
    cam->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, b);
    // The total runs over all events: three after the alpha pass and one before it.
    EXPECT_EQ(cam->commandBufferCount(), 4);
    EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::AfterForwardAlpha).size(), 3u);

    // Removes a single entry even though the same buffer was added twice; the remaining ones keep
    // their order.
    EXPECT_TRUE(cam->RemoveCommandBuffer(CameraEvent::AfterForwardAlpha, a.get()));
    auto after = cam->GetCommandBuffers(CameraEvent::AfterForwardAlpha);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], a);
    EXPECT_EQ(after[1], b);
    EXPECT_TRUE(cam->RemoveCommandBuffer(CameraEvent::AfterForwardAlpha, a.get()));
    EXPECT_FALSE(cam->RemoveCommandBuffer(CameraEvent::AfterForwardAlpha, a.get()));
    // Wrong event: nothing removed.
    EXPECT_FALSE(cam->RemoveCommandBuffer(CameraEvent::AfterEverything, b.get()));
    EXPECT_FALSE(cam->RemoveCommandBuffer(CameraEvent::AfterEverything, nullptr));
    // The last b under this event goes, while the b under BeforeForwardAlpha stays and leaves a
    // count of 1.
    cam->RemoveCommandBuffers(CameraEvent::AfterForwardAlpha);
    EXPECT_EQ(cam->commandBufferCount(), 1);
    cam->RemoveAllCommandBuffers();
    EXPECT_EQ(cam->commandBufferCount(), 0);
    // Null buffers are not added.
    cam->AddCommandBuffer(CameraEvent::AfterEverything, nullptr);
    EXPECT_EQ(cam->commandBufferCount(), 0);
}

TEST_F(CommandBufferTest, RenderRunsBuffersInPipelineOrderThenAddOrder) {
    Camera* cam = MakeCamera("cam");
    // Added out of pipeline order on purpose. Only alpha1 and alpha2 share an event with different
    // buffers, so only there does the order of adding show in the names.
    cam->AddCommandBuffer(CameraEvent::AfterEverything, Named("last"));
    cam->AddCommandBuffer(CameraEvent::AfterForwardAlpha, Named("alpha1"));
    cam->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, Named("opaque"));
    cam->AddCommandBuffer(CameraEvent::AfterForwardAlpha, Named("alpha2"));
    cam->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, Named("preAlpha"));
    cam->AddCommandBuffer(CameraEvent::AfterDepthTexture, Named("depth"));
    // This event does not occur in the forward path used here, so the buffer is missing from both
    // expected lists.
    cam->AddCommandBuffer(CameraEvent::AfterGBuffer, Named("deferred"));
    auto dup = Named("twice");
    cam->AddCommandBuffer(CameraEvent::AfterSkybox, dup);
    cam->AddCommandBuffer(CameraEvent::AfterSkybox, dup);

    cam->Render();
    // Seven runs out of nine added buffers: the depth and deferred ones are left out, and the one
    // added twice runs twice.
    const std::vector<std::string> forward = {"BeforeForwardOpaque:opaque", "AfterSkybox:twice", "AfterSkybox:twice",
                                              "BeforeForwardAlpha:preAlpha", "AfterForwardAlpha:alpha1",
                                              "AfterForwardAlpha:alpha2", "AfterEverything:last"};
    EXPECT_EQ(cam->lastRender().buffersRun, forward);
    EXPECT_TRUE(cam->lastRender().oneOff);

    // The depth-texture events run only when the camera makes a depth texture.
    cam->set_depthTextureMode(DepthTextureDepth);
    cam->Render();
    ASSERT_FALSE(cam->lastRender().buffersRun.empty());
    EXPECT_EQ(cam->lastRender().buffersRun.front(), "AfterDepthTexture:depth");
    // The depth buffer is the single addition, so the deferred one is still not run.
    EXPECT_EQ(cam->lastRender().buffersRun.size(), forward.size() + 1);
}

TEST_F(CommandBufferTest, RunningABlurBufferResolvesTargetsAndGivesTemporariesBack) {
    Camera* cam = MakeCamera("cam");
    // The owner has to outlive the frames below, since the recorded blits refer to the material by
    // address.
    auto materialOwner = std::make_shared<Handle>();
    Handle& material = *materialOwner;
    // Half the screen, 960 by 540. The test takes this texture itself and does not release it, so
    // it counts as in use both before and after the frame.
    RenderTexture* copy = RenderTexture::GetTemporary(cam->pixelWidth() >> 1, cam->pixelHeight() >> 1, 16);
    copy->set_name("Blur RT");
    const int tmp = ShaderGlobals::PropertyToID("_BlurTempTex");
    auto cb = Named("Blur");
    cb->GetTemporaryRT(tmp, copy->width(), copy->height(), 0, FilterMode::Bilinear);
    cb->Blit(BuiltinRenderTextureType::CurrentActive, copy, &material, 0);
    // Two rounds of two blits, plus the first copy, make the five operations expected below;
    // getting and releasing the temporary adds none.
    for (int i = 0; i < 2; ++i) {
        cb->Blit(copy, tmp, &material, 1);
        cb->Blit(tmp, copy, &material, 1);
    }
    cb->ReleaseTemporaryRT(tmp);
    cam->AddCommandBuffer(CameraEvent::AfterForwardAlpha, cb);

    // Read after the copy was taken, so any later difference comes from the buffer's own
    // temporary.
    const auto before = RenderTexture::poolStats();
    Frame();
    const auto& ops = cam->lastRender().ops;
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].source, "CameraTarget");  // the current target at that point is the camera's
    EXPECT_EQ(ops[0].dest, "Blur RT");
    EXPECT_EQ(ops[0].pass, 0);
    EXPECT_EQ(ops[1].dest, "#_BlurTempTex");
    ASSERT_NE(ops[1].destTexture.get(), nullptr);
    // The temporary is already released at this point, but the pool keeps the texture, so its size
    // and filter can still be read.
    EXPECT_EQ(ops[1].destTexture->width(), 960);
    EXPECT_EQ(ops[1].destTexture->filterMode(), FilterMode::Bilinear);
    EXPECT_EQ(ops[4].source, "#_BlurTempTex");
    EXPECT_EQ(ops[4].material.get(), &material);
    // The buffer's temporary went back to the pool; the copy is still out.
    const auto after = RenderTexture::poolStats();
    EXPECT_EQ(after.inUse, before.inUse);
    // No free texture was taken for the first frame: a new one was made and then handed back,
    // which raises the free count by one.
    EXPECT_EQ(after.free, before.free + 1);
    // The next frame reuses that temporary.
    Frame();
    EXPECT_EQ(RenderTexture::poolStats().created, after.created);
    EXPECT_GT(RenderTexture::poolStats().reused, after.reused);
}

TEST_F(CommandBufferTest, TemporariesSizedByCameraAndUnreleasedOnesReturnAfterTheRender) {
    Camera* cam = MakeCamera("cam");
    cam->set_rect({0, 0, 0.5f, 1});  // 960 x 1080
    const int id = ShaderGlobals::PropertyToID("_CaptureScreen");
    auto cb = Named("CaptureScreen");
    // Negative sizes are divisions of the camera's pixel size: -1 gives the full 960, and -2 gives
    // 1080 / 2 = 540.
    cb->GetTemporaryRT(id, -1, -2);
    cb->Blit(BuiltinRenderTextureType::CurrentActive, id);
    // The first id names the shader property to set, the second the temporary to read. The buffer
    // never releases that temporary, so the camera has to return it once the render ends.
    cb->SetGlobalTexture(id, id);
    cam->AddCommandBuffer(CameraEvent::BeforeForwardAlpha, cb);
    cam->Render();
    // The getter returns a more general type; the cast gives null if the global is unset or is not
    // a render texture.
    auto* captured = dynamic_cast<RenderTexture*>(ShaderGlobals::GetGlobalTexture("_CaptureScreen"));
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->width(), 960);
    EXPECT_EQ(captured->height(), 540);
    EXPECT_EQ(RenderTexture::poolStats().inUse, 0);
    EXPECT_EQ(RenderTexture::poolStats().free, 1);
}

TEST_F(CommandBufferTest, GlobalValueCommandsApplyWhenTheCameraRendersNotWhenRecorded) {
    Camera* cam = MakeCamera("cam");
    auto cb = Named("globals");
    cb->SetGlobalFloat(ShaderGlobals::PropertyToID("_Radius"), 0.25f);
    cb->SetGlobalColor(ShaderGlobals::PropertyToID("_Tint"), {1, 0, 0, 1});
    cb->EnableShaderKeyword("_PackedDepthMap");
    cam->AddCommandBuffer(CameraEvent::AfterForwardOpaque, cb);
    // Recording has no effect on the globals, and a float that was never set reads as 0.
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("_Radius"), 0);
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled("_PackedDepthMap"));
    Frame();
    EXPECT_FLOAT_EQ(ShaderGlobals::GetGlobalFloat("_Radius"), 0.25f);
    EXPECT_EQ(ShaderGlobals::GetGlobalColor("_Tint"), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled("_PackedDepthMap"));
}

// Logs the callbacks it gets, and re-renders its camera once from OnPreCull
// with a replacement shader (as a depth pass does).
class Follower : public MonoBehaviour, public ICameraRenderCallbacks {
    ENGINE_CLASS("Test.Follower")
public:
    // Borrowed from the test and used without a null check, so it has to be set before the first
    // render and outlive the last one.
    std::vector<std::string>* log = nullptr;
    Object* depthShader = nullptr;
    // True while the nested render runs. That render calls OnPreCull again, and without this guard
    // the calls would recurse without end.
    bool skip = false;
    void OnPreCull(Camera& c) override {
        log->push_back("PreCull " + c.gameObject()->name());
        if (depthShader && !skip) {
            skip = true;
            c.RenderWithShader(depthShader, "RenderType");
            // The record must be read here, because the outer render overwrites it when it
            // finishes.
            log->push_back("inner replacement " + std::string(c.lastRender().replacementTag));
            skip = false;
        }
    }
    void OnPreRender(Camera& c) override { log->push_back("PreRender " + c.gameObject()->name()); }
    void OnPostRender(Camera& c) override {
        // The suffix is added only if this camera is the current one during the callback.
        log->push_back("PostRender " + c.gameObject()->name() + (Camera::current() == &c ? " current" : ""));
    }
};

TEST_F(CommandBufferTest, FramePassRendersEnabledCamerasByDepthWithTheirCallbacks) {
    std::vector<std::string> log;
    Camera* ui = MakeCamera("ui");
    // The ui camera is made first but has the higher depth, so creation order would give the
    // reverse of the expected log.
    ui->set_depth(10);
    Camera* world = MakeCamera("world");
    world->set_depth(-1);
    Camera* off = MakeCamera("off");
    off->set_enabled(false);
    for (Camera* c : {ui, world, off}) c->gameObject()->AddComponent<Follower>()->log = &log;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"PreCull world", "PreRender world", "PostRender world current",
                                             "PreCull ui", "PreRender ui", "PostRender ui current"}));
    // The current camera is set only for the length of a render and is null again once the frame
    // is over.
    EXPECT_EQ(Camera::current(), nullptr);
    EXPECT_EQ(off->renderCount(), 0);
    EXPECT_EQ(world->renderCount(), 1);
    EXPECT_FALSE(world->lastRender().oneOff);
    EXPECT_EQ(world->lastRender().frame, 1);

    // A nested render from OnPreCull runs with the replacement shader only
    // for itself; the outer render's record is what stays.
    auto shaderOwner = std::make_shared<Handle>();
    Handle& shader = *shaderOwner;
    log.clear();
    // Leaves world as the only enabled camera, so the log holds nothing but its entries.
    ui->set_enabled(false);
    world->GetComponent<Follower>()->depthShader = &shader;
    Frame();
    // One render from the first frame, then the nested and the outer one from the second.
    EXPECT_EQ(world->renderCount(), 3);
    EXPECT_EQ(log.front(), "PreCull world");
    EXPECT_EQ(log[1], "PreCull world");  // the inner render's own pre-cull
    EXPECT_NE(std::find(log.begin(), log.end(), "inner replacement RenderType"), log.end());
    EXPECT_EQ(world->lastRender().replacementShader.get(), nullptr);
    // The replacement shader was an argument of the nested call and must not stay on the camera,
    // or later frames would draw with it.
    EXPECT_EQ(world->replacementShader(), nullptr);
}

}  // namespace

namespace {

using namespace engine;

// Notes the camera's render count in LateUpdate and at the end of the frame.
class FrameWatcher : public MonoBehaviour {
    ENGINE_CLASS("Test.FrameWatcher")
public:
    Camera* cam = nullptr;
    std::vector<std::string> seen;
    // Kept apart from creation because cam has to be assigned before the routine first reads the
    // render count.
    void Begin() { StartCoroutine(Watch()); }

protected:
    void LateUpdate() override { seen.push_back("late " + std::to_string(cam->renderCount())); }

private:
    Routine Watch() {
        for (;;) {
            // The wait comes before the note, so the first entry is made at the end of a frame,
            // and the endless loop adds one per frame.
            co_await WaitForEndOfFrame{};
            seen.push_back("end " + std::to_string(cam->renderCount()));
        }
    }
};

TEST_F(CommandBufferTest, CamerasRenderAfterLateUpdateAndBeforeEndOfFrameRoutines) {
    Camera* cam = MakeCamera("cam");
    auto* w = cam->gameObject()->AddComponent<FrameWatcher>();
    w->cam = cam;
    w->Begin();
    Frames(2);
    // Late in frame one nothing has rendered yet, so the count is 0; by the end of that frame it
    // is 1. The second frame repeats this with 1 and 2.
    EXPECT_EQ(w->seen, (std::vector<std::string>{"late 0", "end 1", "late 1", "end 2"}));
}

}  // namespace
