/*
 * Drives the launch steps as a small state machine. nextStep finishes the current step and enters
 * the following ones until one asks to wait; Update then polls that step once per frame and acts
 * on the operation it returns. mCurrentStep is the state they share, and an index outside the
 * list, such as -1, means that no step is running. A reboot resets the steps in reverse and starts
 * over from a coroutine. The services must be configured before Init, because the steps read them.
 */
#include "launcher/Launcher.h"

#include "core/Logman.h"
#include "engine/ComponentFactory.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "launcher/CheckAndroidAssetPack.h"
#include "launcher/DeleteObsoleteAsset.h"
#include "launcher/DownloadAssets.h"
#include "launcher/GameCheckNet.h"
#include "launcher/GameStart.h"
#include "launcher/InitEnvironment.h"
#include "launcher/InitSDK.h"
#include "launcher/OpenUI.h"
#include "launcher/PlatformDialogs.h"
#include "launcher/WarmupShaders.h"

namespace vaskor::launcher {

using core::Logman;

namespace {
std::string Now() { return engine::DateTime::Now().ToString(); }
}  // namespace

std::string_view LauncherOperationName(LauncherOperation op) {
    switch (op) {
        case LauncherOperation::None: return "None";
        case LauncherOperation::UpdateProgressUI: return "UpdateProgressUI";
        case LauncherOperation::NextStep: return "NextStep";
        case LauncherOperation::Stop: return "Stop";
        case LauncherOperation::Reboot: return "Reboot";
    }
    // Reached just by a value outside the enumerators, such as one made by a cast.
    return "None";
}

// The order here is the running order. InitEnvironment must stay ahead of InitSDK, which passes at
// once when it finds no PlatformHelper, and ahead of the steps that open panels on its canvas.
void Launcher::Awake() {
    mSteps.push_back(std::make_unique<CheckAndroidAssetPack>());
    mSteps.push_back(std::make_unique<InitEnvironment>());
    mSteps.push_back(std::make_unique<OpenUI>());
    mSteps.push_back(std::make_unique<DeleteObsoleteAsset>());
    mSteps.push_back(std::make_unique<GameCheckNet>());
    mSteps.push_back(std::make_unique<InitSDK>());
    mSteps.push_back(std::make_unique<DownloadAssets>());
    mSteps.push_back(std::make_unique<WarmupShaders>());
    mSteps.push_back(std::make_unique<GameStart>());
}

LauncherStep* Launcher::CurrentStep() const {
    if (mCurrentStep < 0 || mCurrentStep >= static_cast<int>(mSteps.size())) return nullptr;
    return mSteps[static_cast<size_t>(mCurrentStep)].get();
}

void Launcher::Init() {
    Logman::LogFormat("------------启动器开始启动 {0}------------", Now());
    // The flag is raised when no key is stored yet, and the next Init in the same process lowers
    // it. A reboot goes through nextStep and not through here, so the restarted steps see the same
    // value.
    if (m_First) {
        m_First = false;
    } else if (!engine::PlayerPrefs::HasKey(FIRST_LAUNCH_KEY)) {
        m_First = true;
        engine::PlayerPrefs::SetString(FIRST_LAUNCH_KEY, "NO");
        engine::PlayerPrefs::Save();
    }
    nextStep();
}

void Launcher::RefreshProgress(bool withSlider) {
    ProgressPanel* panel = mProgressUI.get();
    LauncherStep* step = CurrentStep();
    if (!panel || !step) return;
    panel->SetShowContent(step->Current(), step->Total(), step->Tips());
    if (withSlider) panel->HideSlider(step->HideSlider());
}

void Launcher::nextStep() {
    if (mSteps.empty()) return;
    UiManager& ui = UiManager::Instance();
    // Steps that answer NextStep run back to back within one call, so several can pass in a single
    // frame.
    for (;;) {
        int candidate;
        if (LauncherStep* cur = CurrentStep()) {
            Logman::LogFormat("------------启动步骤 : {0} 完成, {1}------------", cur->StepName(), Now());
            cur->FinishStep();
            ui.CloseUIById(UIDefine::eProgressPanel);
            mProgressUI.reset();
            // With the nine steps of Awake, finishing index 8 sets the index to -1; Update then
            // finds no step and stays idle.
            if (mCurrentStep == static_cast<int>(mSteps.size()) - 1) {
                mCurrentStep = -1;
                return;
            }
            candidate = mCurrentStep + 1;
        } else {
            candidate = 0;
        }
        mCurrentStep = candidate;
        LauncherStep* step = CurrentStep();
        if (step->UI()) {
            if (!mProgressUI) {
                mProgressUI = engine::Ref<ProgressPanel>(dynamic_cast<ProgressPanel*>(ui.OpenUI(UIDefine::eProgressPanel, nullptr)));
            } else {
                mProgressUI->Hide(false);
            }
        } else if (ProgressPanel* p = mProgressUI.get()) {
            p->Hide(true);
        }
        Logman::LogFormat("------------开始启动步骤 : {0}, {1} ------------", step->StepName(), Now());
        LauncherOperation op = step->Init(m_First);
        if (op == LauncherOperation::Reboot) {
            reboot();
            return;
        }
        // The step stays current, so Update goes on polling it; unlike UpdateProgressUI, the
        // progress display is not refreshed.
        if (op == LauncherOperation::Stop) return;
        if (op == LauncherOperation::UpdateProgressUI) break;
    }
    RefreshProgress(false);
}

void Launcher::Update() {
    LauncherStep* step = CurrentStep();
    if (!step) return;
    LauncherOperation op = step->Update(engine::Time::frameCount(), engine::Time::unscaledDeltaTime());
    switch (op) {
        case LauncherOperation::Reboot: reboot(); break;
        case LauncherOperation::NextStep: nextStep(); break;
        case LauncherOperation::UpdateProgressUI: RefreshProgress(true); break;
        case LauncherOperation::None:
        case LauncherOperation::Stop: break;
    }
}

void Launcher::reboot() {
    Logman::LogFormat("------------启动器开始重置 {0}------------", Now());
    UiManager& ui = UiManager::Instance();
    ui.CloseUIById(UIDefine::eProgressPanel);
    mProgressUI.reset();
    ui.OpenUI(UIDefine::eBlackPanel, nullptr);
    if (mCurrentStep < 0) return;
    // Steps after the current one were not entered in this run and are left alone. Going backwards
    // resets a step while the earlier ones it builds on are still up: from GameStart, index 8 goes
    // first and InitEnvironment, index 1, next to last.
    for (int i = mCurrentStep; i >= 0; --i) {
        LauncherStep* step = mSteps[static_cast<size_t>(i)].get();
        if (i > 0) {
            Logman::LogFormat("------------开始重置步骤 : {0}, {1}------------", step->StepName(), Now());
            step->ResetStep();
            Logman::LogFormat("------------重置步骤 : {0} 完成, {1}------------", step->StepName(), Now());
        } else {
            step->ResetStep();
        }
    }
    Logman::LogFormat("------------启动器重置完成 {0}------------", Now());
    // With no current step, Update does nothing during the wait, and nextStep begins at index 0
    // without calling FinishStep on a step that was reset.
    mCurrentStep = -1;
    Logman::LogFormat("------------启动器开始重启 {0}------------", Now());
    restarting_ = true;
    StartCoroutine(beginLauncher(engine::Ref<Launcher>(this)));
}

engine::Routine Launcher::beginLauncher(engine::Ref<Launcher> self) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    // The launcher is looked up again after the two waits; if it is gone, the restart is dropped.
    if (Launcher* l = self.get()) {
        l->restarting_ = false;
        l->nextStep();
    }
}

void LaunchAgent::Start() {
    Launcher* launcher = Launcher::Instance();
    launcher->Configure(services);
    if (!launcher->GameLogoutState()) launcher->Init();
}

void Launcher::Configure(LauncherServices services) {
    services_ = std::move(services);
    // Read from the member, because the parameter has been moved from and its function may be
    // empty by now.
    UiManager::Instance().panelOpened = services_.panelOpened;
}

void RegisterLauncherComponents() {
    engine::ComponentFactory::Register<Launcher>();
    engine::ComponentFactory::Register<LaunchAgent>();
    RegisterPanelComponents();
    // The iOS bridge opens its no-network dialog among the launcher's panels.
    platform::RegisterIOSSDK(std::make_shared<PlatformDialogs>());
}

}  // namespace vaskor::launcher
