// Asset loads from bundles: 200 bundles of 10 small assets each (texts,
// materials and templates), built once with the content-pack tool. One round
// opens every bundle, loads all 2,000 assets by path and type, and closes
// the bundles with their objects. Printed beside it, interleaved
// (PairTiming.h):
//   - "x_median": against a bare read of the same bundle files (open, read
//     whole, close). The floor: the same bytes from the same files, with
//     nothing decoded; the target is at most 2x.
//   - "x2_median": against the fair peer a user would write instead of the
//     bundle format: the same files read whole and each asset's metadata
//     parsed as a JSON document (nlohmann::json), its blob copied out (the
//     payload offsets are taken before the timing).
// Also prints asset loads per second and bundle unloads per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "contentpack/ContentPack.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "PairTiming.h"

namespace {

namespace fs = std::filesystem;
constexpr int kBundles = 200;
constexpr int kPerBundle = 10;

struct Content {
    fs::path root;
    std::vector<std::string> bundleFiles;
    std::vector<std::pair<std::string, engine::Type>> assets;  // per bundle, in order
    Content() {
        root = fs::temp_directory_path() / ("vaskor-bench-bundles-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (int b = 0; b < kBundles; ++b) {
            const std::string folder = "f" + std::to_string(b);
            fs::create_directories(root / "src" / folder);
            for (int i = 0; i < kPerBundle; ++i) {
                const std::string base = folder + "/a" + std::to_string(i);
                std::ofstream f;
                switch (i % 3) {
                    case 0:
                        f.open(root / "src" / (base + ".txt"));
                        f << "text asset " << b << "/" << i << std::string(200, 'x');
                        assets.push_back({"Assets/" + base + ".txt", engine::Type::Of<engine::TextAsset>()});
                        break;
                    case 1:
                        f.open(root / "src" / (base + ".mat.m3d"));
                        f << R"({"kind":"material","shader":"s","keywords":["K"],"properties":{"_A":1,"_C":{"color":[1,1,1,1]}}})";
                        assets.push_back({"Assets/" + base + ".mat", engine::Type::Of<engine::Material>()});
                        break;
                    default:
                        f.open(root / "src" / (base + ".prefab.m3d"));
                        f << R"({"kind":"template","name":"P","components":[{"type":"X","data":{"v":1}}],"children":[{"name":"c"}]})";
                        assets.push_back({"Assets/" + base + ".prefab", engine::Type::Of<engine::GameObject>()});
                        break;
                }
            }
            bundleFiles.push_back((root / "out" / (folder + ".motor3d.bytes")).string());
        }
        vaskor::contentpack::BuildOptions o;
        o.sourceDir = (root / "src").string();
        o.outputDir = (root / "out").string();
        auto r = vaskor::contentpack::Build(o);
        if (!r.ok) throw std::runtime_error("content build failed: " + (r.errors.empty() ? "" : r.errors[0]));
    }
    ~Content() { fs::remove_all(root); }
};

using Clock = std::chrono::steady_clock;

// The bytes of every bundle file, read as plainly as the platform allows.
size_t BareRead(const Content& content, std::vector<char>& buffer) {
    size_t total = 0;
    for (const std::string& file : content.bundleFiles) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) continue;
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += n;
        std::fclose(f);
    }
    return total;
}

// Where each asset's payload lies in its bundle file (per bundle, in order).
struct Payload {
    uint64_t offset, size;
    bool text;
};
std::vector<std::vector<Payload>> PayloadsOf(const Content& content) {
    std::vector<std::vector<Payload>> out;
    for (const std::string& file : content.bundleFiles) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto b = engine::AssetBundle::Parse(std::move(bytes), &error);
        auto& list = out.emplace_back();
        if (!b) continue;
        for (const auto& e : b->entries()) list.push_back({e.offset, e.size, e.kind == engine::AssetKind::Text});
    }
    return out;
}

// The fair peer: each file read whole, each asset's metadata parsed as a
// document and its blob copied out.
size_t ReadAndParse(const Content& content, const std::vector<std::vector<Payload>>& payloads, std::vector<char>& buffer) {
    size_t total = 0;
    for (size_t b = 0; b < content.bundleFiles.size(); ++b) {
        std::FILE* f = std::fopen(content.bundleFiles[b].c_str(), "rb");
        if (!f) continue;
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        for (const Payload& p : payloads[b]) {
            if (p.offset + p.size > n || p.size < 4) continue;
            const char* d = buffer.data() + p.offset;
            uint32_t meta;
            std::memcpy(&meta, d, 4);
            if (meta > p.size - 4) continue;
            if (!p.text) {
                auto doc = nlohmann::json::parse(d + 4, d + 4 + meta, nullptr, false);
                total += doc.size();
            }
            std::string blob(d + 4 + meta, static_cast<size_t>(p.size - 4 - meta));
            total += blob.size();
        }
    }
    return total;
}

void BM_LoadAssetsFromBundles(benchmark::State& state) {
    static Content content;
    engine::EngineOptions o;
    o.clock = std::make_shared<engine::ManualClock>();
    engine::Engine::Boot(o);
    std::vector<char> buffer(1 << 20);
    std::vector<engine::AssetBundle*> open;
    int64_t loads = 0, unloads = 0;
    double loadSeconds = 0, unloadSeconds = 0;
    bench::PairTimer timer;
    auto round = [&] {
        auto t0 = Clock::now();
        size_t a = 0;
        for (const std::string& file : content.bundleFiles) {
            engine::AssetBundle* b = engine::AssetBundle::LoadFromFile(file);
            open.push_back(b);
            for (int i = 0; i < kPerBundle; ++i, ++a) {
                engine::Object* obj = b ? b->LoadAsset(content.assets[a].first, content.assets[a].second) : nullptr;
                if (!obj) {
                    state.SkipWithError("asset missing");
                    break;
                }
                benchmark::DoNotOptimize(obj);
                ++loads;
            }
        }
        auto t1 = Clock::now();
        for (engine::AssetBundle* b : open)
            if (b) b->Unload(true);
        unloads += static_cast<int64_t>(open.size());
        open.clear();
        auto t2 = Clock::now();
        loadSeconds += std::chrono::duration<double>(t1 - t0).count();
        unloadSeconds += std::chrono::duration<double>(t2 - t1).count();
    };
    static const auto payloads = PayloadsOf(content);
    for (auto _ : state)
        timer.Round(
            1, round, [&] { benchmark::DoNotOptimize(BareRead(content, buffer)); },
            [&] { benchmark::DoNotOptimize(ReadAndParse(content, payloads, buffer)); });
    engine::Engine::Shutdown();
    state.SetItemsProcessed(loads);
    state.counters["loads/s"] = static_cast<double>(loads) / loadSeconds;
    state.counters["unloads/s"] = static_cast<double>(unloads) / unloadSeconds;
    timer.Report(state);
}
BENCHMARK(BM_LoadAssetsFromBundles)->Unit(benchmark::kMillisecond)->Iterations(30)->Repetitions(3);

}  // namespace
