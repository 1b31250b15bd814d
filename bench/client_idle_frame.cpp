// Cost of one idle frame of the real headless client, over the scene the
// idle-frame allocation test runs: the sample content set built into the
// streaming folder, a version check against a loopback update service that
// names the installed version, then the main script with its demonstrations
// (the launch canvas, the knight's stage camera, the quality demo's camera
// with its post-processing layer and the distortion's screen capture, the
// map scene's main camera). Once they have come to rest (and the info log is
// silenced, as a shipping build's scripts do), each iteration is one frame.
// Reports the frame's time and "allocs_per_frame" (heap allocations of the
// main thread per frame; the test holds it at 0). No anchor: the frame is
// measured for itself.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>

#include "AllocationCounter.h"
#include "app/ClientHost.h"
#include "contentpack/ContentPack.h"
#include "contentpack/ProjectContent.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "core/Logman.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

namespace fs = std::filesystem;

// Answers the version query with the installed version.
struct VersionService {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    VersionService() {
        server.Post("/version", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"op":0,"err":0,"version":"1.0.0","cdnlist":["http://127.0.0.1:)" + std::to_string(port) +
                                R"(/"]})",
                            "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~VersionService() {
        server.stop();
        thread.join();
    }
};

bool BuildSample(const fs::path& streaming, int port) {
    const fs::path sample = fs::path(VASKOR_SOURCE_ROOT) / "content" / "sample";
    vaskor::contentpack::ProjectSettings settings;
    if (!vaskor::contentpack::ReadProjectSettings((sample / "contentpack.json").string(), settings, nullptr)) return false;
    vaskor::contentpack::BuildOptions o;
    o.sourceDir = (sample / "assets").string();
    o.outputDir = (streaming / "AssetBundles").string();
    o.namer = vaskor::contentpack::ProjectNamer(settings);
    o.writeManifest = vaskor::contentpack::VersionInfosWriter(settings, (streaming / "VersionInfos.vis").string());
    if (!vaskor::contentpack::Build(o).ok) return false;
    fs::create_directories(streaming / "Resources");
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    std::ofstream(streaming / "Resources" / "config.json")
        << R"({"SDKType":"win","GroupId":"1","ChannelId":"1","HotUpdateURL":")" << base
        << R"(/version","HotUpdate":true,"RecodePointURL":")" << base << R"(/point"})";
    return true;
}

// The client booted once per process and brought to rest (the launcher's
// singletons live for the process, so every repetition measures the same
// running client).
struct RestingClient {
    fs::path dir = fs::temp_directory_path() / ("vaskor-bench-idle-" + std::to_string(::getpid()));
    VersionService service;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    std::string error;

    RestingClient() {
        fs::remove_all(dir);
        if (!BuildSample(dir / "streaming", service.port)) {
            error = "the sample content did not build";
            return;
        }
        vaskor::core::Config::Destroy();
        vaskor::core::CommTools::Reset();
        engine::EngineOptions o;
        o.persistentDataPath = (dir / "persistent").string();
        o.streamingAssetsPath = (dir / "streaming").string();
        o.temporaryCachePath = (dir / "temp").string();
        o.dataPath = o.streamingAssetsPath;
        o.echoConsole = false;
        o.clock = clock;
        std::atomic<bool> mapShown{false};
        const uint64_t sink = engine::Console::AddSink([&mapShown](engine::LogType, std::string_view text) {
            if (text.find("[Sample] world map: the main camera sees") != std::string_view::npos) mapShown = true;
        });
        vaskor::app::BootClient(o);
        for (int i = 0; i < 20000 && !mapShown; ++i) Frame();
        engine::Console::RemoveSink(sink);
        if (!mapShown) {
            error = "the sample client did not come to rest";
            return;
        }
        for (int i = 0; i < 900; ++i) Frame();  // the demonstrations end, the download groups fall asleep
        vaskor::core::Logman::Init({"l"});
        Frame();
    }
    void Frame() {
        clock->Advance(1.0 / 30);
        engine::Engine::Tick();
    }
};

void BM_ClientIdleFrame(benchmark::State& state) {
    static RestingClient client;
    if (!client.error.empty()) return state.SkipWithError(client.error.c_str());
    const long before = vaskor::bench::benchAllocations();
    int64_t frames = 0;
    for (auto _ : state) {
        client.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(vaskor::bench::benchAllocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_ClientIdleFrame)->Repetitions(3);

}  // namespace
