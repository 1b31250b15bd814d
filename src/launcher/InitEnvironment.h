#pragma once
// Step 2: prepares everything the later steps and the game need, in one call
// (its Init always answers NextStep), in this order: the device report, the
// engine and HTTP settings, the content-update decision, the asset loader,
// the launcher texts, the launch screen's UI root, the SDK host object
// "VaskorSDK" with the platform bridges (first run only), the exception hook
// and the quality configuration.
//
// ResetStep undoes what a restart must redo: every launcher panel is closed,
// the UI root unloaded, the safe-area table and the quality configuration
// handed back, the loader reset and the exception hook removed. The SDK host
// object, the loader component and the launcher texts stay.
//
// Parts of other areas are reached through the launcher's EnvironmentHooks
// (tests and hosts may replace them); an unset hook is skipped with one
// console line naming it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

struct EnvironmentHooks {
    // VersionControl.Instance.Initialize(forcePackage): the hot update takes
    // its current manifest.
    std::function<void(bool forcePackage)> initVersionControl;
    // Adds the one-shot HTTP component (HttpManager) to the SDK host object.
    std::function<void(engine::GameObject* sdkHost)> addHttpManager;
    // GameSceneManager.Instance.Init().
    std::function<void()> initSceneManager;
    // The post-processing layer releases its cached shared resources.
    std::function<void()> releasePostProcessResources;

    // The client's own parts: the hot update (with the launcher texts and
    // the current language as its text and language sources), the one-shot
    // HTTP component and the scene manager.
    static EnvironmentHooks Defaults();
};

class InitEnvironment : public LauncherStep {
    LAUNCHER_STEP_CLASS("InitEnvironment")
public:
    static constexpr std::string_view UI_ROOT_PATH = "Prefabs/ui/start/Canvas.prefab";
    static constexpr std::string_view SDK_HOST_NAME = "VaskorSDK";
    static constexpr size_t kReportPiece = 500;

    ~InitEnvironment() override;
    bool UI() const override { return false; }
    std::string StepName() override { return "初始化游戏环境"; }
    LauncherOperation Init(bool first) override;
    void ResetStep() override;

    engine::GameObject* UIRoot() const { return mUIRoot.get(); }
    bool Initialised() const { return mInit; }
    bool HookRegistered() const { return hookId_ != 0; }

    // The exception hook: an exception entry reports "Game_Motor_Error".
    static void handleLog(const std::string& message, const std::string& stackTrace, int type);

private:
    void logSystemInfo();
    void initSettings();
    void initVersionInfos();
    void initLoader();
    void initLanguage();
    void initUIRoot();
    void initSDKEnvironment();
    void intiQualityManager();

    engine::Ref<engine::GameObject> mUIRoot;
    bool mInit = false;
    uint64_t hookId_ = 0;
};

}  // namespace vaskor::launcher
