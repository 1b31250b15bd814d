#pragma once
// The engine's bridge to the Android side, as far as the client uses it: the
// current activity, its window's layout attributes ("getWindow",
// "getAttributes", "setAttributes"), "runOnUiThread" and calls of the
// activity's methods by name (AndroidJavaObject.h).
//
// A process has a current activity only when it runs inside an Android
// player; a headless host (or a test) installs one with SetCurrent. The
// activity's UI thread is a thread of its own: tasks posted with
// RunOnUiThread run there later, in post order, so a read right after a
// posted write may still see the old value. WaitUiIdle waits (bounded) until
// every posted task has run.
//
// The activity of a headless host answers these methods itself (any other
// fails as a missing method): "copyTextToClipboard" (text) and
// "getTextFromClipboard" -> text over its own clipboard; "HideSplash" hides
// its splash screen; "GetTaskUsedMemeory" -> float, the process's resident
// memory in megabytes; "goAppDetailSetting" opens the application's settings
// page (counted); "ExitGame" and "PlatformExitGame" finish the activity and,
// called on the engine's main thread, ask the engine to quit. Tests install
// a RecordingActivity (RecordingActivity.h) to script other answers.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/AndroidJavaObject.h"

namespace engine {

// WindowManager.LayoutParams, the fields the client reads and writes.
struct WindowAttributes {
    // 0 to 1; below 0 means "the user's preference" (Android's default -1).
    float screenBrightness = -1.0f;
};

class AndroidActivity : public AndroidJavaObject {
public:
    AndroidActivity();
    ~AndroidActivity() override;
    AndroidActivity(const AndroidActivity&) = delete;
    AndroidActivity& operator=(const AndroidActivity&) = delete;

    // The player's current activity; empty outside an Android player.
    static std::shared_ptr<AndroidActivity> Current();
    static void SetCurrent(std::shared_ptr<AndroidActivity> activity);

    // getWindow().getAttributes(): a copy, read on the calling thread.
    WindowAttributes GetWindowAttributes() const;
    // getWindow().setAttributes(attrs).
    void SetWindowAttributes(const WindowAttributes& attrs);

    // Queues the task on the activity's UI thread; returns at once.
    void RunOnUiThread(std::function<void()> task);
    // True once every task posted so far has run, false on time-out.
    bool WaitUiIdle(std::chrono::milliseconds timeout) const;
    // Tasks run on the UI thread so far.
    int uiTasksRun() const;

    // The activity's methods, called on the calling thread.
    using AndroidJavaObject::Call;
    JavaResult Call(std::string_view method, std::span<const JavaArg> args) override;
    bool splashVisible() const;
    bool isFinishing() const;
    int settingsPagesShown() const;

protected:
    // Ends the UI thread after the tasks already posted; later posts are
    // dropped. A derived activity calls it first in its destructor, so that
    // no task runs against a half-destroyed object. Idempotent.
    void StopUiThread();

private:
    void UiLoop();

    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    WindowAttributes attrs_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;  // a task is running
    bool stop_ = false;
    int tasksRun_ = 0;
    std::string clipboard_;
    bool splashVisible_ = true;
    bool finishing_ = false;
    int settingsPagesShown_ = 0;
    std::thread ui_;
};

}  // namespace engine
