/*
 * Rewinds a director by setting its time and evaluating it by hand while its own playback is
 * stopped. Init places the director at the start point and starts the Rewind coroutine, which
 * steps back until the target is reached, the director is gone or StopRewind ends it. running_ and
 * routine_ describe the active rewind and are cleared on each of these ways out.
 */
#include "animation/TimeLineInvertedControl.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace vaskor::animation {

void TimeLineInvertedControl::StopRewind() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
    running_ = false;
}

void TimeLineInvertedControl::Init(engine::PlayableDirector* director, double time, double targetTime) {
    // A second rewind beside the first would take two frames' time off each
    // frame and fight over the end.
    StopRewind();
    _playableDirector = director;
    if (!director) return;
    director->Stop();
    // For a duration of 10 and a time of 3 the rewind starts at 7.
    director->set_time(director->duration() - time);
    director->Evaluate();
    // The inner max keeps the upper bound from falling below 0, as clamp needs ordered bounds.
    _targetTime = static_cast<float>(std::clamp(targetTime, 0.0, std::max(director->duration(), 0.0)));
    engine::GameObject* go = director->gameObject();
    // With either object inactive the director stays evaluated at the start point and no rewind
    // begins.
    if (!go || !go->activeInHierarchy() || !gameObject()->activeInHierarchy()) return;
    // Set before the start because Rewind runs up to its first wait inside StartCoroutine and may
    // already clear it.
    running_ = true;
    const engine::Coroutine c = StartCoroutine(Rewind());
    if (running_) routine_ = c;  // else it ended before its first wait
}

void TimeLineInvertedControl::OnDisable() { StopRewind(); }

engine::Routine TimeLineInvertedControl::Rewind() {
    using engine::DirectorWrapMode;
    while (true) {
        engine::PlayableDirector* d = _playableDirector.get();
        if (!d || (d->time() <= _targetTime && d->extrapolationMode() != DirectorWrapMode::Loop)) break;
        // The wait is a tiny part of a frame, so the loop goes on at the next frame.
        co_await engine::WaitForSeconds(engine::Time::deltaTime() * 0.001f);
        // Fetched again because the director may have been destroyed during the wait.
        d = _playableDirector.get();
        if (!d) break;
        const float dt = d->timeUpdateMode() == engine::DirectorUpdateMode::UnscaledGameTime
                             ? engine::Time::unscaledDeltaTime()
                             : engine::Time::deltaTime();
        d->set_time(d->time() - dt);
        d->Evaluate();
        if (d->time() < _targetTime) {
            if (d->extrapolationMode() != DirectorWrapMode::Loop) {
                // The last step can overshoot: from 2.01 with a step of 0.03 the time is 1.98, so
                // a target of 2 is set and evaluated once more.
                d->set_time(_targetTime);
                d->Evaluate();
                break;
            }
            // The jump to the end is not evaluated here; the next pass first subtracts its frame
            // time.
            d->set_time(d->duration());
        }
    }
    routine_ = {};
    running_ = false;
}

}  // namespace vaskor::animation
