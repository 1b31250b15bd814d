#pragma once
// Step 6: initialises the publisher's SDK.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class InitSDK : public LauncherStep {
    LAUNCHER_STEP_CLASS("InitSDK")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "初始化SDK"; }
};

}  // namespace vaskor::launcher
