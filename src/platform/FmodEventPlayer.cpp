/*
 * Starts one event instance and, when the sound system reports it stopped, passes its handle to
 * the manager so that the player is recycled.
 */
#include "platform/FmodEventPlayer.h"

#include "platform/FmodAudioManager.h"

namespace vaskor::platform {

namespace fmod = engine::fmod;

FmodEventPlayer::FmodEventPlayer()
    : callback_(std::make_shared<const fmod::EventCallback>(&FmodEventPlayer::EventCallback)) {}

void FmodEventPlayer::Play() {
    IsUseing = true;
    if (EventInstance.isValid()) {
        // Set before start, so that even a very short event cannot stop unreported.
        EventInstance.setCallback(callback_, fmod::CallbackType::All);
        EventInstance.start();
    }
}

void FmodEventPlayer::Reset() {
    EventInstance.release();
    EventInstance = {};
    Banks.reset();
    IsUseing = false;
}

// Unlike Reset, this leaves Banks and IsUseing as they are.
void FmodEventPlayer::Release() {
    EventInstance.release();
    EventInstance = {};
    callback_.reset();
}

fmod::Result FmodEventPlayer::EventCallback(uint32_t type, fmod::EventInstance event, void*) {
    if (type == fmod::CallbackType::Stopped)
        FmodAudioManager::WithLive([&](FmodAudioManager& m) { m.RecyclePool(event.handle); });
    return fmod::Result::OK;
}

}  // namespace vaskor::platform
