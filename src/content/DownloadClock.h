#pragma once
// The time source of the in-game downloader: wall-clock milliseconds and the
// sleeps of the worker loops (mailbox waits, idle waits, the speed throttle).
// Network waits (a pending response, a body that has not arrived yet) are real
// I/O waits and do not go through it. Tests inject a clock whose sleeps only
// advance its own time, so throttling and speed figures are exact.
// Callable from any thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace vaskor::content {

class DownloadClock {
public:
    virtual ~DownloadClock() = default;
    // Wall clock, ms since the Unix epoch (or any fixed origin for a test clock).
    virtual int64_t NowMs() = 0;
    // 100 ns ticks on the same clock.
    virtual int64_t NowTicks() { return NowMs() * 10000; }
    virtual void SleepMs(int32_t ms) = 0;
    // Waits on `cv` (with `lock` held) for up to `ms`, or less when notified
    // or woken spuriously; the caller checks what it waits for again.
    virtual void WaitMs(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int32_t ms) {
        cv.wait_for(lock, std::chrono::milliseconds(ms));
    }

    // The process's real clock.
    static std::shared_ptr<DownloadClock> System();
};

}  // namespace vaskor::content
