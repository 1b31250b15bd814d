#include <gtest/gtest.h>

#include "app/ClientHost.h"
#include "support/EngineFixture.h"

namespace {

TEST(ClientRunTest, HeadlessClientRunsTheLauncherStepsUpToTheContentUpdate) {
    vaskor::test::TempDir dir;
    vaskor::test::ConsoleCapture console;
    vaskor::app::HostOptions o;
    o.persistent = (dir.path() / "persistent").string();
    o.streaming = (dir.path() / "streaming").string();
    o.fps = 0;
    o.echo = false;
    o.frameLimit = 20;
    ASSERT_EQ(vaskor::app::RunClient(o), 0);
    std::vector<std::string> starts;
    for (auto& t : console.Texts(engine::LogType::Log))
        if (t.rfind("------------开始启动步骤 : ", 0) == 0) starts.push_back(t.substr(0, t.find(',')));
    // Empty folders: no build configuration names an update service, so the
    // run goes as far as the content update and waits there.
    ASSERT_EQ(starts.size(), 7u);
    EXPECT_EQ(starts.front(), "------------开始启动步骤 : 检测android AssetPack文件");
    EXPECT_EQ(starts.back(), "------------开始启动步骤 : 下载资源");
    EXPECT_EQ(console.Count("------------启动器开始启动 "), 1u);
}

}  // namespace
