/*
 * Stores a pipe's speed limit under a lock shared by every pipe: 1000 is raised to 262144, while 0
 * or -1 passes unchanged.
 */
#include "content/DownloadPipe.h"

#include "core/Logman.h"

namespace vaskor::content {

std::mutex& DownloadPipe::lockObject() {
    static std::mutex m;
    return m;
}

void DownloadPipe::SetSpeedLimit(int64_t v) {
    int64_t stored = (v >= 1 && v <= MINDownloadSize) ? MINDownloadSize : v;
    {
        std::lock_guard lock(lockObject());
        speedLimit_.store(stored);
    }
    core::Logman::Log("[SpeedAdapter] Real Set:" + std::to_string(stored));
}

}  // namespace vaskor::content
