/*
 * Tests the download step without a real update: a subclass replaces the update's state, progress,
 * start and reset with plain fields and records. The tests set a state, call Update and check the
 * step's answer, its texts and the black panel it opens. Messages sent through AssemblyLinker are
 * followed to three ends: the platform helper's flag, the record point sender and the SDK calls
 * that reach a recording Android activity. Init starts the update and registers the relays, and
 * both ResetStep and FinishStep undo that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AssemblyLinker.h"
#include "core/CommTools.h"
#include "launcher/DownloadAssets.h"
#include "content/GameLanguage.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "engine/RecordingActivity.h"
#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/RecordPointManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::launcher;
using vaskor::content::ERunType;
using vaskor::content::EStep;
using vaskor::core::AssemblyLinker;
using vaskor::core::MessageDefine;
using vaskor::core::MessageParams;
using engine::GameObject;
using Op = LauncherOperation;
namespace platform = vaskor::platform;

// The step over a scripted hot update: the test sets its step and progress.
class ScriptedDownload : public DownloadAssets {
public:
    EStep step = EStep::GetVersion;
    int64_t progress = 0, total = 0;
    // One entry per StartUpdate call; runs and cdn grow together, so the same index in both
    // belongs to the same run.
    std::vector<ERunType> runs;
    std::vector<std::string> cdn;
    int resets = 0;

protected:
    EStep UpdateStep() const override { return step; }
    int64_t UpdateProgress() const override { return progress; }
    int64_t UpdateTotal() const override { return total; }
    void StartUpdate(ERunType type, const std::string& sdkCdnList) override {
        runs.push_back(type);
        cdn.push_back(sdkCdnList);
    }
    void ResetUpdate() override { ++resets; }
};

class DownloadAssetsTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterLauncherComponents();
        // Panels become empty objects named after their path, and each load is noted in opened, so
        // a test can count how often a panel was created.
        UiManager::Instance().SetTemplateLoader(
            [this](const std::string& path) {
                opened.push_back(path);
                return GameObject::Create(path);
            },
            [](GameObject* go) { engine::Object::Destroy(go); });
        UiManager::Instance().Init(GameObject::Create("Canvas"));
        host = GameObject::Create("VaskorSDK");
        helper = host->AddComponent<platform::PlatformHelper>();
        auto& rp = platform::RecordPointManager::Instance();
        // Replaces the real sender, so points are collected here and not sent out.
        rp.sender = [this](const std::string&, const platform::RecordPointQuery& q) { points.push_back(q.message); };
    }
    void TearDown() override {
        auto& rp = platform::RecordPointManager::Instance();
        // The sender captures this fixture and has to go before the fixture does, or a later point
        // would call into a destroyed object.
        rp.sender = nullptr;
        engine::AndroidActivity::SetCurrent(nullptr);
        LauncherMultiLanguage::DestroyInstance();
        // Reset comes before the loader is taken away, while the function that destroys panel
        // objects is still set.
        UiManager::Instance().Reset();
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        EngineTest::TearDown();
    }
    // Sends one message of each relayed kind, so every count in the tests grows by a fixed amount
    // per registered listener.
    void SendAll() {
        AssemblyLinker::Send(MessageDefine::SetUpdateAPPVersion, MessageParams{{"isUpdate", std::string("1")}});
        AssemblyLinker::Send(MessageDefine::RecordPoint,
                             MessageParams{{"param", std::string("Game_Update_Start")}, {"extraMsg", std::string("v2")}});
        AssemblyLinker::Send(MessageDefine::RecordUpdatePoint,
                             MessageParams{{"param", std::string("hot")}, {"extraMsg1", std::string("a")}});
    }
    GameObject* host = nullptr;
    platform::PlatformHelper* helper = nullptr;
    // The facade over the Android bridge: its SDK records reach the activity.
    void AddSdk() {
        activity = std::make_shared<engine::RecordingActivity>();
        // The answer is set before the activity becomes current, so the first SDK call already
        // finds it.
        activity->Answer("RecordPoint", engine::JavaResult());
        engine::AndroidActivity::SetCurrent(activity);
        host->AddComponent<platform::AndroidSDK>();
        host->AddComponent<platform::SDKHelper>()->sdkType = "android";
    }
    std::vector<std::string> SdkRecords() const {
        std::vector<std::string> out;
        // The first argument of each call is the JSON text of the record.
        for (const auto& c : activity->CallsOf("RecordPoint")) out.push_back(c.args.at(0).text());
        return out;
    }
    std::shared_ptr<engine::RecordingActivity> activity;
    std::vector<std::string> opened, points;
    const std::string blackPath = "Prefabs/ui/start/BlackPanel/BlackPanel.prefab";
};

TEST_F(DownloadAssetsTest, RelaysTheUpdatesMessagesOnceEachPerRun) {
    AddSdk();
    ScriptedDownload step;
    EXPECT_EQ(step.Init(true), Op::UpdateProgressUI);
    // Were the relays added twice, each message below would arrive twice and the lists would hold
    // double entries.
    step.Init(true);  // a second Init in the same run does not register twice
    SendAll();
    EXPECT_TRUE(helper->isUpdateAPPVersion);
    // Name and extra text are joined with "::". This message also goes to the SDK, while the
    // RecordUpdatePoint message goes to the SDK alone, so one round makes one point and two SDK
    // records.
    EXPECT_EQ(points, (std::vector<std::string>{"Game_Update_Start::v2"}));
    EXPECT_EQ(SdkRecords(), (std::vector<std::string>{R"({"eventType":"Game_Update_Start::v2","extension":"v2"})",
                                                      R"({"eventType":"hot","param1":"a"})"}));

    // A restart: reset, then the next run registers again, once.
    step.ResetStep();
    SendAll();
    // Still 1: after the reset no relay is listening, so this round is lost.
    EXPECT_EQ(points.size(), 1u);
    step.Init(false);
    SendAll();
    EXPECT_EQ(points.size(), 2u);
    // Two SDK records from each of the two rounds with a relay make 4; the round after the reset
    // added none.
    EXPECT_EQ(SdkRecords().size(), 4u);
    EXPECT_EQ(step.resets, 1);

    AssemblyLinker::Send(MessageDefine::SetUpdateAPPVersion, MessageParams{});  // missing key: "0"
    EXPECT_FALSE(helper->isUpdateAPPVersion);

    step.FinishStep();
    SendAll();
    EXPECT_EQ(points.size(), 2u);
    // ResetStep and FinishStep each reset the update once.
    EXPECT_EQ(step.resets, 2);
}

TEST_F(DownloadAssetsTest, RunTypeFollowsTheLogoutStateAndTheSdkCdnListIsHandedOn) {
    host->AddComponent<platform::SDKHelper>()->CDNPath = "cdn1.example,cdn2.example";
    // The logout state is read when Init starts the update, so it has to be set before that call.
    // Clearing it before the second Init gives the plain run type.
    Launcher::Instance()->SetGameLogoutState(true);
    ScriptedDownload step;
    step.Init(false);
    Launcher::Instance()->SetGameLogoutState(false);
    step.ResetStep();
    step.Init(false);
    EXPECT_EQ(step.runs, (std::vector<ERunType>{ERunType::LauncherWithLogout, ERunType::Launcher}));
    EXPECT_EQ(step.cdn[0], "cdn1.example,cdn2.example");
}

TEST_F(DownloadAssetsTest, RebootShowsTheBlackPanelForHalfASecondFirst) {
    ScriptedDownload step;
    step.Init(true);
    step.step = EStep::Download;
    EXPECT_EQ(step.Update(1, 0.1f), Op::UpdateProgressUI);
    step.step = EStep::Reboot;
    // The first frame in the Reboot state only opens the panel and starts the fade, and the
    // restart itself is held back.
    EXPECT_EQ(step.Update(2, 0.1f), Op::UpdateProgressUI);
    EXPECT_NE(UiManager::Instance().GetUI(UIDefine::eBlackPanel), nullptr);
    EXPECT_EQ(step.fadeState(), 1);
    EXPECT_EQ(step.Update(3, 0.2f), Op::UpdateProgressUI);  // 0.2 s
    EXPECT_EQ(step.Update(4, 0.2f), Op::UpdateProgressUI);  // 0.4 s
    EXPECT_EQ(step.fadeState(), 1);
    EXPECT_EQ(step.Update(5, 0.2f), Op::UpdateProgressUI);  // 0.6 s: faded
    EXPECT_EQ(step.fadeState(), 2);
    // The end of the fade and the restart fall in separate calls: state 2 is reached while the
    // step still asks for a refresh, and the next call answers Reboot even with a frame time of
    // zero.
    EXPECT_EQ(step.Update(6, 0.0f), Op::Reboot);
    // Five Updates ran in the Reboot state, yet the panel was loaded once.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), blackPath), 1);
    // The next run starts without a fade.
    step.ResetStep();
    step.Init(false);
    // A fade state left at 2 would let a later restart skip the black panel.
    EXPECT_EQ(step.fadeState(), 0);
    step.step = EStep::Finish;
    EXPECT_EQ(step.Update(7, 0.1f), Op::NextStep);
}

TEST_F(DownloadAssetsTest, TipsAndSliderFollowTheUpdateStep) {
    ScriptedDownload step;
    step.progress = 2048;
    step.total = 3 * 1024 * 1024;
    // Drops any table loaded earlier, so the texts come only from the JSON below.
    LauncherMultiLanguage::DestroyInstance();
    vaskor::content::GameLanguage::Instance().SetCurrentLanguage("English");
    ASSERT_TRUE(LauncherMultiLanguage::Instance().InitFromText(
        R"({"GET_UPDATE_INFO":{"English":"info"},"CHECK_ASSETS":{"English":"check"},)"
        R"("DOWNLOADING":{"English":"{1} / {0} {2}"},"MOVE_FILE":{"English":"move"}})"));
    using vaskor::core::CommTools;
    // The template puts {1} first, so the total comes before the amount done. No third value is
    // passed, and {2} stays in the text as it is.
    const std::string downloading = CommTools::CountSize(3 * 1024 * 1024) + " / " + CommTools::CountSize(2048) + " {2}";
    struct Row {
        EStep s;
        bool hidden;
        std::string tip;
    };
    // The slider is hidden in the three states before the download, where there is no amount to
    // show. None, Finish and Reboot have an empty tip.
    for (const Row& r : {Row{EStep::None, false, ""}, Row{EStep::GetVersion, true, "info"},
                         Row{EStep::GetUpdateInfos, true, "info"}, Row{EStep::CheckAssets, true, "check"},
                         Row{EStep::Download, false, downloading}, Row{EStep::MoveFile, false, "move"},
                         Row{EStep::Finish, false, ""}, Row{EStep::Reboot, false, ""}}) {
        step.step = r.s;
        EXPECT_EQ(step.HideSlider(), r.hidden) << static_cast<int>(r.s);
        EXPECT_EQ(step.Tips(), r.tip) << static_cast<int>(r.s);
        // Both numbers are passed through in every state, even while the slider is hidden.
        EXPECT_EQ(step.Current(), 2048);
        EXPECT_EQ(step.Total(), 3 * 1024 * 1024);
    }
}

}  // namespace
