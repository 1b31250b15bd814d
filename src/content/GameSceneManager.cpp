/*
 * Runs scene loads and unloads as engine operations and keeps three views of the same GameScene
 * objects: a map by path, the stack of loaded scenes, and a map from running operation to scene.
 * LoadScene and UnloadScene settle the request against the scene's status, start the operation and
 * register it; the completion handler finds the scene through the operation's address. Erasing
 * that entry is how an operation is cancelled: the engine carries on, but its completion no longer
 * touches the scene. A scene joins the stack when its load completes and leaves it as soon as its
 * unload starts.
 */
#include "content/GameSceneManager.h"

#include "content/GameLoader.h"
#include "content/ISceneLightSettings.h"
#include "core/Logman.h"
#include "core/SearchHelper.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace vaskor::content {

using core::Logman;

namespace {

// Worth calling only after references were dropped: LoadScene does so once the old scenes have
// given their units back, OnUnloadCompleted once the engine has finished the unload.
void UnloadUnused() {
    engine::Resources::UnloadUnusedAssets();
    engine::Resources::CollectGarbage();
}

}  // namespace

void GameSceneManager::Init() {
    if (mInit) return;
    mGameSceneMaps.clear();
    mGameSceneList.clear();
    mAsyncSceneMap.clear();
    mAsyncSceneMap.reserve(5);
    // The scene already running gets a record in both the map and the stack, so it can be released
    // or unloaded like one loaded here.
    auto scene = std::make_shared<GameScene>(engine::Engine::ActiveScene());
    mGameSceneMaps[scene->ScenePath] = scene;
    mGameSceneList.push_front(scene);
    mInit = true;
}

// LoadScene and UnloadScene go through this; the query methods do not and simply see empty
// containers before Init.
void GameSceneManager::InitCheck() {
    if (mInit) return;
    Logman::LogError("GameSceneManager not init yet, now init!");
    Init();
}

// The result is also the key of mGameSceneMaps, so names must match in upper and lower case and
// come without folder prefix "Assets/" or extension.
std::string GameSceneManager::GetScenePathBySceneName(std::string_view sceneName) {
    return "Assets/" + std::string(sceneName) + std::string(core::SearchHelper::SceneFileExt);
}

GameScene::Ptr GameSceneManager::Find(std::string_view sceneName) const {
    auto it = mGameSceneMaps.find(GetScenePathBySceneName(sceneName));
    return it == mGameSceneMaps.end() ? nullptr : it->second;
}

void GameSceneManager::RemoveFromList(const GameScene::Ptr& scene) { mGameSceneList.remove(scene); }

std::shared_ptr<engine::SceneOperation> GameSceneManager::LoadScene(const std::string& sceneName,
                                                                     engine::LoadSceneMode loadMode,
                                                                     std::shared_ptr<core::Callbacker> callback,
                                                                     bool isActive) {
    InitCheck();
    const std::string path = GetScenePathBySceneName(sceneName);
    GameScene::Ptr scene;
    bool isNew = false;
    if (auto it = mGameSceneMaps.find(path); it != mGameSceneMaps.end()) {
        scene = it->second;
        switch (scene->Status) {
            case EGameSceneStatus::Loading:
                // The callback may be null; InvokeCallbacks and Release both skip null entries.
                scene->Callbacks.push_back(std::move(callback));
                return scene->AO;
            case EGameSceneStatus::Unloading:
                if (!scene->AO) {
                    Logman::LogErrorFormat("GameSceneManager.LoadScene->{0} AsyncOperation is null!", sceneName);
                    ReleaseCallback(callback);
                    return nullptr;
                }
                // The unload's callbacks are released uncalled; the engine's
                // unload runs on, and its late completion only sweeps assets.
                mAsyncSceneMap.erase(scene->AO.get());
                // Status is None afterwards, so the code below the switch prepares the scene again
                // like one that was never loaded.
                scene->Release();
                break;
            case EGameSceneStatus::Loaded: {
                scene->IsActive = isActive;
                RemoveFromList(scene);
                // Removed and appended again, the scene becomes the newest: with A, B, C stacked,
                // loading A gives B, C, A.
                mGameSceneList.push_back(scene);
                if (isActive) engine::SceneManager::SetActiveScene(scene->GetScene());
                if (callback) callback->Call(true);
                return nullptr;
            }
            default:
                break;
        }
    } else {
        scene = std::make_shared<GameScene>(sceneName, path);
        isNew = true;
    }

    scene->IsActive = isActive;
    // Scenes in NotLoaded or Error are not prepared again.
    if (scene->Status == EGameSceneStatus::None && !scene->Prepare()) {
        ReleaseCallback(callback);
        return nullptr;
    }

    // Clearing the stack comes after Prepare, so a scene whose bundle cannot be had leaves the
    // running scenes as they were.
    if (loadMode == engine::LoadSceneMode::Single) {
        // Newest first. Release sets the status to None but the map entries stay, so a later load
        // of such a scene prepares it afresh.
        for (auto it = mGameSceneList.rbegin(); it != mGameSceneList.rend(); ++it) (*it)->Release();
        mGameSceneList.clear();
        // Pending unloads stay tracked: their completions must still run, or
        // such a scene would stay Unloading with its callbacks never called.
        for (auto it = mAsyncSceneMap.begin(); it != mAsyncSceneMap.end();) {
            if (it->second->Status != EGameSceneStatus::Unloading) {
                it->second->Release();
                it = mAsyncSceneMap.erase(it);
            } else {
                ++it;
            }
        }
        UnloadUnused();
    }

    scene->LoadMode = loadMode;
    auto op = engine::SceneManager::LoadSceneAsync(path, loadMode);
    if (!op) {
        // Gives back the unit taken by Prepare and resets the status to None, so another attempt
        // starts from the beginning.
        scene->Release();
        Logman::LogErrorFormat("GameSceneManager.LoadScene->load faild {0}", sceneName);
        ReleaseCallback(callback);
        return nullptr;
    }
    scene->AO = op;
    scene->Callbacks.push_back(std::move(callback));
    scene->Status = EGameSceneStatus::Loading;
    // A new scene is entered only once the engine has accepted its load; a failed first attempt
    // leaves no entry behind.
    if (isNew) mGameSceneMaps[path] = scene;
    // The raw address is a sound key because scene->AO keeps the operation alive while the entry
    // exists. The entry and the status are set before the handler is attached, so the handler
    // finds them however soon it runs.
    mAsyncSceneMap[op.get()] = scene;
    op->AddCompleted([](engine::AsyncOperation& done) {
        // The operation can outlive the manager, so the handler looks the instance up instead of
        // capturing it.
        if (HasInstance()) Instance().OnLoadCompleted(done);
    });
    return op;
}

void GameSceneManager::OnLoadCompleted(const engine::AsyncOperation& op) {
    auto it = mAsyncSceneMap.find(&op);
    if (it == mAsyncSceneMap.end()) return;  // cancelled or released meanwhile
    GameScene::Ptr scene = it->second;
    // The entry goes before any callback runs, since a callback may start a request that changes
    // this map; the local pointer keeps the scene alive.
    mAsyncSceneMap.erase(it);
    mGameSceneList.push_back(scene);
    if (scene->IsActive) {
        // The handle names the very scene this operation loaded; the lookup by path is the
        // fallback when the handle yields none.
        auto* sceneOp = dynamic_cast<const engine::SceneOperation*>(&op);
        engine::Scene* loaded = sceneOp ? engine::SceneManager::GetSceneByHandle(sceneOp->sceneHandle()) : nullptr;
        engine::SceneManager::SetActiveScene(loaded ? loaded : scene->GetScene());
    }
    // Only a load that leaves a single engine scene counts as a level change; one stacked on top
    // of others does not notify the loader.
    if (engine::SceneManager::sceneCount() == 1)
        if (GameLoader* loader = GameLoader::Instance()) loader->OnLevelChanged();
    // Status and AO are settled before the callbacks, so a callback asking for this scene again
    // meets Loaded and is answered at once.
    scene->Status = EGameSceneStatus::Loaded;
    scene->AO.reset();
    scene->InvokeCallbacks();
}

std::shared_ptr<engine::SceneOperation> GameSceneManager::UnloadScene(const std::string& sceneName,
                                                                       std::shared_ptr<core::Callbacker> callback) {
    InitCheck();
    const std::string path = GetScenePathBySceneName(sceneName);
    auto found = mGameSceneMaps.find(path);
    if (found == mGameSceneMaps.end()) {
        Logman::LogErrorFormat("GameSceneManager.UnloadScene->{0} not found!", sceneName);
        ReleaseCallback(callback);
        return nullptr;
    }
    GameScene::Ptr scene = found->second;
    auto isLastScene = [&] { return mGameSceneList.size() == 1 && mGameSceneList.front()->ScenePath == path; };
    switch (scene->Status) {
        case EGameSceneStatus::Unloading:
            scene->Callbacks.push_back(std::move(callback));
            return scene->AO;
        case EGameSceneStatus::Loaded:
            break;
        case EGameSceneStatus::Loading:
            if (isLastScene()) {
                Logman::LogErrorFormat("GameSceneManager.UnloadScene->{0} is last scene, cant unload!", sceneName);
                ReleaseCallback(callback);
                return nullptr;
            }
            if (!scene->AO) {
                Logman::LogErrorFormat("GameSceneManager.UnloadScene->{0} AsyncOperation is null!", sceneName);
                ReleaseCallback(callback);
                return nullptr;
            }
            // OnLoadCompleted will not find the operation and returns before it changes the stack
            // or the status.
            mAsyncSceneMap.erase(scene->AO.get());  // the load is cancelled
            break;
        default:
            if (isLastScene()) {
                Logman::LogErrorFormat("GameSceneManager.UnloadScene->{0} is last scene, cant unload!", sceneName);
                ReleaseCallback(callback);
                return nullptr;
            }
            // Not loaded: the unload counts as done.
            Logman::LogErrorFormat("GameSceneManager.UnloadScene->{0} not found!", sceneName);
            if (callback) callback->Call(true);
            return nullptr;
    }

    // The engine is asked before anything is given back, so when it refuses, a Loaded scene keeps
    // its unit, status and place in the stack.
    auto op = engine::SceneManager::UnloadSceneAsync(scene->ScenePath);
    if (!op) {
        Logman::LogErrorFormat("GameSceneManager.UnloadScene->Unload faild {0}", sceneName);
        ReleaseCallback(callback);
        return nullptr;
    }
    scene->Release();  // bundle back; a cancelled load's callbacks released uncalled
    // These fields are set after Release, which would otherwise drop the new operation, the
    // callback and the status.
    scene->AO = op;
    scene->Callbacks.push_back(std::move(callback));
    scene->Status = EGameSceneStatus::Unloading;
    RemoveFromList(scene);
    mAsyncSceneMap[op.get()] = scene;
    op->AddCompleted([](engine::AsyncOperation& done) {
        if (HasInstance()) Instance().OnUnloadCompleted(done);
    });
    return op;
}

// The sweep comes before the lookup, so it also runs for an unload that a new load has cancelled.
// The unloaded scene left the stack when the unload started and cannot be picked as the next
// active one.
void GameSceneManager::OnUnloadCompleted(const engine::AsyncOperation& op) {
    UnloadUnused();
    auto it = mAsyncSceneMap.find(&op);
    if (it == mAsyncSceneMap.end()) return;
    GameScene::Ptr scene = it->second;
    mAsyncSceneMap.erase(it);
    for (auto s = mGameSceneList.rbegin(); s != mGameSceneList.rend(); ++s) {
        // Scenes loaded with isActive false are passed over: with A active and B not, B being
        // newer, A is chosen.
        if (!(*s)->IsActive) continue;
        engine::Scene* active = (*s)->GetScene();
        engine::SceneManager::SetActiveScene(active);
        // Without an engine scene for the record there are no root objects to search, and the
        // light settings stay as they are.
        if (active)
            for (engine::GameObject* root : active->GetRootGameObjects())
                if (auto* light = root->GetComponent<ISceneLightSettings>()) {
                    light->Init(true);
                    break;
                }
        break;
    }
    // Called whether or not a stacked scene is marked active: the unload is done.
    scene->Status = EGameSceneStatus::None;
    scene->AO.reset();
    scene->InvokeCallbacks();
}

std::vector<engine::GameObject*> GameSceneManager::GetRootGameObjects(std::string_view sceneName) const {
    // Only stacked scenes are searched, so a scene still loading or already unloading yields
    // nothing.
    for (const auto& scene : mGameSceneList) {
        engine::Scene* s = scene->GetScene();
        if (s && s->name() == sceneName) return s->GetRootGameObjects();
    }
    return {};
}

// Rebuilds one member string, so the returned reference shows the new text after the next call;
// copy it to keep it. With A loaded before B the result is "B->A".
const std::string& GameSceneManager::Hierarchy() {
    m_HierarchySB.clear();
    for (auto it = mGameSceneList.rbegin(); it != mGameSceneList.rend(); ++it) {
        m_HierarchySB += (*it)->SceneName;
        if (std::next(it) != mGameSceneList.rend()) m_HierarchySB += "->";
    }
    return m_HierarchySB;
}

}  // namespace vaskor::content
