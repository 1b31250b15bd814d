/*
 * Loads two scenes on top of the launch scene and checks that the frame collector's log lines
 * carry the resulting scene path. The scene manager builds that path, and the collector repeats it
 * when a slow stretch of frames is analysed.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/AssetContentFixture.h"
#include "content/GameSceneManager.h"
#include "engine/SceneManager.h"
#include "root/FrameCollector.h"

namespace {

using namespace vaskor;
using root::EFrameState;
using root::FrameCollector;

// The collector's lines name the scenes that the scene manager has loaded.
class FrameCollectorSceneTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        // Both scenes are written before Build so that the built content includes them.
        WriteScene("World", R"([{"name":"Ground"}])");
        WriteScene("City", R"([{"name":"Plain"}])");
        ASSERT_TRUE(Build());
        Abm().Init();
        content::GameSceneManager::Instance().Init();
    }
    void TearDown() override {
        content::GameSceneManager::DestroyInstance();
        AssetContentTest::TearDown();
    }
};

TEST_F(FrameCollectorSceneTest, TheAnalysisAndTheWarningNameTheLoadedScenesNewestFirst) {
    auto& scenes = content::GameSceneManager::Instance();
    // Additive loading keeps the earlier scenes, so the path grows to three names, with the launch
    // scene last.
    for (const char* path : {"Scenes/World/World", "Scenes/City/City"})
        ASSERT_TRUE(scenes.LoadScene(path, engine::LoadSceneMode::Additive, nullptr, true)) << path;
    Frame();
    const std::string path = "Scenes/City/City->Scenes/World/World->Scenes/Launch";
    ASSERT_EQ(scenes.Hierarchy(), path);

    FrameCollector* collector = FrameCollector::Instance();
    collector->Init({}, 1, 2, 25);
    collector->Unmark(EFrameState::Off);
    Frames(8, 0.25);  // 2 s of 4 fps: one analysis, under the warning line
    EXPECT_TRUE(console_->Contains("FrameCollector : AverageFrame-4, GameScene-" + path));
    EXPECT_TRUE(console_->Contains("FrameCollector : AverageFrame-4, TimerInterval-1, TriggerInterval-2, WarningLine-25, GameScene-" + path));
}

}  // namespace
