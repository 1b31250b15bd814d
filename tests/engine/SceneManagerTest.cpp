/*
 * Checks how scenes are loaded from an asset bundle, made active and unloaded. The fixture writes
 * a bundle with two scenes to a file in its directory and opens it; a test then requests an
 * operation and runs frames, since an accepted request takes effect in a later frame. The outcome
 * shows in the operation and in the scene lookups, while Ref handles tell whether the objects of a
 * released scene are gone. A request that can't be met gives a null operation.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

constexpr const char* kWorld = "Assets/Scenes/World/World.motor";
constexpr const char* kCity = "Assets/Scenes/City/City.motor";

class SceneManagerTest : public vaskor::test::EngineTest {
protected:
    // The builder and the open bundles are reached through static calls, not through the fixture,
    // so they are dropped here before the base class tears down. A builder left in place would
    // hold references to locals of a finished test.
    void TearDown() override {
        SceneManager::SetFirstSceneBuilder({});
        AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    // One bundle holding the two scenes, each with root objects named as listed.
    AssetBundle* OpenScenes() {
        AssetBundleWriter w("scenes.motor3d.bytes");
        w.Add(kWorld, AssetKind::Scene, R"({"name":"World","roots":[{"name":"Ground"},{"name":"Sky"}]})");
        w.Add(kCity, AssetKind::Scene, R"({"name":"City","roots":[{"name":"Castle"}]})");
        std::string error;
        const std::string bytes = w.Build(&error);
        EXPECT_TRUE(error.empty()) << error;
        const std::string file = (dir_.path() / "scenes.bytes").string();
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before LoadFromFile opens the file.
        std::ofstream(file, std::ios::binary) << bytes;
        return AssetBundle::LoadFromFile(file);
    }
    // A null scene gives an empty list, so a failed lookup shows up as a mismatch of names and not
    // as a crash.
    static std::vector<std::string> RootNames(Scene* s) {
        std::vector<std::string> out;
        if (s)
            for (GameObject* go : s->GetRootGameObjects()) out.push_back(go->name());
        return out;
    }
};

TEST_F(SceneManagerTest, AdditiveLoadBuildsTheBundleSceneInALaterFrameAndKeepsTheActiveScene) {
    ASSERT_NE(OpenScenes(), nullptr);
    Scene* first = SceneManager::GetActiveScene();
    EXPECT_EQ(first->path(), SceneManager::GetScenePathByBuildIndex(0));
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(0), "Assets/Scenes/Launch.motor");
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "");

    auto op = SceneManager::LoadSceneAsync(kWorld, LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    bool done = false;
    op->AddCompleted([&](AsyncOperation& o) {
        done = true;
        EXPECT_TRUE(SceneManager::GetSceneByHandle(static_cast<SceneOperation&>(o).sceneHandle())->isLoaded());
    });
    // A loading scene can already be found by its path, but it isn't counted in sceneCount and
    // can't be made active until its load completes.
    Scene* loading = SceneManager::GetSceneByPath(kWorld);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isLoaded());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_FALSE(SceneManager::SetActiveScene(loading));

    Frame();
    EXPECT_TRUE(done);
    Scene* world = SceneManager::GetSceneByPath("assets/scenes/world/world.motor");  // letter case ignored
    // The pointer taken during the load is the one that ends up loaded, so a caller may hold on to
    // it across the load.
    ASSERT_EQ(world, loading);
    EXPECT_TRUE(world->isLoaded());
    EXPECT_EQ(world->name(), "World");
    EXPECT_EQ(RootNames(world), (std::vector<std::string>{"Ground", "Sky"}));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
    EXPECT_TRUE(SceneManager::SetActiveScene(world));
    EXPECT_EQ(SceneManager::GetActiveScene(), world);
}

TEST_F(SceneManagerTest, SingleLoadUnloadsEveryOtherSceneAndBecomesActive) {
    AssetBundle* b = OpenScenes();
    ASSERT_NE(b, nullptr);
    // Agent belongs to the launch scene, which the single load releases, so its handle turns
    // empty. Kept starts out the same way and survives because of DontDestroyOnLoad.
    Ref<GameObject> launchObj(GameObject::Create("Agent"));
    Ref<GameObject> kept(GameObject::Create("Kept"));
    DontDestroyOnLoad(kept.get());
    ASSERT_TRUE(SceneManager::LoadSceneAsync(kWorld, LoadSceneMode::Additive));
    Frame();
    auto op = SceneManager::LoadSceneAsync(kCity, LoadSceneMode::Single);
    ASSERT_TRUE(op);
    // The description was taken at the start: the bundle may go meanwhile.
    b->Unload(true);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneByPath(kWorld), nullptr);
    Scene* city = SceneManager::GetSceneByPath(kCity);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), city);
    EXPECT_EQ(RootNames(city), (std::vector<std::string>{"Castle"}));
    EXPECT_FALSE(launchObj) << "objects of the released scenes are gone";
    EXPECT_TRUE(kept);
}

TEST_F(SceneManagerTest, RefusedRequestsGiveNoOperation) {
    ASSERT_NE(OpenScenes(), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Assets/Scenes/Nowhere/Nowhere.motor"), nullptr);
    EXPECT_TRUE(console_->Contains("couldn't be loaded"));
    EXPECT_EQ(SceneManager::UnloadSceneAsync(kWorld), nullptr);  // not loaded
    EXPECT_TRUE(console_->Contains("Scene to unload is invalid"));
    // The last loaded scene stays.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetScenePathByBuildIndex(0)), nullptr);
    EXPECT_TRUE(console_->Contains("Unloading the last loaded scene"));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, UnloadOfALoadingSceneWaitsForItsLoadThenUnloadsIt) {
    ASSERT_NE(OpenScenes(), nullptr);
    auto load = SceneManager::LoadSceneAsync(kWorld, LoadSceneMode::Additive);
    // World is still loading here. The unload is accepted all the same and takes its turn after
    // the load, so both complete within three frames in that order, while a second unload request
    // gets null.
    auto unload = SceneManager::UnloadSceneAsync(kWorld);
    ASSERT_TRUE(load && unload);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(kWorld), nullptr);  // already being unloaded
    std::vector<std::string> order;
    load->AddCompleted([&](AsyncOperation&) { order.push_back("load"); });
    unload->AddCompleted([&](AsyncOperation&) { order.push_back("unload"); });
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"load", "unload"}));
    EXPECT_EQ(SceneManager::GetSceneByPath(kWorld), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneMakesAnotherActive) {
    ASSERT_NE(OpenScenes(), nullptr);
    Scene* first = SceneManager::GetActiveScene();
    ASSERT_TRUE(SceneManager::LoadSceneAsync(kWorld, LoadSceneMode::Additive));
    Frame();
    Scene* world = SceneManager::GetSceneByPath(kWorld);
    ASSERT_TRUE(SceneManager::SetActiveScene(world));
    // The handle is still set right after the unload request, because the objects go in the frame
    // that carries it out, not in the call.
    Ref<GameObject> ground(world->GetRootGameObjects().front());
    auto op = SceneManager::UnloadSceneAsync(kWorld);
    ASSERT_TRUE(op);
    EXPECT_TRUE(ground);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(ground);
    EXPECT_EQ(SceneManager::GetActiveScene(), first);
}

TEST_F(SceneManagerTest, TheFirstSceneLoadsByPathWithoutABundle) {
    int built = 0;
    // Supplies the content of the first scene in code. The launch scene already exists when the
    // builder is set, so built counts just the reload further down.
    SceneManager::SetFirstSceneBuilder([&] {
        ++built;
        GameObject::Create("LaunchAgent");
    });
    ASSERT_NE(OpenScenes(), nullptr);
    // Loading World alone releases the launch scene. With the bundles closed too, the later load
    // of the first path has nothing but the builder to draw on.
    ASSERT_TRUE(SceneManager::LoadSceneAsync(kWorld, LoadSceneMode::Single));
    Frame();
    AssetBundle::UnloadAllAssetBundles(true);
    const std::string first = SceneManager::GetScenePathByBuildIndex(0);
    auto op = SceneManager::LoadSceneAsync(first, LoadSceneMode::Single);
    ASSERT_TRUE(op);
    Frame();
    EXPECT_EQ(built, 1);
    Scene* launch = SceneManager::GetSceneByPath(first);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->name(), "Launch");
    EXPECT_EQ(SceneManager::GetActiveScene(), launch);
    EXPECT_EQ(RootNames(launch), (std::vector<std::string>{"LaunchAgent"}));
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

}  // namespace
