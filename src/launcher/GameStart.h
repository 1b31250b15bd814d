#pragma once
// Step 9: creates the application root that starts the game, or, on a later
// run of the launcher (after a logout), calls the scripts' "ReStart" on the
// root's script host instead of creating a second root.
//
// A main script that cannot be read because its content is damaged or
// missing (ManagerScriptBundleSource::Faults) ends the start with the
// content-error dialog: its retry restarts the launcher, whose content update
// then fetches what is missing, and the scripts run again on the root that
// is already there; its quit ends the application. Any other failure of the
// main script is thrown on, as before.
#include "launcher/LauncherStep.h"
#include "launcher/UiManager.h"

namespace vaskor::launcher {

class GameStart : public LauncherStep {
    LAUNCHER_STEP_CLASS("GameStart")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "启动游戏"; }
    LauncherOperation Init(bool first) override;
    // Stop while the content-error dialog waits; Reboot after its retry.
    LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
    void ResetStep() override;

private:
    LauncherOperation Start();
    void OpenContentError();

    PanelParams m_ContentErrorParam;
    bool m_WaitingForPlayer = false;
    bool m_RetryAsked = false;
};

}  // namespace vaskor::launcher
