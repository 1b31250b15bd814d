#pragma once
// A named batch download: a list of VFiles fetched by its own worker thread(s)
// into the centre's temp folder, behind a gate of priority 10 that the worker
// groups (priority 100) close while they have on-demand work.
//
// Main thread only, except the IWorkerContainer members, which the workers
// call. Worker reports are drained at most FRAME_PROCESS_COUNT + 1 (21) per
// Update. File-state changes (and so the cache's state event) never run under
// a worker's mailbox lock.
//
// Calling order: DownloadCenter::AddQueue(name), set OnQueueEnd/OnQueueStep,
// Start(files); Pause/CancelPause/Refresh/Speed as needed; Clear() and
// DownloadCenter::RemoveQueue(name) at the end. A queue is started once.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/DownloadClock.h"
#include "content/DownloadGate.h"
#include "content/DownloadWorker.h"
#include "content/IWorkerContainer.h"
#include "content/VFile.h"
#include "engine/ConcurrentQueue.h"

namespace vaskor::content {

class SpeedAdapter;

class DownloadQueue final : public IWorkerContainer {
public:
    static constexpr int32_t FRAME_PROCESS_COUNT = 20;
    using QueueEndFn = std::function<void(const std::string& name, bool allSucceeded)>;
    using QueueStepFn = std::function<void(int32_t successCount, int32_t failCount)>;

    // `hosts` is the centre's shared list; bases without a trailing "/" get
    // one (the list is replaced whole, never edited under the workers).
    DownloadQueue(std::string name, std::string tempPath, int32_t workerCount, std::shared_ptr<HostSlot> hosts,
                  SpeedAdapter* speedAdapter, std::shared_ptr<content::DownloadGate> downloadGate,
                  std::shared_ptr<DownloadClock> clock = nullptr, std::shared_ptr<WorkerThreads> threads = nullptr);
    ~DownloadQueue() override;

    // True when a worker runs, or when nothing needed downloading.
    bool Start(const std::vector<std::shared_ptr<VFile>>& vFiles);
    void Update();
    // Takes files that became local meanwhile out of the waiting list.
    void Refresh();
    void Pause();
    void CancelPause();
    // Stops the queue and its workers (they reset their own files to None).
    void Clear();

    // IWorkerContainer (any thread).
    std::string TempPath() const override { return tempPath_; }
    HostListPtr Hosts() const override { return hosts_->Get(); }
    void PushMessage(WorkerMessage msg) override { messages_.Enqueue(std::move(msg)); }
    bool IsWorkEnd() const override { return isWorkEnd_.load() > 0; }
    bool IsPause() const override { return isPause_.load() != 0; }

    const std::string& Name() const { return name_; }
    int32_t WorkerCount() const { return workerCount_; }
    const std::vector<std::shared_ptr<VFile>>& SuccessList() const { return successList_; }
    const std::vector<std::shared_ptr<VFile>>& FailVFiles() const { return failVFiles_; }
    size_t WaitingCount() const { return fileList_.size(); }
    int32_t Speed() const { return speed_; }
    int64_t AllDownSize() const { return allDownSize_; }
    const std::shared_ptr<content::DownloadGate>& DownloadGate() const { return downloadGate_; }
    bool IsRuning() const { return isRuning_; }
    const std::vector<std::unique_ptr<DownloadWorker>>& Workers() const { return allWorkers_; }
    size_t PendingMessages() const { return messages_.Count(); }

    QueueEndFn OnQueueEnd;
    QueueStepFn OnQueueStep;

private:
    void PushTaskToWorker();
    void HandleMessage(const WorkerMessage& message);
    bool CheckSetQueueEnd();
    void OnVFileStateEvent(VFile& vFile, VFile::State oldState);
    void Step();
    void Subscribe();
    void Unsubscribe();
    bool AnyMailboxFull() const;
    // Tells the workers to end, waking any that waits on an empty mailbox.
    void SetWorkEnd();

    std::string name_;
    std::string tempPath_;
    std::shared_ptr<HostSlot> hosts_;
    int32_t workerCount_;
    std::deque<std::shared_ptr<VFile>> fileList_;
    int32_t workerEndCount_ = 0;
    int64_t speedDownSize_ = 0;
    int64_t lastSecondDownSize_ = 0;
    int64_t lastCheckTime_ = 0;
    std::vector<std::shared_ptr<VFile>> failVFiles_;
    std::vector<std::shared_ptr<VFile>> successList_;
    int32_t speed_ = 0;
    int64_t allDownSize_ = 0;
    std::atomic<int32_t> isPause_{0};
    std::atomic<int32_t> isWorkEnd_{1};
    engine::ConcurrentQueue<WorkerMessage> messages_;
    std::map<std::string, std::shared_ptr<VFile>> waitOthers_;
    SpeedAdapter* speedAdapter_;
    std::shared_ptr<content::DownloadGate> downloadGate_;
    std::shared_ptr<DownloadClock> clock_;
    std::shared_ptr<WorkerThreads> threads_;
    bool isRuning_ = false;
    uint64_t subscription_ = 0;
    // Last member: destroyed (stopped and joined) before anything they use.
    std::vector<std::unique_ptr<DownloadWorker>> allWorkers_;
};

}  // namespace vaskor::content
