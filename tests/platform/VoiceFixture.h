#pragma once
// The platform hub with a microphone that hears a tone, a main camera to
// play on, and script callbacks that keep what the voice parts report:
// `voice` / `voiceSeconds` (the last recording) and `events` ("status|..."
// lines of the playback callback).

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/Microphone.h"
#include "engine/render/Camera.h"
#include "net/Base64ReportUtil.h"
#include "platform/RecordAudio.h"
#include "render/cameras/CameraManager.h"

namespace vaskor::test {

// `seconds` of a sine tone at 16 kHz.
inline std::vector<float> Tone(double seconds, double hz = 440, float amplitude = 0.5f, int rate = 16000) {
    std::vector<float> out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    return out;
}

inline double Rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

class VoiceTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        platform::RecordAudio::DestroyInstance();
        render::CameraManager::DestroyInstance();
        hub_ = MakeHost("win");
        Do(R"(
            function onVoice(t, text, seconds) voice = text; voiceSeconds = seconds end
            PlatformHelper.Instance:PlayAudioCallBack(obj, rec('status'))
        )");
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        platform::RecordAudio::DestroyInstance();
        render::CameraManager::DestroyInstance();
        engine::Microphone::SetInput({});
        PlatformTest::TearDown();
    }

    platform::RecordAudio& Recorder() { return platform::RecordAudio::Instance(); }

    void Hear(std::vector<float> signal, bool reportsPosition = true) {
        engine::Microphone::SetInput({{"Built-in Microphone"}, std::move(signal), reportsPosition});
    }
    // Starts through the hub, lets `seconds` pass, finishes; the message
    // bytes the script received (empty when it received none).
    std::vector<uint8_t> Record(double seconds, int limit = 60) {
        Do("voice = nil");
        EXPECT_TRUE(hub_->RecordAudioStart(Table("obj"), Fn("onVoice"), limit));
        Pass(seconds);
        hub_->RecordAudioFinish();
        if (Global("voice") == "nil") return {};
        auto bytes = net::DecodeBase64(Global("voice"));
        EXPECT_TRUE(bytes.has_value());
        return bytes.value_or(std::vector<uint8_t>{});
    }
    // Runs frames of 1/8 s (exact in binary) until `seconds` have passed.
    void Pass(double seconds) {
        for (double t = 0; t < seconds; t += 0.125) Frame(0.125);
    }
    // A message of a clip of these samples, as Base64 text.
    std::string MessageOf(const std::vector<float>& samples, int channels = 1) {
        auto clip = engine::AudioClip::Create("clip", static_cast<int>(samples.size()) / channels, channels, 16000);
        clip->SetData(samples, 0);
        auto message = Recorder().BuildMessage(*clip);
        EXPECT_TRUE(message.has_value());
        return net::EncodeBase64(message.value_or(std::vector<uint8_t>{}));
    }

    platform::PlatformHelper* hub_ = nullptr;
};

}  // namespace vaskor::test
