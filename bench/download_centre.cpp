// The in-game downloader end to end: 200 bundle files of 256 KiB fetched from
// a loopback HTTP server through the download centre, as one batch queue (one
// worker) and as on-demand requests split over the two worker groups, with MD5
// checks. The main loop calls the centre's Update as fast as it can, so the
// per-frame hand-out (one file per worker per frame) is not what is measured.
// Each path runs interleaved (PairTiming.h) with curl fetching the same 200
// URLs from the same server over as many connections as the path has workers
// (one for the batch queue, one per worker group for on-demand requests: two)
// and writing the same files; the ratio path / curl is printed. The path's
// named pauses (a worker rests 1 ms after each file) are measured on this
// machine and taken off in "x_less_pauses" (case minus files per connection
// times one rest, over curl). Skipped when curl is not installed.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "content/DownloadCenter.h"
#include "core/EncryptUtil.h"
#include "engine/Engine.h"
#include "PairTiming.h"

namespace {

using namespace vaskor::content;
namespace fs = std::filesystem;

constexpr int kFiles = 200;
constexpr size_t kSize = 256 * 1024;

std::string Body(int i) {
    std::string s(kSize, '\0');
    uint32_t x = static_cast<uint32_t>(i) * 2654435761u + 7;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}
std::string Name(int i) { return "bench/f" + std::to_string(i) + ".motor3d.bytes"; }

struct Fixture {
    Fixture() {
        for (int i = 0; i < kFiles; ++i) {
            std::string body = Body(i);
            md5[i] = vaskor::core::EncryptUtil::CalculateMD5Text(body);
            files["/android/1/AssetBundles/" + Name(i)] = std::move(body);
        }
        // Enough server threads for curl's 50 parallel keep-alive connections.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        temp = fs::temp_directory_path() / ("vaskor-bench-dl-" + std::to_string(::getpid()));
        fs::create_directories(temp);
        // The groups count idle time in engine frames.
        engine::EngineOptions o;
        o.persistentDataPath = (temp / "persistent").string();
        o.streamingAssetsPath = (temp / "streaming").string();
        o.temporaryCachePath = (temp / "cache").string();
        o.dataPath = (temp / "data").string();
        for (auto* p : {&o.persistentDataPath, &o.streamingAssetsPath, &o.temporaryCachePath, &o.dataPath})
            fs::create_directories(*p);
        engine::Engine::Boot(std::move(o));
    }
    ~Fixture() {
        engine::Engine::Shutdown();
        server.stop();
        thread.join();
        std::error_code ec;
        fs::remove_all(temp, ec);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    std::vector<std::shared_ptr<VFile>> FreshFiles() {
        std::error_code ec;
        fs::remove_all(temp / "DownloadTemp", ec);  // nothing may be reused from the last round
        std::vector<std::shared_ptr<VFile>> out;
        for (int i = 0; i < kFiles; ++i)
            out.push_back(std::make_shared<VFile>(MakeRecord(Name(i), "h", md5[i], kSize, {}),
                                                  "android/1/AssetBundles/" + Name(i), VFile::State::None));
        return out;
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::map<std::string, std::string> files;
    std::map<int, std::string> md5;
    fs::path temp;
};

Fixture& F() {
    static Fixture f;
    return f;
}

bool AllInTemp(const std::vector<std::shared_ptr<VFile>>& files) {
    for (auto& f : files)
        if (f->FileState() != VFile::State::InLocalTemp) return false;
    return true;
}

// What one 1 ms rest of a worker takes here, in ns.
double RestNs() {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / 50;
}

void ReportLessPauses(benchmark::State& state, const bench::PairTimer& timer, int connections) {
    timer.Report(state);
    const double pauses = RestNs() * kFiles / connections;
    state.counters["pauses_ms"] = pauses / 1e6;
    state.counters["x_less_pauses"] = (state.counters["case_ns"] - pauses) / state.counters["anchor_ns"];
}

bool HaveCurl() { return std::system("command -v curl >/dev/null 2>&1") == 0; }

// curl over `connections` connections, writing every body to a file of its own.
struct Curl {
    std::string cmd;
    fs::path out;
    Curl(Fixture& f, int connections) {
        out = f.temp / ("curl-" + std::to_string(connections));
        const fs::path config = f.temp / ("curl-" + std::to_string(connections) + ".cfg");
        std::ofstream cfg(config);
        for (int i = 0; i < kFiles; ++i)
            cfg << "url = \"" << f.Base() << "/android/1/AssetBundles/" << Name(i) << "\"\noutput = \"" << (out / ("f" + std::to_string(i))).string()
                << "\"\n";
        cmd = "curl --parallel --parallel-max " + std::to_string(connections) + " -s --no-progress-meter -f -K '" + config.string() + "'";
    }
    bool Run() const {
        std::error_code ec;
        fs::remove_all(out, ec);
        fs::create_directories(out, ec);
        return std::system(cmd.c_str()) == 0;
    }
};

void BM_BatchQueue(benchmark::State& state) {
    if (!HaveCurl()) return state.SkipWithError("curl is not installed");
    Fixture& f = F();
    DownloadCenter center;
    center.Init((f.temp / "DownloadTemp").string(), std::vector<std::string>{f.Base()});
    Curl curl(f, 1);
    int round = 0;
    int64_t frames = 0;
    bench::PairTimer timer;
    auto batch = [&] {
        auto files = f.FreshFiles();
        auto queue = center.AddQueue("bench" + std::to_string(round++));
        bool ended = false, ok = false;
        queue->OnQueueEnd = [&](const std::string&, bool allOk) {
            ended = true;
            ok = allOk;
        };
        center.Update();
        queue->Start(files);
        while (!ended) {
            center.Update();
            ++frames;
            std::this_thread::yield();
        }
        if (!ok || !AllInTemp(files)) state.SkipWithError("a file failed");
        center.RemoveQueue(queue->Name());
        center.Update();
    };
    for (auto _ : state)
        timer.Round(1, batch, [&] {
            if (!curl.Run()) state.SkipWithError("curl failed");
        });
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kSize));
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    ReportLessPauses(state, timer, 1);
    center.Destroy();
}
BENCHMARK(BM_BatchQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);

void BM_OnDemandGroups(benchmark::State& state) {
    if (!HaveCurl()) return state.SkipWithError("curl is not installed");
    Fixture& f = F();
    Curl curl(f, 2);
    int64_t frames = 0;
    bench::PairTimer timer;
    auto onDemand = [&] {
        auto files = f.FreshFiles();
        auto center = std::make_unique<DownloadCenter>();
        center->Init((f.temp / "DownloadTemp").string(), std::vector<std::string>{f.Base()});
        for (int i = 0; i < kFiles; ++i) center->AddFileRequest(files[static_cast<size_t>(i)], i % 2 == 1);
        while (!AllInTemp(files)) {
            center->Update();
            ++frames;
            std::this_thread::yield();
        }
        center->Destroy();
    };
    for (auto _ : state)
        timer.Round(1, onDemand, [&] {
            if (!curl.Run()) state.SkipWithError("curl failed");
        });
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kSize));
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    ReportLessPauses(state, timer, 2);
}
BENCHMARK(BM_OnDemandGroups)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);

}  // namespace
