#pragma once
// Step 2: prepares the environment (device report, settings, content update, loader, texts, UI root, SDK host, quality).
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class InitEnvironment : public LauncherStep {
    LAUNCHER_STEP_CLASS("InitEnvironment")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "初始化游戏环境"; }
    // So far: the asset loader (installed as the panels' template loader).
    LauncherOperation Init(bool first) override;
    // The loader forgets every unit; the next Init initialises it again.
    void ResetStep() override;
};

}  // namespace vaskor::launcher
