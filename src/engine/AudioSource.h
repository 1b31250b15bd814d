#pragma once
// A component that plays one audio clip at a time. There is no sound
// device: a clip counts as playing for its length on the frame clock
// (scaled time) after Play, until Stop or the end.

#include <memory>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_CLASS("Engine.AudioSource")
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    // Plays `clip` from its start once (again from the start when playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Times Play started a clip since the source was made.
    int playCount() const { return playCount_; }

private:
    bool started_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
};

}  // namespace engine
