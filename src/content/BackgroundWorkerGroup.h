#pragma once
// A group downloads files requested one by one during play on a single worker
// thread that starts on the first request, goes idle when nothing is left and
// ends after FREE_WAIT_COUNT (20) seconds of idle frame time; the next request
// starts a new thread on the same worker. The newest request is served first
// (requests go to the front of the list, files given back to the end).
//
// The group's gate has priority 100: while the group has work, every named
// queue's gate (priority 10) is closed. A file the group waits for because
// someone else handles it stops blocking the group when it fails there, so a
// failure elsewhere can never keep the queues closed.
//
// Main thread only, except the IWorkerContainer members. Worker reports are
// drained at most FRAME_PROCESS_COUNT + 1 (101) per Update.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/DownloadGate.h"
#include "content/DownloadWorker.h"
#include "content/IWorkerContainer.h"
#include "content/VFile.h"
#include "engine/ConcurrentQueue.h"

namespace vaskor::content {

class DownloadCenter;

// What a group is downloading, for the scripts.
class DownloadInfo {
public:
    void OnUpdateSize(const WorkerMessage& msg);
    void OnFileSuccess(const std::shared_ptr<content::VFile>& succFile);
    // Forgets a file that became local meanwhile.
    void Refresh();
    void SetCurVFile(std::shared_ptr<content::VFile> vFile) {
        file_ = std::move(vFile);
        recvSize_ = 0;
    }
    const std::shared_ptr<content::VFile>& VFile() const { return file_; }
    int64_t RecvSize() const { return recvSize_; }

private:
    std::shared_ptr<content::VFile> file_;
    int64_t recvSize_ = 0;
};

class BaseWorkerGroup : public IWorkerContainer {
public:
    explicit BaseWorkerGroup(DownloadCenter* center) : center_(center) {}
    HostListPtr Hosts() const override;
    std::string TempPath() const override;

protected:
    DownloadCenter* center_;
};

class BackgroundWorkerGroup final : public BaseWorkerGroup {
public:
    static constexpr int32_t WORKER_COUNT = 1;
    static constexpr float FREE_WAIT_COUNT = 20.0f;
    static constexpr int32_t FRAME_PROCESS_COUNT = 100;

    BackgroundWorkerGroup(DownloadCenter* center, std::shared_ptr<content::DownloadGate> downloadGate);
    ~BackgroundWorkerGroup() override;

    void AddFile(const std::shared_ptr<VFile>& vFile);
    void Update();
    // Stops the group for good (joins its thread).
    void Destroy();

    void PushMessage(WorkerMessage msg) override { mailBox_.Enqueue(std::move(msg)); }
    bool IsWorkEnd() const override { return isSleep_.load() != 0; }
    bool IsPause() const override { return false; }

    bool IsSleep() const { return isSleep_.load() != 0; }
    bool IsIdle() const { return isIdle_; }
    float IdleTime() const { return idleTime_; }
    const std::shared_ptr<content::DownloadGate>& DownloadGate() const { return downloadGate_; }
    void SetDownloadGate(std::shared_ptr<content::DownloadGate> gate) { downloadGate_ = std::move(gate); }
    DownloadInfo& CurDownloadInfo() { return curDownloadInfo_; }
    // The one worker once the group first woke, else nullptr.
    DownloadWorker* Worker() const { return workers_.empty() ? nullptr : workers_.front().get(); }
    size_t WaitingCount() const { return fileLinkList_.size(); }
    size_t WaitOthersCount() const { return waitOthers_.size(); }
    size_t PendingMessages() const { return mailBox_.Count(); }

private:
    void BootStart();
    void PushTaskToWorker();
    void OnWorkerMessage(const WorkerMessage& msg);
    void CheckSetIdle();
    void SetIdle();
    void Sleep();
    void OnVFileStateEvent(VFile& vFile, VFile::State oldState);
    void SetSleep(bool sleep);

    bool isIdle_ = false;
    float idleTime_ = 0;
    std::atomic<int32_t> isSleep_{1};
    engine::ConcurrentQueue<WorkerMessage> mailBox_;
    std::deque<std::shared_ptr<VFile>> fileLinkList_;
    std::map<std::string, std::shared_ptr<VFile>> waitOthers_;
    std::shared_ptr<content::DownloadGate> downloadGate_;
    DownloadInfo curDownloadInfo_;
    uint64_t subscription_ = 0;
    // Last member: destroyed (stopped and joined) before anything they use.
    std::vector<std::unique_ptr<DownloadWorker>> workers_;
};

}  // namespace vaskor::content
