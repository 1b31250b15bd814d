#pragma once
// Step 7: runs the hot update (VersionControl), shows its progress, relays
// its messages (app-update flag, funnel events) from AssemblyLinker while the
// step runs, and before the restart the update asks for shows the black
// panel for at least 0.5 s of real time.
//
// The update is reached through the protected Update* calls, which tests
// override to script the update's steps.
#include <cstdint>
#include <string>

#include "content/VersionControl.h"
#include "core/AssemblyLinker.h"
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class DownloadAssets : public LauncherStep {
    LAUNCHER_STEP_CLASS("DownloadAssets")
public:
    static constexpr float kFadeSeconds = 0.5f;

    ~DownloadAssets() override;
    std::string StepName() override { return "下载资源"; }
    bool HideSlider() const override;
    std::string Tips() const override;
    int64_t Current() const override { return UpdateProgress(); }
    int64_t Total() const override { return UpdateTotal(); }
    LauncherOperation Init(bool first) override;
    LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
    void FinishStep() override;
    void ResetStep() override;

    void message(core::MessageDefine messageId, const core::MessageParams& param);

    int32_t fadeState() const { return mFadeState; }

protected:
    virtual content::EStep UpdateStep() const;
    virtual int64_t UpdateProgress() const;
    virtual int64_t UpdateTotal() const;
    virtual void StartUpdate(content::ERunType type, const std::string& sdkCdnList);
    virtual void ResetUpdate();

private:
    void StopListening();

    mutable std::string m_DownloadTip;
    mutable std::string m_MoveFileTip;
    int32_t mFadeState = 0;  // 0 none, 1 fading, 2 faded
    float fFadeTime = 0;
    bool listening_ = false;
};

}  // namespace vaskor::launcher
