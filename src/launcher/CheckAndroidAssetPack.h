#pragma once
// Step 1: installs the asset-pack manager on the launcher's object and waits,
// without the progress panel, until the install-time asset pack has answered
// once (ready, absent or failed alike). A later run of the launcher goes on at
// its first Update.
#include "engine/Object.h"
#include "launcher/LauncherStep.h"

namespace vaskor::content {
class AssetPackManager;
}

namespace vaskor::launcher {

class CheckAndroidAssetPack : public LauncherStep {
    LAUNCHER_STEP_CLASS("CheckAndroidAssetPack")
public:
    bool UI() const override { return false; }
    std::string StepName() override { return "检测android AssetPack文件"; }
    LauncherOperation Init(bool first) override;
    LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
    void FinishStep() override {}

    bool ready() const { return *bReady; }

private:
    engine::Ref<content::AssetPackManager> assetpackMgr;
    bool bInit = false;
    // Shared with the pack answer, which may come after this step is gone.
    std::shared_ptr<bool> bReady = std::make_shared<bool>(false);
};

}  // namespace vaskor::launcher
