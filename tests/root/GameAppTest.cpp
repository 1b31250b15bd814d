#include <gtest/gtest.h>

#include "RootFixture.h"
#include "support/SourceDir.h"
#include "content/VFileCache.h"
#include "core/PathHelper.h"
#include "root/StandbyProtection.h"
#include "engine/Application.h"
#include "launcher/GameStart.h"
#include "launcher/Launcher.h"

using namespace vaskor;
using root::GameApp;
using root::RootServices;

namespace {

// Reports no dependencies for any bundle; the test only needs its address, to see where the root
// hands the resolver on.
struct ListResolver final : content::IDepReslover {
    std::vector<std::string> Resolver(const std::string&) override { return {}; }
};

class GameAppTest : public test::RootTest {
protected:
    test::LoggingDownloadCenter dc_;
    test::LoggingFileSync fs_;
};

TEST_F(GameAppTest, EngineCallbacksReachTheScriptsAndTheDownloaderInOrder) {
    WriteMain(test::kLoggingHooks);
    auto& s = Services();
    s.downloadCenter = &dc_;
    s.fileSync = &fs_;
    s.cdnList = [] { return std::vector<std::string>{"https://cdn-a", "https://cdn-b"}; };
    auto resolver = std::make_shared<ListResolver>();
    // The lambda returns the same shared resolver on every call, so pointer comparisons can show
    // that the file sync and the file cache both received it.
    s.makeDepResolver = [resolver] { return resolver; };
    GameApp* app = NewRoot();
    app->Init(Services());
    EXPECT_EQ(dc_.tempPath, core::PathHelper::DownloadTempPath());
    EXPECT_EQ(dc_.cdn, (std::vector<std::string>{"https://cdn-a", "https://cdn-b"}));
    EXPECT_EQ(fs_.resolver, resolver);
    EXPECT_EQ(content::VFileCache::Instance().DepReslover(), resolver.get());

    console_->Clear();
    // With a step of 0.02 s, a frame of 0.025 s holds one whole step and leaves 0.005 s, so
    // FixedUpdate is expected exactly once.
    engine::Time::set_fixedDeltaTime(0.02f);
    Frame(0.025);  // one fixed step, then the frame
    // The services update between the scripts' Update and LateUpdate, so LateUpdate runs after the
    // downloads and the file sync have moved on in that frame.
    EXPECT_EQ(Lines({"hook", "downloadCenter", "fileSync"}),
              (std::vector<std::string>{"hook FixedUpdate", "hook Update", "downloadCenter.Update", "fileSync.Update",
                                        "hook LateUpdate"}));

    console_->Clear();
    // Pausing and resuming both raise the same callback, told apart by its argument: true, then
    // false.
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    engine::Engine::RaiseLowMemory();
    EXPECT_EQ(Lines({"hook", "OnApplicationPause"}),
              (std::vector<std::string>{"[Motor] OnApplicationPause", "hook OnApplicationPause true",
                                        "[Motor] OnApplicationPause", "hook OnApplicationPause false",
                                        "hook LowMemory"}));

    console_->Clear();
    // On quit the scripts' Destroy hook runs before either service is destroyed.
    engine::Engine::Quit();
    EXPECT_EQ(Lines({"hook", "downloadCenter", "fileSync"}),
              (std::vector<std::string>{"hook Destroy", "downloadCenter.Destroy", "fileSync.Destroy"}));
    EXPECT_TRUE(console_->Contains("[GameApp]") == false);
}

TEST_F(GameAppTest, AScriptErrorInAHookIsLoggedWithItsTracebackAndTheFrameGoesOn) {
    // The faulty index is on the third line of the chunk, which is why the traceback must mention
    // ZandorStart.lua:3.
    WriteMain("function Update()\n  local t = nil\n  return t.field\nend\nfunction LateUpdate() Logman.Log('late ran') end");
    Services().downloadCenter = &dc_;
    GameApp* app = NewRoot();
    app->Init(Services());
    console_->Clear();
    Frames(3);
    auto errors = console_->Texts(engine::LogType::Exception);
    // One exception per frame shows that a failing hook stays attached and is called again in the
    // next frame, while the downloader and LateUpdate still run three times each.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("attempt to index"), std::string::npos);
    EXPECT_NE(errors[0].find("stack traceback"), std::string::npos);
    EXPECT_NE(errors[0].find("ZandorStart.lua:3"), std::string::npos);
    EXPECT_EQ(console_->Count("downloadCenter.Update"), 3u);
    EXPECT_EQ(console_->Count("late ran"), 3u);
}

TEST_F(GameAppTest, MissingServicesAreNamedAndSkipped) {
    WriteMain("function Update() end");
    GameApp* app = NewRoot();
    app->Init(Services());
    // No slot is filled here, so each of these pieces has to be reported by name, and the root
    // must still start its scripts and survive its frames.
    for (const char* what : {"DownloadCenter", "FileSync", "ABDepReslover", "DynAssetManager", "LuaHelper",
                             "VersionControl content hosts"})
        EXPECT_TRUE(console_->Contains(std::string("[GameApp] not available in this build: ") + what)) << what;
    EXPECT_EQ(app->DynAssetManager(), nullptr);
    EXPECT_NO_THROW(Frames(2));
    EXPECT_TRUE(app->ScriptsRunning());
}

TEST_F(GameAppTest, AFailingMainScriptReachesInitAndLeavesNoHooks) {
    // Update is defined before the error is raised, so the function does exist in the script
    // state; the frames below show that the root still does not call it.
    WriteMain("function Update() Logman.Log('hook Update') end\nerror('cannot start')");
    GameApp* app = NewRoot();
    EXPECT_THROW(app->Init(Services()), engine::lua::LuaException);
    EXPECT_FALSE(app->ScriptsRunning());
    Frames(2);
    EXPECT_FALSE(console_->Contains("hook Update"));
}

TEST_F(GameAppTest, RunningTheScriptsAgainKeepsTheStateAndRecachesTheHooks) {
    // The counter is a global that survives as long as the state does: 1 after Init, 2 after the
    // second run. A new state would start over and the hook would log 1.
    WriteMain("runs = (runs or 0) + 1\nfunction Update() Logman.Log('hook Update ' .. runs) end");
    GameApp* app = NewRoot();
    app->Init(Services());
    engine::lua::LuaState* state = app->LuaMgr()->state();
    app->RunLuaScript();
    EXPECT_EQ(app->LuaMgr()->state(), state);
    Frame();
    EXPECT_TRUE(console_->Contains("hook Update 2"));
    // The type registration line appears once because the second run reuses the state and has
    // nothing to register again.
    EXPECT_EQ(console_->Count("Register lua type cost time"), 1u);
}

TEST_F(GameAppTest, TheStartStepCreatesOneRootAndRestartsTheScriptsOnReEntry) {
    WriteMain(test::kLoggingHooks);
    OfferBundles();
    int languages = 0;
    Services().initLanguage = [&languages] { ++languages; };
    launcher::GameStart step;
    // The first run creates the root on the launcher's own object and runs the main script,
    // without calling ReStart.
    EXPECT_EQ(step.Init(true), launcher::LauncherOperation::NextStep);
    GameApp* app = GameApp::Instance();
    ASSERT_NE(app, nullptr);
    engine::GameObject* appObject = launcher::Launcher::Instance()->gameObject();
    EXPECT_EQ(app->gameObject(), appObject);
    EXPECT_NE(appObject->GetComponent<root::StandbyProtection>(), nullptr);
    EXPECT_EQ(console_->Count("main script ran"), 1u);
    EXPECT_FALSE(console_->Contains("hook ReStart"));

    // A later run of the launcher, after a logout.
    EXPECT_EQ(step.Init(false), launcher::LauncherOperation::NextStep);
    // The second run finds the existing root and calls its ReStart hook instead of running the
    // main script again. The language set-up is not skipped, hence two calls in all.
    EXPECT_EQ(engine::Engine::FindObjectsOfType<GameApp>().size(), 1u);
    EXPECT_EQ(GameApp::Instance(), app);
    EXPECT_EQ(console_->Count("hook ReStart"), 1u);
    EXPECT_EQ(console_->Count("main script ran"), 1u);
    EXPECT_EQ(languages, 2);
}

TEST_F(GameAppTest, AFailingMainScriptIsThrownOnByTheStartStepAndItsNextRunStartsTheScripts) {
    // The first start fails in the script itself, not in its content: the
    // error goes on (the content-error dialog would answer Stop instead).
    WriteMain("starts = (starts or 0) + 1\nif starts == 1 then error('first start fails') end\n"
              "Logman.Log('main script ran')\nfunction ReStart() Logman.Log('hook ReStart') end");
    OfferBundles();
    launcher::GameStart step;
    EXPECT_THROW(step.Init(true), engine::lua::LuaException);
    GameApp* app = GameApp::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->ScriptsRunning());
    // The next run of the launcher finds a root whose scripts never
    // started: it runs them rather than calling "ReStart".
    EXPECT_EQ(step.Init(false), launcher::LauncherOperation::NextStep);
    EXPECT_TRUE(app->ScriptsRunning());
    EXPECT_EQ(console_->Count("main script ran"), 1u);
    EXPECT_FALSE(console_->Contains("hook ReStart"));
}

TEST_F(GameAppTest, TheSampleMainScriptRunsAndQuitsCleanly) {
    const auto scripts = vaskor::test::SourceDir() / "content" / "sample" / "assets" / "Lua";
    const auto sample = scripts / "ZandorStart.lua.bytes";
    // Without the sample content there is nothing to run, so the test is skipped rather than
    // failed.
    if (!std::filesystem::is_regular_file(sample)) GTEST_SKIP() << "no sample content at " << sample;
    // The main script with the scripts it requires (the sample's models are
    // not built here: the animation demo finds no knight and says so).
    for (const auto& e : std::filesystem::directory_iterator(scripts)) {
        std::ifstream in(e.path(), std::ios::binary);
        Write("Lua/" + e.path().filename().string(),
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // The quality demonstration needs the content bundles; here it only
    // shows that the main script runs it once.
    Write("Lua/QualityDemo.lua.bytes", "return {Run = function() Logman.Log('[Test] quality demo ran') end, "
                                       "ListenForTaps = function() end}");
    GameApp* app = NewRoot();
    // The reference turns false once the object is destroyed, so it can be tested after the quit,
    // when the raw pointer may no longer be used.
    engine::Ref<GameApp> root(app);
    app->Init(Services());
    int frames = 0;
    // The script is expected to ask for the quit itself; the limit of 2000 frames, about 67 s of
    // game time, stops the loop if it never does.
    while (!engine::Application::quitRequested() && frames < 2000) {
        Frame(1.0 / 30.0);
        ++frames;
    }
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(console_->Texts(engine::LogType::Exception).empty());
    // The only errors tolerated are those caused by this reduced set-up: services not offered, the
    // knight not built and one sound error matched by its beginning.
    for (auto& e : console_->Texts(engine::LogType::Error))
        EXPECT_TRUE(e.rfind("[GameApp] not available", 0) == 0 || e == "[AnimationDemo] the knight did not load" ||
                    e.rfind("Global FMOD Studio: Encounterd Error: 4 ", 0) == 0)
            << e;
    EXPECT_EQ(console_->Count("[Test] quality demo ran"), 1u);
    EXPECT_TRUE(console_->Contains("[Sample] second 1"));
    EXPECT_TRUE(console_->Contains("[Sample] music Theme playing as instance 0"));
    engine::Engine::Quit();
    EXPECT_TRUE(console_->Contains("[Sample] Destroy"));
    EXPECT_TRUE(console_->Contains("[Sample] routine resumed after one second"));
    // At 30 frames a second, the third second ends on frame 90, which is also the count in the two
    // JSON fields below.
    EXPECT_TRUE(console_->Contains("[Sample] second 3: 90 frames"));
    EXPECT_TRUE(console_->Contains("\"frames\":90"));
    EXPECT_TRUE(console_->Contains("\"lateFrames\":90"));
    EXPECT_FALSE(root) << "quitting destroys the root with its scripts";
}

}  // namespace
