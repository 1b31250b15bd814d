#pragma once
// Voice messages: records one from the microphone, hands it to scripts as
// Base64 text with its length in seconds, and plays received ones through an
// audio source on the main camera, reporting start and end of playback.
// Scripts reach it through the platform hub, which also carries the
// callbacks it reports through.
//
// A message is the voice message format (RtmAudioMessage.h) around the
// AMR-WB stream that "audio-convert" makes of the recording's WAV image.
// One message plays at a time; a second request for the message being
// played stops it. Decoded clips are cached by id up to a cap; an id whose
// clip was dropped keeps its compressed audio and is decoded again when
// played by id.
//
// Main thread. `locker` guards the microphone state while a recording stops
// and while its samples are taken.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace vaskor::platform {

class PlatformHelper;

// Caps on what other players' messages may cost; each is checked before
// the work it bounds.
struct VoiceSettings {
    size_t maxMessageBytes = 1 << 20;               // a decoded message, header included
    int64_t maxDecodedSamples = 5 * 60 * 16000;     // five minutes at 16 kHz
    size_t maxCachedClips = 16;                     // decoded clips kept by id
};

class RecordAudio : public core::Singleton<RecordAudio> {
public:
    static constexpr int SampleRate = 16000;
    static constexpr int kDefaultMaxTime = 60;

    RecordAudio() = default;
    ~RecordAudio();

    VoiceSettings settings;

    // Recorder.
    int32_t MaxTime = kDefaultMaxTime;
    std::shared_ptr<engine::AudioClip> clipRecord;
    std::string deviceName;  // always empty: the default microphone
    bool isRecording = false;
    int32_t endPosition = 0;
    float startTime = 0;
    std::mutex locker;

    // False without a microphone. A limit above 0 becomes MaxTime; a start
    // while recording goes on with the recording.
    bool StartInput(int32_t limit);
    // Stops and sends the recording through the hub. While idle it sends the
    // last recording again.
    void FinishInput();
    // Stops; nothing is sent.
    void CancelInput();

    // Player. Ids are finite numbers (the cache is ordered by them); any
    // other is refused with an error.
    void PlayAudio(double id, std::string_view base64);
    void PlayAudioById(double id);
    void StopAudio();
    double currentAudioId() const { return currentAudioId_; }
    bool IsCached(double id) const { return messages_.count(id) != 0; }
    bool HasDecodedClip(double id) const;
    engine::AudioSource* audioSource() const { return audioSource_.get(); }

    // The recording as a message (nothing when the converter fails).
    std::optional<std::vector<uint8_t>> BuildMessage(const engine::AudioClip& clip) const;
    // The clip of a received message (already Base64-decoded); none for
    // anything malformed or over the caps.
    std::shared_ptr<engine::AudioClip> DecodeMessage(std::span<const uint8_t> message) const;

    // The ADPCM clip format: channel count, rate (32-bit each), ADPCM bytes
    // of the clip's 16-bit samples (the codecs' 3267.0 scale).
    static std::optional<std::vector<uint8_t>> EncodeAudioClip(const engine::AudioClip* clip);
    // None below 8 bytes or for channels or rate of 0 or less.
    static std::shared_ptr<engine::AudioClip> DncodeAdpcmData(std::span<const uint8_t> bytes);

private:
    struct Message {
        std::vector<uint8_t> audio;  // the AMR-WB part
        std::shared_ptr<engine::AudioClip> clip;  // none once dropped from the cache
    };

    static bool FiniteId(double id);
    std::shared_ptr<engine::AudioClip> DecodeAudio(std::span<const uint8_t> amr) const;
    void Keep(double id, std::shared_ptr<engine::AudioClip> clip);
    void Play(double id, std::shared_ptr<engine::AudioClip> clip);
    void CancelWait();
    void PlaybackEnded(double id);
    static engine::Routine WaitForEnd(RecordAudio* self, double id, float seconds);

    std::map<double, Message> messages_;
    std::list<double> decodedOrder_;  // ids with a clip, least recently played first
    engine::Ref<engine::AudioSource> audioSource_;
    double currentAudioId_ = 0;
    engine::Ref<PlatformHelper> waitHost_;
    engine::Coroutine wait_;
};

}  // namespace vaskor::platform
