/*
 * Drives the scene manager through loads, unloads and the cases where one request overtakes
 * another. A scene takes its bundle when the load is asked for and gives it back when the unload
 * is asked for, while the status and the callbacks follow in later frames. Callbacks write to one
 * shared trace as either call or release, so a test can see which requests were carried out, which
 * were dropped, and in what order. The stack text from Hierarchy lists loaded scenes newest first,
 * and the active mark given at load decides which one becomes active after an unload.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetContentFixture.h"
#include "content/GameSceneManager.h"
#include "engine/SceneManager.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/ShaderGlobals.h"
#include "render/LSettings.h"
#include "render/QualityManager.h"

namespace {

using namespace vaskor;
using content::EGameSceneStatus;
using content::GameSceneManager;
using engine::LoadSceneMode;
using engine::SceneManager;

// The bundle takes its name from the scene's folder, in lower case.
constexpr const char* kWorldBundle = "scenes/world.motor3d.bytes";
constexpr const char* kCityBundle = "scenes/city.motor3d.bytes";
constexpr const char* kBattleBundle = "scenes/battle.motor3d.bytes";

// A callback holder that records its calls and releases in one shared trace.
struct Recorder final : core::Callbacker {
    // The trace belongs to the fixture and is only pointed to, so it must outlive the recorder.
    Recorder(std::vector<std::string>* trace, std::string name) : trace(trace), name(std::move(name)) {}
    void Call(bool) override { trace->push_back(name + ":call"); }
    // Writes the same word as Call: the tests care that the holder was called, not with which
    // arguments.
    void CallArgs(std::span<const core::CallArg>) override { trace->push_back(name + ":call"); }
    // A release with no call before it marks a request that was dropped.
    void Release() override { trace->push_back(name + ":release"); }
    void Reset() override {}
    std::vector<std::string>* trace;
    std::string name;
};

// Builds three small scenes and their bundles beside the launch scene, which has no bundle.
class GameSceneManagerTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        // The light component must be known by its type name before City is loaded, since the
        // scene data names it as text.
        render::RegisterLightComponents();
        WriteScene("World", R"([{"name":"Ground"}])");
        // City's light settings sit on its second root object.
        WriteScene("City", R"([{"name":"Plain"},
            {"name":"Lights","components":[{"type":"Vaskor.LightSystem.Runtime.LSettings",
              "data":{"mLightingData":[{"LightmapColor":{"$asset":"Scenes/City/lm.png"}}]}}]},
            {"name":"Other","components":[{"type":"Vaskor.LightSystem.Runtime.LSettings","data":{"mLightingData":[]}}]}])");
        // The texture that City's light settings point to. It is what fills the lightmap list
        // later.
        Write("Scenes/City/lm.png.m3d", R"({"kind":"texture","width":1,"height":1,"format":"RGBA32"})");
        WriteScene("Battle", R"([{"name":"Arena"}])");
        ASSERT_TRUE(Build());
        // The bundle manager reads what Build has written, and the scene manager comes last
        // because its loads go through the bundles.
        Abm().Init();
        ASSERT_NE(Abm().ABManifest(), nullptr);
        Gsm().Init();
    }
    void TearDown() override {
        // The scene manager goes before the base fixture is torn down.
        GameSceneManager::DestroyInstance();
        render::QualityManager::DestroyInstance();
        AssetContentTest::TearDown();
    }
    static GameSceneManager& Gsm() { return GameSceneManager::Instance(); }
    std::shared_ptr<Recorder> Cb(const std::string& name) { return std::make_shared<Recorder>(&trace_, name); }
    // The engine's path of a scene: World gives "Assets/Scenes/World/World.motor".
    static std::string PathOf(const std::string& name) { return "Assets/Scenes/" + name + "/" + name + ".motor"; }
    // The name the manager is asked with, without the leading folder and the ending: World gives
    // "Scenes/World/World".
    static std::string Scene(const std::string& name) { return "Scenes/" + name + "/" + name; }
    // Needs a scene the manager has a record of; Find gives null for others.
    static EGameSceneStatus StatusOf(const std::string& name) { return Gsm().Find(Scene(name))->Status; }
    // Engine scenes of that path (loaded or loading).
    static int EngineScenes(const std::string& name) {
        int n = 0;
        // The comparison counts as 1 or 0. A result of 2 would mean that one scene was loaded
        // twice.
        for (engine::Scene* s : engine::Engine::LoadedScenes()) n += s->path() == PathOf(name);
        return n;
    }
    static std::string ActiveName() {
        engine::Scene* s = SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }
    // Loads each scene additively (marked active) and lets them finish.
    void LoadStack(std::initializer_list<const char*> names) {
        // The requests are made before any frame runs, so one Frame finishes them together, and
        // the last name ends on top of the stack.
        for (const char* n : names) ASSERT_TRUE(Gsm().LoadScene(Scene(n), LoadSceneMode::Additive, nullptr, true)) << n;
        Frame();
        for (const char* n : names) ASSERT_EQ(StatusOf(n), EGameSceneStatus::Loaded) << n;
    }

    // One list for all recorders keeps the order between different callbacks.
    std::vector<std::string> trace_;
};

// Init enters the scene the engine started with as loaded, so the stack is not empty before the
// first request.
TEST_F(GameSceneManagerTest, InitRegistersTheFirstSceneAndLoadsStackNewestFirst) {
    auto launch = Gsm().Find("Scenes/Launch");
    ASSERT_TRUE(launch);
    EXPECT_TRUE(launch->IsStart);
    EXPECT_EQ(launch->Status, EGameSceneStatus::Loaded);
    EXPECT_EQ(launch->ScenePath, "Assets/Scenes/Launch.motor");
    EXPECT_EQ(Gsm().Hierarchy(), "Scenes/Launch");
    EXPECT_EQ(GameSceneManager::GetScenePathBySceneName("a/b"), "Assets/a/b.motor");

    auto op = Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, Cb("w"), true);
    ASSERT_TRUE(op);
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::Loading);
    // The bundle is held from the request on, while the callback waits for the frame that finishes
    // the load.
    EXPECT_EQ(Count(kWorldBundle), 1);
    EXPECT_TRUE(trace_.empty());
    Frame();
    EXPECT_EQ(trace_, (std::vector<std::string>{"w:call"}));
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::Loaded);
    EXPECT_EQ(ActiveName(), "World");
    LoadStack({"City", "Battle"});
    EXPECT_EQ(Gsm().Hierarchy(), "Scenes/Battle/Battle->Scenes/City/City->Scenes/World/World->Scenes/Launch");
    // Root objects are asked for by the short scene name and come in the order of the scene file.
    auto roots = Gsm().GetRootGameObjects("City");
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Plain");
    EXPECT_TRUE(Gsm().GetRootGameObjects("Nowhere").empty());
}

TEST_F(GameSceneManagerTest, ASecondLoadOfALoadingSceneJoinsTheFirst) {
    auto first = Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, Cb("a"), true);
    auto second = Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, Cb("b"), true);
    ASSERT_TRUE(first);
    // The second caller gets the same operation, and its callback is added behind the first.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Count(kWorldBundle), 1);  // one bundle reference, one engine load
    Frame();
    EXPECT_EQ(trace_, (std::vector<std::string>{"a:call", "b:call"}));
    EXPECT_EQ(EngineScenes("World"), 1);
}

TEST_F(GameSceneManagerTest, LoadingALoadedSceneMovesItToTheTopAndCallsBackAtOnce) {
    LoadStack({"World", "City"});
    // There is nothing to wait for, so no operation is returned, and the callback has run before
    // LoadScene returns.
    EXPECT_EQ(Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, Cb("again"), true), nullptr);
    EXPECT_EQ(trace_, (std::vector<std::string>{"again:call"}));
    // World was below City and is now above it, though neither was loaded again.
    EXPECT_EQ(Gsm().Hierarchy(), "Scenes/World/World->Scenes/City/City->Scenes/Launch");
    EXPECT_EQ(ActiveName(), "World");
    EXPECT_EQ(EngineScenes("World"), 1);
    EXPECT_EQ(Count(kWorldBundle), 1);
}

// The unload is already running in the engine and cannot be taken back, so the manager starts a
// new load and drops the unload's callback.
TEST_F(GameSceneManagerTest, ALoadOfAnUnloadingSceneCancelsTheUnload) {
    LoadStack({"World"});
    auto unload = Gsm().UnloadScene(Scene("World"), Cb("unload"));
    ASSERT_TRUE(unload);
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::Unloading);
    // The bundle was given back with the request, not at the end of the unload, so the new load
    // has to take it again.
    EXPECT_EQ(Count(kWorldBundle), 0);
    auto load = Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, Cb("load"), true);
    ASSERT_TRUE(load);
    EXPECT_NE(load, unload);
    EXPECT_EQ(trace_, (std::vector<std::string>{"unload:release"}));
    EXPECT_EQ(Count(kWorldBundle), 1);  // the bundle taken again
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::Loading);
    // One frame is not assumed to be enough: the old unload and the new load are separate
    // operations.
    Frames(2);
    // The old unload finished first and only swept assets.
    EXPECT_EQ(trace_, (std::vector<std::string>{"unload:release", "load:call"}));
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::Loaded);
    // The old scene is gone and the new one is there, not both.
    EXPECT_EQ(EngineScenes("World"), 1);
    EXPECT_EQ(Gsm().PendingOperations(), 0u);
}

TEST_F(GameSceneManagerTest, AnUnloadOfALoadingSceneCancelsTheLoad) {
    auto load = Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, Cb("load"), true);
    // Asked for before any frame has run, so the load has not finished.
    auto unload = Gsm().UnloadScene(Scene("World"), Cb("unload"));
    ASSERT_TRUE(load && unload);
    EXPECT_EQ(trace_, (std::vector<std::string>{"load:release"}));
    EXPECT_EQ(Count(kWorldBundle), 0);
    // A second unload joins the running one.
    EXPECT_EQ(Gsm().UnloadScene(Scene("World"), Cb("unload2")), unload);
    Frames(3);
    // The dropped load is released and never called. The two unload callbacks run in the order
    // they were asked for.
    EXPECT_EQ(trace_, (std::vector<std::string>{"load:release", "unload:call", "unload2:call"}));
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::None);
    EXPECT_EQ(EngineScenes("World"), 0);
    EXPECT_EQ(Gsm().Hierarchy(), "Scenes/Launch");
    // With the count at 0 the bundle file is closed as well.
    EXPECT_FALSE(IsOpen(kWorldBundle));
}

// Sets up three situations at once before the single load: Launch loaded, Battle loading and World
// unloading.
TEST_F(GameSceneManagerTest, SingleModeReleasesStackAndPendingLoadsAndGivesTheirBundlesBack) {
    LoadStack({"World"});
    ASSERT_TRUE(Gsm().LoadScene(Scene("Battle"), LoadSceneMode::Additive, Cb("battle"), true));
    auto worldUnload = Gsm().UnloadScene(Scene("World"), Cb("worldUnload"));
    ASSERT_TRUE(worldUnload);
    EXPECT_EQ(Count(kBattleBundle), 1);

    auto city = Gsm().LoadScene(Scene("City"), LoadSceneMode::Single, Cb("city"), true);
    ASSERT_TRUE(city);
    // The pending load is released uncalled; the pending unload is kept.
    EXPECT_EQ(trace_, (std::vector<std::string>{"battle:release"}));
    EXPECT_EQ(StatusOf("Battle"), EGameSceneStatus::None);
    // Loaded scenes lose their status at the request, before the engine has replaced them.
    EXPECT_EQ(Gsm().Find("Scenes/Launch")->Status, EGameSceneStatus::None);
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::Unloading);
    EXPECT_EQ(Count(kBattleBundle), 0);
    EXPECT_EQ(Count(kWorldBundle), 0);
    EXPECT_EQ(Count(kCityBundle), 1);
    EXPECT_FALSE(IsOpen(kBattleBundle));
    // City enters the stack only when it has finished loading, so the stack is empty in between.
    EXPECT_EQ(Gsm().Hierarchy(), "");

    Frames(3);
    // The unload was asked for before City's load, and it also finishes first.
    EXPECT_EQ(trace_, (std::vector<std::string>{"battle:release", "worldUnload:call", "city:call"}));
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::None);
    EXPECT_EQ(Gsm().Hierarchy(), "Scenes/City/City");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(ActiveName(), "City");
    EXPECT_EQ(Gsm().PendingOperations(), 0u);

    // A released scene is not loaded: its unload counts as done.
    trace_.clear();
    // The manager knows this scene, so the callback is called. A scene it has no record of gets a
    // release instead, as the refused requests show.
    EXPECT_EQ(Gsm().UnloadScene("Scenes/Launch", Cb("launchUnload")), nullptr);
    EXPECT_TRUE(console_->Contains("GameSceneManager.UnloadScene->Scenes/Launch not found!"));
    EXPECT_EQ(trace_, (std::vector<std::string>{"launchUnload:call"}));
}

TEST_F(GameSceneManagerTest, AfterAnUnloadTheNewestSceneMarkedActiveBecomesActiveWithItsLightSettings) {
    // Level 2 is what the light settings are expected to take over once they are applied.
    render::QualityManager::Instance().Feature(render::EQualityFeature::RenderQuality)->Switch(2);
    LoadStack({"World", "City", "Battle"});
    EXPECT_EQ(ActiveName(), "Battle");
    EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty());
    // The settings sit on the second root, and the third has an empty set, so the check also tells
    // which of the two was used.
    auto* lights = Gsm().GetRootGameObjects("City")[1]->GetComponent<render::LSettings>();
    ASSERT_NE(lights, nullptr);
    // Loading City did not apply its settings; that happens when it becomes active after an
    // unload.
    EXPECT_EQ(lights->CurrentQualityLevel(), -1);

    ASSERT_TRUE(Gsm().UnloadScene(Scene("Battle"), Cb("battle")));
    Frame();
    EXPECT_EQ(trace_, (std::vector<std::string>{"battle:call"}));
    EXPECT_EQ(ActiveName(), "City");
    // The first root object with light settings, applied with force.
    EXPECT_EQ(lights->CurrentQualityLevel(), 2);
    // One entry, as in the light data of City.
    ASSERT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
    EXPECT_NE(engine::LightmapSettings::lightmaps()[0].lightmapColor.get(), nullptr);
    EXPECT_EQ(engine::ShaderGlobals::GetGlobalFloat("_Directional_Lightmap"), 1.0f);

    // City reloaded as not active, then World unloaded: Launch, the newest
    // scene still marked active, becomes active.
    EXPECT_EQ(Gsm().LoadScene(Scene("City"), LoadSceneMode::Additive, nullptr, false), nullptr);
    ASSERT_TRUE(Gsm().UnloadScene(Scene("World"), Cb("world")));
    Frame();
    // City is on top of the stack but no longer marked, so it is passed over.
    EXPECT_EQ(ActiveName(), "Launch");
}

TEST_F(GameSceneManagerTest, AnUnloadWithNoSceneMarkedActiveStillCallsItsCallbacks) {
    // Single mode releases Launch, and World is not marked, so no scene in the stack can become
    // active later.
    ASSERT_TRUE(Gsm().LoadScene(Scene("World"), LoadSceneMode::Single, nullptr, false));
    Frame();
    ASSERT_TRUE(Gsm().LoadScene(Scene("City"), LoadSceneMode::Additive, nullptr, false));
    Frame();
    ASSERT_TRUE(Gsm().UnloadScene(Scene("City"), Cb("city")));
    Frame();
    // Finding no scene to activate must not end the unload before its callbacks have run.
    EXPECT_EQ(trace_, (std::vector<std::string>{"city:call"}));
    EXPECT_EQ(StatusOf("City"), EGameSceneStatus::None);
    EXPECT_EQ(Gsm().PendingOperations(), 0u);
}

// The mark belongs to the latest request. World was marked in its first load, but the second one
// says no, so Launch stays active.
TEST_F(GameSceneManagerTest, ALoadAgainAsNotActiveDoesNotBecomeActive) {
    LoadStack({"World"});
    ASSERT_TRUE(Gsm().UnloadScene(Scene("World"), nullptr));
    Frame();
    EXPECT_EQ(ActiveName(), "Launch");
    ASSERT_TRUE(Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, Cb("w"), false));
    Frame();
    EXPECT_EQ(trace_, (std::vector<std::string>{"w:call"}));
    EXPECT_EQ(StatusOf("World"), EGameSceneStatus::Loaded);
    EXPECT_EQ(ActiveName(), "Launch");
}

TEST_F(GameSceneManagerTest, TheFirstSceneNeedsNoBundle) {
    ASSERT_TRUE(Gsm().LoadScene(Scene("World"), LoadSceneMode::Single, nullptr, true));
    Frame();
    EXPECT_EQ(Gsm().Find("Scenes/Launch")->Status, EGameSceneStatus::None);
    // The number of known bundle units is kept to show that returning to Launch adds none.
    const size_t units = Abm().ABUnitMap().size();
    ASSERT_TRUE(Gsm().LoadScene("Scenes/Launch", LoadSceneMode::Single, Cb("launch"), true));
    Frame();
    EXPECT_EQ(trace_, (std::vector<std::string>{"launch:call"}));
    EXPECT_EQ(Abm().ABUnitMap().size(), units);  // no bundle unit asked for
    // Single mode gave World's bundle back.
    EXPECT_EQ(Count(kWorldBundle), 0);
    EXPECT_EQ(ActiveName(), "Launch");
    EXPECT_EQ(Gsm().Hierarchy(), "Scenes/Launch");
}

TEST_F(GameSceneManagerTest, RefusedRequestsReleaseTheirCallbacks) {
    // No bundle for the scene.
    EXPECT_EQ(Gsm().LoadScene("Scenes/Nowhere/Nowhere", LoadSceneMode::Additive, Cb("missing"), true), nullptr);
    // A refused load leaves no record behind.
    EXPECT_EQ(Gsm().Find("Scenes/Nowhere/Nowhere"), nullptr);
    // A bundle without the scene: the engine gives no operation.
    EXPECT_EQ(Gsm().LoadScene("Scenes/World/Other", LoadSceneMode::Additive, Cb("noscene"), true), nullptr);
    EXPECT_TRUE(console_->Contains("GameSceneManager.LoadScene->load faild Scenes/World/Other"));
    // The folder part leads to the World bundle, which was taken before the engine refused the
    // scene and had to be given back.
    EXPECT_EQ(Count(kWorldBundle), 0);
    // Never asked for.
    EXPECT_EQ(Gsm().UnloadScene(Scene("City"), Cb("unknown")), nullptr);
    EXPECT_TRUE(console_->Contains("GameSceneManager.UnloadScene->Scenes/City/City not found!"));
    // The engine keeps its last scene.
    EXPECT_EQ(Gsm().UnloadScene("Scenes/Launch", Cb("last")), nullptr);
    EXPECT_TRUE(console_->Contains("GameSceneManager.UnloadScene->Unload faild Scenes/Launch"));
    // A name that would lead outside the bundle folder takes no bundle.
    EXPECT_EQ(Gsm().LoadScene("../../outside/x", LoadSceneMode::Additive, Cb("escape"), true), nullptr);
    // The five requests are released in the order they were made, and none is called.
    EXPECT_EQ(trace_, (std::vector<std::string>{"missing:release", "noscene:release", "unknown:release", "last:release",
                                                "escape:release"}));
    // The refused unload leaves the launch scene as it was.
    EXPECT_EQ(Gsm().Find("Scenes/Launch")->Status, EGameSceneStatus::Loaded);
}

TEST_F(GameSceneManagerTest, BeforeInitNothingIsStackedAndTheFirstRequestInitialises) {
    // The next use of Gsm creates a new instance on which Init has not been called.
    GameSceneManager::DestroyInstance();
    EXPECT_EQ(Gsm().Hierarchy(), "");
    EXPECT_TRUE(Gsm().GetRootGameObjects("Launch").empty());
    EXPECT_FALSE(Gsm().IsInit());
    ASSERT_TRUE(Gsm().LoadScene(Scene("World"), LoadSceneMode::Additive, nullptr, true));
    EXPECT_TRUE(console_->Contains("GameSceneManager not init yet, now init!"));
    Frame();
    // Launch lies under World, so the late Init registered the first scene before the load was
    // added.
    EXPECT_EQ(Gsm().Hierarchy(), "Scenes/World/World->Scenes/Launch");
    EXPECT_EQ(Gsm().GetRootGameObjects("Launch").size(), 0u);  // the first scene has no objects here
    EXPECT_EQ(Gsm().GetRootGameObjects("World").size(), 1u);
}

}  // namespace
