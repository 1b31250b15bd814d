#pragma once
// Progress, completion and failures over a list of bundle files, without
// starting anything. Registered trackers are kept by the file sync and
// dropped AutoRemoveFrame finished frames later (-1: never). Main thread only.
//
// GetProgress: (bytes of the local files (their FileSize) + bytes received of
// the others (DownloadSize)) / (sum of FileSize). A tracker whose files
// total 0 bytes (no files at all included) reports 1 when it is finished and
// 0 otherwise, never a division by zero.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/VFile.h"

namespace vaskor::content {

class ProgressTracker {
public:
    explicit ProgressTracker(std::optional<std::vector<std::shared_ptr<VFile>>> files = std::nullopt)
        : VFileList(std::move(files)) {}

    // The bundle files of the on-demand assets named by the GUIDs; unknown
    // GUIDs are logged and skipped.
    static std::shared_ptr<ProgressTracker> FromGUIDList(const std::optional<std::vector<std::string>>& guids);

    void AddTrackFile(std::shared_ptr<VFile> vFile);
    // The bundle, then each bundle the file sync's resolver names as its
    // dependency; unknown paths are logged and skipped.
    void AddVFileByPath(const std::string& bundlePath);
    // Failed files go back to None (with their state event).
    void ResetFail();
    float GetProgress() const;
    // No file is None, InQueue, Downloading, InLocalTemp or Moveing.
    bool IsEnd() const;
    int32_t GetFailCount() const;
    // Every file is InLocal.
    bool IsFinish() const;
    void Clear() {
        if (VFileList) VFileList->clear();
    }
    size_t Count() const { return VFileList ? VFileList->size() : 0; }

    int32_t AutoRemoveFrame = -1;
    std::string Key;
    std::optional<std::vector<std::shared_ptr<VFile>>> VFileList;
};

}  // namespace vaskor::content
