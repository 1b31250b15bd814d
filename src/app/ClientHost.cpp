#include "app/ClientHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/ClientModules.h"
#include "app/InputReplay.h"
#include "app/PanelConsole.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "launcher/Launcher.h"
#include "root/GameApp.h"

namespace vaskor::app {

void RegisterRuntimeClasses() {
    RegisterClientComponents();
    ConnectClientServices();
}

void BuildFirstScene() {
    engine::GameObject* agent = engine::GameObject::Create("LaunchAgent");
    auto* launch = agent->AddComponent<launcher::LaunchAgent>();
    launch->services.root.registrars = ClientRegistrars();
    launch->services.panelOpened = PrintPanelBlock;
}

void BootClient(const engine::EngineOptions& options) {
    RegisterRuntimeClasses();
    // A later load of the first scene by path builds it as the boot does.
    engine::SceneManager::SetFirstSceneBuilder(BuildFirstScene);
    engine::Engine::Boot(options);
    BuildFirstScene();
}

namespace {
// The run is over when the launcher has left its last step and nothing else
// keeps the client going: no main script is running (one that is ends the
// run by asking the engine to quit).
bool RunEnded() {
    launcher::Launcher* l = launcher::Launcher::getInstance();
    if (!l || l->CurrentStepIndex() >= 0 || l->Restarting() || engine::Time::frameCount() <= 2) return false;
    root::GameApp* app = root::GameApp::Instance();
    return !app || !app->ScriptsRunning();
}
}  // namespace

int RunClient(const HostOptions& o) {
    engine::EngineOptions eo;
    eo.persistentDataPath = o.persistent;
    eo.streamingAssetsPath = o.streaming;
    eo.temporaryCachePath = o.temp.empty() ? (std::filesystem::path(o.persistent).parent_path() / "temp").string() : o.temp;
    eo.dataPath = o.data.empty() ? o.streaming : o.data;
    eo.echoConsole = o.echo;
    eo.developmentBuild = o.development;
    std::optional<InputReplay> replay;
    if (!o.inputFile.empty()) {
        std::string error;
        replay = InputReplay::Load(o.inputFile, &error);
        if (!replay) {
            std::fprintf(stderr, "vaskor_client: %s\n", error.c_str());
            return 2;
        }
    }
    BootClient(eo);
    const auto period = o.fps > 0 ? std::chrono::microseconds(1000000 / o.fps) : std::chrono::microseconds(0);
    auto next = std::chrono::steady_clock::now();
    int rc = 0;
    for (int frame = 0; o.frameLimit <= 0 || frame < o.frameLimit; ++frame) {
        engine::Engine::Tick();
        if (replay && replay->Step() == InputReplay::Status::Failed) break;
        if (engine::Application::quitRequested() || (o.frameLimit <= 0 && RunEnded())) break;
        if (period.count() > 0) {
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    if (replay) {
        replay->Abandon();
        if (replay->status() == InputReplay::Status::Failed) {
            std::fprintf(stderr, "vaskor_client: %s\n", replay->failure().c_str());
            engine::Debug::LogError(replay->failure());
            rc = 3;
        }
    }
    engine::Engine::Shutdown();
    return rc;
}

}  // namespace vaskor::app
