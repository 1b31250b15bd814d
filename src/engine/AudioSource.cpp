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

float AudioSource::time() const {
    if (!isPlaying()) return 0;
    const double t = Time::time() - startedAt_;
    const float len = clip->length();
    return static_cast<float>(loop && len > 0 ? t - len * static_cast<double>(static_cast<long long>(t / len)) : t);
}

}  // namespace engine
