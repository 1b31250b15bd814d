#pragma once
// One playing event of the sound manager. A player is taken from the
// manager's pool (or made), given the event's banks, type and instance, put
// in the playing table and then played; when the sound system reports the
// instance stopped, the manager recycles it back into the pool.
//
// The player's callback object is made once and lives as long as the
// player, so the sound system can call it whichever instance it plays.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/fmod/Studio.h"
#include "platform/SoundTypes.h"

namespace vaskor::platform {

// An engine object without a script row of its own: scripts that take one
// (GetEventPlayer) hold it as an Engine.Object.
class FmodEventPlayer : public engine::Object {
    ENGINE_CLASS("Vaskor.Fmod.FmodEventPlayer")
public:
    FmodEventPlayer();

    ESoundType SoundType = ESoundType::Sound;
    engine::fmod::EventInstance EventInstance;
    std::shared_ptr<const std::vector<std::string>> Banks;  // none while idle
    // From Play until the player is recycled (read under the manager's lock
    // by whichever thread recycles).
    std::atomic<bool> IsUseing{false};

    // Marks the player in use; a valid instance gets the callback for every
    // kind and starts.
    void Play();
    // Releases the instance, drops the banks, clears IsUseing (pooled again).
    void Reset();
    // Releases the instance and drops the callback object (discarded).
    void Release();
    bool HasCallback() const { return callback_ != nullptr; }

    // The sound system's event callback: on Stopped, recycles the instance's
    // player when the manager exists. Always answers OK.
    static engine::fmod::Result EventCallback(uint32_t type, engine::fmod::EventInstance event, void* parameters);

private:
    std::shared_ptr<const engine::fmod::EventCallback> callback_;
};

}  // namespace vaskor::platform
