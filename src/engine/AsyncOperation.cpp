#include "engine/AsyncOperation.h"

#include "engine/Engine.h"
#include "engine/Engine_private.h"

namespace engine {

void AsyncOperation::AddCompleted(Completed cb) {
    if (!cb) return;
    if (done_) {
        Engine::Guarded([&] { cb(*this); });
        return;
    }
    completed_.push_back(std::move(cb));
}

void AsyncOperation::Finish() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    auto keep = shared_from_this();
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks) Engine::Guarded([&] { cb(*this); });
}

void AsyncOperation::ScheduleFrames(std::function<bool()> step) {
    detail::AddFrameTask(std::move(step));
}

namespace detail {

void AddFrameTask(std::function<bool()> task) {
    if (task) RequireState().frameTasks.push_back(std::move(task));
}

void RunFrameTasks(EngineState& s) {
    if (s.frameTasks.empty()) return;
    // Tasks added while these run (a completion starting the next load) wait
    // for the next frame, so nothing finishes in the frame it started in.
    auto& run = s.frameTasksRunning;
    run.swap(s.frameTasks);
    size_t kept = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        bool finished = true;
        Engine::Guarded([&] { finished = run[i](); });
        if (!finished) run[kept++] = std::move(run[i]);
    }
    run.resize(kept);
    // Unfinished tasks keep their order ahead of the ones just added.
    for (auto& t : s.frameTasks) run.push_back(std::move(t));
    s.frameTasks.swap(run);
    run.clear();
}

}  // namespace detail
}  // namespace engine
