/*
 * Times frames and marked script calls from a background thread and logs those that reach the
 * threshold. The main thread publishes start times, ids and the call depth in atomics, under a
 * sequence number that is odd during a write. Run copies them through Read, works out the next
 * deadline, logs an error once it has passed and stores the id it named. Leave and FrameEnds
 * compare that id with their own to decide whether a closing warning is due. Enter and Leave must
 * come in pairs, which Scope ensures.
 */
#include "host/ScriptWatchdog.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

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
    // With a threshold of 0 or less no thread exists, and the marking methods return at once.
    if (threshold_.count() > 0) thread_ = std::thread([this] { Run(); });
}

ScriptWatchdog::~ScriptWatchdog() {
    if (!thread_.joinable()) return;
    {
        // Run holds the mutex from its test of stop_ until its wait begins, so the flag cannot be
        // set in between and the wake-up lost.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ScriptWatchdog::BeginWrite() {
    // Only the main thread writes the sequence, so a plain load and store is enough: 4 becomes 5
    // here and 6 in EndWrite.
    seq_.store(seq_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    // A reader that sees any of the stores after this sees the odd sequence.
    std::atomic_thread_fence(std::memory_order_release);
}

void ScriptWatchdog::EndWrite() { seq_.store(seq_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

void ScriptWatchdog::Enter(const char* kind, const char* name) {
    if (!thread_.joinable()) return;
    // The depth goes on counting past the kept slots so that Leave still pairs: the ninth nested
    // call gets d = 8 and writes nothing.
    const int d = depth_++;
    if (d >= MaxDepth) return;
    Slot& s = slots_[d];
    BeginWrite();
    s.id.store(++lastCall_, std::memory_order_relaxed);
    s.kind.store(kind, std::memory_order_relaxed);
    s.name.store(name, std::memory_order_relaxed);
    s.frame.store(engine::Engine::IsRunning() ? engine::Time::frameCount() : 0, std::memory_order_relaxed);
    s.startNs.store(NowNs(), std::memory_order_relaxed);
    kept_.store(d + 1, std::memory_order_relaxed);
    EndWrite();
}

void ScriptWatchdog::Leave() {
    if (!thread_.joinable() || depth_ == 0) return;
    const int d = --depth_;
    if (d >= MaxDepth) return;
    BeginWrite();
    kept_.store(d, std::memory_order_relaxed);
    EndWrite();
    const Slot& s = slots_[d];
    // The slot keeps its values after the call is unpublished, since only a later Enter overwrites
    // them. Equal ids mean Run has logged this very call.
    if (reportedCall_[d].load(std::memory_order_acquire) != s.id.load(std::memory_order_relaxed)) return;
    const int64_t ran = NowNs() - s.startNs.load(std::memory_order_relaxed);
    char line[256];
    std::snprintf(line, sizeof line, "[LuaMain] %s \"%s\" returned after %.1f s (frame %d)",
                  s.kind.load(std::memory_order_relaxed), s.name.load(std::memory_order_relaxed), Seconds(ran),
                  s.frame.load(std::memory_order_relaxed));
    engine::Debug::LogWarning(line);
}

void ScriptWatchdog::FrameBegins(int frame) {
    if (!thread_.joinable()) return;
    inFrame_ = true;
    BeginWrite();
    frameId_.store(++lastFrame_, std::memory_order_relaxed);
    frame_.store(frame, std::memory_order_relaxed);
    frameStartNs_.store(NowNs(), std::memory_order_relaxed);
    EndWrite();
}

void ScriptWatchdog::FrameEnds() {
    // An end without a begin is ignored, as when the watch is installed in the middle of a frame.
    if (!thread_.joinable() || !inFrame_) return;
    inFrame_ = false;
    BeginWrite();
    frameId_.store(0, std::memory_order_relaxed);
    EndWrite();
    // Equal only when the frame itself was named; when its call was named instead, the closing
    // warning is left to Leave.
    if (namedFrame_.load(std::memory_order_acquire) != lastFrame_) return;
    const int64_t ran = NowNs() - frameStartNs_.load(std::memory_order_relaxed);
    char line[128];
    std::snprintf(line, sizeof line, "[LuaMain] frame %d ended after %.1f s", frame_.load(std::memory_order_relaxed),
                  Seconds(ran));
    engine::Debug::LogWarning(line);
}

bool ScriptWatchdog::Read(Snapshot& out) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const uint64_t before = seq_.load(std::memory_order_acquire);
        if (before & 1) {
            std::this_thread::yield();
            continue;
        }
        out.frame.id = frameId_.load(std::memory_order_relaxed);
        out.frame.frame = frame_.load(std::memory_order_relaxed);
        out.frame.startNs = frameStartNs_.load(std::memory_order_relaxed);
        out.depth = std::clamp(kept_.load(std::memory_order_relaxed), 0, MaxDepth);
        out.call = {};
        if (out.depth > 0) {
            const Slot& s = slots_[out.depth - 1];
            out.call.id = s.id.load(std::memory_order_relaxed);
            out.call.kind = s.kind.load(std::memory_order_relaxed);
            out.call.name = s.name.load(std::memory_order_relaxed);
            out.call.frame = s.frame.load(std::memory_order_relaxed);
            out.call.startNs = s.startNs.load(std::memory_order_relaxed);
        }
        // Keeps the loads above ahead of the second look at the sequence. If a write began
        // meanwhile, the number differs and the mixed copy is thrown away.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (seq_.load(std::memory_order_relaxed) == before) return true;
    }
    return false;
}

void ScriptWatchdog::Run() {
    // While nothing runs the thread looks in this often, so a frame or call
    // is named at most a twentieth of the threshold late.
    const auto idle = std::max<std::chrono::nanoseconds>(threshold_ / 20, std::chrono::milliseconds(1));
    const int64_t threshold = std::chrono::nanoseconds(threshold_).count();
    constexpr int64_t never = std::numeric_limits<int64_t>::max();
    std::unique_lock lock(mutex_);
    while (!stop_) {
        Snapshot s{};
        if (!Read(s)) {
            wake_.wait_for(lock, idle);
            continue;
        }
        const int64_t now = NowNs();
        // The frame's deadline counts until the frame was named or its call was.
        const bool frameOpen = s.frame.id != 0 && reportedFrame_.load(std::memory_order_relaxed) != s.frame.id;
        const int64_t frameDue = frameOpen ? s.frame.startNs + threshold : never;
        int64_t due = never;
        if (s.depth > 0) {
            std::atomic<uint64_t>& reported = reportedCall_[s.depth - 1];
            if (reported.load(std::memory_order_relaxed) != s.call.id) {
                // The earlier deadline wins. With a threshold of 10 s, a frame begun at 0 s and a
                // hook entered at 2 s, the hook is named at 10 s as having run for 8.0 s. Once the
                // frame is reported, frameDue is `never` and the call gets its own full threshold.
                due = std::min(s.call.startNs + threshold, frameDue);
                if (now >= due) {
                    char line[256];
                    std::snprintf(line, sizeof line,
                                  "[LuaMain] %s \"%s\" has run for %.1f s without returning (frame %d); the frame "
                                  "waits for it",
                                  s.call.kind, s.call.name, Seconds(now - s.call.startNs), s.call.frame);
                    engine::Debug::LogError(line);
                    reported.store(s.call.id, std::memory_order_release);
                    // Closes the frame's deadline too, or the frame would be named as well once
                    // the call returned.
                    if (s.frame.id != 0) reportedFrame_.store(s.frame.id, std::memory_order_relaxed);
                    continue;
                }
            }
        } else if (frameOpen) {
            due = frameDue;
            if (now >= due) {
                char line[256];
                std::snprintf(line, sizeof line,
                              "[LuaMain] frame %d has run for %.1f s outside the script hooks without ending; the "
                              "frame waits for it",
                              s.frame.frame, Seconds(now - s.frame.startNs));
                engine::Debug::LogError(line);
                reportedFrame_.store(s.frame.id, std::memory_order_relaxed);
                namedFrame_.store(s.frame.id, std::memory_order_release);
                continue;
            }
        }
        if (due == never) {
            wake_.wait_for(lock, idle);
        } else {
            // Anything that begins during this sleep is due no earlier than the deadline slept
            // for, so Enter and FrameBegins need not notify.
            wake_.wait_for(lock, std::chrono::nanoseconds(due - now));
        }
    }
}

}  // namespace vaskor::host
