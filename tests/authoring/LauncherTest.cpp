// The editor's launcher: managers at wake, scene loads on Editor_LoadScene,
// EDITOR_SCENE_LOADED after each completed load.

#include <gtest/gtest.h>

#include <filesystem>

#include "authoring/AdventureMap.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/Launcher.h"
#include "authoring/ScriptProject.h"
#include "authoring/authoring_module.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace vaskor::test {
namespace {

using tools::Events;
using tools::EventManager;
using tools::IEvent;
using tools::Launcher;
using tools::LoadEvent;

// The build's own first scene loads without a bundle: "Assets/Scenes/Launch.motor".
constexpr const char* kScene = "Scenes/Launch";

// Each test starts with a launcher already added to its own object and a counter on
// EDITOR_SCENE_LOADED. The tests then send events or call the launcher directly, run frames so
// that loads can finish, and compare the counter with the number of loads they expect.
class EditorLauncher : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        WriteFramework();
        go_ = engine::GameObject::Create("Editor");
        launcher_ = go_->AddComponent<Launcher>();
        // The counter is added after the launcher, so it is one more listener beside those the
        // managers registered. It also pins that the event is dispatched without a payload.
        EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [this](IEvent* e) {
            ++loaded_;
            EXPECT_EQ(e, nullptr);
        });
    }
    // Runs frames until `done` holds, at most `limit` of them.
    template <class Pred>
    bool FramesUntil(Pred done, int limit = 20) {
        // The condition is tested before each frame and once more for the answer, so it must be
        // free of side effects. If it already holds, no frame runs; after the limit the last test
        // decides.
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    engine::GameObject* go_ = nullptr;
    Launcher* launcher_ = nullptr;
    int loaded_ = 0;
};

// No frame runs between AddComponent and these checks, so the managers and their listeners must
// exist as soon as the component has been added.
TEST_F(EditorLauncher, WakeMakesTheManagersAndListens) {
    EXPECT_TRUE(tools::DataManager::Exists());
    EXPECT_TRUE(tools::MapGridManager::Exists());
    EXPECT_TRUE(tools::MapAreaManager::Exists());
    EXPECT_TRUE(tools::MapNodeManager::Exists());
    EXPECT_TRUE(tools::UIManager::Exists());
    EXPECT_FALSE(tools::ResourceManager::Exists());  // made on first use
    for (Events id : {Events::UI_OPEN, Events::UI_CLOSE, Events::UI_CLOSE_ALL})
        EXPECT_EQ(EventManager::I().SlotCount(id), 1u) << "the window manager listens";
    // The grid's, the areas' and the nodes' rebuild, and this test's counter.
    EXPECT_EQ(EventManager::I().SlotCount(Events::EDITOR_SCENE_LOADED), 4u);
    EXPECT_EQ(EventManager::I().SlotCount(Events::MENU_ALTER_MAP_NODE), 1u);
    EXPECT_EQ(EventManager::I().SlotCount(Events::Editor_Export_Data), 1u);
    EXPECT_EQ(EventManager::I().SlotCount(Events::Editor_LoadScene), 1u);
    auto files = [this] {
        size_t n = 0;
        // Regular files are counted through all subfolders; folders themselves add nothing, so a
        // newly made empty folder would not show up.
        for (auto& e : std::filesystem::recursive_directory_iterator(dir_.path()))
            n += e.is_regular_file();
        return n;
    };
    const size_t before = files();
    tools::EventManager::I().Dispatch(Events::Editor_Export_Data);  // handled, writes nothing
    EXPECT_EQ(files(), before);
    // A short scene name gets "Assets/" in front and ".motor" behind. A name that already has both
    // comes back unchanged, so applying the conversion twice does no harm.
    EXPECT_EQ(Launcher::ScenePathOf(kScene), "Assets/Scenes/Launch.motor");
    EXPECT_EQ(Launcher::ScenePathOf("Assets/Maps/A.motor"), "Assets/Maps/A.motor");
}

TEST_F(EditorLauncher, TwoLoadsInARowCompleteTwice) {
    LoadEvent first(kScene);
    EventManager::I().Dispatch(Events::Editor_LoadScene, &first);
    // The operation is kept here because the launcher replaces its own handle on the next load and
    // clears it at the end, while isDone() is asked after that.
    auto firstOp = launcher_->asyncOperation;
    ASSERT_NE(firstOp, nullptr);
    LoadEvent second(kScene);
    // The second request arrives before any frame has run, so both loads are pending together.
    // Each must still announce its own completion, not just the newest one that asyncOperation
    // tracks.
    EventManager::I().Dispatch(Events::Editor_LoadScene, &second);
    auto secondOp = launcher_->asyncOperation;
    ASSERT_NE(secondOp, nullptr);
    EXPECT_NE(firstOp, secondOp);  // the newest is tracked
    EXPECT_EQ(loaded_, 0);
    ASSERT_TRUE(FramesUntil([&] { return loaded_ == 2; }));
    EXPECT_TRUE(firstOp->isDone());
    EXPECT_TRUE(secondOp->isDone());
    EXPECT_EQ(launcher_->asyncOperation, nullptr);
    // Reaching 2 does not rule out a late third event, so a few more frames run before the count
    // is checked again.
    Frames(3);
    EXPECT_EQ(loaded_, 2);
    // Single-mode loads replaced the scenes; the launcher survived them.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->path(), "Assets/Scenes/Launch.motor");
    EXPECT_TRUE(engine::IsAlive(launcher_));
}

TEST_F(EditorLauncher, MapFileBecomingCurrentLoadsItsScene) {
    auto file = std::make_shared<tools::tpl_adventure_point>();
    file->sceneName = kScene;
    // Nothing is dispatched by the test: making the file current is enough to start the load, and
    // the operation is there before the next frame.
    tools::DataManager::I().SetCurSceneNodeFile(file);
    ASSERT_NE(launcher_->asyncOperation, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return loaded_ == 1; }));
}

TEST_F(EditorLauncher, LoadLevelAsyncAnswersItsOperationAndCallsBack) {
    int called = 0;
    auto op = launcher_->LoadLevelASync(kScene, [&] { ++called; }, true);
    ASSERT_NE(op, nullptr);
    // The returned operation and the tracked one are the same, so a caller may watch either until
    // the load completes and the launcher clears its own.
    EXPECT_EQ(op, launcher_->asyncOperation);
    ASSERT_TRUE(FramesUntil([&] { return called == 1; }));
    EXPECT_EQ(loaded_, 0);  // a direct load announces nothing
    EXPECT_EQ(launcher_->asyncOperation, nullptr);
}

// A scene that cannot be loaded yields a null operation and a console message. The callback is
// dropped rather than called with a failure, and the same request sent as an event announces
// nothing.
TEST_F(EditorLauncher, UnknownSceneEndsWithoutCallback) {
    int called = 0;
    EXPECT_EQ(launcher_->LoadLevelASync("Maps/Missing", [&] { ++called; }, false), nullptr);
    EXPECT_TRUE(console_->Contains("scene 'Maps/Missing' could not be loaded"));
    Frames(5);
    EXPECT_EQ(called, 0);
    LoadEvent bad("Maps/Missing");
    EventManager::I().Dispatch(Events::Editor_LoadScene, &bad);
    Frames(5);
    EXPECT_EQ(loaded_, 0);
}

TEST_F(EditorLauncher, DestroyedLauncherIsNoLongerCalled) {
    // Destroying the object takes the component with it, so launcher_ must not be used from here
    // on. The fixture's counter still listens and would show a load that was started after all.
    engine::Object::DestroyImmediate(go_);
    LoadEvent e(kScene);
    EventManager::I().Dispatch(Events::Editor_LoadScene, &e);
    Frames(5);
    EXPECT_EQ(loaded_, 0);
}

TEST(EditorModule, ComponentsAreCreatableByName) {
    const auto& m = authoring::Module();
    EXPECT_EQ(m.name, "authoring");
    // The registration function is a plain pointer that is called next, so a null one has to end
    // the test here.
    ASSERT_NE(m.registerComponents, nullptr);
    m.registerComponents();
    EXPECT_TRUE(engine::ComponentFactory::IsRegistered("com.vaskor.tools.Launcher"));
    EXPECT_TRUE(engine::ComponentFactory::IsRegistered("com.vaskor.tools.MapObjectEvent"));
}

}  // namespace
}  // namespace vaskor::test
