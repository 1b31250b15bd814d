#pragma once
// Step 1: checks the application's Android asset packs.
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class CheckAndroidAssetPack : public LauncherStep {
    LAUNCHER_STEP_CLASS("CheckAndroidAssetPack")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "检测android AssetPack文件"; }
};

}  // namespace vaskor::launcher
