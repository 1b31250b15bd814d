// The headless client end to end in a channel build: the launcher waits for
// the publisher SDK, whose Android side answers from a thread of its own;
// the SDK's content-server hosts carry the hot update, and the main script
// logs in through the SDK.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "SampleSets.h"
#include "app/ClientHost.h"
#include "core/CommTools.h"
#include "engine/NativeMessages.h"
#include "engine/RecordingActivity.h"
#include "platform/RecordPointManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using engine::JavaResult;

// The Android side of the publisher SDK: the activity's "Android_InitSdk"
// and "Login" are answered by native messages sent from another thread.
class SdkSide {
public:
    explicit SdkSide(std::string initReply) : initReply_(std::move(initReply)) {
        activity = std::make_shared<engine::RecordingActivity>();
        for (const char* m : {"HideSplash", "SetSdkLanguage", "RecordPoint"}) activity->Answer(m, JavaResult());
        activity->Answer("Android_InitSdk", [this](std::span<const engine::JavaArg>) {
            Later("SDKInit", initReply_);
            return JavaResult();
        });
        activity->Answer("Login", [this](std::span<const engine::JavaArg>) {
            Later("PlatformLogin", R"({"uid":"10001","token":"tk-9f8e7d6c5b4a","deviceId":"dev-1"})");
            return JavaResult();
        });
    }
    ~SdkSide() {
        for (auto& t : threads_) t.join();
    }
    std::shared_ptr<engine::RecordingActivity> activity;

private:
    void Later(std::string method, std::string text) {
        std::lock_guard lock(m_);
        threads_.emplace_back([method = std::move(method), text = std::move(text)] {
            engine::NativeMessages::Send("VaskorSDK", method, text);
        });
    }
    std::string initReply_;
    std::mutex m_;
    std::vector<std::thread> threads_;
};

TEST(ClientSdkRunTest, AChannelBuildWaitsForTheSdkUpdatesFromItsHostsAndLogsIn) {
    const fs::path sample = vaskor::test::SourceDir() / "content" / "sample";
    vaskor::test::TempDir dir;
    const fs::path streaming = dir.path() / "streaming", persistent = dir.path() / "persistent";
    ASSERT_TRUE(vaskor::test::BuildSampleSet(sample / "assets", "1.0.0", streaming / "AssetBundles",
                                             streaming / "VersionInfos.vis")
                    .ok);
    // The new version lies only under the SDK hosts' content folder
    // ("<host>/gorv/<GroupId>/"); the update service's own list leads nowhere.
    const fs::path serverRoot = dir.path() / "server" / "gorv" / "1" / "android" / "1.0.1";
    ASSERT_TRUE(vaskor::test::BuildSampleSet(sample / "assets", "1.0.1", serverRoot / "AssetBundles",
                                             serverRoot / "VersionInfos.vis")
                    .ok);
    vaskor::test::LoopbackHttpServer server;
    for (const auto& e : fs::recursive_directory_iterator(dir.path() / "server"))
        if (e.is_regular_file())
            server.Put("/" + e.path().lexically_relative(dir.path() / "server").generic_string(),
                       vaskor::test::ReadAll(e.path()));
    vaskor::test::AnswerVersion(server, "1.0.1", "/nowhere/");
    vaskor::test::WriteClientConfig(streaming, server, "channel");

    // Two hosts for the same server.
    const std::string port = server.Base().substr(server.Base().rfind(':'));
    const std::string hosts = server.Base() + "," + "http://localhost" + port;
    nlohmann::json domains = {{"domainList", {server.Base(), "http://localhost" + port}}};
    nlohmann::json init = {{"snid", "3"}, {"switchAccountType", "2"}, {"CDNPath", domains.dump()}};
    SdkSide side(init.dump());
    engine::AndroidActivity::SetCurrent(side.activity);

    std::vector<std::string> funnel;
    auto& points = vaskor::platform::RecordPointManager::Instance();
    points.sender = [&funnel](const std::string&, const vaskor::platform::RecordPointQuery& q) {
        funnel.push_back(q.message);
    };

    // Paced frames: the SDK step asks after 5 s of real time.
    const auto o = vaskor::test::FreshRun(persistent, streaming, 200, 20000);
    vaskor::test::ConsoleCapture console;
    const int rc = vaskor::app::RunClient(o);
    points.sender = nullptr;
    engine::AndroidActivity::SetCurrent(nullptr);
    ASSERT_EQ(rc, 0);

    EXPECT_EQ(side.activity->CallsOf("Android_InitSdk").size(), 1u);
    EXPECT_EQ(std::count(funnel.begin(), funnel.end(), "Game_SDKLaunch_over"), 2) << "once per launcher run";
    EXPECT_TRUE(console.Contains("SDK CDNPath = " + hosts));
    EXPECT_FALSE(console.Contains("SDK CDN主机列表为空"));
    EXPECT_GE(server.Hits("/gorv/1/android/1.0.1/VersionInfos.vis"), 1) << "the update came from the SDK's hosts";
    EXPECT_EQ(console.Count("------------启动器开始重启"), 1u);
    EXPECT_EQ(vaskor::core::CommTools::Version(), "1.0.1");
    // The main script's login: answered once, with nil.
    EXPECT_EQ(side.activity->CallsOf("Login").size(), 1u);
    EXPECT_EQ(console.Count("[Sample] SDK login answered: nil, uid 10001"), 1u);
    EXPECT_FALSE(console.Contains("tk-9f8e7d6c5b4a"));
    EXPECT_TRUE(console.Contains("[Sample] asking the engine to quit"));
}

}  // namespace
