/*
 * Keeps one scene's state and its claim on an asset bundle. Prepare takes the bundle unit before a
 * load, InvokeCallbacks answers the waiting requests once an operation has ended, and Release
 * undoes both by giving the unit back and dropping the requests unanswered. The code that starts
 * engine operations sets Loading, Loaded and Unloading itself; here Status is only set on
 * construction, preparation and release.
 */
#include "content/GameScene.h"

#include "content/AssetBundleManager.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "core/SearchHelper.h"

namespace vaskor::content {

using core::Logman;

namespace {

void EraseAll(std::string& text, std::string_view what) {
    // find with an empty text matches at every position and erase would remove nothing, so the
    // loop would never end.
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

const char* EGameSceneStatusName(EGameSceneStatus s) {
    switch (s) {
        case EGameSceneStatus::Error: return "Error";
        case EGameSceneStatus::None: return "None";
        case EGameSceneStatus::NotLoaded: return "NotLoaded";
        case EGameSceneStatus::Loading: return "Loading";
        case EGameSceneStatus::Loaded: return "Loaded";
        case EGameSceneStatus::Unloading: return "Unloading";
    }
    return "";
}

GameScene::GameScene(std::string sceneName, std::string scenePath)
    : SceneName(std::move(sceneName)), ScenePath(std::move(scenePath)) {
    Callbacks.reserve(5);
    // An empty path never counts as the start scene, whatever the engine returns for index 0.
    IsStart = !ScenePath.empty() && ScenePath == engine::SceneManager::GetScenePathByBuildIndex(0);
}

GameScene::GameScene(engine::Scene* scene) {
    Callbacks.reserve(5);
    if (scene && scene->isLoaded()) {
        ScenePath = scene->path();
        SceneName = ScenePath;
        // "Assets/Scenes/World/World.motor" becomes "Scenes/World/World".
        EraseAll(SceneName, "Assets/");
        EraseAll(SceneName, core::SearchHelper::SceneFileExt);
        Status = EGameSceneStatus::Loaded;
        IsStart = true;
    } else {
        Logman::LogError("Scene not loaded!");
        Status = EGameSceneStatus::Error;
    }
}

bool GameScene::Prepare() {
    bool ok = IsStart;
    if (!ok) {
        const std::string bundle =
            core::PathHelper::GetBundleNameByAssetPath(core::PathHelper::ToLowerInvariant(SceneName), true);
        auto& abm = AssetBundleManager::Instance();
        AssetBundleUnit::Ptr unit = bundle.empty() ? nullptr : abm.GetABUnitByBundleName(bundle, true);
        if (unit && unit->Bundle) {
            ABUnit = std::move(unit);
            ok = true;
        } else if (unit) {
            // A unit without a Bundle was still obtained from the manager, so it is handed back.
            abm.UnloadAssetBundle(unit);
            ABUnit.reset();
        }
    }
    Status = ok ? EGameSceneStatus::NotLoaded : EGameSceneStatus::Error;
    return ok;
}

engine::Scene* GameScene::GetScene() const { return engine::SceneManager::GetSceneByPath(ScenePath); }

void GameScene::InvokeCallbacks() {
    // A callback may start another request on this scene; it waits in a
    // fresh list.
    auto waiting = std::move(Callbacks);
    // A moved-from vector has no guaranteed content; clear makes it empty.
    Callbacks.clear();
    Callbacks.reserve(5);
    for (auto& cb : waiting)
        if (cb) cb->Call(true);
}

void GameScene::Release() {
    if (ABUnit) {
        AssetBundleManager::Instance().UnloadAssetBundle(ABUnit);
        ABUnit.reset();
    }
    // None makes the next load call Prepare again, which takes a new unit.
    Status = EGameSceneStatus::None;
    auto waiting = std::move(Callbacks);
    Callbacks.clear();
    for (auto& cb : waiting)
        if (cb) cb->Release();
    AO.reset();
}

}  // namespace vaskor::content
