/*
 * Carries work from other threads to the main thread through a locked queue that DrainDispatcher
 * empties in batches. Main-thread posts bypass the queue, so they can run ahead of work queued
 * earlier.
 */
#include "engine/Dispatcher.h"

#include <deque>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Engine_private.h"

namespace engine {
namespace {
std::mutex gDispatchMutex;
std::deque<std::function<void()>> gQueue;
std::deque<std::function<void()>> gRunning;  // reused between frames
}  // namespace

bool MainThread::IsCurrent() {
    auto* s = detail::State();
    // Without engine state no thread counts as main, so posts are queued.
    return s && std::this_thread::get_id() == s->mainThread;
}

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    if (IsCurrent()) {
        Engine::Guarded(work);
        return;
    }
    std::lock_guard lock(gDispatchMutex);
    gQueue.push_back(std::move(work));
}

size_t MainThread::Pending() {
    std::lock_guard lock(gDispatchMutex);
    return gQueue.size();
}

namespace detail {

void DrainDispatcher() {
    {
        std::lock_guard lock(gDispatchMutex);
        if (gQueue.empty()) return;
        // Only the swap needs the lock; other threads can post while the batch runs.
        gRunning.swap(gQueue);
    }
    // Work posted while these run waits for the next frame.
    while (!gRunning.empty()) {
        // Moved out and popped before the call, so work that clears the queues does not destroy
        // itself.
        auto fn = std::move(gRunning.front());
        gRunning.pop_front();
        Engine::Guarded(fn);
    }
}

void ClearDispatcher() {
    std::lock_guard lock(gDispatchMutex);
    gQueue.clear();
    gRunning.clear();
}

}  // namespace detail
}  // namespace engine
