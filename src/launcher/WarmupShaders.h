#pragma once
// Step 8: registers every shader of the shader bundle with the shader
// registry and keeps the post-processing resources bundle loaded. Once per
// process: later runs of the launcher pass it at once.
#include "content/AssetBundleUnit.h"
#include "engine/Object.h"
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class WarmupShaders : public LauncherStep {
    LAUNCHER_STEP_CLASS("WarmupShaders")
public:
    std::string StepName() override { return "预热着色器"; }
    LauncherOperation Init(bool first) override;

    static constexpr std::string_view kPostProcessingBundle = "standard assets/3rd/postprocessing.motor3d.bytes";

private:
    bool mInit = false;
    // Held for the life of the process, never released.
    content::AssetBundleUnit::Ptr mShaderBundleUnit;
    content::AssetBundleUnit::Ptr mPosyProcessresourcesUnit;
    std::vector<engine::Ref<engine::Object>> mAllShaders;
};

}  // namespace vaskor::launcher
