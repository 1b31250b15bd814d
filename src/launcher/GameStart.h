#pragma once
// Step 9: creates the application root that starts the game, or, on a later
// run of the launcher (after a logout), calls the scripts' "ReStart" on the
// root's script host instead of creating a second root.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class GameStart : public LauncherStep {
    LAUNCHER_STEP_CLASS("GameStart")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "启动游戏"; }
    // Throws the script host's error when the main script fails to start.
    LauncherOperation Init(bool first) override;
};

}  // namespace vaskor::launcher
