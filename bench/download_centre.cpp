// The in-game downloader end to end: 200 bundle files of 256 KiB fetched from
// a loopback HTTP server through the download centre, as one batch queue (one
// worker) and as on-demand requests split over the two worker groups, with MD5
// checks. The main loop calls the centre's Update once a millisecond (see
// Frame), so the per-frame hand-out (one file per worker per frame) is not
// what is measured. The server keeps its connections, and both sides keep
// theirs across rounds.
//
// Each path runs interleaved (PairTiming.h) with libcurl fetching the same
// 200 URLs from the same server over as many connections as the path has
// workers (one for the batch queue, one per worker group for on-demand
// requests: two), each connection one handle kept for all its files, writing
// the same files:
//   - "x_median": the curl loop with the worker's named rest counted in it (a
//     worker rests 1 ms after each file, so the loop sleeps 1 ms after each
//     of its files too). The same transfers, files and rests; it checks no
//     MD5, so it is a floor for the hashing, which the workers overlap with
//     their transfers. Target: at most 1.2x.
//   - "x2_median": the same curl loop that also hashes each body as it
//     writes it and compares the digest, on the same thread: the fair peer
//     doing all the work the path does.
// The loop's threads run at the workers' own scheduling priority (the
// lowest), as the fair peer must on a machine that is busy with other work.
// A round in which curl fails ends the benchmark with an error.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/DownloadCenter.h"
#include "core/EncryptUtil.h"
#include "engine/Engine.h"
#include "PairTiming.h"

namespace {

using namespace vaskor::content;
namespace fs = std::filesystem;

constexpr int kFiles = 200;
constexpr size_t kSize = 256 * 1024;
// Rounds per repetition: on a shared machine one round in a few catches a
// slow spell, so the median of the per-round ratios needs more than a handful.
constexpr int kRounds = 15;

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
        // A content server keeps a connection for many requests; the
        // library's default (5) would reconnect both sides every fifth file.
        server.set_keep_alive_max_count(100000);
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
        fs::create_directories(temp / "DownloadTemp", ec);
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

// The main loop runs a frame every millisecond: far faster than a game's
// frames, and shorter than any file takes here (its 1 ms rest alone), so
// the per-frame hand-out never holds a worker back. Between frames the main
// thread sleeps, as a game's waits for its next frame: a loop spinning on
// Update keeps a core from the server's threads, and one waking much more
// often preempts the low-priority workers at every wake-up (the curl loop's
// main thread only waits).
void Frame() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

bool AllInTemp(const std::vector<std::shared_ptr<VFile>>& files) {
    for (auto& f : files)
        if (f->FileState() != VFile::State::InLocalTemp) return false;
    return true;
}

// libcurl over `connections` connections, each a thread with one handle
// kept for all its files (connection i takes files i, i + connections, ...),
// each body written to a file of its own, then the worker's 1 ms rest. With
// `verify` each body is hashed as it is written and checked.
class CurlLoop {
public:
    CurlLoop(Fixture& f, int connections, bool verify) : f_(f), connections_(connections), verify_(verify) {
        out_ = f.temp / ("curl-" + std::to_string(connections) + (verify ? "-md5" : ""));
        curl_global_init(CURL_GLOBAL_DEFAULT);
        for (int c = 0; c < connections; ++c) handles_.push_back(curl_easy_init());
    }
    ~CurlLoop() {
        for (CURL* h : handles_) curl_easy_cleanup(h);
    }
    bool Run() {
        std::error_code ec;
        fs::remove_all(out_, ec);
        fs::create_directories(out_, ec);
        std::vector<std::thread> threads;
        std::vector<int> ok(static_cast<size_t>(connections_), 1);
        for (int c = 0; c < connections_; ++c)
            threads.emplace_back([this, c, &ok] { ok[static_cast<size_t>(c)] = Connection(c) ? 1 : 0; });
        for (auto& t : threads) t.join();
        for (int v : ok)
            if (!v) return false;
        return true;
    }

private:
    struct Sink {
        std::FILE* file;
        vaskor::core::Md5Hasher* hasher;
    };
    static size_t Write(char* p, size_t size, size_t n, void* user) {
        auto* sink = static_cast<Sink*>(user);
        if (sink->hasher) sink->hasher->Update(p, size * n);
        return std::fwrite(p, size, n, sink->file) * size;
    }
    bool Connection(int c) {
        // At the workers' scheduling priority (the lowest, nice 19), so that
        // a busy machine slows both sides alike.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
        CURL* h = handles_[static_cast<size_t>(c)];
        for (int i = c; i < kFiles; i += connections_) {
            const std::string url = f_.Base() + "/android/1/AssetBundles/" + Name(i);
            const std::string path = (out_ / ("f" + std::to_string(i))).string();
            std::FILE* file = std::fopen(path.c_str(), "wb");
            if (!file) return false;
            std::optional<vaskor::core::Md5Hasher> hasher;
            if (verify_) hasher.emplace();
            Sink sink{file, hasher ? &*hasher : nullptr};
            curl_easy_setopt(h, CURLOPT_URL, url.c_str());
            curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlLoop::Write);
            curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
            curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
            const CURLcode rc = curl_easy_perform(h);
            std::fclose(file);
            if (rc != CURLE_OK) return false;
            if (hasher && hasher->Final() != f_.md5[i]) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker's rest after a file
        }
        return true;
    }

    Fixture& f_;
    int connections_;
    bool verify_;
    fs::path out_;
    std::vector<CURL*> handles_;
};

// The path against both curl loops, every round; then the counters.
template <class Path>
void RunBeside(benchmark::State& state, Path& path, CurlLoop& curl, CurlLoop& curlMd5, const int64_t& frames) {
    bench::PairTimer timer;
    auto fetch = [&state](CurlLoop& loop) {
        if (!loop.Run()) state.SkipWithError("curl failed");
    };
    for (auto _ : state) timer.Round(1, path, [&] { fetch(curl); }, [&] { fetch(curlMd5); });
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kSize));
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    timer.Report(state);
}

void BM_BatchQueue(benchmark::State& state) {
    Fixture& f = F();
    DownloadCenter center;
    center.Init((f.temp / "DownloadTemp").string(), std::vector<std::string>{f.Base()});
    CurlLoop curl(f, 1, false), curlMd5(f, 1, true);
    int round = 0;
    int64_t frames = 0;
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
            Frame();
        }
        if (!ok || !AllInTemp(files)) state.SkipWithError("a file failed");
        center.RemoveQueue(queue->Name());
        center.Update();
    };
    RunBeside(state, batch, curl, curlMd5, frames);
    center.Destroy();
}
BENCHMARK(BM_BatchQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRounds)->Repetitions(3);

void BM_OnDemandGroups(benchmark::State& state) {
    Fixture& f = F();
    // One centre for every round, as the client keeps it for the process:
    // between rounds both groups go idle, and each round wakes them (the
    // curl loop keeps its handles too).
    DownloadCenter center;
    center.Init((f.temp / "DownloadTemp").string(), std::vector<std::string>{f.Base()});
    CurlLoop curl(f, 2, false), curlMd5(f, 2, true);
    int64_t frames = 0;
    auto onDemand = [&] {
        auto files = f.FreshFiles();
        for (int i = 0; i < kFiles; ++i) center.AddFileRequest(files[static_cast<size_t>(i)], i % 2 == 1);
        while (!AllInTemp(files)) {
            center.Update();
            ++frames;
            Frame();
        }
        center.Update();  // the groups see their last reports and go idle
    };
    RunBeside(state, onDemand, curl, curlMd5, frames);
    center.Destroy();
}
BENCHMARK(BM_OnDemandGroups)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kRounds)->Repetitions(3);

}  // namespace
