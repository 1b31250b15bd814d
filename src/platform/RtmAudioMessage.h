#pragma once
// The voice message byte format and the WAV image the converter speaks.
//
// Message, little-endian: 0x01 0x00 0x01, a block count, then that many
// blocks (a signed 32-bit length and its bytes), then the AMR-WB stream. The
// writer puts one block: the MessagePack map {"lang": "zh-CN", "dur": whole
// seconds × 1000, "srate": 16000}, every integer in its shortest signed
// form. Messages come from other players: the reader checks every length.
//
// WAV image: the 44-byte PCM header (RIFF, "fmt " of 16 bytes, "data") and
// 16-bit samples (float × 32767, truncated toward zero).

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Assets.h"

namespace vaskor::platform {

class RtmAudioMessage {
public:
    static constexpr uint8_t kMagic[3] = {0x01, 0x00, 0x01};
    static constexpr int kSampleRate = 16000;

    // The MessagePack block of a recording of `seconds`.
    static std::vector<uint8_t> Block(float seconds);
    // Header, the one block, then the AMR-WB bytes.
    static std::vector<uint8_t> Write(std::span<const uint8_t> amr, float seconds);
    // The AMR-WB part after the blocks; none for a wrong magic, a block
    // length below 0, a block past the end, or nothing after the blocks.
    static std::optional<std::span<const uint8_t>> AudioOf(std::span<const uint8_t> message);

    // The WAV image of a clip's samples.
    static std::vector<uint8_t> WavImage(const engine::AudioClip& clip);
    // A one-channel clip named "chatSound" from a WAV image: channels from
    // the byte at 22, rate from 24, samples from the "data" chunk's body to
    // the end of the image (whole frames; the first channel of two), each
    // ÷ 32768. None for a short image, channels or rate of 0 or less, no
    // "data" chunk within the image, or more than `maxSamples` frames.
    static std::shared_ptr<engine::AudioClip> ReadWav(std::span<const uint8_t> wav, int64_t maxSamples);
};

}  // namespace vaskor::platform
