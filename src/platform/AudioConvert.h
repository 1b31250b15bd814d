#pragma once
// The voice messages' AMR-WB converter, the native library "audio-convert":
// its three functions as the library exports them, and the calling protocol
// around them (input copied into a native buffer of our own, output copied
// out, the returned buffer handed back to free_memory in every case).
// Main thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vaskor::platform {

class AudioConvert {
public:
    static constexpr std::string_view kLibrary = "audio-convert";

    // A pointer to the AMR-WB bytes of a whole WAV image (16-bit mono
    // 16 kHz PCM); status 0 on success, the length in amrSize.
    static uint8_t* convert_wav_to_amrwb(const uint8_t* wavSrc, int32_t wavSrcSize, int32_t& status, int32_t& amrSize);
    // The same from an AMR-WB stream to a WAV image.
    static uint8_t* convert_amrwb_to_wav(const uint8_t* amrSrc, int32_t amrSrcSize, int32_t& status, int32_t& wavSize);
    // Releases a buffer that one of the two returned.
    static void free_memory(void* ptr);

    // The converted bytes; none for a non-zero status, an input longer than
    // 32 bits can say, or without the library (logged).
    static std::optional<std::vector<uint8_t>> WavToAmrWb(std::span<const uint8_t> wav);
    static std::optional<std::vector<uint8_t>> AmrWbToWav(std::span<const uint8_t> amr);
};

}  // namespace vaskor::platform
