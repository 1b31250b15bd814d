/*
 * Runs a piece of work on a detached thread and lets the holder of the handle cancel it or wait
 * for its end. Handle, thread and token share one State, which lives until the last of them lets
 * go. Its atomic flag carries the cancel request to the work; its mutex, condition variable and
 * done flag carry the end of the work back.
 */
#include "engine/BackgroundThread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/Console.h"
#include "engine/Dispatcher.h"

namespace engine {

struct CancellationToken::State {
    std::atomic<bool> cancel{false};
    mutable std::mutex mutex;
    mutable std::condition_variable cv;
    bool done = false;
};

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->cancel.load(); }

std::shared_ptr<BackgroundThread> BackgroundThread::Start(std::string name, Work work, bool safeMode) {
    std::shared_ptr<BackgroundThread> t(new BackgroundThread());
    t->name_ = std::move(name);
    t->state_ = std::make_shared<CancellationToken::State>();
    // The thread captures the state, not the handle, so dropping the handle leaves nothing
    // dangling.
    auto state = t->state_;
    std::thread th([state, safeMode, name = t->name_, work = std::move(work)]() mutable {
        auto finish = [&] {
            std::lock_guard lock(state->mutex);
            state->done = true;
            state->cv.notify_all();
        };
        if (!safeMode) {
            work(CancellationToken(state));
            work = nullptr;
            finish();
            return;
        }
        std::exception_ptr error;
        try {
            work(CancellationToken(state));
        } catch (...) {
            error = std::current_exception();
        }
        // The work's captures go while still on this thread, before the
        // thread reads as ended.
        work = nullptr;
        // Posted before finish(), so once Wait answers true the error has already been handed to
        // the main thread.
        if (error) {
            MainThread::Post([error, name] {
                Debug::LogError("Background thread \"" + name + "\" failed:");
                Debug::LogException(error);
            });
        }
        finish();
    });
    th.detach();
    return t;
}

void BackgroundThread::Cancel() { state_->cancel.store(true); }

bool BackgroundThread::IsCancellationRequested() const { return state_->cancel.load(); }

bool BackgroundThread::IsAlive() const {
    std::lock_guard lock(state_->mutex);
    return !state_->done;
}

bool BackgroundThread::Wait(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state_->mutex);
    // The predicate covers work that ended before this call as well as spurious wake-ups.
    return state_->cv.wait_for(lock, timeout, [&] { return state_->done; });
}

}  // namespace engine
