/*
 * Packs AMR-WB bytes into a voice message, finds them again in a received one, and converts
 * between clips and 16-bit WAV images. On the sending side Write puts the output of Block behind
 * an eight-byte header and appends the audio; AudioOf walks the same layout in reverse, trusting
 * no length it reads. WavImage and ReadWav are the pair for clips, and the small Put and Get
 * helpers give both formats their little-endian integers. There is no shared state: each method
 * works only on its arguments.
 */
#include "platform/RtmAudioMessage.h"

#include <cstring>
#include <limits>
#include <string_view>

#include <msgpack.hpp>

namespace vaskor::platform {

namespace {

// The packer's output stream: it appends to a vector it does not own, so that vector has to
// outlive both the sink and the packer.
struct ByteSink {
    std::vector<uint8_t>& out;
    void write(const char* data, size_t n) { out.insert(out.end(), data, data + n); }
};

void PutString(msgpack::packer<ByteSink>& pk, std::string_view s) {
    pk.pack_str(static_cast<uint32_t>(s.size()));
    pk.pack_str_body(s.data(), static_cast<uint32_t>(s.size()));
}

// The library's packers write values above 127 in unsigned forms; the
// format wants the shortest signed one.
void PutSignedInt(msgpack::packer<ByteSink>& pk, int32_t v) {
    // One byte holds -32 to 127. Beyond that the width is forced: 200 does not fit int8, so it
    // goes out as int16, bytes d1 00 c8, where the library's own choice would be the unsigned cc
    // c8.
    if (v >= -32 && v <= 127) pk.pack_int8(static_cast<int8_t>(v));  // fixint
    else if (v >= std::numeric_limits<int8_t>::min() && v <= std::numeric_limits<int8_t>::max())
        pk.pack_fix_int8(static_cast<int8_t>(v));
    else if (v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max())
        pk.pack_fix_int16(static_cast<int16_t>(v));
    else pk.pack_fix_int32(v);
}

// Overwrites four bytes that must already exist; the vector is not grown here, so callers size it
// first.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
// The top byte is widened to unsigned before the shift, since 24 places would push its high bit
// into an int's sign.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

}  // namespace

std::vector<uint8_t> RtmAudioMessage::Block(float seconds) {
    std::vector<uint8_t> out;
    ByteSink sink{out};
    msgpack::packer<ByteSink> pk(sink);
    // The fraction is dropped before scaling, so 2.9 seconds gives 2000 and not 2900. Zero,
    // negative and NaN lengths fail the comparison and give 0.
    const double whole = seconds > 0 ? static_cast<double>(static_cast<int64_t>(seconds)) : 0.0;
    const double ms = whole * 1000.0;
    pk.pack_map(3);
    PutString(pk, "lang");
    PutString(pk, "zh-CN");
    PutString(pk, "dur");
    // The product is held in a double so that it can pass the int32 range and be capped: 2147484
    // seconds would be 2147484000, and 2147483647 is written.
    PutSignedInt(pk, ms > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                               : static_cast<int32_t>(ms));
    PutString(pk, "srate");
    PutSignedInt(pk, kSampleRate);
    return out;
}

std::vector<uint8_t> RtmAudioMessage::Write(std::span<const uint8_t> amr, float seconds) {
    const std::vector<uint8_t> block = Block(seconds);
    // Three magic bytes, the block count and the block's 32-bit length make up the eight bytes.
    std::vector<uint8_t> out(8);
    std::memcpy(out.data(), kMagic, 3);
    out[3] = 1;
    Put32(out, 4, static_cast<uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
    out.insert(out.end(), amr.begin(), amr.end());
    return out;
}

std::optional<std::span<const uint8_t>> RtmAudioMessage::AudioOf(std::span<const uint8_t> message) {
    if (message.size() < 4 || std::memcmp(message.data(), kMagic, 3) != 0) return std::nullopt;
    const int blocks = message[3];
    // From here on `at` stays at or below the message size, which keeps the unsigned subtraction
    // in the loop from wrapping. A count of 0 is accepted and puts the audio at offset 4.
    uint64_t at = 4;
    for (int b = 0; b < blocks; ++b) {
        if (message.size() - at < 4) return std::nullopt;
        const auto length = static_cast<int32_t>(Get32(message.data() + at));
        if (length < 0) return std::nullopt;
        // The sum is 64-bit, so a length near the int32 limit cannot wrap round and pass the check
        // after it.
        at += 4 + static_cast<uint64_t>(length);
        if (at > message.size()) return std::nullopt;
    }
    if (at >= message.size()) return std::nullopt;
    // A view into the caller's bytes, not a copy: it is valid only as long as the message is.
    return message.subspan(static_cast<size_t>(at));
}

std::vector<uint8_t> RtmAudioMessage::WavImage(const engine::AudioClip& clip) {
    const size_t values = static_cast<size_t>(clip.samples) * static_cast<size_t>(clip.channels);
    const auto pcm = clip.sampleData();
    // The vector starts zeroed, so if the clip yields fewer values than samples × channels, the
    // rest of the image is silence.
    std::vector<uint8_t> out(44 + values * 2);
    std::memcpy(out.data(), "RIFF", 4);
    Put32(out, 4, static_cast<uint32_t>(out.size() - 8));
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    Put32(out, 16, 16);
    Put16(out, 20, 1);
    Put16(out, 22, static_cast<uint16_t>(clip.channels));
    Put32(out, 24, static_cast<uint32_t>(clip.frequency));
    // Bytes per second; one channel at 16000 Hz gives 32000, with 2 bytes per frame in the next
    // field.
    Put32(out, 28, static_cast<uint32_t>(clip.frequency * clip.channels * 2));
    Put16(out, 32, static_cast<uint16_t>(clip.channels * 2));
    Put16(out, 34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    Put32(out, 40, static_cast<uint32_t>(values * 2));
    for (size_t i = 0; i < values && i < pcm.size(); ++i)
        Put16(out, 44 + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(pcm[i] * 32767.0f)));
    return out;
}

std::shared_ptr<engine::AudioClip> RtmAudioMessage::ReadWav(std::span<const uint8_t> wav, int64_t maxSamples) {
    // 28 bytes is the least that makes the channel byte at 22 and the rate at 24 to 27 readable.
    if (wav.size() < 28) return nullptr;
    const int channels = wav[22];
    const auto rate = static_cast<int32_t>(Get32(wav.data() + 24));
    if (channels <= 0 || rate <= 0) return nullptr;
    // Walk the chunks from offset 12 to "data"; every length is checked
    // against the image.
    uint64_t body = 0;
    // With the header WavImage writes, the walk reads "fmt " at 12, skips 8 + 16 bytes to "data"
    // at 36, and sets the body to 44.
    for (uint64_t at = 12; wav.size() - at >= 8;) {
        const uint8_t* chunk = wav.data() + at;
        if (std::memcmp(chunk, "data", 4) == 0) {
            body = at + 8;
            break;
        }
        at += 8 + static_cast<uint64_t>(Get32(chunk + 4));
        if (at > wav.size()) return nullptr;
    }
    // 0 can stand for "not found" because a body found by the walk is at 20 or later.
    if (body == 0) return nullptr;
    const size_t frameBytes = channels == 2 ? 4 : 2;
    // Division drops an incomplete last frame. A mono image of 32044 bytes with its body at 44 has
    // 16000 frames.
    const uint64_t frames = (wav.size() - body) / frameBytes;
    // Checked before the sample vector is allocated, so an oversized image costs no memory.
    if (frames > static_cast<uint64_t>(maxSamples) || frames > static_cast<uint64_t>(INT32_MAX)) return nullptr;
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t f = 0; f < samples.size(); ++f) {
        const uint8_t* p = wav.data() + body + f * frameBytes;
        samples[f] = static_cast<int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
    }
    auto clip = engine::AudioClip::Create("chatSound", static_cast<int>(frames), 1, rate);
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace vaskor::platform
