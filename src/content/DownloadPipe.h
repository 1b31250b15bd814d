#pragma once
// A download worker's channel to the speed adapter: the speed limit goes in
// (set under one process-wide lock), speed samples come out (concurrent
// queues).
// Flags are changed by atomic exchanges from both sides.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/ConcurrentQueue.h"

namespace vaskor::content {

struct TaskSpeedInfo {
    int64_t StartTime = 0;  // wall clock, ms
    int64_t EndTime = 0;
    int64_t DownloadSize = 0;  // bytes received between them
};

class DownloadPipe {
public:
    static constexpr int64_t MINDownloadSize = 262144;  // bytes per second

    // Bytes per second; 0 and negative mean no limit. Written under the
    // process-wide pipe lock; read without it (a worker reads its limit at
    // every 1 KiB read, and two workers taking one lock that often wait on
    // each other), always a value some write stored whole.
    int64_t SpeedLimit() const { return speedLimit_.load(); }
    // A value from 1 to MINDownloadSize is stored as MINDownloadSize.
    void SetSpeedLimit(int64_t v);

    bool IsWorking() const { return isWorking_.load() != 0; }
    void SetIsWorking(bool v) {
        isDirty_.exchange(1);
        isWorking_.exchange(v ? 1 : 0);
    }
    bool IsDirty() const { return isDirty_.load() != 0; }
    void SetIsDirty(bool v) { isDirty_.exchange(v ? 1 : 0); }
    bool IsRelease() const { return isRelease_.load() > 0; }
    bool IsRecord() const { return isRecord_.load() != 0; }
    void SetIsRecord(bool v) { isRecord_.exchange(v ? 1 : 0); }

    void Release() {
        isDirty_.exchange(1);
        isWorking_.exchange(0);
        isDirty_.exchange(1);
        isRelease_.fetch_add(1);
    }
    using SampleQueue = engine::ConcurrentQueue<TaskSpeedInfo>;
    void PushInfo(const TaskSpeedInfo& info) { SpeedInfoQueue()->Enqueue(info); }
    void PushDebugInfo(const TaskSpeedInfo& info) { DebugInfoQueue.Enqueue(info); }
    // The smart adapter's samples. Replaced (atomically, while the worker may
    // be pushing) to drop what is pending.
    std::shared_ptr<SampleQueue> SpeedInfoQueue() const { return speedInfoQueue_.load(); }
    void ResetSpeedInfoQueue() { speedInfoQueue_.store(std::make_shared<SampleQueue>()); }

    SampleQueue DebugInfoQueue;

private:
    static std::mutex& lockObject();
    std::atomic<std::shared_ptr<SampleQueue>> speedInfoQueue_{std::make_shared<SampleQueue>()};
    std::atomic<int64_t> speedLimit_{-1};
    std::atomic<int32_t> isWorking_{0};
    std::atomic<int32_t> isDirty_{1};
    std::atomic<int32_t> isRelease_{0};
    std::atomic<int32_t> isRecord_{0};
};

}  // namespace vaskor::content
