/*
 * Drives the launcher's step machine with scripted steps and checks the order of calls, the panels
 * opened and closed, and the current step index. A test fills a step's queues with operations,
 * starts the run through Init or a LaunchAgent, and then advances it with Frame. The steps write
 * their calls to one shared log, so the order across steps can be compared as a whole. Queues must
 * be filled before the run starts, because Init passes through steps that go on at once without
 * waiting for a frame. The index is -1 both after a finished run and while a restart is pending.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "launcher/Launcher.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::launcher;
using engine::GameObject;
using Op = LauncherOperation;

// A step that answers from a script of operations and records its calls.
class ScriptedStep : public LauncherStep {
public:
    ScriptedStep(std::string name, bool ui, std::vector<std::string>* log) : name_(std::move(name)), ui_(ui), log_(log) {}
    std::string_view FullClassName() const override { return "Test.ScriptedStep"; }
    std::string StepName() override { return name_; }
    bool UI() const override { return ui_; }
    int64_t Current() const override { return 5; }
    int64_t Total() const override { return 10; }
    std::string Tips() const override { return name_ + " tips"; }
    bool HideSlider() const override { return true; }
    Op Init(bool first) override {
        log_->push_back(name_ + ".Init(" + (first ? "true" : "false") + ")");
        return Next(initOps);
    }
    Op Update(int, float) override {
        log_->push_back(name_ + ".Update");
        return Next(updateOps);
    }
    void FinishStep() override { log_->push_back(name_ + ".Finish"); }
    void ResetStep() override { log_->push_back(name_ + ".Reset"); }

    std::deque<Op> initOps;    // empty: NextStep
    std::deque<Op> updateOps;  // empty: None

private:
    // Tells the queues apart by address, because an empty one answers differently for Init and
    // Update. Each answer is used up: {Stop, Stop} serves two Init calls, and a third would get
    // NextStep.
    Op Next(std::deque<Op>& q) {
        if (q.empty()) return &q == &initOps ? Op::NextStep : Op::None;
        Op op = q.front();
        q.pop_front();
        return op;
    }
    std::string name_;
    bool ui_;
    // Not owned; it points at the fixture's log, which all steps of a test share.
    std::vector<std::string>* log_;
};

class LauncherTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterLauncherComponents();
        UiManager::Instance().SetTemplateLoader(
            [this](const std::string& path) {
                opened.push_back(path);
                return GameObject::Create(path);
            },
            [this](GameObject* go) {
                closed.push_back(go->name());
                engine::Object::Destroy(go);
            });
    }
    void TearDown() override {
        UiManager::Instance().Reset();
        // The loader lambdas capture this fixture while the UiManager is shared by the whole
        // process, so leaving them set would keep a dangling pointer after the test.
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        EngineTest::TearDown();
    }
    // Replaces the launcher's steps with n scripted ones named s1..sn.
    Launcher* MakeLauncher(int n, std::vector<bool> ui = {}) {
        Launcher* l = Launcher::Instance();
        // Instance comes with the real steps already built; they are dropped before Init so that
        // none of them runs.
        l->Steps().clear();
        for (int i = 0; i < n; ++i) {
            // A ui list shorter than n leaves the remaining steps without UI, so the default {}
            // gives n steps that open no panel.
            bool u = i < static_cast<int>(ui.size()) && ui[static_cast<size_t>(i)];
            l->Steps().push_back(std::make_unique<ScriptedStep>("s" + std::to_string(i + 1), u, &log));
        }
        return l;
    }
    // The index counts from 0 while names count from 1: Step(l, 6) is "s7". The cast holds only
    // for steps put in by MakeLauncher.
    ScriptedStep* Step(Launcher* l, int i) { return static_cast<ScriptedStep*>(l->Steps()[static_cast<size_t>(i)].get()); }

    std::vector<std::string> log, opened, closed;
    const std::string progressPath = "Prefabs/ui/Loading/ProgressPanel/ProgressPanel.prefab";
    const std::string blackPath = "Prefabs/ui/start/BlackPanel/BlackPanel.prefab";
};

// Reads the launcher as Instance builds it and starts no step. Both lists are compared by
// position, so moving a step or changing its UI flag fails here; the UI steps sit at indexes 3, 6
// and 7.
TEST_F(LauncherTest, BuildsTheNineStepsInOrder) {
    Launcher* l = Launcher::Instance();
    std::vector<std::string> names;
    std::vector<bool> ui;
    for (auto& s : l->Steps()) {
        names.push_back(s->StepName());
        ui.push_back(s->UI());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"检测android AssetPack文件", "初始化游戏环境", "打开UI",
                                               "Vaskor.Core.Launch.Runtime.DeleteObsoleteAsset", "检查网络环境", "初始化SDK",
                                               "下载资源", "预热着色器", "启动游戏"}));
    EXPECT_EQ(ui, (std::vector<bool>{false, false, false, true, false, false, true, true, false}));
    EXPECT_EQ(l->gameObject()->name(), "(singleton) Vaskor.Core.Launch.Runtime.Launcher");
}

TEST_F(LauncherTest, FirstFlagIsTrueOnlyForTheFirstRunAfterInstall) {
    Launcher* l = MakeLauncher(1);
    l->Init();
    EXPECT_EQ(log.front(), "s1.Init(true)");
    // The flag's memory is this stored preference, not the launcher object, which is why it still
    // counts after the restart below.
    EXPECT_EQ(engine::PlayerPrefs::GetString("FIRST_LAUNCH_KEY"), "NO");
    log.clear();
    l->Init();  // a run after logout, same process
    EXPECT_EQ(log.front(), "s1.Init(false)");

    Restart();  // a new process start
    log.clear();
    l = MakeLauncher(1);
    l->Init();
    EXPECT_EQ(log.front(), "s1.Init(false)");
}

TEST_F(LauncherTest, StepsThatGoOnAtOnceRunInOneCallAndUiStepOpensAndClosesThePanel) {
    Launcher* l = MakeLauncher(3, {false, true, false});
    // None from Init lets the run go on just as NextStep does: s1 is finished without an Update.
    // Only s2 is a UI step, so the panel is opened once for the three steps.
    Step(l, 0)->initOps = {Op::None};
    l->Init();
    EXPECT_EQ(log, (std::vector<std::string>{"s1.Init(true)", "s1.Finish", "s2.Init(true)", "s2.Finish", "s3.Init(true)", "s3.Finish"}));
    EXPECT_EQ(opened, (std::vector<std::string>{progressPath}));
    EXPECT_EQ(closed, (std::vector<std::string>{progressPath}));
    EXPECT_EQ(l->CurrentStepIndex(), -1);
    log.clear();
    Frames(3);
    EXPECT_TRUE(log.empty()) << "idle after the last step";
}

TEST_F(LauncherTest, ProgressAnswersRefreshThePanel) {
    Launcher* l = MakeLauncher(2, {true, false});
    Step(l, 0)->initOps = {Op::UpdateProgressUI};
    // One answer per frame: Stop keeps the step without a refresh, UpdateProgressUI brings the
    // count from 1 to 2 and applies HideSlider, and NextStep ends s1. As s2 has no script, it
    // passes within that same frame and the run ends.
    Step(l, 0)->updateOps = {Op::Stop, Op::UpdateProgressUI, Op::NextStep};
    l->Init();
    ProgressPanel* panel = l->ProgressUI();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->refreshes(), 1);
    EXPECT_EQ(panel->current(), 5);
    EXPECT_EQ(panel->total(), 10);
    EXPECT_EQ(panel->text(), "s1 tips");
    EXPECT_FALSE(panel->sliderHidden()) << "Init's refresh leaves the slider alone";
    Frame();  // Stop
    EXPECT_EQ(panel->refreshes(), 1);
    Frame();  // UpdateProgressUI
    EXPECT_EQ(panel->refreshes(), 2);
    EXPECT_TRUE(panel->sliderHidden());
    Frame();  // NextStep
    EXPECT_EQ(l->CurrentStepIndex(), -1);
}

TEST_F(LauncherTest, RebootFromStepSevenResetsBackToOneAndRestartsAfterTwoEndOfFrameWaits) {
    Launcher* l = MakeLauncher(9);
    // The second Stop is for the run after the reboot; without it s7 would answer NextStep and the
    // final index would not be 6.
    Step(l, 6)->initOps = {Op::Stop, Op::Stop};
    Step(l, 6)->updateOps = {Op::Reboot};
    l->Init();
    EXPECT_EQ(l->CurrentStepIndex(), 6);
    log.clear();
    console_->Clear();
    Frame();  // step 7 asks for the reboot; the first end-of-frame wait passes
    EXPECT_EQ(log, (std::vector<std::string>{"s7.Update", "s7.Reset", "s6.Reset", "s5.Reset", "s4.Reset", "s3.Reset", "s2.Reset",
                                             "s1.Reset"}));
    // Seven steps are reset but six are announced: s7 down to s2 write both lines, while s1 is
    // reset without the opening one.
    EXPECT_EQ(console_->Count("------------开始重置步骤 : "), 6u);
    EXPECT_EQ(console_->Count("------------重置步骤 : "), 6u);
    EXPECT_EQ(console_->Count("------------开始重置步骤 : s1"), 0u);
    EXPECT_EQ(console_->Count("启动器开始启动"), 0u);
    EXPECT_EQ(opened.back(), blackPath);
    EXPECT_EQ(l->CurrentStepIndex(), -1);
    log.clear();
    Frame();  // second end-of-frame wait: the run begins again at step 1
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "s1.Init(true)") << "the first flag is unchanged by a restart";
    EXPECT_EQ(l->CurrentStepIndex(), 6);
}

TEST_F(LauncherTest, RebootByFirstStepResetsOnlyIt) {
    Launcher* l = MakeLauncher(3);
    // Reboot is answered from Init itself, so the reset happens before any frame has passed. The
    // Stop then holds s1 when the restarted run reaches it.
    Step(l, 0)->initOps = {Op::Reboot, Op::Stop};
    l->Init();
    EXPECT_EQ(log, (std::vector<std::string>{"s1.Init(true)", "s1.Reset"}));
    Frames(2);
    // Two frames cover the two waits. Init being the last entry shows that s1 gets no Update in
    // the frame that restarts it.
    EXPECT_EQ(log.back(), "s1.Init(true)");
    EXPECT_EQ(l->CurrentStepIndex(), 0);
}

TEST_F(LauncherTest, FailingStepStaysCurrentAndIsUpdatedAgain) {
    class Failing : public ScriptedStep {
    public:
        using ScriptedStep::ScriptedStep;
        int calls = 0;
        Op Update(int f, float d) override {
            // Only the first call throws, so the second frame can show that the step is asked
            // again and may still finish normally.
            if (++calls == 1) throw std::runtime_error("step broke");
            return Op::NextStep;
        }
    };
    Launcher* l = Launcher::Instance();
    l->Steps().clear();
    l->Steps().push_back(std::make_unique<Failing>("f", false, &log));
    auto* f = static_cast<Failing*>(l->Steps()[0].get());
    f->initOps = {Op::Stop};
    l->Init();
    Frame();
    EXPECT_TRUE(console_->Contains("step broke"));
    EXPECT_EQ(l->CurrentStepIndex(), 0);
    Frame();
    EXPECT_EQ(l->CurrentStepIndex(), -1);
}

TEST_F(LauncherTest, LaunchAgentStartsTheRunUnlessLoggedOut) {
    for (bool logout : {false, true}) {
        // Each round needs its own launcher and an empty log, or the first round's entries would
        // hide that a logged-out launcher stays idle.
        Restart();
        log.clear();
        Launcher* l = MakeLauncher(1);
        Step(l, 0)->initOps = {Op::Stop};
        // Set before the agent exists, so the state is in place whenever the agent looks at it.
        l->SetGameLogoutState(logout);
        GameObject::Create("agent")->AddComponent<LaunchAgent>();
        Frame();
        EXPECT_EQ(log.empty(), logout) << "logout=" << logout;
        EXPECT_EQ(l->GameLogoutState(), logout) << "the launcher never clears the flag";
    }
}

TEST_F(LauncherTest, LauncherLogLinesAreFramedByDashes) {
    Launcher* l = MakeLauncher(1);
    l->Init();
    auto lines = console_->Texts(engine::LogType::Log);
    // Guards the three index accesses below. The rfind calls with position 0 test for a prefix, as
    // the rest of each line is left open.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("------------启动器开始启动 ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("------------开始启动步骤 : s1, ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("------------启动步骤 : s1 完成, ", 0), 0u);
}

}  // namespace
