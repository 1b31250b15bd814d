// The voice codecs: IMA ADPCM and its clip format, Speex frame streams and
// the AMR-WB converter through the Debian codecs in our native libraries,
// and the sample conversions beside them.
#include <gtest/gtest.h>

#include <cstring>

#include "VoiceFixture.h"
#include "engine/NativeLibrary.h"
#include "engine/native/AmrWbStream.h"
#include "platform/Adpcm.h"
#include "platform/AudioConvert.h"
#include "platform/MicrophoneLua.h"
#include "platform/NSpeakAudioClipConverter.h"
#include "platform/NSpeex.h"
#include "platform/RtmAudioMessage.h"

namespace {

using namespace vaskor;
using platform::Adpcm;
using platform::NSpeakAudioClipConverter;
using platform::NSpeex;
using Bytes = std::vector<uint8_t>;
using Shorts = std::vector<int16_t>;

// The size counts single values while a clip counts frames, so it is divided by the channels: 800
// values in 2 channels are 400 frames. The channel count must not be 0.
std::shared_ptr<engine::AudioClip> ClipOf(const std::vector<float>& samples, int channels = 1, int rate = 16000) {
    auto clip = engine::AudioClip::Create("test", static_cast<int>(samples.size()) / channels, channels, rate);
    clip->SetData(samples, 0);
    return clip;
}

// A 440 Hz tone at 8000 Hz as 16-bit samples. An amplitude of 0.5 peaks near 0.5 * 32767 = 16383.
Shorts ShortTone(size_t n, float amplitude = 0.5f) {
    Shorts out(n);
    const auto tone = test::Tone(static_cast<double>(n) / 8000, 440, amplitude, 8000);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(tone[i] * 32767);
    return out;
}

// Adds nothing to the voice fixture; it gives these tests a suite of their own.
class VoiceCodecTest : public test::VoiceTest {};

TEST_F(VoiceCodecTest, AdpcmPacksTwoCodesPerByteAndDecodesToTheEncodersPredictors) {
    Adpcm adpcm;
    // Worked by hand from the IMA rule: 1000 from predictor 0 and step 7 is
    // code 7 (predictor 11, index 8, step 16); 1000 again is code 7
    // (predictor 41, step 34); 0 is code 12 (predictor 3, step 41); the
    // padding nibble 0 decodes to 3 + 41/8 = 8.
    EXPECT_EQ(adpcm.Encode(Shorts{1000, 1000, 0}), (Bytes{0x77, 0x0C}));
    // The first sample sits in the low nibble: 0x0C gives code 12 and then the padding 0. Three
    // samples therefore come back as four, since the stream does not record the odd count.
    EXPECT_EQ(adpcm.Decode(Bytes{0x77, 0x0C}), (Shorts{11, 41, 3, 8}));

    const Shorts five = {-300, 12000, -32768, 32767, 5};
    const Bytes packed = adpcm.Encode(five);
    ASSERT_EQ(packed.size(), 3u);
    EXPECT_EQ(packed[2] >> 4, 0) << "an odd last sample leaves the high nibble 0";
    EXPECT_EQ(adpcm.Decode(packed).size(), 6u);

    // The predictor after each sample, from encoding every prefix.
    const Shorts tone = ShortTone(400);
    const Shorts decoded = adpcm.Decode(adpcm.Encode(tone));
    for (size_t k = 1; k <= tone.size(); ++k) {
        // Each call starts again from a fresh state, otherwise a prefix of k samples would not end
        // on the predictor that the decoder gives as sample k - 1.
        adpcm.Encode(std::span<const int16_t>(tone.data(), k));
        ASSERT_EQ(decoded[k - 1], adpcm.predictedSample) << "sample " << k;
    }
}

TEST_F(VoiceCodecTest, AdpcmClipsKeepTheirFormatAndRefuseBadHeaders) {
    auto clip = ClipOf(test::Tone(0.1, 300, 0.5f, 8000), 2, 8000);
    auto bytes = platform::RecordAudio::EncodeAudioClip(clip.get());
    ASSERT_TRUE(bytes);
    // The header is two little-endian 32-bit numbers, the channels and then the rate: 8000 is
    // 0x1F40, stored as 40 1F 00 00.
    EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 8), (Bytes{2, 0, 0, 0, 0x40, 0x1F, 0, 0}));
    // The 400 frames of 2 channels are 800 samples, and two of them share a byte, which makes 400
    // bytes after the header.
    EXPECT_EQ(bytes->size(), 8u + 800 / 2);
    auto back = platform::RecordAudio::DncodeAdpcmData(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "clip");
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->frequency, 8000);
    EXPECT_EQ(back->samples, 400);
    // ADPCM is lossy, so the loudness is compared and not the single samples.
    EXPECT_NEAR(test::Rms(back->sampleData()), test::Rms(clip->sampleData()), 0.05);

    EXPECT_FALSE(platform::RecordAudio::EncodeAudioClip(nullptr));
    // Apart from the short first row, each has a full header and one data byte, so the header
    // value alone must cause the refusal. A high byte of 0x80 or 0xFF makes the signed number
    // negative.
    const std::vector<std::pair<const char*, Bytes>> bad = {
        {"7 bytes", Bytes(7, 1)},
        {"channels 0", {0, 0, 0, 0, 0x40, 0x1F, 0, 0, 0x77}},
        {"negative channels", {0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0x1F, 0, 0, 0x77}},
        {"rate 0", {1, 0, 0, 0, 0, 0, 0, 0, 0x77}},
        {"negative rate", {1, 0, 0, 0, 0, 0, 0, 0x80, 0x77}},
    };
    for (const auto& [what, data] : bad) EXPECT_FALSE(platform::RecordAudio::DncodeAdpcmData(data)) << what;
}

TEST_F(VoiceCodecTest, SpeexStreamsAreWholeFramesOfRecords) {
    // The encoder has to be initialised before Encode, and 0 means success. The 480 samples make
    // three frames of 160, hence the three records counted below.
    ASSERT_EQ(NSpeex::encoder_init(8), 0);
    auto stream = NSpeex::Encode(ShortTone(480));
    ASSERT_TRUE(stream);
    int records = 0;
    for (size_t at = 0; at < stream->size(); ++records) {
        int32_t n;
        // Copied out byte by byte because a length can start at any offset, which need not be
        // aligned for an int32_t.
        std::memcpy(&n, stream->data() + at, 4);
        ASSERT_GT(n, 0);
        // The same limit of 200 ends decoding further down, so the encoder must stay within it.
        ASSERT_LE(n, 200);
        at += 4 + static_cast<size_t>(n);
        ASSERT_LE(at, stream->size());
    }
    EXPECT_EQ(records, 3);

    // 500 is not a multiple of 160: three frames take 480 and leave 20 over, so the whole input is
    // refused.
    EXPECT_FALSE(NSpeex::Encode(ShortTone(500)));
    EXPECT_TRUE(console_->Contains("Invalid Data Length."));
    EXPECT_TRUE(NSpeex::Encode(Shorts{})->empty()) << "only zero samples give an empty stream";
    NSpeex::encoder_dispose();

    ASSERT_EQ(NSpeex::decoder_init(), 0);
    const Shorts decoded = NSpeex::Decode(*stream);
    ASSERT_EQ(decoded.size(), 480u);
    double energy = 0;
    // Squaring keeps positive and negative samples from cancelling out; a sum of 0 would mean pure
    // silence.
    for (int16_t s : decoded) energy += static_cast<double>(s) * s;
    EXPECT_GT(energy, 0) << "the codec gave sound back";

    // A record's length ends decoding when it is negative, over 200 or
    // past the data; what came before stays.
    Bytes first(stream->begin(), stream->begin() + 4 + static_cast<long>((*stream)[0]));
    auto Le32 = [](int32_t v) {
        return Bytes{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(uint32_t(v) >> 24)};
    };
    // Each case is one good record, a bad length and ten more bytes. A length of 50 is permitted
    // in itself but reaches past those ten. The 160 samples that come back are the frame of the
    // good record.
    for (int32_t length : {-1, 201, 50}) {
        Bytes data = first;
        const Bytes len = Le32(length);
        data.insert(data.end(), len.begin(), len.end());
        data.insert(data.end(), 10, 0x55);
        EXPECT_EQ(NSpeex::Decode(data).size(), 160u) << "length " << length;
    }
    EXPECT_EQ(NSpeex::Decode(Bytes{1, 0}).size(), 0u) << "a length cut short";
    NSpeex::decoder_dispose();
}

TEST_F(VoiceCodecTest, MicrophoneLuaCarriesSpeexTextLabelledAt6400Hz) {
    EXPECT_FALSE(platform::MicrophoneLua::HasDevices());
    // The recorded clip is static, so the test clears it here and again after use, or it would
    // carry over into other tests.
    platform::MicrophoneLua::recordedClip = nullptr;
    EXPECT_FALSE(platform::MicrophoneLua::End());
    // 0.04 s at 8000 Hz is 320 samples, exactly two Speex frames.
    platform::MicrophoneLua::recordedClip = ClipOf(test::Tone(0.04, 300, 0.5f, 8000), 1, 8000);
    auto text = platform::MicrophoneLua::End();
    platform::MicrophoneLua::recordedClip = nullptr;
    ASSERT_TRUE(text);
    auto clip = platform::MicrophoneLua::Decode(*text);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "clip");
    EXPECT_EQ(clip->channels, 1);
    // The sample count stays at 320 while the label drops from 8000 to 6400 Hz, so the decoded
    // clip lasts 0.05 s where the recorded one lasted 0.04 s.
    EXPECT_EQ(clip->frequency, 6400);
    EXPECT_EQ(clip->samples, 320);
    EXPECT_FALSE(platform::MicrophoneLua::Decode("not base64!"));
}

TEST_F(VoiceCodecTest, SampleConversionsUseTheStoredScales) {
    auto clip = ClipOf({0.0f, 1.0f, -1.0f, 2.0f, -0.5f});
    // Silence is byte 127 and 2.0 is clamped to 255. Reading back is (byte - 127) / 128, so byte 0
    // returns as -127/128 and not as -1.
    EXPECT_EQ(*NSpeakAudioClipConverter::AudioClipToBytes(clip.get()), (Bytes{127, 255, 0, 255, 63}));
    // The full scale is 3267 and fractions are cut toward zero: -0.5 * 3267 = -1633.5 becomes
    // -1633.
    EXPECT_EQ(*NSpeakAudioClipConverter::AudioClipToShorts(clip.get(), 1.0f), (Shorts{0, 3267, -3267, 3267, -1633}));
    // The volume is applied before the clamp: 2.0 * 0.5 is 1.0 and gives the full 3267, where
    // clamping first would have given 1633.
    EXPECT_EQ(*NSpeakAudioClipConverter::AudioClipToShorts(clip.get(), 0.5f), (Shorts{0, 1633, -1633, 3267, -816}));
    EXPECT_FALSE(NSpeakAudioClipConverter::AudioClipToBytes(nullptr));

    // Five values in two channels make two frames, and the fifth value is dropped.
    auto back = NSpeakAudioClipConverter::ShortsToAudioClip(Shorts{3267, -3267, 0, 1, 2}, 2, 8000, true, 1.0f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name(), "clip");
    EXPECT_EQ(back->samples, 2) << "data length ÷ channels frames";
    EXPECT_EQ(back->sampleData()[0], 1.0f);
    EXPECT_EQ(back->sampleData()[1], -1.0f);
    auto bytes = NSpeakAudioClipConverter::BytesToAudioClip(Bytes{127, 255, 0}, 1, 8000, false, 1.0f);
    EXPECT_EQ(std::vector<float>(bytes->sampleData().begin(), bytes->sampleData().end()),
              (std::vector<float>{0.0f, 1.0f, -127.0f / 128}));
    EXPECT_FALSE(NSpeakAudioClipConverter::ShortsToAudioClip(Shorts{1}, 0, 8000, false, 1.0f));
}

TEST_F(VoiceCodecTest, AmrWbRoundTripKeepsWholeFramesAndTheEnergy) {
    // An AMR-WB frame covers 20 ms, which is 320 samples at 16 kHz. 14500 samples fill 45 frames
    // and part of another, so 46 are expected.
    const auto tone = test::Tone(14500.0 / 16000);  // 45.3 frames
    const Bytes wav = platform::RtmAudioMessage::WavImage(*ClipOf(tone));
    auto amr = platform::AudioConvert::WavToAmrWb(wav);
    ASSERT_TRUE(amr);
    ASSERT_EQ(std::memcmp(amr->data(), "#!AMR-WB\n", 9), 0);
    EXPECT_EQ(engine::amrwb::CountFrames(*amr), 46);
    auto back = platform::AudioConvert::AmrWbToWav(*amr);
    ASSERT_TRUE(back);
    auto clip = platform::RtmAudioMessage::ReadWav(*back, 1 << 20);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, 46 * 320) << "padded to whole 320-sample frames";
    EXPECT_EQ(clip->frequency, 16000);
    // Past the codec's start-up, the tone comes back at about its level.
    const auto out = clip->sampleData().subspan(3200, 9600);
    // Both windows skip the first 3200 samples (0.2 s) and end at 12800, inside the 14500 samples
    // of the original and so clear of the padding.
    const auto in = std::span<const float>(tone).subspan(3200, 9600);
    EXPECT_NEAR(test::Rms(out) / test::Rms(in), 1.0, 0.3);
}

TEST_F(VoiceCodecTest, ConverterFailuresGiveNothingAndReturnTheirBuffers) {
    auto* live = engine::NativeLibrary::Function<int64_t()>(platform::AudioConvert::kLibrary, "live_buffers");
    ASSERT_TRUE(live);
    // The count is taken as a starting point, so the checks below do not depend on it being 0.
    const int64_t before = live();
    Bytes stereo = platform::RtmAudioMessage::WavImage(*ClipOf(test::Tone(0.1), 2));
    const std::vector<std::pair<const char*, Bytes>> wavs = {
        {"empty", {}}, {"not RIFF", Bytes(64, 7)}, {"two channels", stereo}};
    for (const auto& [what, data] : wavs) EXPECT_FALSE(platform::AudioConvert::WavToAmrWb(data)) << what;
    const std::string magic = "#!AMR-WB\n";
    const std::vector<std::pair<const char*, Bytes>> amrs = {
        {"empty", {}}, {"no magic", Bytes(40, 0x3C)}, {"frame cut short", Bytes(magic.begin(), magic.end())}};
    // The rows are taken by value because the one with a cut frame is extended here, after its
    // magic: 0x14 opens a frame and two bytes are far fewer than that frame needs.
    for (auto [what, data] : amrs) {
        if (std::string(what) == "frame cut short") data.insert(data.end(), {0x14, 1, 2});
        EXPECT_FALSE(platform::AudioConvert::AmrWbToWav(data)) << what;
    }
    int32_t status = 0, size = 0;
    // This calls the library entry directly, past the wrappers used above, so the buffer is the
    // caller's to give back.
    uint8_t* p = platform::AudioConvert::convert_amrwb_to_wav(nullptr, 0, status, size);
    EXPECT_NE(status, 0);
    // The difference of exactly one also shows that the failed wrapper calls above kept no buffer
    // of their own.
    EXPECT_EQ(live(), before + 1) << "a failure still answers a buffer to release";
    platform::AudioConvert::free_memory(p);
    EXPECT_EQ(live(), before) << "every buffer went back through free_memory";
}

}  // namespace
