/*
 * Simulates a recording by working out from the clock how many samples should have been heard.
 * Nothing runs in the background: the clip is filled when GetPosition or End calls Catch. All
 * public calls share one state and take its lock, and the helpers that receive that state rely on
 * the caller holding it.
 */
#include "engine/Microphone.h"

#include <algorithm>
#include <mutex>

#include "engine/Console.h"
#include "engine/Time.h"

namespace engine {

namespace {

struct MicrophoneState {
    std::mutex lock;
    MicrophoneInput input;
    std::shared_ptr<AudioClip> clip;
    bool recording = false;
    bool loop = false;
    double startedAt = 0;
    int64_t written = 0;  // samples heard and copied into the clip
};

MicrophoneState& State() {
    static MicrophoneState s;
    return s;
}

bool HasDevice(const MicrophoneState& s, const std::string& name) {
    // An empty name means the default device, which still requires at least one to exist.
    if (s.input.devices.empty()) return false;
    return name.empty() || std::find(s.input.devices.begin(), s.input.devices.end(), name) != s.input.devices.end();
}

// Copies what the microphone heard since the last call into the clip.
void Catch(MicrophoneState& s) {
    if (!s.recording || !s.clip) return;
    const int64_t length = s.clip->samples;
    // Counted from the start and not added up per call, so rounding does not accumulate: 0.5 s at
    // 16000 is sample 8000.
    int64_t heard = static_cast<int64_t>((Time::realtimeSinceStartup() - s.startedAt) * s.clip->frequency);
    if (!s.loop) heard = std::min(heard, length);
    float sample = 0;
    for (int64_t i = s.written; i < heard && length > 0; ++i) {
        sample = i < static_cast<int64_t>(s.input.signal.size()) ? s.input.signal[static_cast<size_t>(i)] : 0.0f;
        // When looping, sample 16005 of a 16000-sample clip lands at index 5.
        s.clip->SetData(std::span<const float>(&sample, 1), static_cast<int>(i % length));
    }
    s.written = std::max(s.written, heard);
}

}  // namespace

void Microphone::SetInput(MicrophoneInput input) {
    auto& s = State();
    std::lock_guard g(s.lock);
    s.input = std::move(input);
    s.recording = false;
    s.clip.reset();
}

std::vector<std::string> Microphone::devices() {
    auto& s = State();
    std::lock_guard g(s.lock);
    return s.input.devices;
}

std::shared_ptr<AudioClip> Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
    auto& s = State();
    std::lock_guard g(s.lock);
    if (!HasDevice(s, deviceName)) {
        Debug::LogError("Microphone.Start: no device \"" + deviceName + "\"");
        return nullptr;
    }
    // Widened before multiplying, so 50000 s at 48000 is rejected instead of overflowing int.
    if (lengthSec < 1 || frequency < 1 || static_cast<int64_t>(lengthSec) * frequency > INT32_MAX) {
        Debug::LogError("Microphone.Start: invalid length or rate");
        return nullptr;
    }
    // Whoever holds an earlier clip keeps it, but it receives no further samples.
    s.clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    s.recording = true;
    s.loop = loop;
    s.startedAt = Time::realtimeSinceStartup();
    s.written = 0;
    return s.clip;
}

int Microphone::GetPosition(const std::string& deviceName) {
    auto& s = State();
    std::lock_guard g(s.lock);
    if (!s.recording || !HasDevice(s, deviceName) || !s.input.reportsPosition) return 0;
    Catch(s);
    const int64_t length = s.clip->samples;
    return static_cast<int>(s.loop && length > 0 ? s.written % length : std::min(s.written, length));
}

bool Microphone::IsRecording(const std::string& deviceName) {
    auto& s = State();
    std::lock_guard g(s.lock);
    return s.recording && HasDevice(s, deviceName);
}

void Microphone::End(const std::string& deviceName) {
    auto& s = State();
    std::lock_guard g(s.lock);
    if (!s.recording || !HasDevice(s, deviceName)) return;
    // Must come before the flag is cleared, since Catch does nothing once recording is false.
    Catch(s);
    s.recording = false;
}

}  // namespace engine
