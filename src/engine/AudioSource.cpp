/*
 * Playback is a matter of times: Play stores the moment it began, and isPlaying compares the time
 * since with the clip's length.
 */
#include "engine/AudioSource.h"

#include "engine/Time.h"

namespace engine {

void AudioSource::Play() {
    if (!clip) return;
    started_ = true;
    startedAt_ = Time::time();
    ++playCount_;
}

void AudioSource::Stop() { started_ = false; }

bool AudioSource::isPlaying() const {
    if (!started_ || !clip) return false;
    return loop || Time::time() - startedAt_ < clip->length();
}

}  // namespace engine
