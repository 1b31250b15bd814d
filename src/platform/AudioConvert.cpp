/*
 * Runs a whole voice clip through the native converter and returns the result as an ordinary
 * vector. WavToAmrWb and AmrWbToWav share Convert, which copies the input, calls the matching
 * wrapper, copies the output and hands the library's buffer back. The wrappers look up their
 * native function on first use and keep the pointer for later calls.
 */
#include "platform/AudioConvert.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Console.h"
#include "engine/NativeLibrary.h"

namespace vaskor::platform {

namespace {

using ConvertFn = uint8_t*(const uint8_t*, int32_t, int32_t*, int32_t*);
using FreeFn = void(void*);

template <class F>
F* Bound(std::string_view symbol) {
    return engine::NativeLibrary::Function<F>(AudioConvert::kLibrary, symbol);
}

// Status of a missing library or function.
constexpr int32_t kUnavailable = -1;

// The size is cleared first so that it is defined on the path without a function too. The
// wrappers' references become the pointers the C interface expects.
uint8_t* CallConvert(ConvertFn* fn, const uint8_t* src, int32_t size, int32_t& status, int32_t& outSize) {
    outSize = 0;
    if (!fn) {
        status = kUnavailable;
        return nullptr;
    }
    return fn(src, size, &status, &outSize);
}

std::optional<std::vector<uint8_t>> Convert(uint8_t* (*convert)(const uint8_t*, int32_t, int32_t&, int32_t&),
                                            std::span<const uint8_t> input, const char* what) {
    // The native size is a signed 32-bit integer: 2147483647 bytes still pass, one more is refused
    // before anything is allocated.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    // malloc(0) may return null, so an empty input asks for one byte; null then means that the
    // allocation failed.
    auto* native = static_cast<uint8_t*>(std::malloc(input.empty() ? 1 : input.size()));
    if (!native) return std::nullopt;
    if (!input.empty()) std::memcpy(native, input.data(), input.size());
    int32_t status = 0, size = 0;
    uint8_t* result = convert(native, static_cast<int32_t>(input.size()), status, size);
    std::free(native);
    std::optional<std::vector<uint8_t>> out;
    // A zero status is not enough: a null buffer or a negative size also gives no result.
    if (status == 0 && result && size >= 0) out.emplace(result, result + size);
    else engine::Debug::LogWarning(std::string("AudioConvert ") + what + ": status " + std::to_string(status));
    // The output came from the library, so the library frees it, unlike the malloc copy above.
    // This runs after a failed status too, and free_memory ignores null.
    AudioConvert::free_memory(result);
    return out;
}

}  // namespace

uint8_t* AudioConvert::convert_wav_to_amrwb(const uint8_t* wavSrc, int32_t wavSrcSize, int32_t& status,
                                            int32_t& amrSize) {
    static ConvertFn* fn = Bound<ConvertFn>("convert_wav_to_amrwb");
    return CallConvert(fn, wavSrc, wavSrcSize, status, amrSize);
}

uint8_t* AudioConvert::convert_amrwb_to_wav(const uint8_t* amrSrc, int32_t amrSrcSize, int32_t& status,
                                            int32_t& wavSize) {
    static ConvertFn* fn = Bound<ConvertFn>("convert_amrwb_to_wav");
    return CallConvert(fn, amrSrc, amrSrcSize, status, wavSize);
}

void AudioConvert::free_memory(void* ptr) {
    static FreeFn* fn = Bound<FreeFn>("free_memory");
    if (fn && ptr) fn(ptr);
}

std::optional<std::vector<uint8_t>> AudioConvert::WavToAmrWb(std::span<const uint8_t> wav) {
    return Convert(&convert_wav_to_amrwb, wav, "convert_wav_to_amrwb");
}

std::optional<std::vector<uint8_t>> AudioConvert::AmrWbToWav(std::span<const uint8_t> amr) {
    return Convert(&convert_amrwb_to_wav, amr, "convert_amrwb_to_wav");
}

}  // namespace vaskor::platform
