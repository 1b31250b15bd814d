#pragma once
// Step 7: brings the downloaded content up to date.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class DownloadAssets : public LauncherStep {
    LAUNCHER_STEP_CLASS("DownloadAssets")
public:
    std::string StepName() override { return "下载资源"; }
};

}  // namespace vaskor::launcher
