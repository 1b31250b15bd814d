/*
 * Runs queued tasks on a bounded set of reusable threads. AddTask queues work and RunTask hands
 * the front task to an idle or new worker; when the task ends, ThreadFunc calls OnWorkFinished,
 * which returns the worker to the idle list and starts the next task. The pool's locker_ guards
 * the queue and both worker lists, each worker's m_ guards its handover slot, and each task's
 * waitMutex_ guards its waiting. ExecTask takes m_ while locker_ is held, so a worker must release
 * m_ before it calls back into the pool.
 */
#include "core/ThreadPool.h"

#include <algorithm>

#include "core/Logman.h"
#include "engine/Engine.h"

namespace vaskor::core {

namespace {
// Set once by ThreadFunc, so that Dispose can tell when it is called from inside a task.
thread_local bool tOnWorker = false;
}

void Task::RequestStop() {
    {
        // Storing the flag under the lock keeps it from falling between a waiter's test and its
        // sleep, where the wake-up would be lost.
        std::lock_guard lock(waitMutex_);
        stop_.store(true, std::memory_order_release);
    }
    waitCv_.notify_all();
}

bool Task::WaitUntil(const std::function<bool()>& ready) {
    std::unique_lock lock(waitMutex_);
    waitCv_.wait(lock, [&] { return ready() || stop_.load(std::memory_order_acquire); });
    // Tested again because a stop also ends the wait: false means stopped before the condition
    // held, and true wins when both apply.
    return ready();
}

// State that a WaitUntil condition reads should be altered inside change, which runs under the
// same lock as that condition. An empty function only wakes the waiters.
void Task::Signal(const std::function<void()>& change) {
    {
        std::lock_guard lock(waitMutex_);
        if (change) change();
    }
    waitCv_.notify_all();
}

// The thread starts in the body, once every member is initialised, because ThreadFunc uses them at
// once.
Worker::Worker(ThreadPool& pool) : pool_(pool) { thread_ = std::thread([this] { ThreadFunc(); }); }

Worker::~Worker() { Dispose(); }

void Worker::ExecTask(std::shared_ptr<Task> task) {
    std::lock_guard lock(m_);
    task_ = std::move(task);
    // The flag stays set until the thread looks, so a task handed over before the thread reaches
    // its wait is not missed.
    signalled_ = true;
    cv_.notify_one();
}

void Worker::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    std::shared_ptr<Task> running;
    {
        std::lock_guard lock(m_);
        stop_ = true;
        signalled_ = true;
        // The copy keeps the task alive for the stop request made after m_ is released.
        running = running_;
        cv_.notify_one();
    }
    // Wakes a task that waits for the main thread; it then returns.
    if (running) running->RequestStop();
    if (thread_.joinable()) thread_.join();
}

void Worker::ThreadFunc() {
    tOnWorker = true;
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock lock(m_);
            cv_.wait(lock, [this] { return signalled_; });
            signalled_ = false;
            // Tested before the slot is emptied, so a task handed over but not yet begun is
            // dropped on stop.
            if (stop_) return;
            task = std::move(task_);
            running_ = task;
        }
        if (task) {
            try {
                task->WorkStart();
                task->WorkRun();
                task->WorkFinished();
            } catch (const std::exception& e) {
                Logman::LogError(std::string("Task::::ThreadFunc:::") + e.what());
                task->WorkException();
            } catch (...) {
                Logman::LogError("Task::::ThreadFunc:::unknown exception");
                task->WorkException();
            }
        }
        {
            std::lock_guard lock(m_);
            // Both references go before the worker is reported idle, since OnWorkFinished may give
            // this same worker its next task and an idle thread should not keep a finished one
            // alive.
            running_.reset();
        }
        task.reset();
        if (stop_) return;
        pool_.OnWorkFinished(this);
    }
}

ThreadPool& ThreadPool::Instance() {
    // Never destroyed: worker threads may still finish while statics go away.
    static ThreadPool* pool = [] {
        auto* p = new ThreadPool();
        // Workers stop (cooperatively) and are joined when the engine goes
        // down; the pool stays usable for a later boot.
        engine::Engine::AddHook(engine::EngineHook::Shutdown, [p] { p->Dispose(); });
        return p;
    }();
    return *pool;
}

ThreadPool::~ThreadPool() { Dispose(); }

void ThreadPool::UpdateCounts() {
    activeCount_ = static_cast<int>(ActiveWorkers.size());
    idleCount_ = static_cast<int>(WorkersPool.size());
    queuedCount_ = static_cast<int>(tasks_.size());
}

void ThreadPool::RunTask() {
    if (tasks_.empty()) return;
    std::unique_ptr<Worker> worker;
    if (!WorkersPool.empty()) {
        worker = std::move(WorkersPool.front());
        WorkersPool.erase(WorkersPool.begin());
    } else {
        // At the limit the task stays queued, and a later OnWorkFinished starts it. Counting
        // active workers is enough, as the idle list is empty here.
        if (static_cast<int>(ActiveWorkers.size()) >= maxThreadCount_) return;
        worker = AddWorker();
    }
    std::shared_ptr<Task> task = std::move(tasks_.front());
    tasks_.pop_front();
    Worker* raw = worker.get();
    ActiveWorkers.push_back(std::move(worker));
    raw->ExecTask(std::move(task));
}

void ThreadPool::AddTask(std::shared_ptr<Task> work) {
    if (!work) return;
    std::lock_guard lock(locker_);
    disposed_ = false;
    // Clears a stop left by an earlier Cancel, so the same task object can be queued again.
    work->stop_.store(false, std::memory_order_release);
    tasks_.push_back(std::move(work));
    RunTask();
    UpdateCounts();
}

void ThreadPool::AddTask(const std::vector<std::shared_ptr<Task>>& works) {
    std::lock_guard lock(locker_);
    disposed_ = false;
    for (auto& w : works)
        if (w) {
            w->stop_.store(false, std::memory_order_release);
            tasks_.push_back(w);
        }
    // One attempt per free slot: with a limit of 4 and 1 active worker, up to 3 tasks start now.
    // Surplus attempts return at the empty queue.
    const int runs = maxThreadCount_ - static_cast<int>(ActiveWorkers.size());
    for (int i = 0; i < runs; ++i) RunTask();
    UpdateCounts();
}

void ThreadPool::OnWorkFinished(Worker* worker) {
    std::lock_guard lock(locker_);
    auto it = std::find_if(ActiveWorkers.begin(), ActiveWorkers.end(), [worker](const auto& w) { return w.get() == worker; });
    if (it == ActiveWorkers.end()) return;  // disposed meanwhile
    WorkersPool.push_back(std::move(*it));
    ActiveWorkers.erase(it);
    RunTask();
    UpdateCounts();
}

void ThreadPool::ClearWork() {
    std::lock_guard lock(locker_);
    tasks_.clear();
    UpdateCounts();
}

// Counts only the tasks taken out of the queue. One that is already running is asked to stop but
// not counted, and it ends only when its own code responds.
int ThreadPool::Cancel(const std::vector<std::shared_ptr<Task>>& works) {
    int dropped = 0;
    {
        std::lock_guard lock(locker_);
        for (const auto& w : works) {
            if (!w) continue;
            auto it = std::find(tasks_.begin(), tasks_.end(), w);
            if (it != tasks_.end()) {
                tasks_.erase(it);
                ++dropped;
            }
        }
        UpdateCounts();
    }
    // Outside the pool lock: a stop request takes the task's own lock.
    for (const auto& w : works)
        if (w) w->RequestStop();
    return dropped;
}

void ThreadPool::Dispose() {
    if (tOnWorker) {
        // A worker cannot join itself; the pool is stopped from outside.
        Logman::LogError("ThreadPool.Dispose from a task is refused");
        return;
    }
    std::vector<std::unique_ptr<Worker>> stopping;
    {
        std::lock_guard lock(locker_);
        if (disposed_) return;
        tasks_.clear();
        for (auto& w : WorkersPool) stopping.push_back(std::move(w));
        WorkersPool.clear();
        // With the active list emptied, a worker that finishes from now on is not found by
        // OnWorkFinished and cannot start another task.
        for (auto& w : ActiveWorkers) stopping.push_back(std::move(w));
        ActiveWorkers.clear();
        disposed_ = true;
        UpdateCounts();
    }
    // Joined outside the lock: a finishing task calls OnWorkFinished, which takes it.
    for (auto& w : stopping) w->Dispose();
}

}  // namespace vaskor::core
