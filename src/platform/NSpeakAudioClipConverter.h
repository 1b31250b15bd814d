#pragma once
// Sample conversions between audio clips and 16-bit or 8-bit values, as
// the voice codecs store them.
//   16-bit: clamp(sample × gain, -1, 1) × 3267.0, truncated; back: value ÷ 3267.0 × gain.
//   8-bit:  round(sample × 128) + 127, clamped to 0..255 (127 is silence);
//           back: (byte − 127) ÷ 128 × gain.
// The 3267.0 scale is the codecs' stored format (a twelve-bit range), kept
// as it is for data already written with it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/Assets.h"

namespace vaskor::platform {

class NSpeakAudioClipConverter {
public:
    static constexpr double kScale = 3267.0;

    // Interleaved samples of the clip; none (a warning) for no clip.
    static std::optional<std::vector<int16_t>> AudioClipToShorts(const engine::AudioClip* clip, float gain);
    // A clip named "clip" of data length ÷ channels frames; none (a warning)
    // for channels or frequency below 1. The 3-D flag has no effect.
    static std::shared_ptr<engine::AudioClip> ShortsToAudioClip(std::span<const int16_t> data, int channels,
                                                                int frequency, bool threedimensional, float gain);
    static std::optional<std::vector<uint8_t>> AudioClipToBytes(const engine::AudioClip* clip);
    static std::shared_ptr<engine::AudioClip> BytesToAudioClip(std::span<const uint8_t> data, int channels,
                                                               int frequency, bool threedimensional, float gain);

    // One sample each way, by a scale (the codecs' 3267.0, or 32767 for
    // full-range 16-bit values).
    static int16_t ToShort(float sample, float gain, double scale);
    static float FromShort(int16_t value, float gain, double scale) {
        return static_cast<float>(value / scale * gain);
    }
    // Every sample of a clip, and a clip named "clip" of these values.
    static std::optional<std::vector<int16_t>> ClipToShorts(const engine::AudioClip* clip, float gain, double scale);
    static std::shared_ptr<engine::AudioClip> ShortsToClip(std::span<const int16_t> data, int channels, int frequency,
                                                           float gain, double scale);
};

}  // namespace vaskor::platform
