#pragma once
// What the application root drives but does not build: the in-game
// downloader, the file sync with its dependency resolver, the on-demand
// asset manager, the UI-layer helper, the launcher's UI root and panels, the
// hot update's content hosts and the scene manager's path. Each area that
// builds one of them fills its slot before the launcher's last step runs.
//
// An empty slot is skipped by GameApp, with one console error at Init naming
// what is missing, never pretended: a root without a download centre simply
// downloads nothing in game.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/VFileCache.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "script/IScriptBundleSource.h"

namespace vaskor::root {

// DownloadCenter.Instance.
class IInGameDownloadCenter {
public:
    virtual ~IInGameDownloadCenter() = default;
    virtual void Init(const std::string& downloadTempPath, const std::vector<std::string>& cdnList) = 0;
    virtual void Update() = 0;   // main-thread work of a frame
    virtual void Destroy() = 0;  // stops the workers
};

// FileSync.Instance.
class IInGameFileSync {
public:
    virtual ~IInGameFileSync() = default;
    virtual void Init(std::shared_ptr<content::IDepReslover> depReslover) = 0;
    virtual void Update() = 0;
    virtual void Destroy() = 0;
};

// The on-demand asset manager by GUID.
class IDynAssetManager {
public:
    virtual ~IDynAssetManager() = default;
    virtual void Init() = 0;
};

struct RootServices {
    IInGameDownloadCenter* downloadCenter = nullptr;
    IInGameFileSync* fileSync = nullptr;
    // The hot update's content hosts (VersionControl's m_CDNList).
    std::function<std::vector<std::string>()> cdnList;
    // One resolver shared by the virtual-file cache and the file sync.
    std::function<std::shared_ptr<content::IDepReslover>()> makeDepResolver;
    std::function<std::unique_ptr<IDynAssetManager>()> makeDynAssetManager;
    // Adds the UI-layer helper (LuaHelper) to the application object, sets
    // its frame-rate panel and builds `layers` script layers under the UI
    // root; answers the component.
    std::function<engine::Component*(engine::GameObject* appObject, engine::GameObject* uiRoot,
                                     engine::GameObject* fpsPanel, int layers)>
        addLuaHelper;
    // The UI-layer helper's language step (LuaHelper.InitLanguage).
    std::function<void()> initLanguage;
    // The launcher's UI root, and the frame-rate panel's object when open.
    std::function<engine::GameObject*()> uiRoot;
    std::function<engine::GameObject*()> fpsPanel;
    // The scene manager's path of loaded scenes (GameSceneManager.Hierarchy).
    std::function<std::string()> sceneHierarchy;
    // Where the script reader takes script bundles from; by default the
    // engine's bundle files through PathHelper (EngineScriptBundleSource).
    std::function<std::shared_ptr<script::IScriptBundleSource>()> makeScriptBundles;

    static RootServices& Instance();
};

}  // namespace vaskor::root
