#pragma once
// The application root: the component that the launcher's last step adds to
// the application object. From then on it is the client's frame: it starts
// the in-game content services and the script host, and hands the engine's
// callbacks to them.
//
// Each frame:     script "Update", then the download centre's and the file
//                 sync's main-thread work
// Each late frame: script "LateUpdate"
// Each fixed step: script "FixedUpdate"
// Pause / resume:  "[Motor] OnApplicationPause", script "OnApplicationPause"
//                 with the paused flag
// Quit:            script "Destroy", hooks released, the state closed
// Destroyed:       the download centre and the file sync stop their workers
//
// A script error in a hook is logged with its traceback and the frame goes
// on (the downloader still runs); the hook is called again next frame.

#include <memory>

#include "root/RootServices.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "host/LuaMain.h"

namespace vaskor::root {

class GameApp : public engine::MonoBehaviour {
    ENGINE_CLASS("GameApp")
public:
    static constexpr int UI_LAYER_COUNT = 8;

    // The one root, once created.
    static GameApp* Instance() { return ms_instance.get(); }

    // Once, by the launcher's start step, with what the root drives. Throws
    // the script host's error when the main script cannot be read or fails.
    void Init(RootServices services);
    void RunLuaScript();
    // The script hook "ReStart", when there is a host.
    void ReStart();

    // The application object (launcher, root and loaders live on it).
    engine::GameObject* LoadObj() const { return gameObject(); }
    engine::GameObject* UIRoot() const;
    IDynAssetManager* DynAssetManager() const { return dynAssetManager_.get(); }
    void SetDynAssetManager(std::unique_ptr<IDynAssetManager> m) { dynAssetManager_ = std::move(m); }
    host::LuaMain* LuaMgr() const { return m_LuaMgr.get(); }
    engine::Component* LuaHelper() const { return mLuaHelper.get(); }
    // True from a main script that ran to its end until the state closes.
    bool ScriptsRunning() const { return running_ && m_LuaMgr && m_LuaMgr->state(); }

    // Options for the script host this root creates (tests inject the
    // bundle source and the pointer width).
    void SetLuaMainOptions(host::LuaMainOptions o) { luaOptions_ = std::move(o); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    template <class F>
    void Forward(F&& f);

    static inline engine::Ref<GameApp> ms_instance;
    std::unique_ptr<host::LuaMain> m_LuaMgr;
    engine::Ref<engine::Component> mLuaHelper;
    IInGameDownloadCenter* downloadCenter = nullptr;
    IInGameFileSync* fileSync = nullptr;
    std::unique_ptr<IDynAssetManager> dynAssetManager_;
    std::optional<host::LuaMainOptions> luaOptions_;
    RootServices services_;
    bool running_ = false;
};

// Registers the root's components with the component factory.
void RegisterRootComponents();
// The root's script-visible classes (lua_root.cpp).
void RegisterRootArea(engine::lua::Registry& r);

}  // namespace vaskor::root
