#pragma once
// Background threads for work the main thread must not wait on.
//
// A thread starts at once at normal priority and runs its work with a
// cancellation token; cancelling is cooperative: the work looks at the token
// between its steps and returns early. In safe mode an exception escaping
// the work is caught on the thread and logged on the main thread (through
// the main-thread dispatcher, so it appears in a later frame); without it the
// exception ends the process, as an uncaught thread error does.
//
// The handle does not own the thread's life: dropping it (or forgetting a
// cancelled thread) lets the thread run to its end on its own. Work must
// therefore hold what it uses by value or by shared ownership.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class CancellationToken {
public:
    bool IsCancellationRequested() const;

private:
    friend class BackgroundThread;
    struct State;
    explicit CancellationToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

class BackgroundThread {
public:
    using Work = std::function<void(const CancellationToken&)>;

    static std::shared_ptr<BackgroundThread> Start(std::string name, Work work, bool safeMode = true);

    const std::string& name() const { return name_; }
    // Asks the work to stop where it stands.
    void Cancel();
    bool IsCancellationRequested() const;
    // Still running.
    bool IsAlive() const;
    // Waits until the work has returned (or thrown); false when the timeout
    // passed first.
    bool Wait(std::chrono::milliseconds timeout) const;

private:
    BackgroundThread() = default;
    std::string name_;
    std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace engine
