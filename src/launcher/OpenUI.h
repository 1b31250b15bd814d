#pragma once
// Step 3: opens the launch panel (once; a later run keeps the open one),
// closes the black panel left by a restart and hides the splash screen. In a
// development build it also opens the frame-rate panel, the log viewer
// ("DebugRes/Prefab/Reporter.prefab" through the asset loader) and the
// download viewer. A launch panel that cannot be opened leaves the black
// panel and the splash screen as they are for this run.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class UIComponent;

class OpenUI : public LauncherStep {
    LAUNCHER_STEP_CLASS("OpenUI")
public:
    static constexpr const char* ReporterPath = "DebugRes/Prefab/Reporter.prefab";

    bool UI() const override { return false; }
    std::string StepName() override { return "打开UI"; }
    LauncherOperation Init(bool first) override;
    void ResetStep() override;

    // Not called by the launcher: opens the black panel when none is open.
    void openBalckPanel();

    engine::GameObject* reporter() const { return m_Reporter.get(); }

private:
    void openLaunchPanel();
    void openLogViewer();
    void openLogReporter();
    void openDownloadView();

    engine::Ref<engine::GameObject> m_Reporter;
    engine::Ref<engine::GameObject> m_FPS;
    engine::Ref<engine::GameObject> m_LaunchPanel;
    engine::Ref<UIComponent> m_DownloadViewPanel;
};

}  // namespace vaskor::launcher
