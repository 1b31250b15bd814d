#pragma once
// The device microphone as data. The host (a player build, a test) says
// which devices there are and what they hear; a recording fills its clip
// from that signal as real time passes.
//
//   engine::Microphone::SetInput({{"Built-in"}, tone});
//   auto clip = engine::Microphone::Start("", false, 60, 16000);  // "" = default device
//   ...                                                           // frames pass
//   int recorded = engine::Microphone::GetPosition("");
//   engine::Microphone::End("");
//
// One recording at a time. A recording without looping stops filling its
// clip at the clip's end; the signal reads as silence once it runs out.
// Any thread; one lock over the state.

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"

namespace engine {

struct MicrophoneInput {
    std::vector<std::string> devices;
    std::vector<float> signal;    // what the microphone hears from a start on, one channel
    bool reportsPosition = true;  // false: a device whose position always reads 0
};

class Microphone {
public:
    // Replaces the devices and their signal; the default is no device. Ends a
    // running recording.
    static void SetInput(MicrophoneInput input);

    static std::vector<std::string> devices();
    // A clip of lengthSec × frequency one-channel samples that fills as time
    // passes; none (logged) without that device, or for a length or rate
    // below 1. A start while recording restarts.
    static std::shared_ptr<AudioClip> Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
    // Samples recorded so far (wraps round the clip when looping); 0 when
    // not recording.
    static int GetPosition(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);
    // Stops the recording; the clip keeps what was recorded.
    static void End(const std::string& deviceName);
};

}  // namespace engine
