#pragma once
// A Speex voice path beside the AMR-WB one: the recorded clip as Base64
// text of a Speex frame stream, and back. Nothing in the client sets
// `recordedClip`, and the microphone side does nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Assets.h"

namespace vaskor::platform {

class MicrophoneLua {
public:
    static inline std::shared_ptr<engine::AudioClip> recordedClip;
    // The rate the decoded clip is labelled with (the codec's narrowband
    // output is 8000 Hz; kept as stored messages were played).
    static constexpr int frequency = 6400;

    static void Start() {}
    static bool HasDevices() { return false; }
    // The Base64 Speex text of recordedClip (quality 8); none without one.
    static std::optional<std::string> End();
    // One channel at `frequency`; none for text that is not Base64.
    static std::shared_ptr<engine::AudioClip> Decode(std::string_view text);
};

}  // namespace vaskor::platform
