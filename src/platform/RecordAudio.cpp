/*
 * Turns a microphone recording into Base64 message text for the hub, and turns such text back into
 * sound. On the way out the recording is stopped, rounded to 16-bit steps, cut to the recorded
 * length, encoded and sent. On the way in the text is checked for size, decoded to compressed
 * audio and then to a clip, stored by id and played, while a coroutine on the hub times the end
 * report. The message map and the play-order list must change together, and a pending wait must be
 * cancelled before another starts. Two static functions separately pack and unpack ADPCM clips.
 */
#include "platform/RecordAudio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Microphone.h"
#include "engine/Time.h"
#include "engine/native/AmrWbStream.h"
#include "net/Base64ReportUtil.h"
#include "platform/Adpcm.h"
#include "platform/AudioConvert.h"
#include "platform/NSpeakAudioClipConverter.h"
#include "platform/PlatformHelper.h"
#include "platform/RtmAudioMessage.h"
#include "render/cameras/CameraManager.h"

namespace vaskor::platform {

namespace {

// The recorder's own 16-bit step keeps the full range.
constexpr double kRecorderScale = 32767.0;

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

std::string IdText(double id) { return engine::NumberToText(id); }

// Reads a little-endian value: the bytes 80 3E 00 00 (hex) give 128 + 62 * 256 = 16000. The top
// byte is widened to unsigned first, so that shifting it into bit 31 does not overflow a signed
// int.
int32_t ReadInt32(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

// The waiting coroutine holds a raw pointer to this object, so it must be stopped before the
// object goes.
RecordAudio::~RecordAudio() { CancelWait(); }

// ---- Recorder ----

bool RecordAudio::StartInput(int32_t limit) {
    if (engine::Microphone::devices().empty()) return false;
    // A limit of 0 or less leaves MaxTime as it was, so an earlier limit stays in force for later
    // recordings.
    if (limit > 0) MaxTime = limit;
    if (isRecording) return true;
    startTime = Now();
    endPosition = 0;
    // The clip is allocated for MaxTime seconds without looping, so a long recording cannot wrap
    // round and overwrite its beginning.
    auto clip = engine::Microphone::Start(deviceName, false, MaxTime, SampleRate);
    if (!clip) return false;
    clipRecord = std::move(clip);
    // Taken again after the microphone has opened, so that the time spent opening it does not
    // count as recorded time.
    startTime = Now();
    isRecording = true;
    return true;
}

void RecordAudio::CancelInput() {
    std::lock_guard g(locker);
    if (!isRecording) return;
    isRecording = false;
    // The position must be read before End, while the recording it belongs to is still running.
    endPosition = engine::Microphone::GetPosition(deviceName);
    engine::Microphone::End(deviceName);
}

void RecordAudio::FinishInput() {
    // CancelInput takes and releases the lock itself. It must not be called with `locker` held,
    // because a std::mutex cannot be locked twice by one thread.
    CancelInput();
    if (!clipRecord) {
        engine::Debug::Log("Error  没有生成录音文件");
        return;
    }
    const float elapsed = Now() - startTime;
    // Without a usable position the length is estimated from the elapsed share of MaxTime: 3 s of
    // a 60 s clip with 960000 samples gives 3 * 960000 / 60 = 48000. The max keeps the divisor
    // above 0.
    if (endPosition <= 0)
        endPosition = static_cast<int32_t>(static_cast<double>(elapsed) * clipRecord->samples / std::max(MaxTime, 1));
    // The estimate can run past the clip when more than MaxTime has passed; the cut below relies
    // on an end inside the recording.
    endPosition = std::clamp(endPosition, 0, clipRecord->samples);
    engine::Debug::Log(engine::FormatV("Time:{0}  position:{1}", elapsed, endPosition));

    std::shared_ptr<engine::AudioClip> cut;
    {
        std::lock_guard g(locker);
        // The samples go to 16-bit integers and back at the same scale, which leaves the volume
        // alone but rounds each sample to a 16-bit step.
        auto shorts = NSpeakAudioClipConverter::ClipToShorts(clipRecord.get(), 1.0f, kRecorderScale);
        auto whole = shorts ? NSpeakAudioClipConverter::ShortsToClip(*shorts, clipRecord->channels,
                                                                     clipRecord->frequency, 1.0f, kRecorderScale)
                            : nullptr;
        if (!whole) {
            engine::Debug::LogWarning("RecordAudio: the recording could not be converted");
            return;
        }
        cut = engine::AudioClip::Create("clip", endPosition, whole->channels, whole->frequency);
        // endPosition counts samples per channel while the data interleaves the channels, hence
        // the product: 48000 in stereo takes the first 96000 values.
        const auto samples = whole->sampleData().first(static_cast<size_t>(endPosition) * whole->channels);
        cut->SetData(samples, 0);
    }
    auto message = BuildMessage(*cut);
    if (!message) return;
    const std::string text = net::EncodeBase64(*message);
    engine::Debug::Log(engine::FormatV("SendAudioData：time:{0} samples:{1}  data.length:{2}  base64.length:{3}",
                                      cut->length(), cut->samples, message->size(), text.size()));
    // Without a hub the finished message is dropped; clipRecord stays, so a later FinishInput can
    // build it again.
    if (PlatformHelper* hub = PlatformHelper::instance()) hub->SendAudioDataToLua(text, cut->length());
}

std::optional<std::vector<uint8_t>> RecordAudio::BuildMessage(const engine::AudioClip& clip) const {
    auto amr = AudioConvert::WavToAmrWb(RtmAudioMessage::WavImage(clip));
    if (!amr) return std::nullopt;
    return RtmAudioMessage::Write(*amr, clip.length());
}

// ---- Reader ----

std::shared_ptr<engine::AudioClip> RecordAudio::DecodeAudio(std::span<const uint8_t> amr) const {
    // The frames are counted before decoding, so an overlong stream is refused before memory is
    // spent on its samples. Dividing the cap, instead of multiplying the count, avoids overflow
    // with a huge count. A negative count is refused too.
    const int64_t frames = engine::amrwb::CountFrames(amr);
    if (frames < 0 || frames > settings.maxDecodedSamples / engine::amrwb::kFrameSamples) return nullptr;
    auto wav = AudioConvert::AmrWbToWav(amr);
    if (!wav) return nullptr;
    return RtmAudioMessage::ReadWav(*wav, settings.maxDecodedSamples);
}

std::shared_ptr<engine::AudioClip> RecordAudio::DecodeMessage(std::span<const uint8_t> message) const {
    if (message.size() > settings.maxMessageBytes) return nullptr;
    auto audio = RtmAudioMessage::AudioOf(message);
    return audio ? DecodeAudio(*audio) : nullptr;
}

// ---- Player ----

bool RecordAudio::FiniteId(double id) {
    // A NaN compares false with every number, which would break the ordering that the message map
    // depends on.
    if (std::isfinite(id)) return true;
    engine::Debug::LogError("RecordAudio: voice message id " + IdText(id) + " is not a finite number");
    return false;
}

void RecordAudio::PlayAudio(double id, std::string_view base64) {
    if (!FiniteId(id)) return;
    std::shared_ptr<engine::AudioClip> clip;
    std::optional<std::vector<uint8_t>> bytes;
    // A view into `bytes`, so `bytes` has to stay alive and unchanged until the audio has been
    // copied into the map. The size test on the text runs before decoding: with a cap of 1048576
    // bytes it compares against 349526 groups of four characters, just enough for a message of
    // full size.
    std::optional<std::span<const uint8_t>> audio;
    // The text is at most 4/3 of the message it carries.
    if (base64.size() / 4 <= settings.maxMessageBytes / 3 + 1 && (bytes = net::DecodeBase64(base64)) &&
        bytes->size() <= settings.maxMessageBytes && (audio = RtmAudioMessage::AudioOf(*bytes)))
        clip = DecodeAudio(*audio);
    if (!clip) {
        engine::Debug::LogError(engine::FormatV("语音转码失败：id:{0}  Data.Length:{1} ", IdText(id), base64.size()));
        return;
    }
    // For a repeated id the clip just decoded is played, but the stored audio and the cache order
    // stay as they were.
    if (messages_.count(id)) {
        engine::Debug::Log("语音消息ID重复：" + IdText(id));
    } else {
        // Only the compressed part is copied; the message header and the Base64 text are not kept.
        messages_[id].audio.assign(audio->begin(), audio->end());
        Keep(id, clip);
    }
    Play(id, std::move(clip));
}

void RecordAudio::PlayAudioById(double id) {
    if (!FiniteId(id)) return;
    auto it = messages_.find(id);
    if (it == messages_.end()) {
        engine::Debug::LogError("请求语音不存在：" + IdText(id));
        return;
    }
    std::shared_ptr<engine::AudioClip> clip = it->second.clip;
    // The clip is missing once Keep has dropped it, and is then rebuilt from the stored audio.
    if (!clip) {
        clip = DecodeAudio(it->second.audio);
        if (!clip) {
            engine::Debug::LogError(engine::FormatV("语音转码失败：id:{0}  Data.Length:{1} ", IdText(id),
                                                   it->second.audio.size()));
            return;
        }
    }
    // Runs for a clip that was still cached as well, to move the id to the recent end of the
    // order.
    Keep(id, clip);
    Play(id, std::move(clip));
}

bool RecordAudio::HasDecodedClip(double id) const {
    auto it = messages_.find(id);
    return it != messages_.end() && it->second.clip != nullptr;
}

// Makes `id` the most recently played decoded clip and drops the oldest
// clips over the cap (their compressed audio stays).
void RecordAudio::Keep(double id, std::shared_ptr<engine::AudioClip> clip) {
    // Removing the id first keeps it in the list once at most, so the list size equals the number
    // of decoded clips.
    decodedOrder_.remove(id);
    messages_[id].clip = std::move(clip);
    decodedOrder_.push_back(id);
    // With a cap of 16, the 17th clip releases the one at the front. Only the map's reference
    // goes: a source playing that clip holds its own.
    while (decodedOrder_.size() > settings.maxCachedClips) {
        messages_[decodedOrder_.front()].clip.reset();
        decodedOrder_.pop_front();
    }
}

void RecordAudio::Play(double id, std::shared_ptr<engine::AudioClip> clip) {
    // Null on first use and again once the source is gone, for example with its camera; a source
    // is then found or added on the present main camera.
    engine::AudioSource* source = audioSource_.get();
    if (!source) {
        engine::Camera* camera = render::CameraManager::Instance().Main();
        if (!camera) {
            engine::Debug::LogWarning("RecordAudio: no main camera to play voice message " + IdText(id));
            return;
        }
        source = camera->gameObject()->GetComponent<engine::AudioSource>();
        if (!source) source = camera->gameObject()->AddComponent<engine::AudioSource>();
        audioSource_ = engine::Ref<engine::AudioSource>(source);
    }
    // A playing message is stopped in either case. With 7 playing, a request for 7 ends here,
    // while a request for 8 reports the end of 7 and goes on to start 8.
    if (source->isPlaying()) {
        StopAudio();
        if (id == currentAudioId_) return;
    }
    // Set after StopAudio, which reports the end under the old id.
    currentAudioId_ = id;
    // Read before the move on the next line empties `clip`.
    const float seconds = clip->length();
    source->clip = std::move(clip);
    source->Play();
    PlatformHelper* hub = PlatformHelper::instance();
    if (hub) hub->SendAudioStatus(id, true);
    // A message that ran out by itself may still have its wait pending. Left alone, that wait
    // would resume later and clear the handles of the new one.
    CancelWait();
    if (hub) {
        // The host is remembered because a coroutine has to be stopped on the object that started
        // it.
        waitHost_ = engine::Ref<PlatformHelper>(hub);
        wait_ = hub->StartCoroutine(WaitForEnd(this, id, seconds));
    }
}

engine::Routine RecordAudio::WaitForEnd(RecordAudio* self, double id, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    self->PlaybackEnded(id);
}

void RecordAudio::PlaybackEnded(double id) {
    // The handles are cleared before the report, so that a playback started in response to it
    // would keep its own wait.
    wait_ = {};
    waitHost_.reset();
    if (PlatformHelper* hub = PlatformHelper::instance()) hub->SendAudioStatus(id, false);
}

void RecordAudio::CancelWait() {
    if (PlatformHelper* host = waitHost_.get(); host && wait_) host->StopCoroutine(wait_);
    wait_ = {};
    waitHost_.reset();
}

void RecordAudio::StopAudio() {
    engine::AudioSource* source = audioSource_.get();
    // When the source has already fallen silent nothing is cancelled here, and the pending wait
    // still sends the end report, so it is sent once.
    if (!source || !source->isPlaying()) return;
    source->Stop();
    if (PlatformHelper* hub = PlatformHelper::instance()) hub->SendAudioStatus(currentAudioId_, false);
    CancelWait();
}

// ---- ADPCM clips ----

std::optional<std::vector<uint8_t>> RecordAudio::EncodeAudioClip(const engine::AudioClip* clip) {
    if (!clip) return std::nullopt;
    auto shorts = NSpeakAudioClipConverter::AudioClipToShorts(clip, 1.0f);
    if (!shorts) return std::nullopt;
    Adpcm adpcm;
    std::vector<uint8_t> codes = adpcm.Encode(*shorts);
    if (codes.empty()) return std::nullopt;
    // The header is two little-endian 32-bit values: mono at 16000 Hz is 01 00 00 00 80 3E 00 00
    // (hex), with the codes following from byte 8.
    std::vector<uint8_t> out(8);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(static_cast<uint32_t>(clip->channels) >> (8 * i));
        out[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(clip->frequency) >> (8 * i));
    }
    out.insert(out.end(), codes.begin(), codes.end());
    return out;
}

std::shared_ptr<engine::AudioClip> RecordAudio::DncodeAdpcmData(std::span<const uint8_t> bytes) {
    if (bytes.size() < 8) return nullptr;
    const int32_t channels = ReadInt32(bytes.data());
    const int32_t rate = ReadInt32(bytes.data() + 4);
    // The values come from the data itself and describe the new clip, so both are checked before
    // decoding starts.
    if (channels <= 0 || rate <= 0) {
        engine::Debug::LogWarning("RecordAudio: an ADPCM clip with " + std::to_string(channels) + " channels at " +
                                  std::to_string(rate) + " Hz");
        return nullptr;
    }
    Adpcm adpcm;
    const std::vector<int16_t> samples = adpcm.Decode(bytes.subspan(8));
    return NSpeakAudioClipConverter::ShortsToAudioClip(samples, channels, rate, false, 1.0f);
}

}  // namespace vaskor::platform
