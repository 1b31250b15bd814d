#pragma once
// The core worker pool: a first-in, first-out queue of blocking tasks and a
// few long-lived worker threads, created on demand (never at start, never
// retired). Results reach the main thread through the tasks themselves
// (engine::MainThread::Post from WorkRun or WorkException).
//
// Stopping: C++ threads cannot be aborted, so Dispose() asks every worker to
// stop, wakes it, and joins it. A running task sees the request through
// StopRequested() (HTTP tasks abort their transfer on it); until it returns,
// Dispose waits. No worker thread outlives the pool's state.
//
// Cancel(tasks) stops only the given tasks: queued ones are dropped, running
// ones are asked to stop; the pool's other users are not touched. A stop
// request also wakes a task blocked in WaitUntil (a worker waiting for the
// main thread's answer), so shutdown never hangs on an answer that will not
// come. The engine's shutdown disposes the process-wide pool.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vaskor::core {

class Worker;

class Task {
public:
    virtual ~Task() = default;
    // All four run on a worker thread.
    virtual void WorkStart() {}
    virtual void WorkRun() {}
    virtual void WorkFinished() {}
    // After WorkStart, WorkRun or WorkFinished threw. Must not throw.
    virtual void WorkException() {}

    // True once this task (or the worker running it) was asked to stop.
    // Cleared when the task is queued again.
    bool StopRequested() const { return stop_.load(std::memory_order_acquire); }
    // Asks the task to stop and wakes a WaitUntil in progress. Any thread.
    void RequestStop();

protected:
    // Blocks the worker until ready() holds or a stop is requested; answers
    // ready(). ready() is evaluated under the task's wait lock.
    bool WaitUntil(const std::function<bool()>& ready);
    // Runs change() under the wait lock, then wakes the waiter.
    void Signal(const std::function<void()>& change);

private:
    friend class ThreadPool;
    std::atomic<bool> stop_{false};
    std::mutex waitMutex_;
    std::condition_variable waitCv_;
};

class ThreadPool;

class Worker {
public:
    explicit Worker(ThreadPool& pool);
    ~Worker();
    // Hands the worker a task; called by the pool under its lock.
    void ExecTask(std::shared_ptr<Task> task);
    // Asks the thread to stop, wakes it and joins it. A second call does nothing.
    void Dispose();
    bool disposed() const { return disposed_; }

private:
    void ThreadFunc();
    ThreadPool& pool_;
    std::mutex m_;
    std::condition_variable cv_;
    bool signalled_ = false;  // the manual-reset event
    std::shared_ptr<Task> task_;
    std::shared_ptr<Task> running_;  // under m_, so Dispose can reach it
    std::atomic<bool> stop_{false};
    bool disposed_ = false;
    std::thread thread_;
};

class ThreadPool {
public:
    static ThreadPool& Instance();

    int MaxThreadCount() const { return maxThreadCount_.load(); }
    // Values below 2 are stored as 1.
    void SetMaxThreadCount(int n) { maxThreadCount_ = n < 2 ? 1 : n; }
    int CurAictiveThreadCount() const { return activeCount_.load(); }
    int AllThreadCount() const { return activeCount_.load() + idleCount_.load(); }
    int CurQueuingWorkCount() const { return queuedCount_.load(); }

    void AddTask(std::shared_ptr<Task> work);
    void AddTask(const std::vector<std::shared_ptr<Task>>& works);
    void ClearWork();
    // Drops the queued ones of these tasks and asks the running ones to stop.
    // Answers how many were still queued.
    int Cancel(const std::vector<std::shared_ptr<Task>>& works);
    void Dispose();

    // Called by a worker thread after each task.
    void OnWorkFinished(Worker* worker);

    ThreadPool() = default;
    virtual ~ThreadPool();

protected:
    virtual std::unique_ptr<Worker> AddWorker() { return std::make_unique<Worker>(*this); }

private:
    void RunTask();  // lock held
    void UpdateCounts();

    std::atomic<int> maxThreadCount_{3};
    std::mutex locker_;
    std::deque<std::shared_ptr<Task>> tasks_;
    std::vector<std::unique_ptr<Worker>> ActiveWorkers;
    std::vector<std::unique_ptr<Worker>> WorkersPool;
    std::atomic<int> activeCount_{0}, idleCount_{0}, queuedCount_{0};
    bool disposed_ = false;
};

}  // namespace vaskor::core
