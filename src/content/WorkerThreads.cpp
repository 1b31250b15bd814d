#include "content/WorkerThreads.h"

#include <system_error>

namespace vaskor::content {

WorkerThreads::~WorkerThreads() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) {
        // The last owner never lets go from a loop thread, but a thread must
        // not join itself if it does.
        if (t.get_id() == std::this_thread::get_id()) t.detach();
        else if (t.joinable()) t.join();
    }
}

std::future<void> WorkerThreads::Run(std::function<void()> loop) {
    Task task{std::move(loop), {}};
    std::future<void> done = task.done.get_future();
    std::unique_lock lock(mutex_);
    if (stop_) return {};
    // An idle thread that is not yet spoken for takes it.
    const bool wake = idle_ > tasks_.size();
    tasks_.push_back(std::move(task));
    if (wake) {
        lock.unlock();
        cv_.notify_one();
        return done;
    }
    try {
        threads_.emplace_back([this] { Park(); });
    } catch (const std::system_error&) {
        tasks_.pop_back();
        return {};
    }
    ++idle_;  // the new thread takes a task as soon as it runs
    return done;
}

void WorkerThreads::Park() {
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping
        Task task = std::move(tasks_.front());
        tasks_.erase(tasks_.begin());
        --idle_;
        lock.unlock();
        task.loop();
        task.loop = nullptr;  // what the loop captured goes before its owner hears the end
        // Idle again before the owner hears the end, so a loop started right
        // after that takes this thread.
        lock.lock();
        ++idle_;
        lock.unlock();
        task.done.set_value();
        lock.lock();
    }
}

size_t WorkerThreads::ThreadCount() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

size_t WorkerThreads::IdleCount() const {
    std::lock_guard lock(mutex_);
    return idle_;
}

}  // namespace vaskor::content
