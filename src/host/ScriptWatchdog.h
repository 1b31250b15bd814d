#pragma once
// Watches the main thread's frame and names what holds it. The engine tells
// the watchdog when each frame begins and ends (engine::IFrameWatch; the
// script host installs its watchdog while it lives), and the host marks every
// call it makes into the scripts (the main script's run, each hook). A thread
// of the watchdog's own waits beside them; once a frame has run for the
// threshold (10 s by default), or a marked call has (one outside any frame),
// it logs one error. When a marked call is running, the innermost one is
// named, with how long it has run itself and the frame it holds:
//
//   [LuaMain] script hook "Update" has run for 10.0 s without returning
//   (frame 42); the frame waits for it
//
// and, if the call ever returns, one warning with its whole time:
//
//   [LuaMain] script hook "Update" returned after 11.0 s (frame 42)
//
// When none is marked (a script callback the frame reaches another way: a
// button's, a tween's, a timer's; or the client's own code), the frame is
// named, and its end:
//
//   [LuaMain] frame 42 has run for 10.0 s outside the script hooks without
//   ending; the frame waits for it
//   [LuaMain] frame 42 ended after 11.0 s
//
// Each frame and each call is named at most once; a call that starts after
// its frame was named is named when it has run for the threshold itself.
// The script is never stopped: the watchdog only watches.
//
// Marking costs a coarse clock read and a few atomic stores, and allocates
// nothing: the calls in progress sit in a fixed stack of MaxDepth (calls
// nested deeper count to the deepest one kept), published to the thread
// under a sequence lock. The thread sleeps until the next deadline, or a
// twentieth of the threshold while nothing runs.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "engine/Engine.h"

namespace vaskor::host {

class ScriptWatchdog final : public engine::IFrameWatch {
public:
    static constexpr std::chrono::milliseconds DefaultThreshold{10000};
    static constexpr int MaxDepth = 8;

    // A threshold of 0 watches nothing (no thread).
    explicit ScriptWatchdog(std::chrono::milliseconds threshold = DefaultThreshold);
    ~ScriptWatchdog() override;
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    // Main thread. `kind` and `name` must outlive the call (literals).
    void Enter(const char* kind, const char* name);
    void Leave();

    // Main thread, from the engine's frame.
    void FrameBegins(int frame) override;
    void FrameEnds() override;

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
    bool watching() const { return thread_.joinable(); }

private:
    struct Call {
        uint64_t id;  // 0: none
        const char* kind;
        const char* name;
        int frame;
        int64_t startNs;
    };
    struct Frame {
        uint64_t id;  // 0: between frames
        int frame;
        int64_t startNs;
    };
    // What the thread reads: the frame in progress and the innermost call.
    struct Snapshot {
        Frame frame;
        int depth;  // calls kept, at most MaxDepth
        Call call;  // the innermost kept call when depth > 0
    };
    struct Slot {
        std::atomic<uint64_t> id{0};
        std::atomic<const char*> kind{nullptr};
        std::atomic<const char*> name{nullptr};
        std::atomic<int> frame{0};
        std::atomic<int64_t> startNs{0};
    };

    // The main thread's writes: between these the sequence is odd.
    void BeginWrite();
    void EndWrite();
    // A consistent snapshot, or false when the main thread kept writing.
    bool Read(Snapshot& out) const;
    void Run();

    const std::chrono::milliseconds threshold_;

    // Main thread only.
    int depth_ = 0;
    uint64_t lastCall_ = 0;
    uint64_t lastFrame_ = 0;
    bool inFrame_ = false;

    // Published by the main thread under `seq_`.
    std::atomic<uint64_t> seq_{0};
    std::atomic<uint64_t> frameId_{0};
    std::atomic<int> frame_{0};
    std::atomic<int64_t> frameStartNs_{0};
    std::atomic<int> kept_{0};
    Slot slots_[MaxDepth];

    // Written by the thread: the call named at each depth, the frame whose
    // threshold was met (named itself or by its call), the frame named.
    std::atomic<uint64_t> reportedCall_[MaxDepth] = {};
    std::atomic<uint64_t> reportedFrame_{0};
    std::atomic<uint64_t> namedFrame_{0};

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace vaskor::host
