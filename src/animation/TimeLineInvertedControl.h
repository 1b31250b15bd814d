#pragma once
// Plays a timeline backwards: Init puts the director at its duration minus
// `time` and, from the next frame on, takes one frame's time (real time for
// a director on unscaled time) off the director's time each frame and
// evaluates, down to the target time. With the loop wrap mode it jumps back
// to the end whenever it passes the target, without end.
//
// One rewind at a time: Init stops a rewind still running, and disabling the
// component stops it (scripts switch the rewind off that way).

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/timeline/PlayableDirector.h"

namespace vaskor::animation {

class TimeLineInvertedControl final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.TimeLineInvertedControl")
public:
    void Init(engine::PlayableDirector* director, double time, double targetTime);

    engine::Ref<engine::PlayableDirector> _playableDirector;
    float _targetTime = 0;
    bool IsRewinding() const { return running_; }

protected:
    void OnDisable() override;

private:
    engine::Routine Rewind();
    void StopRewind();

    engine::Coroutine routine_;
    bool running_ = false;
};

}  // namespace vaskor::animation
