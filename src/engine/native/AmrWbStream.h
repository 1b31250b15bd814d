#pragma once
// The AMR-WB storage format: the magic "#!AMR-WB\n", then frames of 20 ms
// (320 samples at 16 kHz), each a table-of-contents byte (frame type in bits
// 3..6) followed by the frame's speech bits. Shared by the "audio-convert"
// library and its callers, which size a stream before converting it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine::amrwb {

inline constexpr std::string_view kMagic = "#!AMR-WB\n";
inline constexpr int kFrameSamples = 320;
inline constexpr int kSampleRate = 16000;

// Bytes of a frame with this table-of-contents byte, the byte included;
// 0 for the reserved frame types 10 to 13.
inline int FrameBytes(uint8_t toc) {
    static constexpr uint8_t kBytes[16] = {18, 24, 33, 37, 41, 47, 51, 59, 61, 6, 0, 0, 0, 0, 1, 1};
    return kBytes[(toc >> 3) & 0x0F];
}

// Frames of a whole stream; -1 when it lacks the magic, holds a reserved
// frame type or ends inside a frame.
inline int64_t CountFrames(std::span<const uint8_t> stream) {
    if (stream.size() < kMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(stream.data()), kMagic.size()) != kMagic)
        return -1;
    int64_t frames = 0;
    for (size_t at = kMagic.size(); at < stream.size(); ++frames) {
        const int n = FrameBytes(stream[at]);
        if (n == 0 || static_cast<size_t>(n) > stream.size() - at) return -1;
        at += static_cast<size_t>(n);
    }
    return frames;
}

}  // namespace engine::amrwb
