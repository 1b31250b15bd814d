#pragma once
// Speex frame streams over the native library "NSpeex" (narrowband, 160
// samples a frame): records of a 4-byte little-endian length L and L bytes
// of one encoded frame. The frame and output buffers are shared by all
// calls; the library keeps one encoder and one decoder state between their
// init and dispose. Main thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vaskor::platform {

class NSpeex {
public:
    static constexpr std::string_view kLibrary = "NSpeex";
    static constexpr int FrameSize = 160;
    static constexpr int kMaxFrameBytes = 200;

    // The library's functions as bound (each answers -1 without the library).
    static int32_t encoder_init(int32_t quality);
    static int32_t encoder_encode(const int16_t* samples, uint8_t* output);
    static void encoder_dispose();
    static int32_t decoder_init();
    static int32_t decoder_decode(int32_t byteCount, const uint8_t* bytes, int16_t* output);
    static void decoder_dispose();

    // Whole frames to records; none with the error "Invalid Data Length."
    // for a count that is not a multiple of 160 (so only 0 samples give an
    // empty stream), none when the encoder fails.
    static std::optional<std::vector<uint8_t>> Encode(std::span<const int16_t> samples);
    // 160 samples per record; decoding ends at a record whose length is
    // below 0, above 200 or past the data.
    static std::vector<int16_t> Decode(std::span<const uint8_t> bytes);
};

}  // namespace vaskor::platform
