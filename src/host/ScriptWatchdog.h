#pragma once
// Names a script call that holds the main thread's frame. The host marks
// every call it makes into the scripts (the main script's run, each hook);
// a thread of the watchdog's own waits beside them and, once one call has
// run for the threshold (10 s by default), logs one error naming it, how
// long it has run and the frame it holds:
//
//   [LuaMain] script hook "Update" has run for 10.0 s without returning
//   (frame 42); the frame waits for it
//
// and, if the call ever returns, one warning with its whole time:
//
//   [LuaMain] script hook "Update" returned after 11.0 s (frame 42)
//
// The script is never stopped: the watchdog only watches. A call made from
// inside a marked one belongs to the outer call. Marking costs a coarse clock
// read and a few atomic stores and allocates nothing; the thread sleeps
// between deadlines.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vaskor::host {

class ScriptWatchdog {
public:
    static constexpr std::chrono::milliseconds DefaultThreshold{10000};

    // A threshold of 0 watches nothing (no thread).
    explicit ScriptWatchdog(std::chrono::milliseconds threshold = DefaultThreshold);
    ~ScriptWatchdog();
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    // Main thread. `kind` and `name` must outlive the call (literals).
    void Enter(const char* kind, const char* name);
    void Leave();

    class Scope {
    public:
        Scope(ScriptWatchdog& w, const char* kind, const char* name) : w_(w) { w_.Enter(kind, name); }
        ~Scope() { w_.Leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ScriptWatchdog& w_;
    };

    std::chrono::milliseconds threshold() const { return threshold_; }

private:
    struct Call {
        uint64_t seq;
        const char* kind;
        const char* name;
        int frame;
        int64_t startNs;
    };
    // The call in progress (odd sequence), read consistently.
    bool Current(Call& out) const;
    void Run();

    const std::chrono::milliseconds threshold_;
    int depth_ = 0;  // main thread only
    // Published by the main thread: the fields first, then an odd `seq_`
    // (inside a call) or an even one (between calls).
    std::atomic<uint64_t> seq_{0};
    std::atomic<const char*> kind_{nullptr};
    std::atomic<const char*> name_{nullptr};
    std::atomic<int> frame_{0};
    std::atomic<int64_t> startNs_{0};
    // The sequence of the call the thread reported.
    std::atomic<uint64_t> reported_{0};

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace vaskor::host
