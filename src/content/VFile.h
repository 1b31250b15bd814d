#pragma once
// One bundle file of the manifest as the game sees it: where it lives on the
// content server, its size and kinds, and how far it is on its way to the
// device's bundle folder. The state is read and written with sequentially
// consistent atomics (workers read it from their threads); every change that
// goes through SetFileState reaches the cache's log writer and state event.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/ABRecord.h"
#include "content/IURL.h"

namespace vaskor::content {

class VFile : public IURL {
public:
    enum class State : int32_t {
        None = 0,
        InQueue = 1,
        Downloading = 2,
        DownloadError = 3,
        InLocalTemp = 4,
        Moveing = 5,
        MoveError = 6,
        InLocal = 7,
    };

    VFile(ABRecordPtr record, std::string downloadPath, State state);

    const std::string& DownloadPath() const override { return downloadPath_; }
    const std::string& Md5() const override { return md5_; }
    const std::string& Path() const { return path_; }
    int64_t FileSize() const { return fileSize_; }
    const std::optional<std::vector<std::string>>& Kinds() const { return kinds_; }
    const ABRecordPtr& Record() const { return record_; }

    // Bytes received so far (main thread, download side).
    int64_t DownloadSize = 0;

    State FileState() const { return static_cast<State>(fileState_.load(std::memory_order_seq_cst)); }
    // Stores a different state and notifies the cache; the same state is a no-op.
    void SetFileState(State newState);
    void SetFileStateNotEvent(State newState) { fileState_.store(static_cast<int32_t>(newState), std::memory_order_seq_cst); }

    bool IsQueueToDownload() const;
    bool IsNoneToQueue() const;
    bool IsErrorState() const;

private:
    std::string downloadPath_;
    std::string path_;
    std::atomic<int32_t> fileState_;
    int64_t fileSize_;
    std::optional<std::vector<std::string>> kinds_;
    std::string md5_;
    ABRecordPtr record_;
};

const char* VFileStateName(VFile::State s);

}  // namespace vaskor::content
