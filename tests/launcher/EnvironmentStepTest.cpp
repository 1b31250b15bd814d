/*
 * Tests the launcher's environment step on the launcher's own instance, with content files,
 * configuration and device data written by the fixture. Init is checked through what it leaves
 * behind: the order of its log lines, engine settings, the UI root, the components on the SDK host
 * object and the stored preferences. Other tests follow the hook that turns logged exceptions into
 * record points, up to a local HTTP server. Because the launcher, the configuration and several
 * managers are shared singletons, the fixture prepares them before each test and puts them back
 * afterwards. Files and configuration have to be in place before Init is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <thread>

#include "content/AssetContentFixture.h"
#include "content/GameLanguage.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "core/EncryptUtil.h"
#include "engine/Engine.h"
#include "engine/HttpSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/TextResources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiClasses.h"
#include "launcher/InitEnvironment.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "net/HttpManager.h"
#include "platform/AndroidSDK.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/RecordPointManager.h"
#include "render/QualityManager.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace vaskor;
using launcher::InitEnvironment;
using launcher::UiManager;
using launcher::UIDefine;

class EnvironmentStepTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        engine::ui::RegisterUiClasses();
        launcher::RegisterLauncherComponents();
        content::GameLanguage::DestroyInstance();
        // Changes a copy of the current device data, so everything but the identifier keeps its
        // value. The known text lets a test search the log for it.
        engine::DeviceInfo d = engine::SystemInfo::Get();
        d.deviceUniqueIdentifier = "device-0123456789-secret";
        engine::SystemInfo::Set(d);
        // The reference resolution of 1920 by 1080 in this template is what the size check on the
        // root relies on later.
        Write("Prefabs/ui/start/Canvas.prefab.m3d",
              R"({"kind":"template","name":"Canvas","layer":5,"components":[{"type":"Engine.RectTransform"},)"
              R"({"type":"Engine.Canvas"},{"type":"Engine.UI.CanvasScaler","data":{"uiScaleMode":1,"referenceResolution":[1920,1080]}}]})");
        Write("Prefabs/ui/Loading/ProgressPanel/ProgressPanel.prefab.m3d", R"({"kind":"template","name":"ProgressPanel"})");
        Write("DynLoad/Launcher/LauncherMultiLanguage.json", R"({"RETRY":{"Chinese":"重试","English":"Retry"}})");
        // Each Preset lists the level of a feature for the low, middle and high device class. In
        // the high column FPS gets 1 and feature 2 gets 3, the values the first test expects.
        Write("DynLoad/Quality/QualityConfigs.asset.m3d",
              R"({"kind":"data","fields":{"$class":"Vaskor.Quality.Runtime.QualityConfigs","Configs":[)"
              R"({"Feature":"FPS","Levels":2,"Preset":[0,0,1]},{"Feature":2,"Levels":4,"Preset":[0,1,3]}]}})");
        // Packs the files written above, so a file added after this line would not be found by the
        // loader.
        ASSERT_TRUE(Build());
        SetConfig(R"({"SDKType":"win","GroupId":"7"})");
        // The count of reported errors is shared by the whole process; without a reset, earlier
        // tests could use up the limit and later reports would be missing.
        platform::RecordPointManager::Instance().ResetErrorLimit();
        platform::RecordPointManager::Instance().sender = [this](const std::string&, const platform::RecordPointQuery& q) {
            sent.push_back(q.message);
        };
        launcher::Launcher* l = launcher::Launcher::Instance();
        // Replaces the real version set-up with a note of its argument, so a test sees whether an
        // install over an old version was found, without running it.
        l->Services().environment.initVersionControl = [this](bool force) { versionInits.push_back(force); };
        // The step is taken by its position in the launcher's list. The cast gives null if another
        // step stands there, and the next line then stops the set-up.
        env = dynamic_cast<InitEnvironment*>(l->Steps()[1].get());
        ASSERT_NE(env, nullptr);
    }
    void TearDown() override {
        // Guards against a null step after a failed set-up, and against resetting a step that a
        // test never started or has already reset.
        if (env && env->Initialised()) env->ResetStep();
        platform::RecordPointManager::Instance().sender = nullptr;
        // The replaced hook captures this fixture, so the defaults have to be back before the
        // fixture is destroyed.
        launcher::Launcher::Instance()->Services().environment = launcher::EnvironmentHooks::Defaults();
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        content::GameLanguage::DestroyInstance();
        engine::SystemInfo::Reset();
        core::Config::Destroy();
        AssetContentTest::TearDown();
    }
    void SetConfig(const std::string& json) {
        std::filesystem::create_directories(engine::TextResources::Folder());
        std::ofstream(engine::TextResources::Folder() + "/config.json") << json;
        // The loaded configuration is cached; dropping it makes the next access read the file just
        // written.
        core::Config::Destroy();
    }
    // Position of the first console line starting with `text`, or -1.
    int Line(const std::string& text) {
        auto lines = console_->Texts(engine::LogType::Log);
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(text, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    // Counts objects by name through their transforms, which shows a second host object where Find
    // would return just one.
    static size_t Named(const std::string& name) {
        size_t n = 0;
        for (auto* t : engine::Engine::FindObjectsOfType<engine::Transform>(true)) n += t->gameObject()->name() == name;
        return n;
    }

    InitEnvironment* env = nullptr;
    std::vector<std::string> sent;
    std::vector<bool> versionInits;
};

TEST_F(EnvironmentStepTest, InitRunsItsPartsInOrder) {
    console_->Clear();
    EXPECT_EQ(env->Init(true), launcher::LauncherOperation::NextStep);
    const char* order[] = {"--------------------------------------------------------------", "Init Settings", "Init Loader",
                           "推荐质量等级 : High", "Init LauncherMultiLanguage", "Init UIRoot", "Init SDK Environment",
                           "Platform : android ------ Channel : False", "当前质量预设等级为 : Recommend"};
    int last = -1;
    for (const char* o : order) {
        int at = Line(o);
        // Catches two faults at once: a missing line gives -1, and a line that came too early
        // gives a position not above the last one. Neither is greater than the value before it.
        EXPECT_GT(at, last) << o;
        last = at;
    }
    EXPECT_EQ(versionInits, (std::vector<bool>{false})) << "same application version: no cover install";
    EXPECT_FALSE(core::CommTools::IsCoverInstall());
    // These are process-wide network settings, made here before the first request goes out.
    EXPECT_EQ(engine::HttpSettings::maxConnectionsPerHost.load(), 100);
    EXPECT_FALSE(engine::HttpSettings::useNagleAlgorithm.load());
    EXPECT_EQ(engine::Application::sleepTimeout(), -1);
    EXPECT_TRUE(engine::Application::runInBackground());

    engine::GameObject* root = env->UIRoot();
    ASSERT_NE(root, nullptr);
    // The step and the UI manager have to share one root, or panels would open under an object
    // that the step never unloads.
    EXPECT_EQ(UiManager::Instance().UIRoot.get(), root);
    EXPECT_EQ(root->transform()->position().y, 100.0f);
    // The root has to survive a scene change, as the launcher's panels stay open across it.
    EXPECT_TRUE(root->dontDestroyOnLoad());
    auto* rt = engine::ui::GetRectTransform(root);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta().x, 1920.0f);
    EXPECT_EQ(rt->sizeDelta().y, 1080.0f);

    engine::GameObject* host = engine::GameObject::Find("VaskorSDK");
    ASSERT_NE(host, nullptr);
    auto* helper = host->GetComponent<platform::PlatformHelper>();
    ASSERT_NE(helper, nullptr);
    // The platform type does not follow the SDKType in the configuration, which says "win" here.
    EXPECT_EQ(helper->type, "android");
    EXPECT_FALSE(helper->Channel);
    EXPECT_NE(host->GetComponent<platform::AndroidPlatform>(), nullptr);
    EXPECT_NE(host->GetComponent<platform::AndroidSDK>(), nullptr);
    EXPECT_EQ(host->GetComponent<platform::SDKHelper>(), nullptr) << "not a channel build";
    EXPECT_TRUE(platform::CDKeySDKImpl::Instance()->isChina);
    EXPECT_NE(host->GetComponent<net::HttpManager>(), nullptr);
    EXPECT_FALSE(console_->Contains("[InitEnvironment] not available in this build"));

    EXPECT_EQ(launcher::LauncherMultiLanguage::Instance().GetText("RETRY", "English"), "Retry");
    // The preset is stored as Recommend, which is 3, and not as the level it leads to. The
    // features then take the recommended level, High, which is why the two checks below read the
    // third column.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Quality_PresetLevelKey"), 3);
    EXPECT_EQ(render::QualityManager::Instance().GetFeatureQualityLevel(render::EQualityFeature::Shadow), 3);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60) << "FPS at the high column";
}

TEST_F(EnvironmentStepTest, TheDeviceIdentifierIsKeyedByAPerInstallSalt) {
    // Runs Init again and cuts the identifier out of the report, from its label to the end of that
    // line. If no line break follows, the length becomes very large and substr stops at the end of
    // the text.
    auto reported = [&] {
        console_->Clear();
        env->Init(true);
        for (const auto& line : console_->Texts(engine::LogType::Log)) {
            const auto at = line.find("deviceUniqueIdentifier : hmac:");
            if (at != std::string::npos) return line.substr(at, line.find_first_of("\r\n", at) - at);
        }
        return std::string();
    };
    const std::string first = reported();
    // An empty text means that the line was not found; two empty texts would otherwise pass as
    // equal.
    ASSERT_FALSE(first.empty());
    const std::string salt = engine::PlayerPrefs::GetString("DeviceLogSalt");
    // Read after the first Init, because that call draws the salt and stores it.
    EXPECT_EQ(salt.size(), 64u);
    EXPECT_EQ(reported(), first) << "one install: the logs match";
    // A new install (preferences wiped) draws a new salt: its logs cannot be
    // matched with the old ones, nor with a plain hash of the identifier.
    engine::PlayerPrefs::DeleteAll();
    // With the stored salt gone, Init draws another one, and the same identifier gives a different
    // text.
    const std::string second = reported();
    EXPECT_NE(engine::PlayerPrefs::GetString("DeviceLogSalt"), salt);
    EXPECT_NE(second, first);
    EXPECT_EQ(first.find(vaskor::core::EncryptUtil::CalculateMD5Text("device-0123456789-secret")), std::string::npos);
}

TEST_F(EnvironmentStepTest, DeviceReportComesInPiecesAndHashesTheIdentifier) {
    console_->Clear();
    env->Init(true);
    // Looks through the whole console and not just the identifier's line, so the raw value may not
    // slip into another message.
    EXPECT_FALSE(console_->Contains("device-0123456789-secret"));
    EXPECT_TRUE(console_->Contains("deviceUniqueIdentifier : hmac:"));
    EXPECT_TRUE(console_->Contains("TextureFormat RGBA32 Support is : True"));
    EXPECT_FALSE(console_->Contains("TextureFormat ASTC_RGBA_4x4 Support is")) << "values 54 to 61 are skipped";
    auto lines = console_->Texts(engine::LogType::Log);
    int pieces = 0;
    for (auto& l : lines)
        if (l.find(" Support is : ") != std::string::npos) {
            ++pieces;
            // A piece is closed once it has passed 500 characters, so it can run over by its last
            // entry; 120 more leaves room for that.
            EXPECT_LT(l.size(), 500u + 120u) << "a piece is a little over 500 characters";
        }
    // One long message would pass the other checks only by being short, so the number of pieces
    // shows that the report was really split.
    EXPECT_GT(pieces, 3);
}

TEST_F(EnvironmentStepTest, ExceptionsBecomeFunnelEventsAndPlainErrorsDoNot) {
    env->Init(true);
    // Only the log type decides: an error line is left alone, whatever its text says.
    engine::Debug::LogError("just an error");
    EXPECT_TRUE(sent.empty());
    engine::Debug::LogException(std::runtime_error("boom"));
    ASSERT_EQ(sent.size(), 1u);
    // The event name comes first, then "::" and the logged text, so the record can be sorted by
    // its start while the message stays readable.
    EXPECT_EQ(sent[0].rfind("Game_Motor_Error::Exception_log=", 0), 0u) << sent[0];
    EXPECT_NE(sent[0].find("boom"), std::string::npos);
}

TEST_F(EnvironmentStepTest, AReportThatLogsAnExceptionIsNotReportedAgain) {
    env->Init(true);
    int reports = 0;
    // This sender calls the log handler again while the first report is still being sent. Without
    // a guard each report would cause the next one and the calls would never end; with it the
    // count stays at 1.
    platform::RecordPointManager::Instance().sender = [&](const std::string&, const platform::RecordPointQuery&) {
        ++reports;
        // An engine whose log hook re-enters, as a sender failing loudly would.
        InitEnvironment::handleLog("inner", "", static_cast<int>(engine::LogType::Exception));
    };
    engine::Debug::LogException(std::runtime_error("outer"));
    EXPECT_EQ(reports, 1);
}

// The step's own sender: the query goes out through the host object's HTTP
// component to "RecodePointURL", every value intact, the session key unlogged.
TEST_F(EnvironmentStepTest, FunnelEventsLeaveThroughTheHttpComponent) {
    test::LoopbackHttpServer peer;
    peer.OnPost("/point", [](const std::string&) { return test::HttpReply{200, "ok"}; });
    SetConfig(R"({"SDKType":"win","RecodePointURL":")" + peer.Base() + R"(/point"})");
    // The step installs its own sender only where none is set, so the fixture's sender has to be
    // removed before Init.
    platform::RecordPointManager::Instance().sender = nullptr;
    platform::RecordPointManager::Instance().preMsg.clear();
    env->Init(true);
    // Both this value and the one below hold characters that separate fields in a form body. Sent
    // without escaping, "a&b=c+d" would break into two fields and its plus would turn into a
    // space.
    engine::PlayerPrefs::SetString("ZandorSessionKey", "s3cr3t&k=1");
    platform::RecordPointManager::Instance().RecordPoinWithLocal("Game_Start", "a&b=c+d");
    // The request moves on with the engine's frames while the server answers in real time, so the
    // loop does both, with ten seconds as its limit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (peer.PostBodies("/point").empty() && std::chrono::steady_clock::now() < end) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto bodies = peer.PostBodies("/point");
    ASSERT_EQ(bodies.size(), 1u);
    const auto form = test::LoopbackHttpServer::DecodeForm(bodies[0]);
    // The exact count shows that no value was split into extra fields and none was dropped.
    EXPECT_EQ(form.size(), 11u);
    EXPECT_EQ(test::LoopbackHttpServer::FormValue(form, "step"), "6");
    EXPECT_EQ(test::LoopbackHttpServer::FormValue(form, "message"), "Game_Start::a&b=c+d");
    EXPECT_EQ(test::LoopbackHttpServer::FormValue(form, "sessionKey"), "s3cr3t&k=1");
    EXPECT_EQ(test::LoopbackHttpServer::FormValue(form, "type"), "1");
    // Gives the reply a few frames to be handled, so anything logged at that point is covered by
    // the search below.
    Frames(3);
    EXPECT_FALSE(console_->Contains("s3cr3t"));
}

TEST_F(EnvironmentStepTest, ResetClosesPanelsUnloadsTheRootAndASecondInitRebuildsOnlyWhatItMust) {
    env->Init(true);
    auto* loaderBefore = content::GameLoader::Instance();
    ASSERT_NE(UiManager::Instance().OpenUI(UIDefine::eProgressPanel, nullptr), nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested later where a raw
    // pointer could not.
    engine::Ref<engine::GameObject> oldRoot(env->UIRoot());
    env->ResetStep();
    EXPECT_EQ(UiManager::Instance().GetUI(UIDefine::eProgressPanel), nullptr);
    EXPECT_FALSE(UiManager::Instance().IsInit());
    // Destroying takes effect with the next frame, so the Ref is checked only after it.
    Frame();
    EXPECT_FALSE(oldRoot) << "the root went back to the loader";
    EXPECT_FALSE(env->HookRegistered());
    engine::Debug::LogException(std::runtime_error("while reset"));
    // With the hook removed, an exception between two runs is not reported.
    EXPECT_TRUE(sent.empty());

    console_->Clear();
    env->Init(false);
    EXPECT_EQ(Named("VaskorSDK"), 1u);
    // The missing log line shows that the SDK part was skipped: its host object is kept through a
    // reset, and building it again would double its components.
    EXPECT_EQ(Line("Init SDK Environment"), -1);
    EXPECT_EQ(content::GameLoader::Instance(), loaderBefore);
    // The loader component is also reused, while the root and the UI manager, both taken down by
    // the reset, are set up again.
    EXPECT_EQ(launcher::Launcher::Instance()->gameObject()->GetComponents<content::MobileLoader>().size(), 1u);
    EXPECT_NE(env->UIRoot(), nullptr);
    EXPECT_TRUE(UiManager::Instance().IsInit());
    EXPECT_NE(UiManager::Instance().OpenUI(UIDefine::eProgressPanel, nullptr), nullptr) << "the loader works again";
    engine::Debug::LogException(std::runtime_error("after"));
    EXPECT_EQ(sent.size(), 1u) << "one hook registration";

    // A run after a logout (no reset): the root and the one hook are kept.
    engine::GameObject* root = env->UIRoot();
    // Only the UI manager is reset here, not the step, so Init finds its root and its hook still
    // in place.
    UiManager::Instance().Reset();
    env->Init(false);
    EXPECT_EQ(env->UIRoot(), root);
    engine::Debug::LogException(std::runtime_error("again"));
    // One more than before: a second registration of the hook would have reported this exception
    // twice and given 3.
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(EnvironmentStepTest, ChannelBuildAddsTheSdkFacadeAndCoverInstallIsReported) {
    SetConfig(R"({"SDKType":"channel","GroupId":"42"})");
    // A stored version other than the application's is what marks an install over an old one. The
    // flag then reaches the version set-up as true, where the first test got false.
    core::CommTools::SetAppBaseVersion("0.9.0");
    console_->Clear();
    env->Init(true);
    EXPECT_TRUE(console_->Contains("检测到覆盖安装！"));
    EXPECT_EQ(versionInits, (std::vector<bool>{true}));
    auto* sdk = engine::GameObject::Find("VaskorSDK")->GetComponent<platform::SDKHelper>();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->sdkType, "android");
    // The group id is copied from the configuration to the SDK component, so the file has to be
    // written before Init.
    EXPECT_EQ(sdk->mGroupId, "42");
    // The same configuration value sets the helper's flag and adds the SDK component; in the first
    // test both are absent.
    EXPECT_TRUE(platform::PlatformHelper::instance()->Channel);
    EXPECT_TRUE(console_->Contains("Platform : android ------ Channel : True"));
}

}  // namespace
