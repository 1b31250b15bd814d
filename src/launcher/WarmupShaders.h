#pragma once
// Step 8: loads and warms up the shaders.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class WarmupShaders : public LauncherStep {
    LAUNCHER_STEP_CLASS("WarmupShaders")
public:
    std::string StepName() override { return "预热着色器"; }
};

}  // namespace vaskor::launcher
