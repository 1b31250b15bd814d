#include "root/GameApp.h"

#include "core/Logman.h"
#include "core/PathHelper.h"
#include "root/ClientEffectServices.h"
#include "root/FrameCollector.h"
#include "root/LockFrameRate.h"
#include "root/MemoryLeak.h"
#include "root/StandbyProtection.h"
#include "engine/Console.h"
#include "content/ManagerScriptBundleSource.h"

namespace vaskor::root {

namespace {
void Missing(const char* what) {
    engine::Debug::LogError(std::string("[GameApp] not available in this build: ") + what);
}
}  // namespace

void GameApp::Awake() { ms_instance = engine::Ref<GameApp>(this); }

engine::GameObject* GameApp::UIRoot() const {
    return services_.uiRoot ? services_.uiRoot() : nullptr;
}

void GameApp::Init(RootServices services) {
    services_ = std::move(services);
    const RootServices& s = services_;
    // 1. The process-wide downloader and file sync.
    downloadCenter = s.downloadCenter;
    fileSync = s.fileSync;
    // 2. The downloader gets its temp folder and the hot update's hosts.
    if (downloadCenter) {
        downloadCenter->Init(core::PathHelper::DownloadTempPath(), s.cdnList ? s.cdnList() : std::vector<std::string>{});
    } else {
        Missing("DownloadCenter (in-game downloads)");
    }
    if (!s.cdnList) Missing("VersionControl content hosts (empty list)");
    // 3. One dependency resolver for the virtual-file cache and the file
    // sync. Without one the cache stays uninitialised rather than answering
    // "local" for bundles whose dependencies it cannot know.
    std::shared_ptr<content::IDepReslover> resolver = s.makeDepResolver ? s.makeDepResolver() : nullptr;
    if (resolver) {
        content::VFileCache::Instance().Init(resolver);
        if (fileSync) fileSync->Init(resolver);
    } else {
        Missing("ABDepReslover (virtual-file cache and file sync not initialised)");
    }
    if (!fileSync) Missing("FileSync (on-demand bundle sync)");
    // 4. The on-demand asset manager.
    if (s.makeDynAssetManager) {
        dynAssetManager_ = s.makeDynAssetManager();
        if (dynAssetManager_) dynAssetManager_->Init();
    } else {
        Missing("DynAssetManager (on-demand assets by GUID)");
    }
    // 5. The UI-layer helper with the script layers under the UI root.
    if (!mLuaHelper) {
        if (s.addLuaHelper) {
            engine::GameObject* fps = s.fpsPanel ? s.fpsPanel() : nullptr;
            mLuaHelper = engine::Ref<engine::Component>(s.addLuaHelper(gameObject(), UIRoot(), fps, UI_LAYER_COUNT));
        } else {
            Missing("LuaHelper (script UI layers)");
        }
    }
    // 6. The scripts.
    RunLuaScript();
}

void GameApp::RunLuaScript() {
    if (m_LuaMgr) {
        m_LuaMgr->Reset();
    } else {
        host::LuaMainOptions o;
        if (luaOptions_) {
            o = *luaOptions_;
        }
        if (!o.bundles) {
            o.bundles = services_.makeScriptBundles ? services_.makeScriptBundles()
                                                    : std::make_shared<content::ManagerScriptBundleSource>();
        }
        if (o.registrars.empty()) o.registrars = services_.registrars;
        m_LuaMgr = std::make_unique<host::LuaMain>(std::move(o));
        m_LuaMgr->Bind(this);
    }
    running_ = false;
    m_LuaMgr->RunMainScript();
    m_LuaMgr->CacheHooks();
    running_ = true;
}

void GameApp::ReStart() {
    if (m_LuaMgr) m_LuaMgr->ReStart();
}

// A hook's script error is reported as the engine reports a failed callback
// (message and traceback) without ending the root's own work for the frame.
template <class F>
void GameApp::Forward(F&& f) {
    if (!m_LuaMgr) return;
    try {
        f(*m_LuaMgr);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

void GameApp::Update() {
    Forward([](host::LuaMain& m) { m.Update(); });
    if (downloadCenter) downloadCenter->Update();
    if (fileSync) fileSync->Update();
}

void GameApp::LateUpdate() {
    Forward([](host::LuaMain& m) { m.LateUpate(); });
}

void GameApp::FixedUpdate() {
    Forward([](host::LuaMain& m) { m.FixedUpdate(); });
}

void GameApp::OnApplicationPause(bool paused) {
    core::Logman::Log("[Motor] OnApplicationPause");
    Forward([paused](host::LuaMain& m) { m.OnApplicationPause(paused); });
}

void GameApp::OnApplicationQuit() {
    running_ = false;
    if (m_LuaMgr) m_LuaMgr->Destroy();
}

void GameApp::OnDestroy() {
    if (downloadCenter) downloadCenter->Destroy();
    if (fileSync) fileSync->Destroy();
}

void RegisterRootComponents() {
    engine::ComponentFactory::Register<GameApp>();
    engine::ComponentFactory::Register<StandbyProtection>();
    engine::ComponentFactory::Register<FrameCollector>();
    engine::ComponentFactory::Register<LockFrameRate>();
    engine::ComponentFactory::Register<MemoryLeak>();
    // The render area registered its effect components without services;
    // these replace them with the ones that reach the device and the units.
    render::RegisterEffectComponents(&ClientEffectServices::Instance());
}

}  // namespace vaskor::root
