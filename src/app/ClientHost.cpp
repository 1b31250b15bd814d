#include "app/ClientHost.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/ClientModules.h"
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
}

namespace {
// The run is over when the launcher has left its last step and nothing else
// keeps the client going: no main script is running (one that is ends the
// run by asking the engine to quit).
bool RunEnded() {
    launcher::Launcher* l = launcher::Launcher::getInstance();
    if (!l || l->CurrentStepIndex() >= 0 || engine::Time::frameCount() <= 2) return false;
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
    RegisterRuntimeClasses();
    // A later load of the first scene by path builds it as the boot does.
    engine::SceneManager::SetFirstSceneBuilder(BuildFirstScene);
    engine::Engine::Boot(eo);
    BuildFirstScene();
    const auto period = o.fps > 0 ? std::chrono::microseconds(1000000 / o.fps) : std::chrono::microseconds(0);
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; o.frameLimit <= 0 || frame < o.frameLimit; ++frame) {
        engine::Engine::Tick();
        if (engine::Application::quitRequested() || (o.frameLimit <= 0 && RunEnded())) break;
        if (period.count() > 0) {
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    engine::Engine::Shutdown();
    return 0;
}

}  // namespace vaskor::app
