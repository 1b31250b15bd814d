#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "render/CaptureScreen.h"
#include "render/QualityFeatureUnitBase.h"
#include "render/QualityManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;
using namespace vaskor::render;
using engine::Camera;
using engine::GameObject;

class Holder : public QualityFeatureUnitBase {
    ENGINE_CLASS("Test.CaptureHolder")
};

class CaptureScreenTest : public test::EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        CaptureScreen::DestroyInstance();
    }
    void TearDown() override {
        EngineTest::TearDown();
        CaptureScreen::DestroyInstance();
        QualityManager::DestroyInstance();
        engine::Screen::Reset();
    }
    static Holder* NewHolder(const char* name) { return GameObject::Create(name)->AddComponent<Holder>(); }
    static Camera* NewCamera(const char* name) { return GameObject::Create(name)->AddComponent<Camera>(); }
    CaptureScreen& cs() { return CaptureScreen::Instance(); }
    size_t Buffers(Camera* c) { return c->GetCommandBuffers(cs().CaptureScreenType).size(); }
};

TEST_F(CaptureScreenTest, TheBufferTakesACameraSizedTemporaryAndCopiesTheActiveTarget) {
    Camera* cam = NewCamera("Main");
    cs().Register(NewHolder("Water"), cam);
    auto list = cam->GetCommandBuffers(engine::CameraEvent::BeforeForwardAlpha);
    ASSERT_EQ(list.size(), 1u);
    const auto& cmds = list[0]->commands();
    EXPECT_EQ(list[0]->name(), "CaptureScreen");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].type, engine::CommandType::GetTemporaryRT);
    EXPECT_EQ(cmds[0].nameId, engine::ShaderGlobals::PropertyToID("_CaptureScreen"));
    EXPECT_EQ(cmds[0].desc.width, -1) << "the camera's pixel size at each render";
    EXPECT_EQ(cmds[0].desc.height, -1);
    EXPECT_EQ(cmds[0].desc.depthBufferBits, 0);
    EXPECT_EQ(cmds[0].desc.msaaSamples, 1);
    EXPECT_EQ(cmds[0].desc.readWrite, engine::RenderTextureReadWrite::sRGB);
    EXPECT_EQ(cmds[0].filter, engine::FilterMode::Point);
    EXPECT_EQ(cmds[1].type, engine::CommandType::Blit);
    EXPECT_EQ(cmds[1].source.builtin, engine::BuiltinRenderTextureType::CurrentActive);
    EXPECT_EQ(cmds[1].dest.nameId, cmds[0].nameId);

    // After a resolution switch the copy has the new size.
    engine::Screen::SetResolution(960, 540, true);
    cam->Render();
    bool copied = false;
    for (const auto& op : cam->lastRender().ops)
        if (op.buffer == "CaptureScreen" && op.type == engine::CommandType::Blit) {
            ASSERT_NE(op.destTexture.get(), nullptr);
            EXPECT_EQ(op.destTexture->width(), 960);
            EXPECT_EQ(op.destTexture->height(), 540);
            copied = true;
        }
    EXPECT_TRUE(copied);
}

TEST_F(CaptureScreenTest, ReferenceCountsPerCamera) {
    Camera* cam = NewCamera("Main");
    Holder* a = NewHolder("A");
    Holder* b = NewHolder("B");
    cs().Register(a, cam);
    cs().Register(a, cam);  // a unit counts once per camera
    cs().Register(b, cam);
    ASSERT_NE(cs().Find(cam), nullptr);
    EXPECT_EQ(cs().Find(cam)->ReferenceCount(), 2);
    EXPECT_EQ(Buffers(cam), 1u);
    auto buffer = cs().Find(cam)->Buffer;

    cs().UnRegister(a);
    EXPECT_EQ(cs().Find(cam)->ReferenceCount(), 1);
    EXPECT_EQ(Buffers(cam), 1u);
    cs().UnRegister(a);  // no longer holds anything
    EXPECT_EQ(cs().Find(cam)->ReferenceCount(), 1);
    cs().UnRegister(b);
    EXPECT_EQ(cs().Find(cam), nullptr);
    EXPECT_EQ(Buffers(cam), 0u);
    EXPECT_TRUE(buffer->disposed());
    cs().UnRegister(NewHolder("Never"));  // never registered: nothing
    EXPECT_EQ(cs().CaptureCount(), 0u);
}

TEST_F(CaptureScreenTest, OneUnitOnTwoCamerasAndACameraDestroyedMeanwhile) {
    Camera* c1 = NewCamera("One");
    Camera* c2 = NewCamera("Two");
    Holder* a = NewHolder("A");
    Holder* b = NewHolder("B");
    cs().Register(a, c1);
    cs().Register(a, c2);
    cs().Register(b, c2);
    EXPECT_EQ(cs().HeldBy(a), 2u);
    cs().UnRegister(a);
    EXPECT_EQ(Buffers(c1), 0u);
    EXPECT_EQ(Buffers(c2), 1u) << "b still holds the second";

    auto buffer = cs().Find(c2)->Buffer;
    engine::Object::DestroyImmediate(c2->gameObject());
    EXPECT_EQ(cs().CaptureCount(), 1u) << "kept until its last holder lets go";
    cs().UnRegister(b);
    EXPECT_EQ(cs().CaptureCount(), 0u);
    EXPECT_TRUE(buffer->disposed());
}

}  // namespace
