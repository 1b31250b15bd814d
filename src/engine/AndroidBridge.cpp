#include "engine/AndroidBridge.h"

#include "engine/Console.h"

namespace engine {

namespace {
std::mutex gCurrentLock;
std::shared_ptr<AndroidActivity> gCurrent;
}  // namespace

AndroidActivity::AndroidActivity() : ui_([this] { UiLoop(); }) {}

AndroidActivity::~AndroidActivity() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    if (ui_.joinable()) ui_.join();
}

std::shared_ptr<AndroidActivity> AndroidActivity::Current() {
    std::lock_guard lock(gCurrentLock);
    return gCurrent;
}

void AndroidActivity::SetCurrent(std::shared_ptr<AndroidActivity> activity) {
    std::lock_guard lock(gCurrentLock);
    gCurrent = std::move(activity);
}

WindowAttributes AndroidActivity::GetWindowAttributes() const {
    std::lock_guard lock(mutex_);
    return attrs_;
}

void AndroidActivity::SetWindowAttributes(const WindowAttributes& attrs) {
    std::lock_guard lock(mutex_);
    attrs_ = attrs;
}

void AndroidActivity::RunOnUiThread(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    cv_.notify_all();
}

bool AndroidActivity::WaitUiIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return tasks_.empty() && !running_; });
}

int AndroidActivity::uiTasksRun() const {
    std::lock_guard lock(mutex_);
    return tasksRun_;
}

void AndroidActivity::UiLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping with nothing left to run
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
        lock.lock();
        running_ = false;
        ++tasksRun_;
        cv_.notify_all();
    }
}

}  // namespace engine
