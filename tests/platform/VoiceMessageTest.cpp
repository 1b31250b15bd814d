// Voice messages end to end: recordings become messages with the right
// header, received messages are read (and refused when malformed or too
// large), and one message plays at a time with its statuses.
#include <gtest/gtest.h>

#include <cstring>

#include "VoiceFixture.h"
#include "platform/RtmAudioMessage.h"

namespace {

using namespace vaskor;
using test::Texts;
using Bytes = std::vector<uint8_t>;

// Joins the parts in order, so that a message can be written out as its fields.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }
// Least significant byte first: a block length of 26 becomes 1A 00 00 00.
Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// The MessagePack block with this encoded "dur" value.
Bytes BlockWithDur(const Bytes& dur) {
    // 0x83 opens a map of three pairs, and 0xA3 to 0xA5 open strings of 3 to 5 bytes. The rate is
    // an int 16, 0x3E80 = 16000. Everything except the duration takes 25 bytes, so a duration of
    // 1, 3 or 5 bytes gives a block of 26, 28 or 30.
    return Cat({{0x83, 0xA4}, Text("lang"), {0xA5}, Text("zh-CN"), {0xA3}, Text("dur"), dur, {0xA5}, Text("srate"),
                {0xD1, 0x3E, 0x80}});
}

class VoiceMessageTest : public test::VoiceTest {
protected:
    // The header of a recorded message: magic, block count, N and the block.
    static void ExpectHeader(const Bytes& message, const Bytes& dur) {
        const Bytes block = BlockWithDur(dur);
        // This guards the iterator ranges below. A failed assertion leaves just this helper, and
        // the calling test goes on.
        ASSERT_GT(message.size(), 8 + block.size());
        EXPECT_EQ(Bytes(message.begin(), message.begin() + 4), (Bytes{0x01, 0x00, 0x01, 0x01}));
        // The length field counts the block alone, without the 8 bytes in front of it.
        EXPECT_EQ(Bytes(message.begin() + 4, message.begin() + 8), Le32(static_cast<uint32_t>(block.size())));
        EXPECT_EQ(Bytes(message.begin() + 8, message.begin() + 8 + static_cast<long>(block.size())), block);
        EXPECT_EQ(std::memcmp(message.data() + 8 + block.size(), "#!AMR-WB\n", 9), 0) << "the audio follows";
    }
    // The base64 message of 1 s of tone with the AMR part kept apart.
    Bytes AmrOfTone(double seconds) {
        // The message is built straight from samples, without a recording. The audio part is
        // copied out because the decoded message ends with this function.
        auto bytes = net::DecodeBase64(MessageOf(test::Tone(seconds)));
        auto audio = platform::RtmAudioMessage::AudioOf(*bytes);
        return Bytes(audio->begin(), audio->end());
    }
};

TEST_F(VoiceMessageTest, RecordingsCarryTheirWholeSecondsInTheShortestSignedForm) {
    // The signal is longer than the longest recording below, 61 s, so the input does not run out.
    Hear(test::Tone(70));
    {
        SCOPED_TRACE("0.9 s: dur 0 as a fixint, N = 26");
        // Pass moves in steps of 1/8 s, so seven frames give exactly 0.875 s. Cut to whole seconds
        // that is 0.
        const Bytes m = Record(0.875);
        ExpectHeader(m, {0x00});
        EXPECT_EQ(BlockWithDur({0x00}).size(), 26u);
    }
    {
        SCOPED_TRACE("4 s: the 28-byte block with dur as int 16");
        const Bytes m = Record(4);
        // 4 s are 4000 ms, or 0x0FA0, which fits the signed 16-bit form behind 0xD1.
        ExpectHeader(m, {0xD1, 0x0F, 0xA0});
        EXPECT_EQ(Global("voiceSeconds"), "4");
    }
    {
        SCOPED_TRACE("40 s: dur 40000 as int 32, N = 30");
        // 40000 is above 32767, the largest signed 16-bit value, so the form behind 0xD2 with four
        // bytes is needed: 0x00009C40.
        ExpectHeader(Record(40), {0xD2, 0x00, 0x00, 0x9C, 0x40});
        EXPECT_EQ(BlockWithDur({0xD2, 0x00, 0x00, 0x9C, 0x40}).size(), 30u);
    }
    {
        SCOPED_TRACE("limit 0 keeps 60 s: a 61 s recording is cut to 60 000");
        ExpectHeader(Record(61, 0), {0xD2, 0x00, 0x00, 0xEA, 0x60});
        EXPECT_EQ(Global("voiceSeconds"), "60");
    }
    // 4.7 s truncates to 4000.
    EXPECT_EQ(platform::RtmAudioMessage::Block(4.7f), BlockWithDur({0xD1, 0x0F, 0xA0}));
}

TEST_F(VoiceMessageTest, AMicrophoneWithoutPositionIsMeasuredByTheClock) {
    // The signal is the usual tone, but the microphone gives no read position, so the length has
    // to come from the time passed: 2 s, or 2000 = 0x07D0.
    Hear(test::Tone(10), /*reportsPosition=*/false);
    ExpectHeader(Record(2), {0xD1, 0x07, 0xD0});
    EXPECT_EQ(Global("voiceSeconds"), "2");
}

TEST_F(VoiceMessageTest, TheRecorderKeepsQuietSamplesAtFullSixteenBitRange) {
    // 0.00025 is 8 steps of a full-range 16-bit sample, but below one step
    // of a 3267 scale: a twelve-bit step would record silence.
    auto decodedRms = [&](std::vector<float> signal) {
        // Each call replaces the microphone signal, records one second and decodes the resulting
        // message, so both levels below go through the same path.
        Hear(std::move(signal));
        auto clip = Recorder().DecodeMessage(Record(1));
        EXPECT_TRUE(clip);
        // The expectation above does not stop the function, so a missing clip is answered with 0
        // here and not dereferenced.
        return clip ? test::Rms(clip->sampleData()) : 0.0;
    };
    // An encoded silence need not decode to exact zeros. Its level is the baseline that the quiet
    // tone has to exceed clearly.
    const double silence = decodedRms(std::vector<float>(16000, 0.0f));
    const double quiet = decodedRms(test::Tone(3, 440, 0.00025f));
    EXPECT_GT(quiet, 1.8 * silence) << "the codec's own noise floor is " << silence;
}

TEST_F(VoiceMessageTest, RecorderStatesAndTheirEdges) {
    // Hear has not been called yet, so there is no input device. The refused start must leave the
    // limit at 60 and not take over the 5.
    EXPECT_FALSE(hub_->RecordAudioStart(Table("obj"), Fn("onVoice"), 5)) << "no microphone";
    EXPECT_EQ(Recorder().MaxTime, 60) << "nothing changes without a microphone";
    // Nothing has been recorded so far, so a finish has nothing to send and writes an error line.
    hub_->RecordAudioFinish();
    EXPECT_TRUE(console_->Contains("Error  没有生成录音文件"));

    Hear(test::Tone(20));
    ASSERT_TRUE(hub_->RecordAudioStart(Table("obj"), Fn("onVoice"), 10));
    Pass(1);
    // The second start answers true and takes the new limit of 12, but leaves the running
    // recording alone.
    EXPECT_TRUE(hub_->RecordAudioStart(Table("obj"), Fn("onVoice"), 12)) << "a start while recording goes on";
    EXPECT_EQ(Recorder().MaxTime, 12);
    Pass(1);
    hub_->RecordAudioCancel();
    EXPECT_EQ(Global("voice"), "nil") << "a cancelled recording is not sent";
    // Two seconds at 16 kHz are 32000 samples. A restart at the second call would have left 16000.
    EXPECT_EQ(Recorder().endPosition, 32000) << "the recording went on across the second start";

    // A finish while idle sends the last recording (kept as it was).
    hub_->RecordAudioFinish();
    // The cancel held back the sending but kept the recorded data, so this later finish still
    // delivers the two seconds.
    EXPECT_EQ(Global("voiceSeconds"), "2");
    EXPECT_TRUE(console_->Contains("SendAudioData：time:2 samples:32000"));
}

TEST_F(VoiceMessageTest, ReceivedMessagesAreReadWithAnyNumberOfBlocks) {
    const Bytes amr = AmrOfTone(1);
    // One header announces no blocks, the other two blocks of 3 and 0 bytes. The bytes 1, 2, 3 are
    // not the usual map, so a block must be skipped by its length without being understood.
    for (const Bytes& header : {Bytes{0x01, 0x00, 0x01, 0x00},
                                Cat({{0x01, 0x00, 0x01, 0x02}, Le32(3), {1, 2, 3}, Le32(0)})}) {
        auto clip = Recorder().DecodeMessage(Cat({header, amr}));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "chatSound");
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->frequency, 16000);
        // One second is exactly 50 frames of 320 samples, so the codec adds no padding.
        EXPECT_EQ(clip->samples, 16000);
    }
}

TEST_F(VoiceMessageTest, MalformedOrOversizedMessagesGiveNoClipAndLogTheId) {
    const Bytes amr = AmrOfTone(1);
    Bytes truncated = amr;
    // Taking five bytes off the end leaves the last frame incomplete while the frames before it
    // stay whole.
    truncated.resize(amr.size() - 5);
    // A header that announces one block; the rows using it supply the length field next.
    const Bytes one = {0x01, 0x00, 0x01, 0x01};
    // The limits default to values far above a one-second message, so a row fails on its content
    // unless it lowers a limit itself.
    struct Case {
        const char* what;
        std::string text;  // Base64 unless noted
        size_t maxMessageBytes = 1 << 20;
        int64_t maxDecodedSamples = 1 << 22;
    };
    auto b64 = [](const Bytes& b) { return net::EncodeBase64(b); };
    // The block that ends past the data does so by one byte, to hit the exact bound, and the
    // length near 2^31 would overflow a signed 32-bit sum of offset and length. In the reserved
    // row, 0x50 carries frame type 10 in bits 3 to 6. The two cap rows use good audio: 16000
    // samples against a limit of 8000 in the last one.
    const std::vector<Case> cases = {
        {"not Base64", "%%%%"},
        {"shorter than 4 bytes", b64({0x01, 0x00, 0x01})},
        {"wrong magic 01 00 02", b64(Cat({{0x01, 0x00, 0x02, 0x00}, amr}))},
        {"negative block length", b64(Cat({one, Le32(0xFFFFFFFF), amr}))},
        {"block past the end", b64(Cat({one, Le32(static_cast<uint32_t>(amr.size() + 1)), amr}))},
        {"block length near 2^31", b64(Cat({one, Le32(0x7FFFFFFF), amr}))},
        {"second block's length missing", b64(Cat({{0x01, 0x00, 0x01, 0x02}, Le32(0), {0x00, 0x00}}))},
        {"nothing after the blocks", b64(Cat({one, Le32(2), {0xAA, 0xBB}}))},
        {"audio without the AMR-WB magic", b64(Cat({{0x01, 0x00, 0x01, 0x00}, Text("#!AMR\n"), {0x3C}}))},
        {"a frame cut short", b64(Cat({{0x01, 0x00, 0x01, 0x00}, truncated}))},
        {"a reserved frame type", b64(Cat({{0x01, 0x00, 0x01, 0x00}, Text("#!AMR-WB\n"), {0x50}}))},
        {"over the message cap", b64(Cat({{0x01, 0x00, 0x01, 0x00}, amr})), 64},
        {"over the decoded-length cap", b64(Cat({{0x01, 0x00, 0x01, 0x00}, amr})), 1 << 20, 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows use id 9, so a line or an event left by an earlier row could otherwise pass for
        // this one's.
        console_->Clear();
        ClearEvents();
        // The settings stay on the recorder between rows, so both are written every time.
        Recorder().settings.maxMessageBytes = c.maxMessageBytes;
        Recorder().settings.maxDecodedSamples = c.maxDecodedSamples;
        hub_->PlayAudioByData(9, c.text);
        // The logged length is that of the text as received, not of the decoded bytes.
        EXPECT_TRUE(console_->Contains("语音转码失败：id:9  Data.Length:" + std::to_string(c.text.size()) + " "));
        EXPECT_TRUE(Events().empty());
        // A message that could not be read leaves nothing under its id.
        EXPECT_FALSE(Recorder().IsCached(9));
    }
}

TEST_F(VoiceMessageTest, WavImagesAreReadWithinTheirBounds) {
    // A 44-byte header and four frames of two channels (left 0.5, right -0.5).
    auto image = [](uint8_t channels, uint32_t rate, uint32_t fmtLength = 16) {
        // The RIFF size is left 0, so the reader must manage without it. The data is 16 bytes in
        // every image: four frames in two channels or eight in one.
        Bytes b = Cat({Text("RIFF"), Le32(0), Text("WAVEfmt "), Le32(fmtLength), {1, 0, channels, 0}, Le32(rate),
                       Le32(rate * channels * 2), {uint8_t(channels * 2), 0, 16, 0}, Text("data"), Le32(16)});
        // Little-endian 0x4000 is 16384, half of the 32768 scale and so 0.5; 0xC000 is -16384 and
        // so -0.5.
        for (int i = 0; i < 4; ++i) b = Cat({b, {0x00, 0x40, 0x00, 0xC0}});
        return b;
    };
    auto stereo = platform::RtmAudioMessage::ReadWav(image(2, 16000), 1000);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 1);
    EXPECT_EQ(stereo->samples, 4) << "two-channel frames: the first channel";
    EXPECT_EQ(std::vector<float>(stereo->sampleData().begin(), stereo->sampleData().end()),
              std::vector<float>(4, 0.5f));

    Bytes odd = image(1, 8000);
    // The data chunk still declares 16 bytes while 17 are present; the lone byte must not become a
    // ninth sample.
    odd.push_back(0x7F);  // half a frame at the end
    auto mono = platform::RtmAudioMessage::ReadWav(odd, 1000);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->samples, 8) << "only whole frames, to the end of the image";
    EXPECT_EQ(mono->frequency, 8000);

    struct Case {
        const char* what;
        Bytes wav;
        int64_t maxSamples = 1000;
    };
    // The first 36 bytes are the 12-byte RIFF header, the 8-byte chunk header and the 16 format
    // bytes, so that cut ends just before "data". The cut at 20 ends right after the format
    // chunk's length. The last row sets a cap of 7 against eight mono frames.
    const Bytes whole = image(1, 16000);
    const std::vector<Case> cases = {
        {"channels 0", image(0, 16000)},
        {"rate 0", image(1, 0)},
        {"negative rate", image(1, 0x80000000)},
        {"a chunk length past the end", image(1, 16000, 0x7FFFFFF0)},
        {"no data chunk", Bytes(whole.begin(), whole.begin() + 36)},
        {"shorter than the header fields", Bytes(whole.begin(), whole.begin() + 20)},
        {"more frames than the cap", image(1, 16000), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(platform::RtmAudioMessage::ReadWav(c.wav, c.maxSamples));
    }
}

TEST_F(VoiceMessageTest, AMessagePlaysForItsLengthOnTheMainCamera) {
    hub_->PlayAudioByData(7, MessageOf(test::Tone(1)));
    // The final field is true when a message starts and false when it ends; the number before it
    // is the message id.
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|7|true"}));
    engine::AudioSource* source = Recorder().audioSource();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->gameObject()->name(), "Main Camera");
    EXPECT_EQ(source->clip->name(), "chatSound");
    EXPECT_TRUE(source->isPlaying());
    // Seven frames of 1/8 s stay inside the one-second clip. The next 0.25 s brings the total to
    // 1.125 s, past its end.
    Pass(0.875);
    EXPECT_EQ(Events().size(), 1u);
    Pass(0.25);
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|7|true", "status|3|tbl|7|false"}));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(VoiceMessageTest, OneMessagePlaysAtATime) {
    const std::string message = MessageOf(test::Tone(1));
    hub_->PlayAudioByData(7, message);
    // Removes the start event, so that the next check sees just what the repeated request causes.
    ClearEvents();
    hub_->PlayAudioByData(7, message);
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|7|false"})) << "a second request for the playing message stops it";
    // This runs well past the clip's natural end, where a wait left behind would report a second
    // false.
    Pass(2);
    EXPECT_EQ(Events().size(), 1u) << "the stopped message's wait was cancelled";

    // The id alone is enough because the first request cached the message.
    hub_->PlayAudioById(7);
    ClearEvents();
    hub_->PlayAudioByData(8, message);
    // The order matters to scripts: the old message reports its end before the new one reports its
    // start.
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|7|false", "status|3|tbl|8|true"}));
    ClearEvents();
    hub_->StopAudio();
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|8|false"}));
    Pass(2);
    // A stop while nothing is playing reports nothing, so the count stays at the one event of
    // message 8.
    hub_->StopAudio();
    EXPECT_EQ(Events().size(), 1u) << "nothing more after a stop";
}

TEST_F(VoiceMessageTest, TheCacheKeepsTheFirstDataOfAnIdAndReplaysDroppedClips) {
    hub_->PlayAudioByData(1, MessageOf(test::Tone(1)));
    hub_->StopAudio();
    // A second message under a used id is played as given and logged, but does not replace the
    // cached one. The sample counts tell them apart: 2 s are 32000 and 1 s is 16000.
    hub_->PlayAudioByData(1, MessageOf(test::Tone(2)));
    EXPECT_EQ(Recorder().audioSource()->clip->samples, 32000) << "the second data plays";
    EXPECT_TRUE(console_->Contains("语音消息ID重复：1"));
    hub_->StopAudio();
    hub_->PlayAudioById(1);
    EXPECT_EQ(Recorder().audioSource()->clip->samples, 16000) << "the cache kept the first";
    hub_->StopAudio();

    // With room for one decoded clip, decoding message 2 pushes out the clip of message 1. The
    // message itself stays cached, which is what the replay below relies on.
    Recorder().settings.maxCachedClips = 1;
    hub_->PlayAudioByData(2, MessageOf(test::Tone(0.5)));
    hub_->StopAudio();
    EXPECT_FALSE(Recorder().HasDecodedClip(1));
    EXPECT_TRUE(Recorder().HasDecodedClip(2));
    ClearEvents();
    hub_->PlayAudioById(1);
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|1|true"})) << "a dropped clip is decoded again from its message";
    EXPECT_EQ(Recorder().audioSource()->clip->samples, 16000);
    // Decoding message 1 again took the single place, so this time the clip of message 2 had to
    // go.
    EXPECT_FALSE(Recorder().HasDecodedClip(2));

    ClearEvents();
    // Id 3 was not received in this test: the request is logged and the script gets no event.
    hub_->PlayAudioById(3);
    EXPECT_TRUE(console_->Contains("请求语音不存在：3"));
    EXPECT_EQ(Events().size(), 0u);
}

TEST_F(VoiceMessageTest, WithoutAMainCameraNothingPlays) {
    // DestroyImmediate removes the camera at once, so the request on the next line already finds
    // none.
    engine::Object::DestroyImmediate(engine::GameObject::Find("Main Camera"));
    hub_->PlayAudioByData(4, MessageOf(test::Tone(1)));
    EXPECT_TRUE(Events().empty());
    // Playback needs the main camera to carry its source, so no source is made and not even a
    // start event is sent.
    EXPECT_EQ(Recorder().audioSource(), nullptr);
}

// What a chat screen does: record a message, get its text, play it.
TEST_F(VoiceMessageTest, ScriptsRecordAndPlayBackAMessage) {
    Hear(test::Tone(10));
    // The callback stores its results in globals because the recording ends in a later piece of
    // script. A limit of 0 stands for the default of 60 s, far above the 4 s recorded here.
    Do(R"(
        local hub = PlatformHelper.Instance
        started = hub:RecordAudioStart(obj, function(t, text, seconds)
            received = {t == obj, type(text), seconds}
            message = text
        end, 0)
    )");
    EXPECT_EQ(Eval("started"), "true");
    Pass(4);
    Do("PlatformHelper.Instance:RecordAudioFinish()");
    EXPECT_EQ(Eval("received[1]"), "true");
    EXPECT_EQ(Eval("received[2]"), "string");
    EXPECT_EQ(Eval("received[3]"), "4");
    // Padded Base64 comes in groups of four characters, so a complete text has a length divisible
    // by 4.
    EXPECT_EQ(Eval("#message % 4"), "0");

    Do("PlatformHelper.Instance:PlayAudioByData(5, message)");
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|5|true"}));
    // 3.5 s stay inside the 4 s message, and the further 0.75 s pass its end.
    Pass(3.5);
    EXPECT_EQ(Events().size(), 1u);
    Pass(0.75);
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|5|true", "status|3|tbl|5|false"}));
    ClearEvents();
    Do("PlatformHelper.Instance:PlayAudioById(5)");
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|5|true"}));
    // 4 s at 16 kHz are 64000 samples, exactly 200 codec frames, so the round trip adds none.
    EXPECT_EQ(Recorder().audioSource()->clip->samples, 64000);
}

TEST_F(VoiceMessageTest, ScriptsGiveFiniteIdsOrGetAnError) {
    const std::string message = MessageOf(test::Tone(1));
    // Caches a good message first, so that the last lines can check that the refused ids did not
    // disturb it.
    hub_->PlayAudioByData(7, message);
    hub_->StopAudio();
    lua_pushlstring(state_->L(), message.data(), message.size());
    lua_setglobal(state_->L(), "message");
    ClearEvents();
    // Lua evaluates these texts to NaN and the two infinities. Both entry points must refuse each
    // one with an error that the script can catch.
    for (const char* id : {"0/0", "math.huge", "-math.huge"}) {
        SCOPED_TRACE(id);
        EXPECT_NE(Error(std::string("PlatformHelper.Instance:PlayAudioByData(") + id + ", message)")
                      .find("the voice message id must be a finite number"),
                  std::string::npos);
        EXPECT_NE(Error(std::string("PlatformHelper.Instance:PlayAudioById(") + id + ")")
                      .find("the voice message id must be a finite number"),
                  std::string::npos);
    }
    EXPECT_TRUE(Events().empty());
    // C++ callers are refused too, and the cache keeps its order.
    Recorder().PlayAudio(std::nan(""), message);
    EXPECT_TRUE(console_->Contains("is not a finite number"));
    EXPECT_TRUE(Events().empty());
    // NaN compares false with every number, itself included, so as a key it could break ordered
    // lookups. Id 7 is still found and plays.
    Do("PlatformHelper.Instance:PlayAudioById(7)");
    EXPECT_EQ(Events(), (Texts{"status|3|tbl|7|true"}));
}

}  // namespace
