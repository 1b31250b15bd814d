#pragma once
// One step of the launcher. Every call answers a LauncherOperation telling the
// launcher what to do next.

#include <cstdint>
#include <string>
#include <string_view>

namespace vaskor::launcher {

enum class LauncherOperation : int32_t {
    None = 0,              // Init: go on at once; Update: nothing happens
    UpdateProgressUI = 1,  // refresh the progress panel (Init: the step stays current)
    NextStep = 2,          // finish this step and go on
    Stop = 3,              // Init: stay current without a refresh; Update: nothing happens
    Reboot = 4,            // restart the launcher
};

std::string_view LauncherOperationName(LauncherOperation op);

class LauncherStep {
public:
    virtual ~LauncherStep() = default;

    virtual bool UI() const { return true; }
    virtual bool HideSlider() const { return false; }
    virtual std::string Tips() const { return {}; }
    virtual int64_t Total() const { return -1; }
    virtual int64_t Current() const { return -1; }
    // The name in the launcher's log lines; by default the full class name.
    virtual std::string StepName() {
        if (mStepName.empty()) mStepName = std::string(FullClassName());
        return mStepName;
    }
    virtual LauncherOperation Init(bool first) { return LauncherOperation::NextStep; }
    virtual LauncherOperation Update(int frameCount, float unscaledDeltaTime) { return LauncherOperation::NextStep; }
    virtual void FinishStep() {}
    virtual void ResetStep() {}

    // Full class name with its namespace ("Vaskor.Core.Launch.Runtime.<Class>").
    virtual std::string_view FullClassName() const = 0;

protected:
    std::string mStepName;
};

}  // namespace vaskor::launcher

#define LAUNCHER_STEP_CLASS(shortName) \
public:                                \
    std::string_view FullClassName() const override { return "Vaskor.Core.Launch.Runtime." shortName; }
