// Game-server frame codec: encode (compress, scramble, frame) and decode
// (parse, unscramble, inflate, UTF-8 check) of 256 B, 1 KiB and 4 KiB
// messages, each timed next to bare zlib deflate or inflate with a reused
// stream on the same data. Counters:
//   codec_ns, zlib_ns   per frame
//   ratio               codec time / bare zlib time (the framing overhead)
//   allocs_per_frame    heap allocations per frame in steady state (must be 0)
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "net/PacketEncrypt.h"
#include "net/PacketFrame.h"

// Every heap allocation of the process is counted while `gCounting` is set
// on the allocating thread.
namespace {
thread_local bool gCounting = false;
std::atomic<uint64_t> gAllocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (gCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vaskor::net;
using Clock = std::chrono::steady_clock;

// A game-like message: JSON records with varying numbers and names.
std::string Message(size_t size) {
    std::string s = "{\"cmd\":\"world.sync\",\"units\":[";
    uint32_t x = 12345;
    while (s.size() < size) {
        x = x * 1103515245u + 12345u;
        s += "{\"id\":" + std::to_string(x % 100000) + ",\"x\":" + std::to_string((x >> 8) % 2048) +
             ",\"y\":" + std::to_string((x >> 4) % 2048) + ",\"name\":\"unit" + std::to_string(x % 97) + "\"},";
    }
    s.resize(size);
    return s;
}

struct Timer {
    Clock::duration codec{}, zlib{};
    uint64_t allocations = 0;
    void Report(benchmark::State& state) {
        const double n = static_cast<double>(state.iterations());
        const double c = std::chrono::duration<double, std::nano>(codec).count();
        const double z = std::chrono::duration<double, std::nano>(zlib).count();
        state.counters["codec_ns"] = c / n;
        state.counters["zlib_ns"] = z / n;
        state.counters["ratio"] = z > 0 ? c / z : 0;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    }
};

void BM_Encode(benchmark::State& state) {
    const std::string msg = Message(static_cast<size_t>(state.range(0)));
    PacketEncrypt codec;
    FrameBuilder frames;
    z_stream bare{};
    deflateInit2(&bare, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(PacketEncrypt::BUFFER_SIZE);
    auto once = [&] {
        std::span<const uint8_t> body;
        codec.Encrypt(msg, body);
        auto f = frames.Build(body);
        benchmark::DoNotOptimize(f.data());
    };
    once();  // warm-up: first use of the streams
    Timer t;
    for (auto _ : state) {
        gCounting = true;
        const uint64_t a0 = gAllocations.load();
        const auto t0 = Clock::now();
        once();
        const auto t1 = Clock::now();
        t.allocations += gAllocations.load() - a0;
        gCounting = false;
        deflateReset(&bare);
        bare.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(msg.data()));
        bare.avail_in = static_cast<uInt>(msg.size());
        bare.next_out = out.data();
        bare.avail_out = static_cast<uInt>(out.size());
        deflate(&bare, Z_FINISH);
        benchmark::DoNotOptimize(out.data());
        const auto t2 = Clock::now();
        t.codec += t1 - t0;
        t.zlib += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    deflateEnd(&bare);
    t.Report(state);
}

struct CountSink : FrameSink {
    size_t bytes = 0;
    void OnMessage(std::string_view text) override { bytes += text.size(); }
};

void BM_Decode(benchmark::State& state) {
    const std::string msg = Message(static_cast<size_t>(state.range(0)));
    PacketEncrypt encoder;
    FrameBuilder frames;
    std::span<const uint8_t> body;
    encoder.Encrypt(msg, body);
    const auto built = frames.Build(body);
    const std::vector<uint8_t> frame(built.begin(), built.end());
    // The same stream unscrambled, for bare zlib.
    std::vector<uint8_t> plain(frame.begin() + 8, frame.end());
    encoder.CipherText(plain);

    FrameParser parser;
    CountSink sink;
    z_stream bare{};
    inflateInit2(&bare, 15);
    std::vector<uint8_t> out(PacketEncrypt::BUFFER_SIZE);
    auto once = [&] {
        // Two receives, as the reader makes them: the header, then the body.
        parser.Feed({frame.data(), 8}, sink);
        parser.Feed({frame.data() + 8, frame.size() - 8}, sink);
    };
    once();
    Timer t;
    for (auto _ : state) {
        gCounting = true;
        const uint64_t a0 = gAllocations.load();
        const auto t0 = Clock::now();
        once();
        const auto t1 = Clock::now();
        t.allocations += gAllocations.load() - a0;
        gCounting = false;
        inflateReset(&bare);
        bare.next_in = plain.data();
        bare.avail_in = static_cast<uInt>(plain.size());
        bare.next_out = out.data();
        bare.avail_out = static_cast<uInt>(out.size());
        inflate(&bare, Z_FINISH);
        benchmark::DoNotOptimize(out.data());
        const auto t2 = Clock::now();
        t.codec += t1 - t0;
        t.zlib += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    inflateEnd(&bare);
    if (sink.bytes != msg.size() * (state.iterations() + 1)) state.SkipWithError("decoded text lost");
    t.Report(state);
}

BENCHMARK(BM_Encode)->Arg(256)->Arg(1024)->Arg(4096)->UseManualTime();
BENCHMARK(BM_Decode)->Arg(256)->Arg(1024)->Arg(4096)->UseManualTime();

}  // namespace
