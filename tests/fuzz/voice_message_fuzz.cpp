// libFuzzer target: any bytes as a received voice message, through the
// reader, the AMR-WB converter ("audio-convert") and the WAV reader, and as
// a WAV image on its own. Built by scripts/fuzz.sh, not by the main build.

#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzEngine.h"
#include "engine/native/AmrWbStream.h"
#include "platform/RecordAudio.h"
#include "platform/RtmAudioMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)vaskor::fuzz::ScratchDir();
    static vaskor::platform::RecordAudio* recorder = [] {
        auto* r = new vaskor::platform::RecordAudio();
        r->settings.maxMessageBytes = 1 << 16;
        r->settings.maxDecodedSamples = 10 * 16000;
        return r;
    }();
    const std::span<const uint8_t> bytes(data, size);
    (void)recorder->DecodeMessage(bytes);
    (void)engine::amrwb::CountFrames(bytes);
    (void)vaskor::platform::RtmAudioMessage::ReadWav(bytes, 1 << 16);
    return 0;
}
