// "NSpeex": a narrowband Speex codec over libspeex with one encoder and one
// decoder state per process, each kept between its init and dispose.
// Frames are 160 16-bit samples (20 ms at 8 kHz); an encoded frame fits in
// 200 bytes.

#include <speex/speex.h>

#include <cstdint>

namespace {

constexpr int kFrameSize = 160;
constexpr int kMaxFrameBytes = 200;

struct Codec {
    void* state = nullptr;
    SpeexBits bits{};
};
Codec encoder, decoder;

void Dispose(Codec& c, void (*destroy)(void*)) {
    if (!c.state) return;
    destroy(c.state);
    speex_bits_destroy(&c.bits);
    c.state = nullptr;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t encoder_init(int32_t quality) {
    Dispose(encoder, speex_encoder_destroy);
    encoder.state = speex_encoder_init(&speex_nb_mode);
    if (!encoder.state) return -1;
    spx_int32_t q = quality;
    speex_encoder_ctl(encoder.state, SPEEX_SET_QUALITY, &q);
    speex_bits_init(&encoder.bits);
    return 0;
}

// 160 samples in; the frame's bytes (at most 200) out; answers their count,
// or -1 without an encoder.
__attribute__((visibility("default"))) int32_t encoder_encode(const int16_t* samples, uint8_t* output) {
    if (!encoder.state) return -1;
    spx_int16_t frame[kFrameSize];
    for (int i = 0; i < kFrameSize; ++i) frame[i] = samples[i];
    speex_bits_reset(&encoder.bits);
    speex_encode_int(encoder.state, frame, &encoder.bits);
    return speex_bits_write(&encoder.bits, reinterpret_cast<char*>(output), kMaxFrameBytes);
}

__attribute__((visibility("default"))) void encoder_dispose() { Dispose(encoder, speex_encoder_destroy); }

__attribute__((visibility("default"))) int32_t decoder_init() {
    Dispose(decoder, speex_decoder_destroy);
    decoder.state = speex_decoder_init(&speex_nb_mode);
    if (!decoder.state) return -1;
    speex_bits_init(&decoder.bits);
    return 0;
}

// One encoded frame in, 160 samples out; 0 on success, -1 without a decoder
// or for a frame the decoder rejects (the samples are then silence).
__attribute__((visibility("default"))) int32_t decoder_decode(int32_t byteCount, const uint8_t* bytes, int16_t* output) {
    spx_int16_t frame[kFrameSize] = {};
    int result = -1;
    if (decoder.state && byteCount >= 0 && byteCount <= kMaxFrameBytes) {
        speex_bits_read_from(&decoder.bits, reinterpret_cast<const char*>(bytes), byteCount);
        result = speex_decode_int(decoder.state, &decoder.bits, frame) == 0 ? 0 : -1;
        if (result != 0)
            for (auto& s : frame) s = 0;
    }
    for (int i = 0; i < kFrameSize; ++i) output[i] = frame[i];
    return result;
}

__attribute__((visibility("default"))) void decoder_dispose() { Dispose(decoder, speex_decoder_destroy); }

}  // extern "C"
