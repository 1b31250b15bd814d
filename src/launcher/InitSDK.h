#pragma once
// Step 6: in channel builds, waits until the publisher's SDK reports a
// successful initialisation, asking it again every 5 s of real time (the
// first request once the process has run for more than 5 s); reports the
// funnel event "Game_SDKLaunch_over" on success. Other builds pass at once.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class InitSDK : public LauncherStep {
    LAUNCHER_STEP_CLASS("InitSDK")
public:
    static constexpr double kRequestInterval = 5.0;

    bool UI() const override { return false; }
    std::string StepName() override { return "初始化SDK"; }
    LauncherOperation Init(bool first) override;
    LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
    void FinishStep() override {}

private:
    double mStartInitSdkTime = 0;
};

}  // namespace vaskor::launcher
