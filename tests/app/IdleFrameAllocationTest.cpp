// The idle frame of the real client allocates nothing. The client runs over
// the sample content set (the launcher up to the start step, a version check
// against a loopback update service that names the installed version, then
// the main script and its demonstrations): the launch canvas, the knight's
// stage camera, the quality demo's camera with its post-processing layer (an
// image effect) and the screen capture of its distortion (a command buffer
// that runs every render), and the map scene's main camera. Once every
// demonstration has come to rest, 300 frames run with every heap allocation
// of this thread counted.
//
// The main script reports once a second from its Update hook; a shipping
// build's scripts silence the info level (Logman.Init("l")), and so does this
// test before it counts, so a silenced line must cost nothing either.
//
// The script host's watchdog watches those frames (each marked at its start
// and end) and the hooks in them.
//
// The counter (support/CountingAllocator.h) counts only the test's own
// thread: workers of the engine may allocate as they like.

#include <gtest/gtest.h>

#include <filesystem>

#include "SampleSets.h"
#include "app/ClientHost.h"
#include "content/DownloadCenter.h"
#include "core/Logman.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

// What the cameras of the scene carry while they render.
struct CameraSurvey {
    int cameras = 0;
    int withCommandBuffers = 0;
    int withImageEffects = 0;
};

CameraSurvey Survey() {
    CameraSurvey s;
    for (engine::Camera* cam : engine::Camera::allCameras()) {
        ++s.cameras;
        if (cam->commandBufferCount() > 0) ++s.withCommandBuffers;
        for (const auto& c : cam->gameObject()->components())
            if (c && c->isEnabledComponent() && dynamic_cast<engine::ICameraImageEffect*>(c.get())) {
                ++s.withImageEffects;
                break;
            }
    }
    return s;
}

TEST(IdleFrameAllocationTest, TheSampleClientAtRestAllocatesNothingPerFrame) {
    const fs::path sample = vaskor::test::SourceDir() / "content" / "sample";
    vaskor::test::TempDir dir;
    const fs::path streaming = dir.path() / "streaming", persistent = dir.path() / "persistent";
    ASSERT_TRUE(vaskor::test::BuildSampleSet(sample / "assets", "1.0.0", streaming / "AssetBundles",
                                             streaming / "VersionInfos.vis")
                    .ok);
    vaskor::test::LoopbackHttpServer server;
    vaskor::test::AnswerVersion(server, "1.0.0");
    vaskor::test::WriteClientConfig(streaming, server);
    // The build configuration and the version state of an earlier run in
    // this process are forgotten.
    (void)vaskor::test::FreshRun(persistent, streaming, 0, 0);

    vaskor::test::ConsoleCapture console;
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions o;
    o.persistentDataPath = persistent.string();
    o.streamingAssetsPath = streaming.string();
    o.temporaryCachePath = (dir.path() / "temp").string();
    o.dataPath = o.streamingAssetsPath;
    o.echoConsole = false;
    o.clock = clock;
    vaskor::app::BootClient(o);
    auto frame = [&] {
        clock->Advance(1.0 / 30);
        engine::Engine::Tick();
    };
    // The launcher walks its steps, the main script starts its
    // demonstrations, the map scene loads and its data decode on threads of
    // their own (the wait for them is bounded).
    for (int i = 0; i < 20000 && !console.Contains("[Sample] world map: the main camera sees"); ++i) frame();
    ASSERT_TRUE(console.Contains("[Sample] ZandorStart.lua started"));
    ASSERT_TRUE(console.Contains("[Sample] world map: the main camera sees"));
    // Warm-up: the knight runs twice and dies, the sound effect ends, the
    // quality demo's distortion takes its first capture, the download
    // groups fall asleep after 20 s without work; buffers reach their steady
    // sizes.
    auto& downloads = vaskor::content::DownloadCenter::Instance();
    auto asleep = [&downloads] {
        const auto* a = downloads.BackgroundWorkGroup();
        const auto* b = downloads.PriorityWorkerGroup();
        return a && b && a->IsSleep() && b->IsSleep();
    };
    for (int i = 0; i < 600 || (!asleep() && i < 1500); ++i) frame();
    ASSERT_TRUE(console.Contains("[AnimationDemo] die ended"));
    ASSERT_TRUE(asleep());
    ASSERT_NE(engine::GameObject::Find("Canvas(Clone)"), nullptr) << "the launch canvas";
    const CameraSurvey scene = Survey();
    ASSERT_GE(scene.cameras, 3);
    ASSERT_GE(scene.withCommandBuffers, 1);
    ASSERT_GE(scene.withImageEffects, 1);
    ASSERT_NE(engine::Engine::frameWatch(), nullptr) << "the script host's watchdog watches the frames";
    vaskor::core::Logman::Init({"l"});
    frame();

    const int rendersBefore = engine::Camera::allCameras().front()->renderCount();
    vaskor::test::AllocationCount counted;
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(counted.Stop(), 0) << "allocations over 300 idle frames";
    EXPECT_EQ(engine::Camera::allCameras().front()->renderCount() - rendersBefore, 300);  // the cameras did render
    vaskor::core::Logman::Init();
    engine::Engine::Shutdown();
}

}  // namespace
