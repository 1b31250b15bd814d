#pragma once
// Asynchronous engine operations. An operation is started on the main thread
// and finishes at the start of a later frame (never in the frame it was
// started in); its completion callbacks then run on the main thread, in the
// order they were added. A callback added after completion runs at once.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Completed = std::function<void(AsyncOperation&)>;
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    void AddCompleted(Completed cb);

protected:
    // Marks the operation done and runs the callbacks (guarded: a throwing
    // callback is logged and the others still run).
    void Finish();
    void SetProgress(float p) { progress_ = p; }
    // Schedules `step` once per frame from the next frame on until it answers true.
    void ScheduleFrames(std::function<bool()> step);

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<Completed> completed_;
};

}  // namespace engine
