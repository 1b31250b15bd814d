#pragma once
// Threads for download worker loops, kept parked between loops. Starting a
// thread costs about 2 to 4 ms before it first runs on the machines we
// measured (the new thread waits for a scheduler tick), while waking a parked
// one costs tens of microseconds; a batch queue starts a worker loop for every
// batch and a worker group one after each idle spell, so both take a parked
// thread when there is one.
//
// A loop runs on a thread of its own for as long as it runs: Run never puts
// two loops on one thread. A thread returns to the park when its loop has
// returned and stays parked until the set is destroyed, so the number of
// threads is bounded by the most loops that ran at once. The loops set their
// own scheduling priority.
//
// Run may be called from any thread. The destructor joins the parked threads;
// every loop must have returned by then (the owners of the loops wait for
// them first).

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace vaskor::content {

class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Runs `loop` on a parked thread, or on a new one when none is parked.
    // The future becomes ready once `loop` has returned (the thread no longer
    // touches anything the loop used); it is invalid when no thread could be
    // started.
    std::future<void> Run(std::function<void()> loop);

    // Threads made so far, and threads not running a loop now (tests watch
    // reuse with them).
    size_t ThreadCount() const;
    size_t IdleCount() const;

private:
    struct Task {
        std::function<void()> loop;
        std::promise<void> done;
    };
    void Park();

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Task> tasks_;  // handed out, not yet taken by a thread
    std::vector<std::thread> threads_;
    size_t idle_ = 0;  // threads not running a loop (parked, or about to take a task)
    bool stop_ = false;
};

}  // namespace vaskor::content
