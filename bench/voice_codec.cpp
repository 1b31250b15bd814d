// Voice messages: one second of speech-like audio encoded (WAV image, the
// "audio-convert" library, the message header) and decoded (header, the
// library, the WAV reader into a clip), each timed next to a bare loop of
// the codec's own E_IF_encode or D_IF_decode over the same frames.
// Counters (bench/PairTiming.h): x_min and x_median are the message path's
// time over the bare codec's, case_ns and anchor_ns one second of audio.
#include <benchmark/benchmark.h>
#include <opencore-amrwb/dec_if.h>
#include <vo-amrwbenc/enc_if.h>

#include <cmath>
#include <vector>

#include "PairTiming.h"
#include "engine/Assets.h"
#include "engine/native/AmrWbStream.h"
#include "platform/RecordAudio.h"
#include "platform/RtmAudioMessage.h"

namespace {

using vaskor::platform::RecordAudio;
using vaskor::platform::RtmAudioMessage;

// A voiced tone with a slow vibrato and a falling envelope, at 16 kHz.
std::shared_ptr<engine::AudioClip> Speechlike() {
    auto clip = engine::AudioClip::Create("clip", 16000, 1, 16000);
    std::vector<float> s(16000);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / 16000;
        s[i] = static_cast<float>(0.4 * std::exp(-t) * (std::sin(2 * M_PI * (180 + 20 * std::sin(6 * t)) * t) +
                                                        0.3 * std::sin(2 * M_PI * 900 * t)));
    }
    clip->SetData(s, 0);
    return clip;
}

std::vector<short> Pcm(const engine::AudioClip& clip) {
    std::vector<short> out;
    for (float v : clip.sampleData()) out.push_back(static_cast<short>(v * 32767));
    return out;
}

void BM_EncodeOneSecond(benchmark::State& state) {
    RecordAudio recorder;
    auto clip = Speechlike();
    const std::vector<short> pcm = Pcm(*clip);
    std::vector<unsigned char> out(64);
    bench::PairTimer timer;
    for (auto _ : state) {
        timer.Round(
            4, [&] { benchmark::DoNotOptimize(recorder.BuildMessage(*clip)); },
            [&] {
                void* enc = E_IF_init();
                for (size_t f = 0; f + 320 <= pcm.size(); f += 320)
                    benchmark::DoNotOptimize(E_IF_encode(enc, 2, pcm.data() + f, out.data(), 0));
                E_IF_exit(enc);
            });
    }
    timer.Report(state);
}
BENCHMARK(BM_EncodeOneSecond)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

void BM_DecodeOneSecond(benchmark::State& state) {
    RecordAudio recorder;
    const auto message = *recorder.BuildMessage(*Speechlike());
    const auto amr = *RtmAudioMessage::AudioOf(message);
    std::vector<short> synth(320);
    bench::PairTimer timer;
    for (auto _ : state) {
        timer.Round(
            4, [&] { benchmark::DoNotOptimize(recorder.DecodeMessage(message)); },
            [&] {
                void* dec = D_IF_init();
                for (size_t at = engine::amrwb::kMagic.size(); at < amr.size();
                     at += static_cast<size_t>(engine::amrwb::FrameBytes(amr[at])))
                    D_IF_decode(dec, amr.data() + at, synth.data(), 0);
                benchmark::DoNotOptimize(synth.data());
                D_IF_exit(dec);
            });
    }
    timer.Report(state);
}
BENCHMARK(BM_DecodeOneSecond)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace
