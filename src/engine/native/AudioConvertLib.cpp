// "audio-convert": the voice messages' native converter between 16-bit mono
// 16 kHz PCM WAV images and AMR-WB streams ("#!AMR-WB\n" storage format),
// over the VisualOn AMR-WB encoder and the opencore AMR-WB decoder.
//
// Every function answers a buffer that the caller hands back to
// free_memory, after a failure too (then it holds nothing of use); status 0
// is success. Statuses: 1 not a WAV image / not an AMR-WB stream, 2 a WAV
// format other than 16-bit mono 16 kHz PCM, 3 a truncated input, 4 codec
// failure, 5 out of memory.

#include <opencore-amrwb/dec_if.h>
#include <vo-amrwbenc/enc_if.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "engine/native/AmrWbStream.h"

namespace {

// 12.65 kbit/s: 33 bytes a frame, speech stays clear.
constexpr int kEncodeMode = 2;
// The largest entry in the FrameBytes table. Output buffers are sized with it, so they hold a
// frame of any mode; at kEncodeMode's 33 bytes a frame, a little over half gets used.
constexpr int kMaxFrameBytes = 61;

// Atomic, so conversions and releases on different threads keep the count right.
std::atomic<int64_t> liveBuffers{0};

uint8_t* Allocate(size_t n) {
    // malloc(0) may answer null, so an empty request asks for one byte and null here can only mean
    // that memory ran out. A failed allocation is not counted.
    auto* p = static_cast<uint8_t*>(std::malloc(n ? n : 1));
    if (p) liveBuffers.fetch_add(1);
    return p;
}

// Little-endian on any host. The top byte is widened to unsigned first, because shifting 0x80 or
// more by 24 would overflow a signed int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// A view into the caller's WAV image, not a copy, so it is valid only as long as that image. count
// is in samples, not bytes.
struct Pcm {
    const uint8_t* samples = nullptr;
    size_t count = 0;
};

// The samples of a PCM WAV image; status as above.
int ReadWav(std::span<const uint8_t> wav, Pcm& out) {
    // The RIFF length in bytes 4 to 7 is not looked at; the span's own size sets the limits.
    if (wav.size() < 12 || std::memcmp(wav.data(), "RIFF", 4) != 0 || std::memcmp(wav.data() + 8, "WAVE", 4) != 0)
        return 1;
    bool haveFormat = false;
    // at never passes wav.size(), thanks to the size test above and the last check in the loop, so
    // the unsigned subtraction cannot wrap. Fewer than 8 bytes left cannot hold a chunk header and
    // end the search.
    for (size_t at = 12; wav.size() - at >= 8;) {
        const uint8_t* chunk = wav.data() + at;
        const uint64_t length = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = wav.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // A longer format chunk is accepted: the first 16 bytes are read and the rest is
            // skipped.
            if (length < 16 || available < 16) return 3;
            const uint8_t* f = wav.data() + body;
            if (U16(f) != 1 || U16(f + 2) != 1 || U32(f + 4) != engine::amrwb::kSampleRate || U16(f + 14) != 16)
                return 2;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return 1;
            // A data length larger than what is left is cut to the available bytes instead of
            // failing. An odd last byte is dropped: 7 bytes give 3 samples.
            const size_t n = length < available ? static_cast<size_t>(length) : available;
            out.samples = wav.data() + body;
            out.count = n / 2;
            return 0;
        }
        // Checked before the addition so that the sum stays within the image, give or take the pad
        // byte. A 5-byte chunk at 12 moves at to 12 + 8 + 5 + 1 = 26.
        if (length > available) return 3;
        at = body + static_cast<size_t>(length) + (length & 1);  // chunks are padded to even lengths
        if (at > wav.size()) return 3;
    }
    return 1;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint8_t* convert_wav_to_amrwb(const uint8_t* wavSrc, int32_t wavSrcSize,
                                                                      int32_t* status, int32_t* amrSize) {
    *amrSize = 0;
    uint8_t* out = nullptr;
    Pcm pcm;
    *status = wavSrc && wavSrcSize >= 0
                  ? ReadWav(std::span<const uint8_t>(wavSrc, static_cast<size_t>(wavSrcSize)), pcm)
                  : 1;
    // Even a failure answers a one-byte buffer, so the caller can release the result the same way
    // each time.
    if (*status != 0) return Allocate(0);
    // Rounds up: 321 samples make 2 frames. No samples make none, and the stream is then just the
    // 9-byte magic.
    const size_t frames = (pcm.count + engine::amrwb::kFrameSamples - 1) / engine::amrwb::kFrameSamples;
    const size_t capacity = engine::amrwb::kMagic.size() + frames * kMaxFrameBytes;
    // The size is reported as an int32_t, hence the limit. When it is exceeded the allocation is
    // not tried and out stays null.
    if (capacity > INT32_MAX || !(out = Allocate(capacity))) {
        *status = 5;
        return out ? out : Allocate(0);
    }
    void* encoder = E_IF_init();
    if (!encoder) {
        *status = 4;
        return out;
    }
    std::memcpy(out, engine::amrwb::kMagic.data(), engine::amrwb::kMagic.size());
    size_t at = engine::amrwb::kMagic.size();
    short frame[engine::amrwb::kFrameSamples];
    for (size_t f = 0; f < frames; ++f) {
        // The last frame is padded with silence.
        for (size_t i = 0; i < engine::amrwb::kFrameSamples; ++i) {
            const size_t s = f * engine::amrwb::kFrameSamples + i;
            // Samples are assembled from bytes, since the data may sit at an odd address; the cast
            // restores the sign, so 0xFFFF becomes -1.
            frame[i] = s < pcm.count ? static_cast<short>(U16(pcm.samples + 2 * s)) : 0;
        }
        const int n = E_IF_encode(encoder, kEncodeMode, frame, out + at, 0);
        if (n <= 0 || n > kMaxFrameBytes) {
            *status = 4;
            // Leaves the loop rather than the function, so the encoder is still closed below.
            break;
        }
        at += static_cast<size_t>(n);
    }
    E_IF_exit(encoder);
    // After a codec failure the size stays 0, although the buffer already holds some frames.
    if (*status == 0) *amrSize = static_cast<int32_t>(at);
    return out;
}

__attribute__((visibility("default"))) uint8_t* convert_amrwb_to_wav(const uint8_t* amrSrc, int32_t amrSrcSize,
                                                                      int32_t* status, int32_t* wavSize) {
    *wavSize = 0;
    if (!amrSrc || amrSrcSize < 0) {
        *status = 1;
        return Allocate(0);
    }
    const std::span<const uint8_t> amr(amrSrc, static_cast<size_t>(amrSrcSize));
    // Walks the whole stream first, so the decoding loop can step from frame to frame without
    // bounds checks of its own.
    const int64_t frames = engine::amrwb::CountFrames(amr);
    if (frames < 0) {
        *status = amr.size() >= engine::amrwb::kMagic.size() &&
                          std::memcmp(amr.data(), engine::amrwb::kMagic.data(), engine::amrwb::kMagic.size()) == 0
                      ? 3
                      : 1;
        return Allocate(0);
    }
    // Computed in 64 bits: 50 frames, one second, take 50 * 320 * 2 = 32000 bytes.
    const uint64_t dataBytes = static_cast<uint64_t>(frames) * engine::amrwb::kFrameSamples * 2;
    if (dataBytes + 44 > INT32_MAX) {
        *status = 5;
        return Allocate(0);
    }
    uint8_t* out = Allocate(static_cast<size_t>(dataBytes) + 44);
    if (!out) {
        *status = 5;
        return Allocate(0);
    }
    std::memcpy(out, "RIFF", 4);
    // The RIFF length leaves out its own 8 bytes: 44 - 8 = 36 plus the data.
    Put32(out + 4, static_cast<uint32_t>(dataBytes + 36));
    std::memcpy(out + 8, "WAVEfmt ", 8);
    // Format chunk: 16 bytes long, PCM, one channel, 16000 samples and 32000 bytes a second, 2
    // bytes a sample, 16 bits. ReadWav demands the same format, so the two must change together.
    Put32(out + 16, 16);
    Put16(out + 20, 1);
    Put16(out + 22, 1);
    Put32(out + 24, engine::amrwb::kSampleRate);
    Put32(out + 28, engine::amrwb::kSampleRate * 2);
    Put16(out + 32, 2);
    Put16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    Put32(out + 40, static_cast<uint32_t>(dataBytes));
    void* decoder = D_IF_init();
    if (!decoder) {
        *status = 4;
        return out;
    }
    short synth[engine::amrwb::kFrameSamples];
    size_t at = engine::amrwb::kMagic.size();
    uint8_t* write = out + 44;
    for (int64_t f = 0; f < frames; ++f) {
        D_IF_decode(decoder, amr.data() + at, synth, 0);
        // Advances only after decoding, because the decoder is given the frame from its
        // table-of-contents byte on, and that same byte tells the frame's length.
        at += static_cast<size_t>(engine::amrwb::FrameBytes(amr[at]));
        for (int i = 0; i < engine::amrwb::kFrameSamples; ++i, write += 2) Put16(write, static_cast<uint16_t>(synth[i]));
    }
    D_IF_exit(decoder);
    *status = 0;
    *wavSize = static_cast<int32_t>(dataBytes + 44);
    return out;
}

// Takes only pointers from the converters, each once; null is ignored and leaves the count alone.
__attribute__((visibility("default"))) void free_memory(void* ptr) {
    if (!ptr) return;
    std::free(ptr);
    liveBuffers.fetch_sub(1);
}

// Buffers handed out and not yet returned through free_memory.
__attribute__((visibility("default"))) int64_t live_buffers() { return liveBuffers.load(); }

}  // extern "C"
