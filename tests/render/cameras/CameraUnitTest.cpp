/*
 * Drives a camera component and the registry behind it: the role a camera wakes with decides its
 * culling mask and its registry slot, and destroying its object frees that slot. The buffer tests
 * then follow command buffers through add, timed expiry, removal and disposal. Most checks read
 * both the unit's answers and the camera's own state, since an add can put a buffer on the camera
 * yet answer false. Timers count frames, so the number of frames run between steps is part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "CamerasFixture.h"
#include "engine/render/Rendering.h"

namespace {

using namespace engine;
using vaskor::render::CameraUnit;

class CameraUnitTest : public vaskor::test::CamerasTest {
protected:
    // The one recorded command gives the buffer a non-zero command count, so a later count of 0
    // proves it was cleared and not merely empty from the start.
    static std::shared_ptr<CommandBuffer> Buffer(const char* name) {
        auto b = std::make_shared<CommandBuffer>(name);
        b->SetGlobalFloat(1, 1.0f);  // something to clear
        return b;
    }
};

TEST_F(CameraUnitTest, CullingMaskByRoleAndRegistration) {
    // Turns layer numbers into a mask with one bit for each layer: bits({5}) is 1 << 5 = 32. The
    // Main and None rows take the complement, so layers added later stay visible to those cameras
    // unless they are listed here.
    auto bits = [](std::initializer_list<int> layers) {
        int m = 0;
        for (int l : layers) m |= 1 << l;
        return m;
    };
    struct Case {
        ECameraType type;
        int mask;
    };
    // Layers: 5 UI, 8 UIHide, 10 Ignore, 11 ShowModel, 12 ShowModelScene,
    // 13 PostProcessing, 14 ShowModelPostProcessing.
    const Case cases[] = {
        {ECameraType::UI, bits({5})},
        {ECameraType::Main, ~bits({5, 8, 10, 11, 12, 13, 14})},
        {ECameraType::None, ~bits({5, 8, 10, 13, 14})},
    };
    for (const Case& c : cases) {
        CameraUnit* unit = MakeUnitCamera("Cam", c.type);
        EXPECT_EQ(unit->Camera()->cullingMask(), c.mask) << vaskor::render::CameraManager::TypeName(c.type);
        // The unit exposes its ignore layer as a mask, 1 << 10 = 1024, while the registry's
        // IgnoreLayer is the plain layer number 10.
        EXPECT_EQ(unit->m_IgnoreLayer(), 1 << 10);
    }
    EXPECT_EQ(Registry().UI()->gameObject()->GetComponent<CameraUnit>()->CameraType, ECameraType::UI);
    EXPECT_EQ(Registry().Main()->gameObject()->GetComponent<CameraUnit>()->CameraType, ECameraType::Main);
    EXPECT_TRUE(console_->Texts(LogType::Error).empty());
}

TEST_F(CameraUnitTest, AuthoredRoleRegistersTheCameraWhenTheTemplateIsBuilt) {
    RegisterRenderComponents();
    // Both registrations come before the JSON that names these component types is parsed and
    // instantiated.
    vaskor::render::RegisterCameraComponents();
    Prefab prefab;
    std::string error;
    ASSERT_TRUE(TemplateNode::Parse(nlohmann::json::parse(R"({"name": "UICamera", "components": [
        {"type": "Engine.Camera"},
        {"type": "Vaskor.Core.Runtime.CameraUnit", "data": {"CameraType": 1}}]})"),
                                    prefab.root, error))
        << error;
    GameObject* first = prefab.Instantiate();
    ASSERT_NE(first, nullptr);
    // CameraType 1 in the data is the UI role, so instantiating alone must fill the UI slot and
    // narrow the mask to layer 5, with no call made on the unit.
    EXPECT_EQ(Registry().UI(), first->GetComponent<Camera>());
    EXPECT_EQ(Registry().UI()->cullingMask(), 1 << 5);
    GameObject* copy = prefab.Instantiate();
    EXPECT_EQ(Registry().UI(), copy->GetComponent<Camera>()) << "a copy registers itself, replacing the first";
    EXPECT_EQ(console_->Count("UI camera already regist"), 1u);
}

TEST_F(CameraUnitTest, DestroyedWithItsObjectTheUnitUnregistersItsCamera) {
    CameraUnit* unit = MakeUnitCamera("Main", ECameraType::Main);
    ASSERT_EQ(Registry().Main(), unit->Camera());
    Object::Destroy(unit->gameObject());
    // Destroy does not act at once; the frame lets the object go and the unit leave the registry
    // before Main() is asked again.
    Frame();
    // This camera has no unit and nothing registers it, so Main() can only return it by falling
    // back on the MainCamera tag once its slot is empty.
    Camera* tagged = MakeCamera("Tagged", "MainCamera");
    EXPECT_EQ(Registry().Main(), tagged);
    EXPECT_FALSE(console_->Contains("Main camera already destroy!")) << "the entry left with its camera";
}

TEST_F(CameraUnitTest, TimedBufferIsRemovedThenCalledBackAndASecondAddAnswersFalse) {
    CameraUnit* unit = MakeUnitCamera("Main", ECameraType::Main);
    Camera* cam = unit->Camera();
    Frames(3);  // the timer routine is running

    auto buffer = Buffer("Timed");
    // Starting at -1 keeps "callback never ran" apart from the expected 0 buffers.
    int calls = 0, buffersAtCall = -1;
    bool disposedAtCall = false;
    ASSERT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterForwardAlpha, buffer, 3, [&] {
        ++calls;
        buffersAtCall = cam->commandBufferCount();
        disposedAtCall = buffer->disposed();
    }));
    EXPECT_TRUE(cam->forceIntoRenderTexture());
    // The rejected callback would add 100, so if it ever ran, calls could not stay at 1. The false
    // answer is about the timer only: the buffer still goes onto the camera.
    EXPECT_FALSE(unit->AddCommandBuffer(CameraEvent::AfterForwardAlpha, buffer, 5, [&] { calls += 100; }))
        << "the buffer already has a timer";
    EXPECT_EQ(cam->commandBufferCount(), 2) << "added to the camera a second time all the same";

    // A duration of 3 must survive two frames and expire in the third; one frame early or late
    // breaks the checks on either side.
    Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cam->lastRender().buffersRun.size(), 2u);
    Frame();
    EXPECT_EQ(calls, 1) << "three frames after it was made";
    EXPECT_EQ(buffersAtCall, 0) << "both occurrences are off the camera before the callback";
    EXPECT_TRUE(disposedAtCall);
    EXPECT_EQ(buffer->commandCount(), 0);
    EXPECT_FALSE(cam->forceIntoRenderTexture());
    EXPECT_FALSE(unit->HasTimer(buffer.get()));
    Frames(6);
    EXPECT_EQ(calls, 1) << "a timer fires once";
}

TEST_F(CameraUnitTest, UntimedBuffersStayUntilRemovedAndRemovalIsPerEvent) {
    CameraUnit* unit = MakeUnitCamera("Main", ECameraType::Main);
    Camera* cam = unit->Camera();
    auto forever = Buffer("Forever");
    auto shared = Buffer("Shared");
    // False here does not mean the buffer was refused: Forever is on the camera too, which is why
    // the count below is 3 and not 2.
    EXPECT_FALSE(unit->AddCommandBuffer(CameraEvent::AfterEverything, forever, -1, [] {}))
        << "no timer for a negative duration";
    EXPECT_TRUE(unit->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, shared));
    EXPECT_TRUE(unit->AddCommandBuffer(CameraEvent::AfterForwardAlpha, shared));
    Frames(5);
    EXPECT_EQ(cam->commandBufferCount(), 3);

    EXPECT_FALSE(unit->RemoveCommandBuffer(CameraEvent::AfterSkybox, shared.get())) << "not held at that event";
    EXPECT_TRUE(unit->RemoveCommandBuffer(CameraEvent::BeforeForwardOpaque, shared.get()));
    EXPECT_FALSE(shared->disposed()) << "still held at another event";
    Frame();
    // Forever was added first but runs last, so the run order follows the camera events and not
    // the order of the adds.
    EXPECT_EQ(cam->lastRender().buffersRun,
              (std::vector<std::string>{"AfterForwardAlpha:Shared", "AfterEverything:Forever"}));

    EXPECT_TRUE(unit->RemoveCommandBuffer(CameraEvent::AfterForwardAlpha, shared.get()));
    EXPECT_TRUE(shared->disposed());
    EXPECT_TRUE(cam->forceIntoRenderTexture()) << "the unit still holds a buffer";
    // The forced render texture is dropped with the last held buffer, not with the first removal.
    EXPECT_TRUE(unit->RemoveCommandBuffer(CameraEvent::AfterEverything, forever.get()));
    EXPECT_FALSE(unit->RemoveCommandBuffer(CameraEvent::AfterEverything, forever.get()));
    EXPECT_EQ(cam->commandBufferCount(), 0);
    EXPECT_FALSE(cam->forceIntoRenderTexture());
}

TEST_F(CameraUnitTest, WithoutACameraNothingIsAdded) {
    auto* go = GameObject::Create("NoCamera");
    auto* unit = go->AddComponent<CameraUnit>();
    auto buffer = Buffer("B");
    EXPECT_FALSE(unit->AddCommandBuffer(CameraEvent::AfterEverything, buffer));
    EXPECT_FALSE(unit->AddCommandBuffer(CameraEvent::AfterEverything, buffer, 1, [] {}));
    EXPECT_FALSE(unit->RemoveCommandBuffer(CameraEvent::AfterEverything, buffer.get()));
    // A failed add or remove leaves the buffer undisposed, so the caller can go on using it.
    EXPECT_FALSE(buffer->disposed());
}

}  // namespace
