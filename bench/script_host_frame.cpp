// Per-frame cost of the script host: one frame's forwarding (FixedUpdate,
// Update, LateUpdate) into hooks held as references, against a main script
// that defines no hooks (the floor: three liveness tests).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "contentpack/ContentPack.h"
#include "core/PathHelper.h"
#include "engine/AssetBundle.h"
#include "engine/Engine.h"
#include "host/EngineScriptBundleSource.h"
#include "host/LuaMain.h"

namespace {

namespace fs = std::filesystem;
using vaskor::host::LuaMain;

// Builds a throwaway content pack holding one main script, boots the engine on it and leaves a
// LuaMain whose hooks are already cached, so the benchmarks that construct a Host time only the
// forwarding calls. The constructor's order matters: script on disk, engine boot, pack build, then
// bind, run and cache. The destructor takes it down in reverse and deletes the directory.
struct Host {
    fs::path dir;
    std::unique_ptr<LuaMain> main;

    explicit Host(const std::string& mainScript) {
        // The process id keeps benchmark processes running at the same time out of each other's
        // directories; remove_all then clears leftovers from an earlier run that had the same id.
        dir = fs::temp_directory_path() / ("vaskor_bench_host_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "src/Lua");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Build reads the source directory.
        std::ofstream(dir / "src/Lua/ZandorStart.lua.bytes") << mainScript;
        engine::EngineOptions o;
        o.persistentDataPath = (dir / "p").string();
        o.streamingAssetsPath = (dir / "s").string();
        o.temporaryCachePath = (dir / "t").string();
        o.dataPath = (dir / "d").string();
        engine::Engine::Boot(o);
        vaskor::contentpack::BuildOptions b;
        b.sourceDir = (dir / "src").string();
        b.outputDir = (dir / "out").string();
        b.namer = [](std::string_view p) { return vaskor::core::PathHelper::GetBundleNameByAssetPath(p, true); };
        vaskor::contentpack::Build(b);
        auto out = dir / "out";
        vaskor::host::LuaMainOptions lo;
        // The lambda copies the output path because the bundle source is kept beyond this
        // constructor, where a reference to the local would dangle.
        lo.bundles = std::make_shared<vaskor::host::EngineScriptBundleSource>(
            [out](const std::string& name) { return (out / name).string(); });
        lo.developmentBuild = false;
        main = std::make_unique<LuaMain>(lo);
        main->Bind(nullptr);
        main->RunMainScript();
        // Must follow RunMainScript: the hooks are globals that exist only once the script's
        // function definitions have run.
        main->CacheHooks();
    }
    ~Host() {
        // Reset by hand because members are destroyed after the destructor body, which would leave
        // the script host alive past the engine's shutdown.
        main.reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        engine::Engine::Shutdown();
        fs::remove_all(dir);
    }
};

void BM_FrameWithHooks(benchmark::State& st) {
    Host h("n = 0 function FixedUpdate() n = n + 1 end function Update() n = n + 1 end "
           "function LateUpdate() n = n + 1 end");
    for (auto _ : st) {
        h.main->FixedUpdate();
        h.main->Update();
        h.main->LateUpate();
    }
    // Each iteration forwards three calls, so the reported rate is per hook call, not per frame.
    st.SetItemsProcessed(st.iterations() * 3);
}
BENCHMARK(BM_FrameWithHooks);

void BM_FrameWithoutHooks(benchmark::State& st) {
    Host h("x = 1");
    for (auto _ : st) {
        h.main->FixedUpdate();
        h.main->Update();
        h.main->LateUpate();
    }
}
BENCHMARK(BM_FrameWithoutHooks);

}  // namespace
