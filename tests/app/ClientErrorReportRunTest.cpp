// The headless client end to end with a main script whose "Update" hook
// fails frame after frame with a new text: each failure is logged, and the
// funnel service hears of ten of them in the minute.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "SampleSets.h"
#include "app/ClientHost.h"
#include "platform/RecordPointManager.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using vaskor::test::LoopbackHttpServer;

TEST(ClientErrorReportRunTest, AHookFailingThirtyFramesWithNewTextsSendsTenReports) {
    // The limit is the process's, as a client's run is: what earlier runs in
    // this test process sent must not count against this one.
    vaskor::platform::RecordPointManager::Instance().ResetErrorLimit();
    const fs::path sample = vaskor::test::SourceDir() / "content" / "sample";
    vaskor::test::TempDir dir;
    const fs::path streaming = dir.path() / "streaming", persistent = dir.path() / "persistent";
    const fs::path src = dir.path() / "src";
    fs::copy(sample / "assets", src, fs::copy_options::recursive);
    // The sample runs its 90 frames and quits. In the first 30 the hook fails
    // after its work, each time with a new text; the frames after leave the
    // reports time to arrive before the client ends.
    const fs::path mainScript = src / "Lua" / "ZandorStart.lua.bytes";
    vaskor::test::WriteAll(mainScript, vaskor::test::ReadAll(mainScript) + R"(
local sampleUpdate = Update
local failures = 0
function Update()
    sampleUpdate()
    if failures < 30 then
        failures = failures + 1
        error("failed in frame " .. failures)
    end
end
)");
    ASSERT_TRUE(vaskor::test::BuildSampleSet(src, "1.0.0", streaming / "AssetBundles", streaming / "VersionInfos.vis").ok);

    LoopbackHttpServer server;
    vaskor::test::AnswerVersion(server, "1.0.0");
    server.OnPost("/point", [](const std::string&) { return vaskor::test::HttpReply{200, "ok"}; });
    vaskor::test::WriteClientConfig(streaming, server);

    // Paced frames (30 a second), so the last 60 frames last 2 s.
    auto o = vaskor::test::FreshRun(persistent, streaming, 30, 20000);
    vaskor::test::ConsoleCapture console;
    ASSERT_EQ(vaskor::app::RunClient(o), 0);
    EXPECT_TRUE(console.Contains("[Sample] asking the engine to quit"));
    EXPECT_GE(console.Count("failed in frame "), 30u) << "every failure is logged";

    // The reports leave on the HTTP workers: wait until none has come for a
    // second.
    auto errorReports = [&server] {
        std::vector<std::string> out;
        for (const auto& body : server.PostBodies("/point")) {
            const auto form = LoopbackHttpServer::DecodeForm(body);
            if (LoopbackHttpServer::FormValue(form, "type") == "2")
                out.push_back(LoopbackHttpServer::FormValue(form, "message").value_or(""));
        }
        return out;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    size_t seen = 0;
    auto quietSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        const size_t n = server.PostBodies("/point").size();
        if (n != seen) {
            seen = n;
            quietSince = std::chrono::steady_clock::now();
        } else if (n > 0 && std::chrono::steady_clock::now() - quietSince > std::chrono::seconds(1)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto reports = errorReports();
    ASSERT_EQ(reports.size(), 10u);
    for (const auto& m : reports) {
        EXPECT_EQ(m.rfind("Game_Motor_Error::Exception_log=", 0), 0u) << m;
        EXPECT_NE(m.find("failed in frame "), std::string::npos) << m;
    }
}

}  // namespace
