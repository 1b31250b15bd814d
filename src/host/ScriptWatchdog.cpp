#include "host/ScriptWatchdog.h"

#include <algorithm>
#include <cstdio>

#include "engine/Console.h"
#include "engine/Engine.h"

namespace vaskor::host {

namespace {

using Clock = std::chrono::steady_clock;

int64_t Ns(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
    startNs_.store(Ns(Clock::now()), std::memory_order_relaxed);
    seq_.fetch_add(1, std::memory_order_release);  // odd: inside
}

void ScriptWatchdog::Leave() {
    if (--depth_ > 0 || !thread_.joinable()) return;
    const uint64_t seq = seq_.fetch_add(1, std::memory_order_acq_rel);  // even: between calls
    if (reported_.load(std::memory_order_acquire) != seq) return;
    const auto ran = Clock::now() - Clock::time_point(std::chrono::nanoseconds(startNs_.load(std::memory_order_relaxed)));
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
    out.start = Clock::time_point(std::chrono::nanoseconds(startNs_.load(std::memory_order_relaxed)));
    std::atomic_thread_fence(std::memory_order_acquire);
    out.seq = before;
    return seq_.load(std::memory_order_relaxed) == before;
}

void ScriptWatchdog::Run() {
    // Between calls the thread looks in this often, so a call is named at
    // most a twentieth of the threshold late.
    const auto idle = std::max<Clock::duration>(threshold_ / 20, std::chrono::milliseconds(1));
    std::unique_lock lock(mutex_);
    while (!stop_) {
        Call c{};
        const auto now = Clock::now();
        if (!Current(c) || reported_.load(std::memory_order_relaxed) == c.seq) {
            wake_.wait_for(lock, idle);
            continue;
        }
        const auto deadline = c.start + threshold_;
        if (now < deadline) {
            wake_.wait_until(lock, deadline);
            continue;
        }
        char line[256];
        std::snprintf(line, sizeof line,
                      "[LuaMain] %s \"%s\" has run for %.1f s without returning (frame %d); the frame waits for it",
                      c.kind, c.name, Seconds(now - c.start), c.frame);
        engine::Debug::LogError(line);
        reported_.store(c.seq, std::memory_order_release);
    }
}

}  // namespace vaskor::host
