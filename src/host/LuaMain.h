#pragma once
// The script host: the one Lua state of the process, started once and kept
// for the whole run, and the main script's seven optional hooks.
//
// Calling order (the application root):
//   first start   LuaMain(...), Bind(root), RunMainScript(), CacheHooks()
//   re-entry      Reset(), RunMainScript(), CacheHooks()  (same state)
//   each frame    Update(), LateUpate(), FixedUpdate() per fixed step
//   pause/resume  OnApplicationPause(paused)
//   quit          Destroy()
//
// Hooks are the globals "ReStart", "Update", "LateUpdate", "FixedUpdate",
// "LowMemory", "Destroy" and "OnApplicationPause", looked up once, after the
// main script ran, and held as references: a frame costs one protected call
// per present hook and no global lookup. A missing hook is skipped. A hook
// that fails throws engine::lua::LuaException (message and traceback) to the
// caller and stays cached, so the next frame calls it again. The engine's
// low-memory event reaches the host exactly while "LowMemory" is cached.
//
// Scripts get the standard libraries, "bit", "cjson", "cjson.safe" (and
// "socket.core" in development builds) within the limits of ScriptSandbox.h:
// no process, native-library or "ffi" access, source-text `load`, and `io`
// and `os` file operations inside the client's own folders; `dofile` and
// `loadfile` read through the script reader like `require`, never from the
// file system.
//
// While the host lives its watchdog watches the engine's frame: a frame that
// runs for the threshold is named in the log once, by the call into the
// scripts it is in (the main script's run, a hook) or as the frame when it is
// in none, and so is a call that runs for the threshold outside a frame
// (ScriptWatchdog.h); nothing is stopped. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/lua/LuaState.h"
#include "host/LuaLoader.h"
#include "host/ScriptWatchdog.h"
#include "script/LuaBinder.h"

namespace vaskor::host {

struct LuaMainOptions {
    std::shared_ptr<script::IScriptBundleSource> bundles;
    // The registrars of every area scripts reach (the application's list);
    // the script area's own always runs.
    std::vector<script::LuaBinder::Registrar> registrars;
    // The process's pointer width in bytes; 4 reads scripts from Lua32/.
    int pointerSize = static_cast<int>(sizeof(void*));
    // Default: the engine's development-build flag.
    std::optional<bool> developmentBuild;
    // How long a frame, or a call into the scripts, may run before the
    // watchdog names it; 0 watches nothing.
    std::chrono::milliseconds stuckCallAfter = ScriptWatchdog::DefaultThreshold;
};

class LuaMain {
public:
    static constexpr const char* MainScript = "ZandorStart.lua";

    // Creates the reader and the state, opens the libraries.
    explicit LuaMain(LuaMainOptions options);
    // Closes the state without calling the "Destroy" hook (Destroy does).
    ~LuaMain();
    LuaMain(const LuaMain&) = delete;
    LuaMain& operator=(const LuaMain&) = delete;

    // Registers the script interface and the script waits, driven by the
    // routines of `target` (the application root).
    void Bind(engine::MonoBehaviour* target);
    // Runs "ZandorStart.lua". Throws LuaException when it cannot be read or
    // fails; the hooks are then not cached.
    void RunMainScript();
    // Looks the hooks up (a missing one is logged once by the runtime).
    void CacheHooks();

    void ReStart();
    void Update();
    void LateUpate();
    void FixedUpdate();
    void LowMemory();
    void OnApplicationPause(bool paused);

    // Releases every hook; the state and what scripts built in it stay.
    void Reset();
    // Calls "Destroy", releases the hooks and closes the state. A failing
    // "Destroy" hook is logged; the state is closed all the same.
    void Destroy();

    // Kilobytes in use as the collector counts them; 0 once closed.
    int getLuaMem() const;
    engine::lua::LuaState* state() const { return _luaState.get(); }
    LuaLoader& loader() { return *_loader; }
    // Whether the hook of that global name is cached and alive.
    bool HasHook(std::string_view name) const;
    bool lowMemorySubscribed() const { return lowMemoryListener_ != 0; }

    // Steps of the constructor. InitLuaBundle is kept as the empty step it
    // always was.
    void InitLuaPath();
    void OpenLibs();
    void InitLuaBundle() {}

    const ScriptWatchdog& watchdog() const { return watchdog_; }

private:
    void CallHook(const engine::lua::LuaFunction& hook, const char* name);

    std::unique_ptr<LuaLoader> _loader;
    std::unique_ptr<engine::lua::LuaState> _luaState;
    engine::lua::LuaFunction _reStartFuncation;
    engine::lua::LuaFunction _lateUpdateFuncation;
    engine::lua::LuaFunction _updateFuncation;
    engine::lua::LuaFunction _fixedUpdateFuncation;
    engine::lua::LuaFunction _lowMemoryFuncation;
    engine::lua::LuaFunction _destroyFuncation;
    engine::lua::LuaFunction _onApplicationPause;
    uint64_t lowMemoryListener_ = 0;
    bool developmentBuild_ = false;
    std::vector<script::LuaBinder::Registrar> registrars_;
    ScriptWatchdog watchdog_;
};

}  // namespace vaskor::host
