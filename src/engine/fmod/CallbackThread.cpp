/*
 * Feeds queued callbacks to one lazily started thread, or to a caller that drains the queue
 * itself, each side waiting while the other is inside a callback. One mutex guards the queue, the
 * flags and the counters, and is released around each callback, which lets a callback post more
 * work. `wake_` moves the worker on and `idle_` the waiting callers, so a change to a flag that
 * either waits on has to notify it.
 */
#include "engine/fmod/CallbackThread.h"

#include <exception>

#include "engine/Console.h"

namespace engine::fmod {

void CallbackThread::Post(Item item) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
    if (!thread_.joinable()) {
        // Copied under the lock, so the thread belongs to the generation of this moment; a Stop
        // that comes before Loop first takes the lock still ends it.
        const uint64_t generation = generation_;
        thread_ = std::thread([this, generation] { Loop(generation); });
    }
    wake_.notify_one();
}

void CallbackThread::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    wake_.notify_all();
    // Flush also waits on `paused_`: pausing with items queued must release it.
    idle_.notify_all();
}

void CallbackThread::Run(const Item& item) {
    // A callback's failure stays on this thread: the runtime ignores what a
    // callback answers, and nothing may unwind into the queue.
    try {
        (*item.callback)(item.type, EventInstance(item.instance), nullptr);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("sound event callback failed");
    }
}

size_t CallbackThread::RunHere() {
    size_t n = 0;
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            // Never overtake a callback the thread has begun.
            idle_.wait(lock, [&] { return !running_; });
            if (queue_.empty()) break;
            item = std::move(queue_.front());
            queue_.pop_front();
            // Raised in the same locked step as the pop, so the worker cannot start the next item
            // while this one runs outside the lock.
            ++hereRunning_;
        }
        Run(item);
        std::lock_guard lock(mutex_);
        --hereRunning_;
        ++ran_;
        ++n;
        idle_.notify_all();
        wake_.notify_all();
    }
    return n;
}

bool CallbackThread::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return (queue_.empty() || paused_) && !running_; });
    return queue_.empty();
}

void CallbackThread::Stop() {
    std::thread t;
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        ++generation_;  // the current thread ends; a later Post starts another
        t = std::move(thread_);
        wake_.notify_all();
        idle_.notify_all();
    }
    // Joined outside the lock, because Loop needs the mutex to see the new generation and leave.
    if (t.joinable()) {
        if (t.get_id() == std::this_thread::get_id()) t.detach();  // Stop from inside a callback
        else t.join();
    }
}

uint64_t CallbackThread::Ran() const {
    std::lock_guard lock(mutex_);
    return ran_;
}

void CallbackThread::Loop(uint64_t generation) {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] {
            return generation != generation_ || (!paused_ && !queue_.empty() && hereRunning_ == 0);
        });
        if (generation != generation_) break;
        Item item = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        Run(item);
        lock.lock();
        running_ = false;
        ++ran_;
        idle_.notify_all();
    }
    if (generation == generation_) running_ = false;
    idle_.notify_all();
}

}  // namespace engine::fmod
