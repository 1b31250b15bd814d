#pragma once
// Step 3: opens the launch screen.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class OpenUI : public LauncherStep {
    LAUNCHER_STEP_CLASS("OpenUI")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "打开UI"; }
};

}  // namespace vaskor::launcher
