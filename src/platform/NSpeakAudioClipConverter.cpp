/*
 * Turns the float samples of an audio clip into 16-bit or 8-bit values and builds clips from such
 * values. The way out reads the whole clip through Samples and maps each value; the way back goes
 * through MakeClip, which takes the per-value formula as a function so that both widths share the
 * frame arithmetic. No state is kept between calls, so a caller who wants a round trip has to pass
 * matching scales and gains.
 */
#include "platform/NSpeakAudioClipConverter.h"

#include <algorithm>
#include <cmath>

#include "engine/Console.h"

namespace vaskor::platform {

namespace {

// A null clip and a failed GetData give the same empty result, which is why the callers log one
// warning for both. The two factors are widened before they are multiplied, so a long clip does
// not overflow int.
std::optional<std::vector<float>> Samples(const engine::AudioClip* clip) {
    if (!clip) return std::nullopt;
    std::vector<float> samples(static_cast<size_t>(clip->samples) * static_cast<size_t>(clip->channels));
    if (!clip->GetData(samples, 0)) return std::nullopt;
    return samples;
}

template <class T, class F>
std::shared_ptr<engine::AudioClip> MakeClip(std::span<const T> data, int channels, int frequency, F toFloat) {
    if (channels < 1 || frequency < 1) {
        engine::Debug::LogWarning("NSpeakAudioClipConverter: invalid channels or frequency");
        return nullptr;
    }
    // A partial last frame is dropped: 7 values in 2 channels give 3 frames, and the loop below
    // reads 6 values. The check above has to come first, as it keeps the divisor from being zero.
    const size_t frames = data.size() / static_cast<size_t>(channels);
    if (frames > static_cast<size_t>(INT32_MAX)) return nullptr;
    auto clip = engine::AudioClip::Create("clip", static_cast<int>(frames), channels, frequency);
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = toFloat(data[i]);
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace

int16_t NSpeakAudioClipConverter::ToShort(float sample, float gain, double scale) {
    // Gain comes before the limit, so loud input flattens at full scale. With gain 1 and scale
    // 3267, 0.5 gives 1633.5 and is stored as 1633. The limit keeps the product within the scale,
    // so scales up to 32767 fit int16_t.
    float v = sample * gain;
    if (std::fabs(v) > 1.0f) v = v > 0 ? 1.0f : -1.0f;
    return static_cast<int16_t>(v * scale);  // truncated toward zero
}

std::optional<std::vector<int16_t>> NSpeakAudioClipConverter::ClipToShorts(const engine::AudioClip* clip, float gain,
                                                                           double scale) {
    auto samples = Samples(clip);
    if (!samples) {
        engine::Debug::LogWarning("NSpeakAudioClipConverter: no clip to convert");
        return std::nullopt;
    }
    std::vector<int16_t> out(samples->size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = ToShort((*samples)[i], gain, scale);
    return out;
}

std::shared_ptr<engine::AudioClip> NSpeakAudioClipConverter::ShortsToClip(std::span<const int16_t> data, int channels,
                                                                          int frequency, float gain, double scale) {
    return MakeClip(data, channels, frequency, [&](int16_t v) { return FromShort(v, gain, scale); });
}

std::optional<std::vector<int16_t>> NSpeakAudioClipConverter::AudioClipToShorts(const engine::AudioClip* clip,
                                                                                float gain) {
    return ClipToShorts(clip, gain, kScale);
}

std::shared_ptr<engine::AudioClip> NSpeakAudioClipConverter::ShortsToAudioClip(std::span<const int16_t> data,
                                                                               int channels, int frequency,
                                                                               bool threedimensional, float gain) {
    return ShortsToClip(data, channels, frequency, gain, kScale);
}

std::optional<std::vector<uint8_t>> NSpeakAudioClipConverter::AudioClipToBytes(const engine::AudioClip* clip) {
    auto samples = Samples(clip);
    if (!samples) {
        engine::Debug::LogWarning("NSpeakAudioClipConverter: no clip to convert");
        return std::nullopt;
    }
    std::vector<uint8_t> out(samples->size());
    // 0.5 becomes 64 + 127 = 191 and 1.0 becomes 255, but -1.0 gives -128 + 127 = -1, which the
    // clamp lifts to 0.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(std::clamp(std::lround((*samples)[i] * 128.0f) + 127L, 0L, 255L));
    return out;
}

std::shared_ptr<engine::AudioClip> NSpeakAudioClipConverter::BytesToAudioClip(std::span<const uint8_t> data,
                                                                              int channels, int frequency,
                                                                              bool threedimensional, float gain) {
    return MakeClip(data, channels, frequency, [&](uint8_t b) { return (b - 127) / 128.0f * gain; });
}

}  // namespace vaskor::platform
