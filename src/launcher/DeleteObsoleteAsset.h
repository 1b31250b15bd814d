#pragma once
// Step 4: merges the bundles downloaded during the last play (the
// downloaded-file log) into the persistent manifest; after an installation
// over an older application version, deletes the downloaded bundles the new
// package makes obsolete (50 deletions a frame at most) and restarts the
// launcher once.
#include <optional>

#include "content/ABRecord.h"
#include "launcher/LauncherStep.h"

namespace vaskor::launcher {

class DeleteObsoleteAsset : public LauncherStep {
    LAUNCHER_STEP_CLASS("DeleteObsoleteAsset")
public:
    bool UI() const override { return true; }
    std::string Tips() const override { return "旧资源删除中..(此过程不消耗流量)"; }
    int64_t Total() const override { return mObsoleteAssetCount; }
    int64_t Current() const override { return mCurDeletedIndex; }
    LauncherOperation Init(bool first) override;
    LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
    void FinishStep() override;
    void ResetStep() override;

    static constexpr int kDeletesPerFrame = 50;

private:
    static void DeleteOldVersionAssets();
    std::optional<content::ABRecordList> GetObsoleteAsset();

    std::optional<content::ABRecordList> mObsoleteAssetList;
    int32_t mObsoleteAssetCount = 0;
    int32_t mCurDeletedIndex = 0;
    std::optional<content::ABRecordList> vfList;
};

}  // namespace vaskor::launcher
