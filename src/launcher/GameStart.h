#pragma once
// Step 9: creates the application root that starts the game.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class GameStart : public LauncherStep {
    LAUNCHER_STEP_CLASS("GameStart")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "启动游戏"; }
};

}  // namespace vaskor::launcher
