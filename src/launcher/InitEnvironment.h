#pragma once
// Step 2: prepares the environment (device report, settings, content update, loader, texts, UI root, SDK host, quality).
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class InitEnvironment : public LauncherStep {
    LAUNCHER_STEP_CLASS("InitEnvironment")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "初始化游戏环境"; }
};

}  // namespace vaskor::launcher
