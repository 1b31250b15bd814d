// Cost of one idle frame of the headless client: the launcher at rest at the
// content update (empty folders), three cameras with render callbacks and a
// root canvas with its scaler, as the idle-frame allocation test sets it up.
// Reports the frame's time; the frame allocates nothing (the test says so).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/ClientHost.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

namespace fs = std::filesystem;

class RenderCounter : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Bench.RenderCounter")
public:
    int renders = 0;
    void OnPreRender(engine::Camera&) override { ++renders; }
};

void BM_ClientIdleFrame(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("vaskor-bench-idle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions o;
    o.persistentDataPath = (dir / "persistent").string();
    o.streamingAssetsPath = (dir / "streaming").string();
    o.temporaryCachePath = (dir / "temp").string();
    o.dataPath = o.streamingAssetsPath;
    o.echoConsole = false;
    o.clock = clock;
    vaskor::app::BootClient(o);
    for (float depth : {2.0f, -1.0f, 1.0f}) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->AddComponent<engine::Camera>()->set_depth(depth);
        go->AddComponent<RenderCounter>();
    }
    engine::GameObject* ui = engine::GameObject::Create("UIRoot");
    ui->AddComponent<engine::ui::Canvas>()->set_renderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    ui->AddComponent<engine::ui::CanvasScaler>();
    for (int i = 0; i < 300; ++i) {
        clock->Advance(1.0 / 30);
        engine::Engine::Tick();
    }
    for (auto _ : state) {
        clock->Advance(1.0 / 30);
        engine::Engine::Tick();
    }
    engine::Engine::Shutdown();
    fs::remove_all(dir);
}
BENCHMARK(BM_ClientIdleFrame)->Repetitions(3);

}  // namespace
