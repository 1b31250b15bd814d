#include "authoring/Launcher.h"

#include "authoring/CameraManager.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/editorui/UIManager.h"
#include "core/Log.h"
#include "core/SearchHelper.h"
#include "engine/GameObject.h"

namespace vaskor::tools {

std::string Launcher::ScenePathOf(std::string_view levelName) {
    const std::string_view ext = core::SearchHelper::SceneFileExt;
    if (levelName.size() >= ext.size() && levelName.substr(levelName.size() - ext.size()) == ext)
        return std::string(levelName);
    return "Assets/" + std::string(levelName) + std::string(ext);
}

void Launcher::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // The editor's managers, made in this order: the tables, the editor UI
    // manager, then the grid, area and node managers, whose listeners must
    // run on EDITOR_SCENE_LOADED in that order (the areas and nodes are
    // placed at the offset the grid computes). Each manager joins this list
    // at its place.
    DataManager::I().StartUp();
    UIManager::I().StartUp();
    MapGridManager::I().StartUp();
    MapAreaManager::I().StartUp();
    MapNodeManager::I().StartUp();
    loadListenerId_ = EventManager::I().AddListener(Events::Editor_LoadScene, [this](IEvent* e) { OnLoadScene(e); });
}

void Launcher::OnDestroy() {
    // The bus outlives scene objects; a destroyed launcher must not be called.
    if (loadListenerId_ >= 0 && EventManager::Exists())
        EventManager::I().DelListener(Events::Editor_LoadScene, loadListenerId_);
    loadListenerId_ = -1;
}

void Launcher::OnLoadScene(IEvent* ievt) {
    auto* load = dynamic_cast<LoadEvent*>(ievt);
    if (!load) {
        core::Log::e("com.vaskor.tools.Launcher: Editor_LoadScene without a scene name");
        return;
    }
    StartCoroutine(LoadSceneRoutine(load->resName, [this] { OnLoadedScene(); }, false));
}

std::shared_ptr<engine::SceneOperation> Launcher::LoadLevelASync(std::string levelName, std::function<void()> callback,
                                                                 bool isAdditive) {
    StartCoroutine(LoadSceneRoutine(std::move(levelName), std::move(callback), isAdditive));
    return asyncOperation;
}

void Launcher::OnLoadedScene() {
    // The cameras first: the managers rebuild from the current map file
    // after them (the nodes probe the terrain through the camera manager).
    CameraManager::I()->Init();
    EventManager::I().Dispatch(Events::EDITOR_SCENE_LOADED, nullptr);
}

engine::Routine Launcher::LoadSceneRoutine(std::string levelName, std::function<void()> callback, bool isAdditive) {
    auto op = engine::SceneManager::LoadSceneAsync(ScenePathOf(levelName), isAdditive ? engine::LoadSceneMode::Additive
                                                                                      : engine::LoadSceneMode::Single);
    asyncOperation = op;
    if (!op) {
        // The engine has said why; there is nothing to wait for.
        core::Log::e("com.vaskor.tools.Launcher: scene '" + levelName + "' could not be loaded");
        co_return;
    }
    // The wait holds a plain pointer: `op` keeps the operation alive, and a
    // lambda owning a shared pointer inside the co_await expression is
    // destroyed twice by this compiler's coroutine lowering.
    engine::SceneOperation* pending = op.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    asyncOperation = nullptr;
    if (callback) callback();
}

}  // namespace vaskor::tools
