// Asset loads through the asset loader and the asset-bundle manager: 200
// bundles of 10 small assets each (texts, materials and templates; every
// tenth bundle's materials use a texture of a shared bundle, so those
// bundles have a dependency), built once with the content-pack tool into the
// streaming folder with their manifest. One iteration loads all 2,000 assets
// by path and type (each bundle opened, with its dependencies, on the first
// asset of its folder) and hands every object back (each bundle closed with
// the last). Printed beside it, interleaved (PairTiming.h):
//   - "x_median": against the bundles' own load, the fair peer: the same
//     bundle files opened with the engine's bundle API in the order the
//     loader opens them (the shared bundle before its first user), the same
//     assets loaded by their paths inside the bundles and types, and every
//     bundle closed with its objects at the end. What is left is the
//     loader's own work: paths, units, counts and hand-backs. Target: at
//     most 1.2x.
//   - "x2_median": against a bare read of the same bundle files, a floor
//     (nothing decoded).
// The info level is silenced, as a shipping build's scripts do (the asset
// log is on by default and would write three lines per load). Also prints
// asset loads per second, hand-backs ("unloads") per second and "peak_MiB",
// the process's peak resident memory (VmHWM) after the run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/MobileLoader.h"
#include "content/VersionInfos.h"
#include "contentpack/ContentPack.h"
#include "engine/AssetBundle.h"
#include "contentpack/ProjectContent.h"
#include "core/BundleManifestView.h"
#include "core/Logman.h"
#include "core/TypeUtil.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "PairTiming.h"

namespace {

namespace fs = std::filesystem;
constexpr int kBundles = 200;
constexpr int kPerBundle = 10;

double PeakResidentMiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // kB
    return 0;
}

struct Content {
    fs::path root;
    std::vector<std::pair<std::string, engine::Type>> assets;
    Content() {
        root = fs::temp_directory_path() / ("vaskor-bench-loader-" + std::to_string(::getpid()));
        fs::remove_all(root);
        auto write = [&](const std::string& rel, const std::string& text) {
            fs::create_directories((root / "src" / rel).parent_path());
            std::ofstream(root / "src" / rel) << text;
        };
        write("shared/t.tex.m3d", R"({"kind":"texture","width":1,"height":1})");
        for (int b = 0; b < kBundles; ++b) {
            const std::string folder = "Arts/f" + std::to_string(b);
            for (int i = 0; i < kPerBundle; ++i) {
                const std::string base = folder + "/a" + std::to_string(i);
                switch (i % 3) {
                    case 0:
                        write(base + ".txt", "text asset " + std::to_string(b) + std::string(200, 'x'));
                        assets.push_back({base + ".txt", engine::Type::Of<engine::TextAsset>()});
                        break;
                    case 1:
                        write(base + ".mat.m3d", b % 10 == 0
                                                     ? R"({"kind":"material","shader":"s","properties":{"_T":{"$asset":"shared/t.tex"}}})"
                                                     : R"({"kind":"material","shader":"s","properties":{"_A":1}})");
                        assets.push_back({base + ".mat", engine::Type::Of<engine::Material>()});
                        break;
                    default:
                        write(base + ".prefab.m3d", R"({"kind":"template","name":"P","children":[{"name":"c"}]})");
                        assets.push_back({base + ".prefab", vaskor::core::TypeUtil::TypeGameObject});
                        break;
                }
            }
        }
        vaskor::contentpack::ProjectSettings settings;
        vaskor::contentpack::BuildOptions o;
        o.sourceDir = (root / "src").string();
        o.outputDir = (root / "streaming" / "AssetBundles").string();
        o.namer = vaskor::contentpack::ProjectNamer(settings);
        o.writeManifest = vaskor::contentpack::VersionInfosWriter(settings, (root / "streaming" / "VersionInfos.vis").string());
        auto r = vaskor::contentpack::Build(o);
        if (!r.ok) throw std::runtime_error("content build failed: " + (r.errors.empty() ? "" : r.errors[0]));
        fs::create_directories(root / "persistent");
    }
    ~Content() { fs::remove_all(root); }
};

void BM_LoadAssetsThroughTheLoader(benchmark::State& state) {
    static Content content;
    engine::EngineOptions o;
    o.clock = std::make_shared<engine::ManualClock>();
    o.streamingAssetsPath = (content.root / "streaming").string();
    o.persistentDataPath = (content.root / "persistent").string();
    engine::Engine::Boot(o);
    vaskor::core::CurrentManifest::Set(vaskor::content::VersionInfos::GetVersionInfosFromStreamingAssets(true));
    // The info level silenced, as a shipping build's scripts do: the
    // loader's "[AB]" lines (on by default) are then not even built.
    vaskor::core::Logman::Init({"l"});
    auto* loader = engine::GameObject::Create("Launcher")->AddComponent<vaskor::content::MobileLoader>();
    loader->Initialize();
    std::vector<engine::Object*> held;
    held.reserve(content.assets.size());
    std::vector<std::string> files;
    for (auto& e : fs::recursive_directory_iterator(content.root / "streaming" / "AssetBundles"))
        if (e.is_regular_file()) files.push_back(e.path().string());
    std::vector<char> buffer(1 << 20);
    auto bareRead = [&] {
        size_t total = 0;
        for (const std::string& file : files) {
            std::FILE* f = std::fopen(file.c_str(), "rb");
            if (!f) continue;
            size_t n;
            while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += n;
            std::fclose(f);
        }
        benchmark::DoNotOptimize(total);
    };
    int64_t loads = 0, unloads = 0;
    double loadSeconds = 0, unloadSeconds = 0;
    auto round = [&] {
        auto t0 = std::chrono::steady_clock::now();
        for (auto& [path, type] : content.assets) {
            engine::Object* obj = loader->LoadAssetSync(path, type);
            if (!obj) {
                state.SkipWithError("asset missing");
                break;
            }
            held.push_back(obj);
            ++loads;
        }
        auto t1 = std::chrono::steady_clock::now();
        for (engine::Object* obj : held) loader->UnLoadGameObject(obj);
        unloads += static_cast<int64_t>(held.size());
        held.clear();
        auto t2 = std::chrono::steady_clock::now();
        loadSeconds += std::chrono::duration<double>(t1 - t0).count();
        unloadSeconds += std::chrono::duration<double>(t2 - t1).count();
    };
    // The bundles' own load: each folder's bundle opened on its first asset
    // (the shared texture bundle before the first bundle that needs it), its
    // assets loaded, every bundle closed at the end.
    const std::string bundles = (content.root / "streaming" / "AssetBundles").string();
    std::vector<engine::AssetBundle*> open;
    open.reserve(kBundles + 1);
    auto bundleRound = [&] {
        engine::AssetBundle* current = nullptr;
        std::string currentFolder;
        bool sharedOpen = false;
        for (size_t a = 0; a < content.assets.size(); ++a) {
            const std::string& path = content.assets[a].first;
            const std::string folder = path.substr(0, path.rfind('/'));
            if (folder != currentFolder) {
                const int b = static_cast<int>(a) / kPerBundle;
                if (b % 10 == 0 && !sharedOpen) {
                    open.push_back(engine::AssetBundle::LoadFromFile(bundles + "/shared.motor3d.bytes"));
                    sharedOpen = true;
                }
                std::string lower = folder;
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                current = engine::AssetBundle::LoadFromFile(bundles + "/" + lower + ".motor3d.bytes");
                open.push_back(current);
                currentFolder = folder;
            }
            engine::Object* obj = current ? current->LoadAsset("Assets/" + path, content.assets[a].second) : nullptr;
            if (!obj) {
                state.SkipWithError("asset missing from its bundle");
                break;
            }
            benchmark::DoNotOptimize(obj);
        }
        for (engine::AssetBundle* b : open)
            if (b) b->Unload(true);
        open.clear();
    };
    bench::PairTimer timer;
    for (auto _ : state) timer.Round(1, round, bundleRound, bareRead);
    loader->Reset();
    vaskor::core::Logman::Init();
    vaskor::content::AssetBundleManager::DestroyInstance();
    vaskor::core::CurrentManifest::Clear();
    engine::Engine::Shutdown();
    state.SetItemsProcessed(loads);
    state.counters["loads/s"] = static_cast<double>(loads) / loadSeconds;
    state.counters["unloads/s"] = static_cast<double>(unloads) / unloadSeconds;
    state.counters["peak_MiB"] = PeakResidentMiB();
    timer.Report(state);
}
BENCHMARK(BM_LoadAssetsThroughTheLoader)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace
