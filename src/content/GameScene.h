#pragma once
// One scene of the scene manager (GameSceneManager.h): its names, status, the
// bundle unit that holds it while it is loaded, the engine operation of the
// running load or unload and the callbacks waiting for it.
//
// Names: SceneName is a path below "Assets/" without the extension
// ("Scenes/World/World"); ScenePath = "Assets/" + SceneName + ".motor" is the
// engine's path of the scene. Its bundle is the folder rule's bundle of the
// lower-cased SceneName ("scenes/world.motor3d.bytes"). The build's first
// scene (IsStart) needs no bundle.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetBundleUnit.h"
#include "core/Callbacker.h"
#include "engine/SceneManager.h"

namespace vaskor::content {

enum class EGameSceneStatus : int32_t { Error = -1, None = 0, NotLoaded = 1, Loading = 2, Loaded = 3, Unloading = 4 };
const char* EGameSceneStatusName(EGameSceneStatus s);

class GameScene {
public:
    using Ptr = std::shared_ptr<GameScene>;

    std::string SceneName;
    std::string ScenePath;
    bool IsStart = false;
    EGameSceneStatus Status = EGameSceneStatus::None;
    AssetBundleUnit::Ptr ABUnit;
    std::vector<std::shared_ptr<core::Callbacker>> Callbacks;
    std::shared_ptr<engine::SceneOperation> AO;
    engine::LoadSceneMode LoadMode = engine::LoadSceneMode::Single;
    bool IsActive = true;

    // A scene to be loaded from its bundle (IsStart when its path is the
    // build's first scene's).
    GameScene(std::string sceneName, std::string scenePath);
    // A record of a scene the engine already has: Loaded and IsStart, its
    // names taken from the scene's path; Error with empty names ("Scene not
    // loaded!") when the scene is absent or not loaded.
    explicit GameScene(engine::Scene* scene);

    // Takes the scene's bundle (none for IsStart): NotLoaded on success,
    // Error on failure.
    bool Prepare();
    // The engine's scene of ScenePath (nullptr when it has none).
    engine::Scene* GetScene() const;
    // Call(true) on every waiting callback in order, then none wait.
    void InvokeCallbacks();
    // Gives the bundle unit back, Status None, every waiting callback
    // released uncalled, no operation.
    void Release();

    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
};

}  // namespace vaskor::content
