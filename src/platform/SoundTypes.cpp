/*
 * Maps a sound type to its volume key through one switch.
 */
#include "platform/SoundTypes.h"

namespace vaskor::platform {

std::string_view VolumeKeyOf(ESoundType type) {
    switch (type) {
        case ESoundType::Sound: return "SoundVolumeKey";
        case ESoundType::Environment: return "EnvironmentVolumeKey";
        case ESoundType::Music: return "BGMVolumeKey";
        case ESoundType::Dialog: return "DialogVolumeKey";
    }
    // Reached by a cast number without an enumerator, such as 0.
    return "";
}

}  // namespace vaskor::platform
