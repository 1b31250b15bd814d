// Hot-update download throughput: 200 bundles of 256 KiB fetched from the
// loopback server by net::HttpListTask (batches of three on the core pool, MD5
// checked on the main thread), next to the curl command-line tool fetching
// the same files from the same server with --parallel (when curl is on the
// machine), at the same concurrency of 3, at the loopback server's 8 threads and at
// curl's default of 50.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "net/http/HttpListTask.h"
#include "net/http/HttpTask.h"
#include "core/EncryptUtil.h"
#include "core/ThreadPool.h"
#include "engine/Engine.h"
#include "support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using namespace vaskor::net;
namespace net = vaskor::net;

constexpr int kFiles = 200;
constexpr size_t kSize = 256 * 1024;

struct World {
    fs::path root;
    std::unique_ptr<vaskor::test::LoopbackHttpServer> server;
    std::vector<std::string> paths;
    std::vector<std::string> md5s;

    World() {
        root = fs::temp_directory_path() / ("vaskor_bench_hot_" + std::to_string(::getpid()));
        fs::remove_all(root);
        engine::EngineOptions o;
        o.persistentDataPath = (root / "persistent").string();
        o.streamingAssetsPath = (root / "streaming").string();
        o.temporaryCachePath = (root / "temp").string();
        o.dataPath = (root / "data").string();
        engine::Engine::Boot(std::move(o));
        server = std::make_unique<vaskor::test::LoopbackHttpServer>();
        uint32_t x = 12345;
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kSize, '\0');
            for (char& c : bytes) {
                x = x * 1664525u + 1013904223u;
                c = static_cast<char>(x >> 24);
            }
            const std::string path = "/cdn/android/1.0.1/AssetBundles/ui/b" + std::to_string(i) + ".motor3d.bytes";
            md5s.push_back(vaskor::core::EncryptUtil::CalculateMD5Text(bytes));
            server->Put(path, std::move(bytes));
            paths.push_back(path);
        }
    }
    ~World() {
        vaskor::core::ThreadPool::Instance().Dispose();
        net::HttpTask::ClearHttpMap();
        server.reset();
        engine::Engine::Shutdown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

void BM_HttpListTask200x256KiB(benchmark::State& state) {
    World& w = TheWorld();
    const fs::path out = w.root / "persistent" / "AssetBundles";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        std::vector<net::HttpTaskCellPtr> cells;
        for (int i = 0; i < kFiles; ++i) {
            auto c = std::make_shared<net::HttpTaskCell>();
            c->UrlList = {w.server->Base() + w.paths[i]};
            c->SavePath = (out / ("ui/b" + std::to_string(i) + ".motor3d.bytes")).string();
            c->MD5 = w.md5s[i];
            cells.push_back(c);
        }
        bool done = false;
        state.ResumeTiming();
        auto list = net::HttpListTask::Start(cells, [&] { done = true; });
        while (!done) engine::Engine::Tick();
        if (list->TotalTask() != kFiles) state.SkipWithError("not every file arrived");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kSize));
    state.counters["files"] = kFiles;
}

void CurlParallel(benchmark::State& state, int parallelMax) {
    World& w = TheWorld();
    if (std::system("curl --version > /dev/null 2>&1") != 0) {
        state.SkipWithError("curl is not on this machine");
        return;
    }
    const fs::path out = w.root / "curl";
    const fs::path cfg = w.root / "curl.cfg";
    {
        std::ofstream f(cfg);
        for (int i = 0; i < kFiles; ++i)
            f << "url = \"" << w.server->Base() << w.paths[i] << "\"\noutput = \"" << (out / ("b" + std::to_string(i))).string()
              << "\"\n";
    }
    const std::string cmd = "curl --silent --no-progress-meter --fail --parallel --parallel-max " + std::to_string(parallelMax) +
                            " --create-dirs -K " + cfg.string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kSize));
    state.counters["files"] = kFiles;
}

void BM_CurlParallel3(benchmark::State& state) { CurlParallel(state, 3); }
void BM_CurlParallel8(benchmark::State& state) { CurlParallel(state, 8); }
// curl's default; the loopback server serves 8 connections at a time and
// keeps each idle one for 5 s, so the other 42 wait: a limit of the test
// server, not of either client.
void BM_CurlParallel50(benchmark::State& state) { CurlParallel(state, 50); }

BENCHMARK(BM_HttpListTask200x256KiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlParallel3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlParallel8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_CurlParallel50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
