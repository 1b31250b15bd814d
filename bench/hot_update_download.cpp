// Hot-update download throughput: 200 bundles of 256 KiB fetched from the
// loopback server by net::HttpListTask (batches of three on the core pool, MD5
// checked on the main thread), next to the curl command-line tool fetching
// the same files from the same server with --parallel (when curl is on the
// machine) at the same concurrency of 3, the two interleaved round by round;
// the ratio list task / curl is printed.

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
#include "PairTiming.h"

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

bool HaveCurl() { return std::system("curl --version > /dev/null 2>&1") == 0; }

// The list task against curl at the list's concurrency of three connections,
// interleaved round by round; both write every file, the list task also
// checks each file's MD5 on the main thread as the hot update does.
void BM_HttpListTaskVsCurl3(benchmark::State& state) {
    if (!HaveCurl()) return state.SkipWithError("curl is not on this machine");
    World& w = TheWorld();
    const fs::path out = w.root / "persistent" / "AssetBundles";
    const fs::path curlOut = w.root / "curl";
    const fs::path cfg = w.root / "curl.cfg";
    {
        std::ofstream f(cfg);
        for (int i = 0; i < kFiles; ++i)
            f << "url = \"" << w.server->Base() << w.paths[i] << "\"\noutput = \""
              << (curlOut / ("b" + std::to_string(i))).string() << "\"\n";
    }
    const std::string cmd =
        "curl --silent --no-progress-meter --fail --parallel --parallel-max 3 --create-dirs -K " + cfg.string();

    auto listTask = [&] {
        std::error_code ec;
        fs::remove_all(out, ec);
        std::vector<net::HttpTaskCellPtr> cells;
        for (int i = 0; i < kFiles; ++i) {
            auto c = std::make_shared<net::HttpTaskCell>();
            c->UrlList = {w.server->Base() + w.paths[i]};
            c->SavePath = (out / ("ui/b" + std::to_string(i) + ".motor3d.bytes")).string();
            c->MD5 = w.md5s[i];
            cells.push_back(c);
        }
        bool done = false;
        auto list = net::HttpListTask::Start(cells, [&] { done = true; });
        while (!done) engine::Engine::Tick();
        if (list->TotalTask() != kFiles) state.SkipWithError("not every file arrived");
    };
    auto curl = [&] {
        std::error_code ec;
        fs::remove_all(curlOut, ec);
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("curl failed");
    };
    bench::PairTimer timer;
    for (auto _ : state) timer.Round(1, listTask, curl);
    timer.Report(state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kSize));
    state.counters["files"] = kFiles;
}

BENCHMARK(BM_HttpListTaskVsCurl3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);

}  // namespace
