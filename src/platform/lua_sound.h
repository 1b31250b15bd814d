#pragma once
// The sound part of the platform area: its components and its script rows.
// The platform module lists both beside the hub's.

namespace engine::lua {
class Registry;
}

namespace vaskor::platform {

// AudioInstall, FmodAudioSource, FmodAudioRecordWindow and the manager.
void RegisterSoundComponents();
// Vaskor.Fmod.FmodAudioManager, Parameter and PlayEventParams, the
// manager's singleton base row, and AudioInstall.
void RegisterSoundArea(engine::lua::Registry& r);

}  // namespace vaskor::platform
