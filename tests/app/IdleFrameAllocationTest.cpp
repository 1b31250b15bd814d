// The idle frame of the headless client allocates nothing: once the client
// has come to rest (waiting at the content update over empty folders, with
// what a resting game shows: cameras of different depths with render
// callbacks, a root canvas with its scaler), 100 frames run with every heap
// allocation of this thread counted.
//
// The counter (support/CountingAllocator.h) counts only the test's own
// thread: workers of the engine may allocate as they like.

#include <gtest/gtest.h>


#include "app/ClientHost.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"


namespace {

class RenderCounter : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Test.RenderCounter")
public:
    int renders = 0;
    void OnPreRender(engine::Camera&) override { ++renders; }
};

TEST(IdleFrameAllocationTest, TheRestingClientAllocatesNothingPerFrame) {
    vaskor::test::TempDir dir;
    vaskor::test::ConsoleCapture console;
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions o;
    o.persistentDataPath = (dir.path() / "persistent").string();
    o.streamingAssetsPath = (dir.path() / "streaming").string();
    o.temporaryCachePath = (dir.path() / "temp").string();
    o.dataPath = o.streamingAssetsPath;
    o.echoConsole = false;
    o.clock = clock;
    vaskor::app::BootClient(o);
    RenderCounter* counter = nullptr;
    for (float depth : {2.0f, -1.0f, 1.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->AddComponent<engine::Camera>()->set_depth(depth);
        counter = go->AddComponent<RenderCounter>();
    }
    engine::GameObject* ui = engine::GameObject::Create("UIRoot");
    ui->AddComponent<engine::ui::Canvas>()->set_renderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    ui->AddComponent<engine::ui::CanvasScaler>();
    // Warm-up: the launcher walks its steps and comes to rest at the content
    // update; buffers reach their steady sizes.
    for (int i = 0; i < 300; ++i) {
        clock->Advance(1.0 / 30);
        engine::Engine::Tick();
    }
    ASSERT_EQ(console.Count("------------启动器开始启动 "), 1u);
    vaskor::test::AllocationCount counted;
    for (int i = 0; i < 100; ++i) {
        clock->Advance(1.0 / 30);
        engine::Engine::Tick();
    }
    EXPECT_EQ(counted.Stop(), 0) << "allocations over 100 idle frames";
    EXPECT_GE(counter->renders, 100);  // the cameras did render
    engine::Engine::Shutdown();
}

}  // namespace
