/*
 * Binds the native Speex functions on first use, and packs 16-bit samples into length-prefixed
 * records and back. Encode and Decode move one frame at a time through the file-level buffers, so
 * two calls must not overlap. Neither sets up the codec: the caller runs encoder_init or
 * decoder_init before them and the matching dispose afterwards.
 */
#include "platform/NSpeex.h"

#include <cstring>

#include "engine/Console.h"
#include "engine/NativeLibrary.h"

namespace vaskor::platform {

namespace {

template <class F>
F* Bound(std::string_view symbol) {
    return engine::NativeLibrary::Function<F>(NSpeex::kLibrary, symbol);
}

int16_t frameBuffer[NSpeex::FrameSize];
uint8_t outputBuffer[NSpeex::kMaxFrameBytes];
int16_t decodedBuffer[NSpeex::FrameSize];

int32_t ReadInt32(const uint8_t* p) {
    // The top byte is made unsigned before its shift, because a byte of 128 or more shifted by 24
    // does not fit a signed int.
    return static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

int32_t NSpeex::encoder_init(int32_t quality) {
    // The lookup runs once, at the first call, and its result is kept, even a null one. The other
    // wrappers work the same way.
    static auto* fn = Bound<int32_t(int32_t)>("encoder_init");
    return fn ? fn(quality) : -1;
}
int32_t NSpeex::encoder_encode(const int16_t* samples, uint8_t* output) {
    static auto* fn = Bound<int32_t(const int16_t*, uint8_t*)>("encoder_encode");
    return fn ? fn(samples, output) : -1;
}
void NSpeex::encoder_dispose() {
    static auto* fn = Bound<void()>("encoder_dispose");
    if (fn) fn();
}
int32_t NSpeex::decoder_init() {
    static auto* fn = Bound<int32_t()>("decoder_init");
    return fn ? fn() : -1;
}
int32_t NSpeex::decoder_decode(int32_t byteCount, const uint8_t* bytes, int16_t* output) {
    static auto* fn = Bound<int32_t(int32_t, const uint8_t*, int16_t*)>("decoder_decode");
    return fn ? fn(byteCount, bytes, output) : -1;
}
void NSpeex::decoder_dispose() {
    static auto* fn = Bound<void()>("decoder_dispose");
    if (fn) fn();
}

std::optional<std::vector<uint8_t>> NSpeex::Encode(std::span<const int16_t> samples) {
    if (samples.size() % FrameSize != 0) {
        engine::Debug::LogError("Invalid Data Length.");
        return std::nullopt;
    }
    std::vector<uint8_t> out;
    for (size_t at = 0; at < samples.size(); at += FrameSize) {
        std::memcpy(frameBuffer, samples.data() + at, sizeof frameBuffer);
        const int32_t n = encoder_encode(frameBuffer, outputBuffer);
        if (n < 0 || n > kMaxFrameBytes) {
            engine::Debug::LogError("NSpeex: the encoder failed");
            return std::nullopt;
        }
        // The length goes out lowest byte first, the order ReadInt32 expects. A frame of 38 bytes
        // takes 42 in the stream.
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(n >> shift));
        out.insert(out.end(), outputBuffer, outputBuffer + n);
    }
    return out;
}

std::vector<int16_t> NSpeex::Decode(std::span<const uint8_t> bytes) {
    std::vector<int16_t> out;
    // The position never passes the end, since each length is checked against what is left before
    // it is added, so the unsigned subtraction cannot wrap. One to three leftover bytes end the
    // loop without a warning.
    for (size_t at = 0; bytes.size() - at >= 4;) {
        const int32_t length = ReadInt32(bytes.data() + at);
        at += 4;
        if (length < 0 || length > kMaxFrameBytes || static_cast<size_t>(length) > bytes.size() - at) {
            engine::Debug::LogWarning("NSpeex: a record of length " + std::to_string(length) + " ends decoding");
            break;
        }
        decoder_decode(length, bytes.data() + at, decodedBuffer);
        out.insert(out.end(), decodedBuffer, decodedBuffer + FrameSize);
        at += static_cast<size_t>(length);
    }
    return out;
}

}  // namespace vaskor::platform
