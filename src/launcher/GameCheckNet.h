#pragma once
// Step 5: waits for a network connection. Without one it opens the
// confirmation dialog (retry / quit) and checks nothing while the dialog is
// up; Retry (or a click on the dialog's background) checks again one second
// later, Quit ends the application.
#include "launcher/LauncherStep.h"
#include "launcher/UiManager.h"

namespace vaskor::launcher {

class GameCheckNet : public LauncherStep {
    LAUNCHER_STEP_CLASS("GameCheckNet")
public:
    // While the dialog is up: long enough that no check runs.
    static constexpr float kDialogInterval = 100000000.0f;
    static constexpr float kRetryInterval = 1.0f;

    bool UI() const override { return false; }
    std::string StepName() override { return "检查网络环境"; }
    int64_t Current() const override { return 1; }
    int64_t Total() const override { return 1; }
    LauncherOperation Init(bool first) override;
    LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;

    float intervalTime() const { return m_IntervalTime; }

private:
    bool checkNet();
    void openConfirmPanel();

    float m_IntervalTime = kRetryInterval;
    PanelParams m_UIComponentParam;
};

}  // namespace vaskor::launcher
