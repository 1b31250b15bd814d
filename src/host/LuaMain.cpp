/*
 * Runs the game's Lua scripts in one state and passes engine events on to the global functions the
 * main script defined. The constructor builds the reader, the state and the libraries; Bind,
 * RunMainScript and CacheHooks then follow in that order, since hooks can be looked up only once
 * the script has defined them. The main script's run and each hook call are marked on the watchdog
 * while they last. Reset drops the cached hooks but keeps the state, while Destroy ends both.
 */
#include "host/LuaMain.h"

#include "core/PathHelper.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "host/ScriptSandbox.h"
#include "script/LuaBinder.h"

namespace vaskor::host {

using engine::lua::LuaFunction;
using engine::lua::StackGuard;

namespace {

// loadfile(name): the chunk from the script reader, or nil and a message.
int ReaderLoadfile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    bool ok;
    {
        std::string n(name);
        ok = engine::lua::LoadFromReader(L, n);
    }
    if (ok) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

// dofile(name): runs the chunk from the script reader; errors propagate.
int ReaderDofile(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    // With just the name left in slot 1, whatever lies above it after the call is a result: two
    // results make the top 3, and 3 - 1 = 2 are returned.
    lua_settop(L, 1);
    bool ok;
    {
        // The string's block ends before lua_error, which may leave by longjmp and skip
        // destructors.
        std::string n(name);
        ok = engine::lua::LoadFromReader(L, n);
    }
    if (!ok) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

}  // namespace

namespace {
constexpr const char* kHook = "script hook";
}  // namespace

LuaMain::LuaMain(LuaMainOptions options) : watchdog_(options.stuckCallAfter) {
    developmentBuild_ = options.developmentBuild.value_or(engine::Debug::isDebugBuild());
    registrars_ = std::move(options.registrars);
    _loader = std::make_unique<LuaLoader>(std::move(options.bundles), options.pointerSize);
    _luaState = std::make_unique<engine::lua::LuaState>();
    InitLuaPath();
    OpenLibs();
    _luaState->SetTop(0);
    // The frame is watched while the scripts can hold it.
    if (watchdog_.watching()) engine::Engine::SetFrameWatch(&watchdog_);
}

LuaMain::~LuaMain() {
    // Another host may have installed its own watchdog since; that one stays.
    if (engine::Engine::frameWatch() == &watchdog_) engine::Engine::SetFrameWatch(nullptr);
    // References are released before the state they point into is closed. After Destroy both steps
    // find nothing to do.
    Reset();
    if (_luaState) _luaState->Close();
}

void LuaMain::InitLuaPath() {
    // Kept for tools that list the search paths; the reader never reads it.
    _luaState->AddSearchPath(core::PathHelper::LuaDirPath());
}

void LuaMain::OpenLibs() {
    _luaState->OpenLibs(developmentBuild_);
    lua_State* L = _luaState->L();
    StackGuard guard(L);
    // Files come only through the reader, as for require.
    lua_pushcfunction(L, ReaderLoadfile);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, ReaderDofile);
    lua_setglobal(L, "dofile");
    // Runs after the libraries are open, because it edits and wraps entries in their tables.
    ScriptSandbox::Install(L);
}

void LuaMain::Bind(engine::MonoBehaviour* target) {
    if (!_luaState || !_luaState->IsOpen()) return;
    script::LuaBinder::Bind(_luaState->L(), registrars_);
    engine::lua::RegisterScriptWaits(_luaState->L(), target);
}

void LuaMain::RunMainScript() {
    if (!_luaState || !_luaState->IsOpen()) throw std::logic_error("the script host is closed");
    // The scope's destructor unmarks the call even when DoFile throws, so the watchdog's depth
    // stays balanced.
    ScriptWatchdog::Scope watch(watchdog_, "main script", MainScript);
    _luaState->DoFile(MainScript);
}

void LuaMain::CacheHooks() {
    if (!_luaState || !_luaState->IsOpen()) return;
    Reset();  // a second caching never leaks the earlier references
    _reStartFuncation = _luaState->GetFunction("ReStart", true);
    _updateFuncation = _luaState->GetFunction("Update", true);
    _lateUpdateFuncation = _luaState->GetFunction("LateUpdate", true);
    _fixedUpdateFuncation = _luaState->GetFunction("FixedUpdate", true);
    _lowMemoryFuncation = _luaState->GetFunction("LowMemory", true);
    _destroyFuncation = _luaState->GetFunction("Destroy", true);
    _onApplicationPause = _luaState->GetFunction("OnApplicationPause", true);
    if (_lowMemoryFuncation.IsAlive()) {
        // The engine guards its listeners: a failing hook is logged there.
        lowMemoryListener_ = engine::Application::AddLowMemoryListener([this] { LowMemory(); });
    }
}

void LuaMain::CallHook(const LuaFunction& hook, const char* name) {
    if (!hook.IsAlive()) return;  // a missing hook costs its liveness test only
    ScriptWatchdog::Scope watch(watchdog_, kHook, name);
    hook.Call();
}

void LuaMain::ReStart() { CallHook(_reStartFuncation, "ReStart"); }
void LuaMain::Update() { CallHook(_updateFuncation, "Update"); }
void LuaMain::LateUpate() { CallHook(_lateUpdateFuncation, "LateUpdate"); }
void LuaMain::FixedUpdate() { CallHook(_fixedUpdateFuncation, "FixedUpdate"); }
void LuaMain::LowMemory() { CallHook(_lowMemoryFuncation, "LowMemory"); }

void LuaMain::OnApplicationPause(bool paused) {
    if (!_onApplicationPause.IsAlive()) return;
    ScriptWatchdog::Scope watch(watchdog_, kHook, "OnApplicationPause");
    _onApplicationPause.Call(paused);
}

// A second run finds empty handles and a zero listener id, so CacheHooks, Destroy and the
// destructor can each call it without checking first.
void LuaMain::Reset() {
    auto release = [](LuaFunction& f) {
        f.Dispose();
        f = LuaFunction();
    };
    release(_reStartFuncation);
    release(_updateFuncation);
    release(_lateUpdateFuncation);
    release(_fixedUpdateFuncation);
    // The listener captures `this`, so it must be gone before the host is; 0 means not subscribed.
    if (lowMemoryListener_ != 0) {
        engine::Application::RemoveLowMemoryListener(lowMemoryListener_);
        lowMemoryListener_ = 0;
    }
    release(_lowMemoryFuncation);
    release(_destroyFuncation);
    release(_onApplicationPause);
}

void LuaMain::Destroy() {
    if (!_luaState) return;
    _luaState->SetGcLog(false);
    // The hook runs first, while the state is still open. Catching its failure lets the release
    // and the close below go ahead.
    try {
        CallHook(_destroyFuncation, "Destroy");
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    Reset();
    _luaState->Close();
    // With the pointer empty, Bind and CacheHooks return early, getLuaMem gives 0 and
    // RunMainScript throws.
    _luaState.reset();
}

int LuaMain::getLuaMem() const { return _luaState ? _luaState->MemoryKB() : 0; }

bool LuaMain::HasHook(std::string_view name) const {
    // Stays null for an unknown name, which then answers false. The names are those of the Lua
    // globals, so "LateUpdate" matches and "LateUpate" does not.
    const LuaFunction* f = nullptr;
    if (name == "ReStart") f = &_reStartFuncation;
    else if (name == "Update") f = &_updateFuncation;
    else if (name == "LateUpdate") f = &_lateUpdateFuncation;
    else if (name == "FixedUpdate") f = &_fixedUpdateFuncation;
    else if (name == "LowMemory") f = &_lowMemoryFuncation;
    else if (name == "Destroy") f = &_destroyFuncation;
    else if (name == "OnApplicationPause") f = &_onApplicationPause;
    return f && f->IsAlive();
}

}  // namespace vaskor::host
