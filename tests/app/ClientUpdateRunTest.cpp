// The headless client end to end over a hot update: the streaming folder holds
// the sample content set as 1.0.0, the build configuration points at a
// loopback update service that announces 1.0.1, whose content differs only in
// the main script. The client downloads the changed bundles, restarts the
// launcher, and runs the new main script.

#include <gtest/gtest.h>

#include "support/SourceDir.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ClientHost.h"
#include "SampleSets.h"
#include "core/AssemblyLinker.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "engine/Application.h"
#include "engine/Dispatcher.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using vaskor::core::AssemblyLinker;
using vaskor::core::MessageDefine;
using vaskor::core::MessageParams;

using vaskor::test::ReadAll;

struct DialogRecorder {
    std::vector<std::string> dialogs;
    void OnMessage(MessageDefine id, const MessageParams& p) {
        if (id == MessageDefine::OpenUI && AssemblyLinker::GetCallback(p, "okCallBack"))
            dialogs.push_back(AssemblyLinker::GetText(p, "content"));
    }
};

TEST(ClientUpdateRunTest, HeadlessClientUpdatesTheSampleSetRestartsAndRunsTheNewMainScript) {
    const fs::path sample = vaskor::test::SourceDir() / "content" / "sample";
    vaskor::test::TempDir dir;
    const fs::path persistent = dir.path() / "persistent";
    vaskor::test::SampleUpdate update;
    ASSERT_TRUE(update.Build(dir.path()));
    const fs::path& streaming = update.streaming;
    const fs::path& serverRoot = update.serverRoot;
    const std::string& luaBundle = update.luaBundle;
    // What the update downloads: every bundle of B whose bytes A lacks, and
    // the main bundle, which comes with every update.
    int64_t changed = 0;
    for (const auto& nb : update.b.bundles) {
        bool same = false;
        for (const auto& ob : update.a.bundles) same = same || (ob.name == nb.name && ob.md5 == nb.md5);
        if (!same || nb.isMain) changed += static_cast<int64_t>(nb.size);
    }
    ASSERT_NE(ReadAll(streaming / "AssetBundles" / luaBundle), ReadAll(serverRoot / "AssetBundles" / luaBundle));

    // The dialog is answered by the sample's input file, which taps its OK
    // button through the event system as a player would.
    DialogRecorder answerer;
    AssemblyLinker::AddListener(vaskor::core::AssemblyMessage(&answerer, &DialogRecorder::OnMessage));

    auto o = vaskor::test::FreshRun(persistent, streaming, 0, 400000);
    vaskor::test::ConsoleCapture console;
    o.inputFile = (sample / "input" / "answer-download.txt").string();
    const int rc = vaskor::app::RunClient(o);
    AssemblyLinker::RemoveListener(vaskor::core::AssemblyMessage(&answerer, &DialogRecorder::OnMessage));
    ASSERT_EQ(rc, 0);
    const auto all = console.AllTexts();
    auto at = [&all](std::string_view needle) {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].find(needle) != std::string::npos) return static_cast<long>(i);
        return -1L;
    };

    EXPECT_EQ(ReadAll(persistent / "AssetBundles" / luaBundle), ReadAll(serverRoot / "AssetBundles" / luaBundle));
    EXPECT_EQ(console.Count("------------启动器开始重启"), 1u);
    EXPECT_EQ(console.Count(vaskor::test::SampleUpdate::kLineB), 1u);
    EXPECT_EQ(console.Count(vaskor::test::SampleUpdate::kLineA), 0u)
        << "A's main script never runs: the start step follows the download";
    EXPECT_LT(at("------------启动器开始重启"), at(vaskor::test::SampleUpdate::kLineB));
    EXPECT_TRUE(console.Contains("[Sample] asking the engine to quit")) << "B's main script ran its frames";
    // One confirmation, for the download, naming the network and the size.
    ASSERT_EQ(answerer.dialogs.size(), 1u) << (answerer.dialogs.empty() ? "" : answerer.dialogs[0]);
    const std::string& tip = answerer.dialogs[0];
    EXPECT_NE(tip.find(vaskor::core::CommTools::CountSize(changed)), std::string::npos) << tip;
    bool network = false;
    for (const char* word : {"Wi-Fi", "mobile data", "WiFi网络", "移动网络"}) network = network || tip.find(word) != std::string::npos;
    EXPECT_TRUE(network) << tip;
    EXPECT_EQ(tip.find('{'), std::string::npos) << tip;
    // The dialog as the console showed it.
    EXPECT_TRUE(console.Contains("[Panel] eConfirmPanel ConfirmPanel(Clone)\n"));
    EXPECT_TRUE(console.Contains("  text   Canvas(Clone)/ConfirmPanel(Clone)/TxtContent: " + tip + "\n"));
    EXPECT_TRUE(console.Contains("  button Canvas(Clone)/ConfirmPanel(Clone)/BtnOK\n"));
}

}  // namespace
