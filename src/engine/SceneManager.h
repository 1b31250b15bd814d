#pragma once
// Scene loading: scenes built from the scene assets of loaded bundles (or the
// build's first scene), loaded and unloaded asynchronously.
//
// Where a scene comes from, by path ("Assets/<folder>/<name>.motor"):
//   - a scene asset at that path in any loaded bundle (lookup ignores letter
//     case); its description is copied when the load starts, so the bundle
//     may be unloaded while the scene loads;
//   - the build's first scene (GetScenePathByBuildIndex(0)); it needs no
//     bundle. The host builds its objects at boot itself; a later load of it
//     runs the builder set with SetFirstSceneBuilder (none: an empty scene).
//   Any other path: no operation (nullptr), with an error on the console.
//
// A load makes its scene at once, not yet loaded (isLoaded false: not in
// sceneCount, never active, no objects); the operation finishes in a later
// frame, when the scene's objects are built and it counts as loaded. In
// single mode every other loaded scene is unloaded first and the new scene
// becomes the active one; in additive mode the active scene stays.
// A scene's name is the file name of its path without folder and extension.
//
// An unload finds the first scene of that path that is loaded or loading and
// not already being unloaded. The last loaded scene cannot be unloaded
// (nullptr, with an error). An unload of a scene that is still loading waits
// for its load, then unloads it; the load's own completion still runs first.
// The unload finishes in a later frame: the scene's objects are destroyed and
// another loaded scene becomes active when it was the active one. A scene
// that went away meanwhile (a single-mode load) finishes the unload as done.
//
// Main thread only; the operations' completion callbacks run on it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"

namespace engine {

enum class LoadSceneMode : int { Single = 0, Additive = 1 };

class SceneOperation final : public AsyncOperation {
public:
    enum class Kind { Load, Unload };
    Kind kind() const { return kind_; }
    const std::string& scenePath() const { return path_; }
    // The engine's handle of the scene loaded or unloaded.
    int sceneHandle() const { return handle_; }

private:
    friend struct SceneManager;
    friend struct SceneOps;
    Kind kind_ = Kind::Load;
    std::string path_;
    int handle_ = 0;
};

struct SceneManager {
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view path);

    // The first scene of that path, loaded or loading; nullptr when none.
    static Scene* GetSceneByPath(std::string_view path);
    // The scene of that handle (a SceneOperation's), loaded or loading.
    static Scene* GetSceneByHandle(int handle);
    static Scene* GetActiveScene();
    // False (nothing changes) for a scene that is not loaded.
    static bool SetActiveScene(Scene* scene);
    // Loaded scenes, DontDestroyOnLoad excluded.
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    // The scenes built into the application: only the first one.
    static int sceneCountInBuildSettings() { return 1; }
    // "Assets/Scenes/<first scene name>.motor" for 0, "" for any other index.
    static std::string GetScenePathByBuildIndex(int index);
    // Builds the first scene's objects in the active scene when it is loaded
    // by path. Process-wide, kept across boots; empty to clear.
    static void SetFirstSceneBuilder(std::function<void()> build);
};

}  // namespace engine
