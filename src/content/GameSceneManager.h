#pragma once
// The game's scenes, loaded from their asset bundles, and the stack of loaded
// scenes (oldest first; the newest is the top).
//
// Overlapping requests (by scene status):
//   load of a Loading scene      joins it: the callback waits for the same
//                                engine operation, which is returned again
//   load of an Unloading scene   cancels the unload (its callbacks released
//                                uncalled), takes the bundle again and loads
//   load of a Loaded scene       no engine call: the scene moves to the top,
//                                may become active, its callback is called now
//   load in single mode          first releases every stacked scene and every
//                                pending load (not pending unloads), giving
//                                their bundles back, then unloads unused assets
//   unload of a Loading scene    cancels the load (its callbacks released
//                                uncalled; its late completion does nothing)
//   unload of an Unloading scene joins it
//   unload of a known scene that is not loaded: the callback is called
// Every other refused request releases its callback uncalled.
//
// After an unload the newest stacked scene marked active becomes the engine's
// active scene and the light settings of its first root object that has some
// are applied with force; the unloaded scene's callbacks are called in any
// case, also when no stacked scene is marked active.
//
// Errors go through Logman, each with the scene name the caller passed.
// Main thread only; completions run in the engine operations' callbacks.

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/GameScene.h"
#include "core/Singleton.h"

namespace engine {
class GameObject;
}

namespace vaskor::content {

class GameSceneManager : public core::Singleton<GameSceneManager> {
public:
    // Prepares the maps and registers the engine's active scene. Once.
    void Init();
    bool IsInit() const { return mInit; }

    // nullptr when the scene was already loaded (callback called) or the
    // load could not start (callback released).
    std::shared_ptr<engine::SceneOperation> LoadScene(const std::string& sceneName, engine::LoadSceneMode loadMode,
                                                      std::shared_ptr<core::Callbacker> callback, bool isActive = true);
    std::shared_ptr<engine::SceneOperation> UnloadScene(const std::string& sceneName,
                                                        std::shared_ptr<core::Callbacker> callback);
    // Root objects of the oldest stacked scene whose engine scene is named
    // sceneName (file name without folder and extension); empty when none.
    std::vector<engine::GameObject*> GetRootGameObjects(std::string_view sceneName) const;
    static std::string GetScenePathBySceneName(std::string_view sceneName);
    // Stacked scenes' names, newest first, joined with "->".
    const std::string& Hierarchy();

    // Every scene ever asked for, by path (entries stay for the process).
    const std::unordered_map<std::string, GameScene::Ptr>& GameSceneMaps() const { return mGameSceneMaps; }
    const std::list<GameScene::Ptr>& GameSceneList() const { return mGameSceneList; }
    size_t PendingOperations() const { return mAsyncSceneMap.size(); }
    GameScene::Ptr Find(std::string_view sceneName) const;

private:
    void InitCheck();
    void OnLoadCompleted(const engine::AsyncOperation& op);
    void OnUnloadCompleted(const engine::AsyncOperation& op);
    void RemoveFromList(const GameScene::Ptr& scene);
    static void ReleaseCallback(const std::shared_ptr<core::Callbacker>& cb) {
        if (cb) cb->Release();
    }

    std::unordered_map<std::string, GameScene::Ptr> mGameSceneMaps;
    std::list<GameScene::Ptr> mGameSceneList;
    std::unordered_map<const engine::AsyncOperation*, GameScene::Ptr> mAsyncSceneMap;
    bool mInit = false;
    std::string m_HierarchySB;
};

}  // namespace vaskor::content
