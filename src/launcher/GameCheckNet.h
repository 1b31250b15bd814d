#pragma once
// Step 5: waits for a network connection.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class GameCheckNet : public LauncherStep {
    LAUNCHER_STEP_CLASS("GameCheckNet")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "检查网络环境"; }
};

}  // namespace vaskor::launcher
