#pragma once
// The launcher: a fixed, ordered list of steps run one after another on the
// main thread. See LauncherStep for the answers a step gives.
//
// A restart (Reboot) resets the current step and every earlier one, current
// first, then begins again at the first step after two end-of-frame waits.

#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "launcher/LauncherServices.h"
#include "launcher/LauncherStep.h"
#include "launcher/UiManager.h"

namespace vaskor::launcher {

class Launcher : public core::GameObjectSingleton<Launcher> {
    ENGINE_CLASS("Vaskor.Core.Launch.Runtime.Launcher")
public:
    static constexpr std::string_view FIRST_LAUNCH_KEY = "FIRST_LAUNCH_KEY";

    // Starts a run from the first step.
    void Init();
    // What the launcher runs with (the launch agent hands them over).
    void Configure(LauncherServices services) { services_ = std::move(services); }
    LauncherServices& Services() { return services_; }
    bool GameLogoutState() const { return mGameLogoutState; }
    void SetGameLogoutState(bool v) { mGameLogoutState = v; }

    // The steps in run order; owned for the life of the launcher.
    std::vector<std::unique_ptr<LauncherStep>>& Steps() { return mSteps; }
    // Position of the current step, or -1 when none is current.
    int CurrentStepIndex() const { return mCurrentStep; }
    LauncherStep* CurrentStep() const;
    bool First() const { return m_First; }
    ProgressPanel* ProgressUI() const { return mProgressUI.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void nextStep();
    void reboot();
    engine::Routine beginLauncher(engine::Ref<Launcher> self);
    void RefreshProgress(bool withSlider);

    bool m_First = false;
    std::vector<std::unique_ptr<LauncherStep>> mSteps;
    int mCurrentStep = -1;
    engine::Ref<ProgressPanel> mProgressUI;
    bool mGameLogoutState = false;
    LauncherServices services_;
};

// The first-scene component that starts the launcher.
class LaunchAgent : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Core.Launch.Runtime.LaunchAgent")
public:
    // Handed to the launcher when the agent starts it.
    LauncherServices services;

protected:
    void Start() override;
};

void RegisterLauncherComponents();

}  // namespace vaskor::launcher
