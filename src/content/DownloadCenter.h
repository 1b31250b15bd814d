#pragma once
// The in-game downloader: fetches missing bundle files from the content
// servers while the game runs. Owns two single-worker groups for files
// requested one by one (ordinary and priority), the named batch queues, the
// gate controller (groups 100, queues 10: on-demand work pauses the batches)
// and the speed adapter over every worker's pipe.
//
// Main thread only: Init once, Update once per frame (after the scripts'
// Update, before the file sync's), Destroy when the application root goes.
// Workers report through concurrent queues drained with a bound per frame
// (101 messages per group, 21 per queue).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/BackgroundWorkerGroup.h"
#include "content/DownloadClock.h"
#include "content/DownloadGate.h"
#include "content/DownloadQueue.h"
#include "content/IWorkerContainer.h"
#include "content/SpeedAdapter.h"
#include "content/VFile.h"
#include "core/Singleton.h"

namespace vaskor::content {

class DownloadCenter : public core::Singleton<DownloadCenter> {
public:
    static constexpr int32_t DefultQueuePriority = 10;
    static constexpr int32_t DefultBackgroundPriority = 100;
    static constexpr int32_t DefultPriorityPriority = 100;
    enum class QueueOpt { Add = 1, Remove = 2 };

    DownloadCenter();
    ~DownloadCenter();

    // Creates the temp folder when missing. Every base gets a trailing "/"
    // (a base and a download path are joined with exactly one "/").
    void Init(const std::string& tempPath, const std::optional<std::vector<std::string>>& cdnList);
    // For files in None, InQueue, DownloadError or MoveError.
    void AddFileRequest(const std::shared_ptr<VFile>& vFile, bool isPriority);
    // Registered at the end of the next Update. A name still registered then
    // is taken over: the older queue is cleared and dropped.
    std::shared_ptr<DownloadQueue> AddQueue(const std::string& name);
    // Clears a registered queue at once; it is dropped at the next Update.
    void RemoveQueue(const std::string& name);
    void Update();
    void Destroy();
    void OnRemoveQueue(DownloadQueue& queue);
    void OnAddQueue(DownloadQueue&) {}

    HostListPtr CNDList() const { return hosts_->Get(); }
    const std::shared_ptr<HostSlot>& HostListSlot() const { return hosts_; }
    // Fixed after Init (workers read it from their threads).
    const std::string& TempPath() const { return tempPath_; }
    BackgroundWorkerGroup* BackgroundWorkGroup() const { return backgroundWorkGroup_.get(); }
    BackgroundWorkerGroup* PriorityWorkerGroup() const { return priorityWorkerGroup_.get(); }
    SpeedAdapter& GetSpeedAdapter() { return speedAdapter_; }
    GateController& GetGateController() { return gateController_; }
    std::shared_ptr<DownloadQueue> GetQueue(const std::string& name) const;
    size_t QueueCount() const { return queues_.size(); }

    // The time source of the workers and queues; set before Init.
    void SetClock(std::shared_ptr<DownloadClock> clock) { clock_ = std::move(clock); }
    const std::shared_ptr<DownloadClock>& Clock() const { return clock_; }
    // The threads every worker loop of this centre runs on.
    const std::shared_ptr<WorkerThreads>& Threads() const { return threads_; }

private:
    std::shared_ptr<HostSlot> hosts_;
    std::string tempPath_;
    std::map<std::string, std::shared_ptr<DownloadQueue>> queues_;
    std::vector<std::tuple<QueueOpt, std::string, std::shared_ptr<DownloadQueue>>> queueOptList_;
    SpeedAdapter speedAdapter_;
    GateController gateController_;
    std::shared_ptr<DownloadClock> clock_;
    std::shared_ptr<WorkerThreads> threads_;
    // After the adapter and the gates: the groups' workers go first.
    std::unique_ptr<BackgroundWorkerGroup> backgroundWorkGroup_;
    std::unique_ptr<BackgroundWorkerGroup> priorityWorkerGroup_;
};

}  // namespace vaskor::content
