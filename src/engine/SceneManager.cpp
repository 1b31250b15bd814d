/*
 * Loads and unloads scenes in two stages: a call checks the request and returns an operation, and
 * a step run in a later frame does the work. The stages share the engine's scene list and the
 * scene's handle; the step looks the scene up again by that handle, because it may be gone by
 * then. A load creates its scene at once with the loaded flag off, and the step turns it on just
 * before building. An unload records its handle in unloadingScenes until its step has run. Refused
 * requests log an error and return nullptr.
 */
#include "engine/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Engine_private.h"

namespace engine {
namespace {

// A function-local static, so it exists from the first call on, however early the host sets a
// builder. It starts out empty, which is why the load step tests it before calling.
std::function<void()>& FirstSceneBuilder() {
    static std::function<void()> build;
    return build;
}

// The size check comes first because std::equal reads b for as many characters as a has. The casts
// keep bytes above 127 from reaching tolower as negative values.
bool SamePath(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// File name without folder and extension.
std::string SceneNameOf(std::string_view path) {
    // "Assets/Scenes/Main.motor" gives "Main.motor" here and "Main" below. Only the last dot cuts,
    // so "a.b.motor" becomes "a.b"; a path with no slash or dot is used whole.
    const size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

Scene* ByHandle(detail::EngineState& s, int handle) {
    for (auto& sc : s.scenes)
        if (sc->handle() == handle) return sc.get();
    return nullptr;
}

}  // namespace

// The operations' frame steps; a friend of SceneOperation.
struct SceneOps {
    // The step returns true when the operation is done and false to be tried again in a later
    // frame.
    static void Start(const std::shared_ptr<SceneOperation>& op, std::function<bool()> step) {
        op->ScheduleFrames(std::move(step));
    }
    static void Finish(SceneOperation& op) { op.Finish(); }
};

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view path, LoadSceneMode mode) {
    // The description is taken now: a bundle unloaded during the load does
    // not take the scene with it.
    std::shared_ptr<Asset> description;
    // The first scene's path wins over bundles: when it matches, no bundle is searched, even if
    // one holds a scene asset at the same path.
    const bool firstScene = !path.empty() && SamePath(path, GetScenePathByBuildIndex(0));
    if (!firstScene && !path.empty()) {
        if (auto* asset = dynamic_cast<SceneAsset*>(AssetBundle::LoadFromLoadedBundles(path, Type::Of<SceneAsset>())))
            description = asset->Clone();
    }
    // An empty path, an unknown path and an asset that is not a SceneAsset all end here, before
    // any scene has been created.
    if (!firstScene && !description) {
        Debug::LogError("Scene '" + std::string(path) +
                        "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
                        "has not been loaded.");
        return nullptr;
    }
    Scene* scene = Engine::CreateScene(SceneNameOf(path), std::string(path));
    // A new Scene counts as loaded by default, so the flag must be cleared before the caller can
    // see the scene.
    detail::I::loaded(scene) = false;
    auto op = std::make_shared<SceneOperation>();
    op->kind_ = SceneOperation::Kind::Load;
    op->path_ = std::string(path);
    op->handle_ = scene->handle();
    auto keep = op;  // the engine keeps the operation until it finishes
    SceneOps::Start(op, [keep, description, mode, firstScene] {
        detail::EngineState& st = detail::RequireState();
        Scene* sc = ByHandle(st, keep->handle_);
        if (!sc) {  // torn down meanwhile (engine shutdown paths); nothing to build
            SceneOps::Finish(*keep);
            return true;
        }
        // The other scenes go before the new one builds, so its objects never wake beside theirs.
        // A scene that is still loading is not in LoadedScenes and survives this; its own step
        // runs later.
        if (mode == LoadSceneMode::Single)
            for (Scene* other : Engine::LoadedScenes())
                if (other != sc) Engine::UnloadScene(other);
        detail::I::loaded(sc) = true;
        // Objects made while the scene builds (and in their Awake) land in it.
        Scene* previous = st.activeScene;
        // In single mode this choice is final; in additive mode it serves the build and the
        // previous scene is put back afterwards. The first-scene builder takes no argument and
        // finds its scene only through this.
        st.activeScene = sc;
        Engine::Guarded([&] {
            if (description) {
                static_cast<SceneAsset*>(description.get())->BuildInto(sc);
            } else if (firstScene && FirstSceneBuilder()) {
                FirstSceneBuilder()();
            }
        });
        if (mode == LoadSceneMode::Additive && previous && previous->isLoaded() && ByHandle(st, previous->handle()))
            st.activeScene = previous;
        // Finishing comes last, so completion callbacks see the scene built, loaded and the active
        // scene settled.
        SceneOps::Finish(*keep);
        return true;
    });
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view path) {
    detail::EngineState& s = detail::RequireState();
    Scene* target = nullptr;
    // Skipping handles already in unloadingScenes lets repeated calls work through duplicates:
    // with one path loaded as handles 3 and 4, the first call takes 3, the second 4, and a third
    // reports an error.
    for (auto& sc : s.scenes)
        if (sc->handle() != 0 && SamePath(sc->path(), path) && !s.unloadingScenes.contains(sc->handle())) {
            target = sc.get();
            break;
        }
    if (!target) {
        Debug::LogError("Scene to unload is invalid: " + std::string(path));
        return nullptr;
    }
    // A target that is still loading is not in the count, so it passes even when one other scene
    // is loaded.
    if (target->isLoaded() && sceneCount() == 1) {
        Debug::LogError("Unloading the last loaded scene " + target->path() + " is not supported.");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    op->kind_ = SceneOperation::Kind::Unload;
    op->path_ = target->path();
    op->handle_ = target->handle();
    s.unloadingScenes.insert(target->handle());
    auto keep = op;
    SceneOps::Start(op, [keep] {
        detail::EngineState& st = detail::RequireState();
        Scene* sc = ByHandle(st, keep->handle_);
        if (sc && !sc->isLoaded()) return false;  // its load has not finished yet
        // Erased even when the scene has already gone, so no stale handle stays in the set.
        st.unloadingScenes.erase(keep->handle_);
        if (sc) Engine::UnloadScene(sc);
        SceneOps::Finish(*keep);
        return true;
    });
    return op;
}

// Scenes waiting for their unload step are still found here, unlike in UnloadSceneAsync.
Scene* SceneManager::GetSceneByPath(std::string_view path) {
    for (auto& sc : detail::RequireState().scenes)
        if (sc->handle() != 0 && SamePath(sc->path(), path)) return sc.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(int handle) {
    return handle == 0 ? nullptr : ByHandle(detail::RequireState(), handle);
}

Scene* SceneManager::GetActiveScene() { return Engine::ActiveScene(); }

// Reports what the engine ended up with, not merely that the request was passed on.
bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || scene->handle() == 0) return false;
    Engine::SetActiveScene(scene);
    return Engine::ActiveScene() == scene;
}

int SceneManager::sceneCount() { return static_cast<int>(Engine::LoadedScenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto scenes = Engine::LoadedScenes();
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= scenes.size()) return nullptr;
    return scenes[static_cast<size_t>(index)];
}

std::string SceneManager::GetScenePathByBuildIndex(int index) {
    if (index != 0) return {};
    return "Assets/Scenes/" + detail::RequireState().options.firstSceneName + ".motor";
}

// Only stores the builder. The load step reads it when it runs, so one set after LoadSceneAsync
// but before that frame is still used.
void SceneManager::SetFirstSceneBuilder(std::function<void()> build) { FirstSceneBuilder() = std::move(build); }

}  // namespace engine
