#include "host/ScriptWatchdog.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/Console.h"
#include "engine/Engine.h"

namespace vaskor::host {

namespace {

// The coarse monotonic clock: a few nanoseconds a read and a resolution of a
// few milliseconds, plenty for a threshold in seconds.
int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

double Seconds(int64_t ns) { return static_cast<double>(ns) / 1e9; }

}  // namespace

ScriptWatchdog::ScriptWatchdog(std::chrono::milliseconds threshold) : threshold_(threshold) {
    if (threshold_.count() > 0) thread_ = std::thread([this] { Run(); });
}

ScriptWatchdog::~ScriptWatchdog() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ScriptWatchdog::Enter(const char* kind, const char* name) {
    if (depth_++ > 0 || !thread_.joinable()) return;
    // A reader that sees any of these stores sees the even sequence before.
    std::atomic_thread_fence(std::memory_order_release);
    kind_.store(kind, std::memory_order_relaxed);
    name_.store(name, std::memory_order_relaxed);
    frame_.store(engine::Engine::IsRunning() ? engine::Time::frameCount() : 0, std::memory_order_relaxed);
    startNs_.store(NowNs(), std::memory_order_relaxed);
    seq_.fetch_add(1, std::memory_order_release);  // odd: inside
}

void ScriptWatchdog::Leave() {
    if (--depth_ > 0 || !thread_.joinable()) return;
    const uint64_t seq = seq_.fetch_add(1, std::memory_order_acq_rel);  // even: between calls
    if (reported_.load(std::memory_order_acquire) != seq) return;
    const int64_t ran = NowNs() - startNs_.load(std::memory_order_relaxed);
    char line[256];
    std::snprintf(line, sizeof line, "[LuaMain] %s \"%s\" returned after %.1f s (frame %d)",
                  kind_.load(std::memory_order_relaxed), name_.load(std::memory_order_relaxed), Seconds(ran),
                  frame_.load(std::memory_order_relaxed));
    engine::Debug::LogWarning(line);
}

bool ScriptWatchdog::Current(Call& out) const {
    const uint64_t before = seq_.load(std::memory_order_acquire);
    if ((before & 1) == 0) return false;
    out.kind = kind_.load(std::memory_order_relaxed);
    out.name = name_.load(std::memory_order_relaxed);
    out.frame = frame_.load(std::memory_order_relaxed);
    out.startNs = startNs_.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    out.seq = before;
    return seq_.load(std::memory_order_relaxed) == before;
}

void ScriptWatchdog::Run() {
    // Between calls the thread looks in this often, so a call is named at
    // most a twentieth of the threshold late.
    const auto idle = std::max<std::chrono::nanoseconds>(threshold_ / 20, std::chrono::milliseconds(1));
    const int64_t threshold = std::chrono::nanoseconds(threshold_).count();
    std::unique_lock lock(mutex_);
    while (!stop_) {
        Call c{};
        if (!Current(c) || reported_.load(std::memory_order_relaxed) == c.seq) {
            wake_.wait_for(lock, idle);
            continue;
        }
        const int64_t ran = NowNs() - c.startNs;
        if (ran < threshold) {
            wake_.wait_for(lock, std::chrono::nanoseconds(threshold - ran));
            continue;
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "[LuaMain] %s \"%s\" has run for %.1f s without returning (frame %d); the frame waits for it",
                      c.kind, c.name, Seconds(ran), c.frame);
        engine::Debug::LogError(line);
        reported_.store(c.seq, std::memory_order_release);
    }
}

}  // namespace vaskor::host
