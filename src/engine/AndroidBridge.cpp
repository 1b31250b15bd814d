/*
 * Gives a headless process an activity: a UI thread that runs posted tasks in order, and a set of
 * methods answered by name. One mutex guards the window attributes, task queue, clipboard and
 * flags, whichever thread asks. A single condition variable serves both directions: it tells the
 * UI thread of work or a stop, and tells WaitUiIdle that a task has ended. The current activity is
 * a shared pointer under a separate lock.
 */
#include "engine/AndroidBridge.h"

#include <unistd.h>

#include <fstream>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Dispatcher.h"

namespace engine {

namespace {
std::mutex gCurrentLock;
std::shared_ptr<AndroidActivity> gCurrent;
}  // namespace

// The thread starts in the initialiser list and uses the mutex, queue and flags at once; ui_ is
// therefore declared last in the class, so that they are all constructed before it.
AndroidActivity::AndroidActivity() : ui_([this] { UiLoop(); }) {}

AndroidActivity::~AndroidActivity() { StopUiThread(); }

void AndroidActivity::StopUiThread() {
    {
        // Setting the flag under the lock keeps the UI thread from missing the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    // After the first join the thread is no longer joinable, which makes a second call harmless. A
    // task on the UI thread must not get here, as a thread cannot join itself.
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
        if (stop_) return;
        tasks_.push_back(std::move(task));
    }
    // Wakes all, because WaitUiIdle callers sleep on the same variable and a single wake-up could
    // go to one of them instead of the UI thread.
    cv_.notify_all();
}

bool AndroidActivity::WaitUiIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: a task leaves the queue before it runs, and running_ covers
    // that span. Called from within a UI task, this can only time out.
    return cv_.wait_for(lock, timeout, [this] { return tasks_.empty() && !running_; });
}

int AndroidActivity::uiTasksRun() const {
    std::lock_guard lock(mutex_);
    return tasksRun_;
}

namespace {
// Resident set of this process in megabytes (/proc/self/statm: size, resident
// pages); 0 where the figure cannot be read.
float ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0.0f;
    const long page = sysconf(_SC_PAGESIZE);
    // Pages to megabytes: 25600 resident pages of 4096 bytes are 104857600 bytes, which gives 100.
    return static_cast<float>(static_cast<double>(resident) * static_cast<double>(page > 0 ? page : 4096) / (1024.0 * 1024.0));
}
}  // namespace

JavaResult AndroidActivity::Call(std::string_view method, std::span<const JavaArg> args) {
    // A wrong argument count fails like an unknown method, since Java looks methods up by
    // signature.
    auto arity = [&](size_t n) {
        if (args.size() != n)
            throw AndroidJavaException("java.lang.NoSuchMethodError: " + std::string(method) + " with " +
                                       std::to_string(args.size()) + " arguments");
    };
    if (method == "copyTextToClipboard") {
        arity(1);
        std::lock_guard lock(mutex_);
        clipboard_ = args[0].text();  // a null text clears the clip, like an empty one
        return {};
    }
    if (method == "getTextFromClipboard") {
        arity(0);
        std::lock_guard lock(mutex_);
        return JavaResult::Text(clipboard_);
    }
    if (method == "HideSplash") {
        arity(0);
        std::lock_guard lock(mutex_);
        splashVisible_ = false;
        return {};
    }
    if (method == "GetTaskUsedMemeory") {
        arity(0);
        return JavaResult::Float(ResidentMegabytes());
    }
    if (method == "goAppDetailSetting") {
        arity(0);
        std::lock_guard lock(mutex_);
        ++settingsPagesShown_;
        return {};
    }
    if (method == "ExitGame" || method == "PlatformExitGame") {
        arity(0);
        {
            // The lock ends before Quit, so code run by Quit can query this activity without
            // blocking on its mutex. On other threads only the flag is set.
            std::lock_guard lock(mutex_);
            finishing_ = true;
        }
        if (MainThread::IsCurrent()) Application::Quit();
        return {};
    }
    return AndroidJavaObject::Call(method, args);
}

bool AndroidActivity::splashVisible() const {
    std::lock_guard lock(mutex_);
    return splashVisible_;
}

bool AndroidActivity::isFinishing() const {
    std::lock_guard lock(mutex_);
    return finishing_;
}

int AndroidActivity::settingsPagesShown() const {
    std::lock_guard lock(mutex_);
    return settingsPagesShown_;
}

void AndroidActivity::UiLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
        // A stop request alone does not end the loop; tasks still queued are run first.
        if (tasks_.empty()) return;  // stopping with nothing left to run
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        running_ = true;
        // Released while the task runs, so that it can post further tasks or read the activity,
        // both of which take this mutex.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            // A task that throws is logged and still counted, and the loop goes on to the next
            // one.
            Debug::LogException(e);
        }
        lock.lock();
        running_ = false;
        ++tasksRun_;
        cv_.notify_all();
    }
}

}  // namespace engine
