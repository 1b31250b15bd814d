#include "platform/MicrophoneLua.h"

#include "net/Base64ReportUtil.h"
#include "platform/NSpeakAudioClipConverter.h"
#include "platform/NSpeex.h"

namespace vaskor::platform {

std::optional<std::string> MicrophoneLua::End() {
    if (!recordedClip) return std::nullopt;
    auto shorts = NSpeakAudioClipConverter::AudioClipToShorts(recordedClip.get(), 1.0f);
    if (!shorts) return std::nullopt;
    NSpeex::encoder_init(8);
    auto stream = NSpeex::Encode(*shorts);
    if (!stream) return std::nullopt;
    return net::EncodeBase64(*stream);
}

std::shared_ptr<engine::AudioClip> MicrophoneLua::Decode(std::string_view text) {
    auto bytes = net::DecodeBase64(text);
    if (!bytes) return nullptr;
    NSpeex::decoder_init();
    const auto samples = NSpeex::Decode(*bytes);
    NSpeex::decoder_dispose();
    return NSpeakAudioClipConverter::ShortsToAudioClip(samples, 1, frequency, false, 1.0f);
}

}  // namespace vaskor::platform
