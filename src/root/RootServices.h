#pragma once
// What the application root is built with: the in-game downloader, the file
// sync with its dependency resolver, the on-demand asset manager, the
// UI-layer helper, the launcher's UI root and panels, the hot update's
// content hosts, where script bundles come from and the registrars of every
// area scripts reach. The launcher's start step fills what it owns, the
// content pieces come from OfferContentServices, and the whole is handed to
// GameApp::Init; tests hand their own.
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
#include "script/LuaBinder.h"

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
    // Where the script reader takes script bundles from; by default the
    // engine's bundle files through PathHelper (EngineScriptBundleSource).
    std::function<std::shared_ptr<script::IScriptBundleSource>()> makeScriptBundles;
    // The script registrar of every area (the application's module list).
    std::vector<script::LuaBinder::Registrar> registrars;
};

}  // namespace vaskor::root
