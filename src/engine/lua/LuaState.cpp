#include "engine/lua/LuaState.h"

#include <cstring>
#include <unordered_map>

#include "engine/Console.h"

extern "C" {
int luaopen_cjson(lua_State* L);
// lua-cjson's header omits the safe variant's opener.
int luaopen_cjson_safe(lua_State* L);
#if defined(VASKOR_HAVE_LUASOCKET)
int luaopen_socket_core(lua_State* L);
#endif
}

namespace engine::lua {

namespace {
ScriptReader* gReader = nullptr;
LuaState* gMain = nullptr;
// Main thread of every open state -> its owner. Coroutines are mapped through
// the registry key below.
std::unordered_map<lua_State*, LuaState*> gStates;
char kOwnerKey;
char kTracebackKey;

int Traceback(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
            msg = lua_tostring(L, -1);
        } else {
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    luaL_traceback(L, L, msg, 1);
    return 1;
}

}  // namespace

// Splits "message\nstack traceback:\n..." as the handler above builds it.
LuaException MakeLuaException(lua_State* L, int idx) {
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    std::string text = s ? std::string(s, len) : std::string("(error object is not a string)");
    auto at = text.find("\nstack traceback:");
    if (at == std::string::npos) return LuaException(text, {});
    return LuaException(text.substr(0, at), text.substr(at + 1));
}

namespace {

// package.loaders entry: module name -> chunk from the reader, or a message.
int ReaderSearcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    bool loaded;
    {
        std::string path(name);
        for (char& c : path)
            if (c == '.') c = '/';
        loaded = LoadFromReader(L, path);
    }
    if (loaded) return 1;
    // LoadFromReader left a message; require concatenates what searchers say.
    lua_pushliteral(L, "\n\tno script '");
    lua_pushvalue(L, 1);
    lua_pushliteral(L, "' from the script reader (");
    lua_pushvalue(L, -4);
    lua_pushliteral(L, ")");
    lua_concat(L, 5);
    return 1;
}

#if defined(VASKOR_HAVE_LUASOCKET)
int OpenSocketCore(lua_State* L) { return luaopen_socket_core(L); }
#endif
}  // namespace

void SetScriptReader(ScriptReader* reader) { gReader = reader; }
ScriptReader* GetScriptReader() { return gReader; }

void RuntimeLog(std::string_view line) { Debug::Log(line); }
void RuntimeLogError(std::string_view line) { Debug::LogError(line); }

bool LoadFromReader(lua_State* L, const std::string& fileName) {
    // The bytes are read in their own scope so that no C++ object is alive
    // when luaL_loadbuffer runs (it does not raise, but keep the habit).
    int status = 0;
    bool found = false;
    {
        std::optional<std::string> bytes;
        if (gReader) {
            try {
                bytes = gReader->ReadFile(fileName);
            } catch (const std::exception& e) {
                RuntimeLogError(std::string("script reader failed on ") + fileName + ": " + e.what());
                bytes.reset();
            }
        }
        if (bytes) {
            found = true;
            std::string chunk = "@" + fileName;
            status = luaL_loadbuffer(L, bytes->data(), bytes->size(), chunk.c_str());
        }
    }
    if (!found) {
        lua_pushfstring(L, "cannot open %s", fileName.c_str());
        return false;
    }
    return status == 0;
}

void ProtectedCall(lua_State* L, int nargs, int nresults) {
    int funcIdx = lua_gettop(L) - nargs;
    // The handler is made once per state: pushing a C function allocates.
    lua_pushlightuserdata(L, &kTracebackKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushcfunction(L, Traceback);
        lua_pushlightuserdata(L, &kTracebackKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_insert(L, funcIdx);
    int status = lua_pcall(L, nargs, nresults, funcIdx);
    if (status != 0) {
        LuaException e = MakeLuaException(L, -1);
        lua_settop(L, funcIdx - 1);
        throw e;
    }
    lua_remove(L, funcIdx);
}

LuaState::LuaState() {
    L_ = luaL_newstate();
    if (!L_) throw std::runtime_error("cannot create a Lua state (out of memory)");
    core_ = std::make_shared<detail::StateCore>();
    core_->L = L_;
    // The traceback handler, once: under its key for ProtectedCall and by
    // number for held functions.
    lua_pushcfunction(L_, Traceback);
    lua_pushlightuserdata(L_, &kTracebackKey);
    lua_pushvalue(L_, -2);
    lua_rawset(L_, LUA_REGISTRYINDEX);
    core_->traceback = luaL_ref(L_, LUA_REGISTRYINDEX);
    gStates[L_] = this;
    lua_pushlightuserdata(L_, &kOwnerKey);
    lua_pushlightuserdata(L_, this);
    lua_rawset(L_, LUA_REGISTRYINDEX);
    if (!gMain) gMain = this;
}

LuaState::~LuaState() { Close(); }

void LuaState::Close() {
    if (!L_) return;
    lua_State* L = L_;
    // References die with the state: clear the shared core first, so that
    // references released by __gc during lua_close are no-ops.
    core_->L = nullptr;
    core_.reset();
    L_ = nullptr;
    gStates.erase(L);
    if (gMain == this) gMain = nullptr;
    lua_close(L);
}

LuaState* LuaState::Main() { return gMain; }

LuaState* LuaState::From(lua_State* L) {
    if (!L) return nullptr;
    auto it = gStates.find(L);
    if (it != gStates.end()) return it->second;
    lua_pushlightuserdata(L, &kOwnerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* s = static_cast<LuaState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return s;
}

void LuaState::OpenLibs(bool developmentBuild) {
    StackGuard guard(L_);
    luaL_openlibs(L_);  // LuaJIT's set includes "bit" and "jit"

    lua_getfield(L_, LUA_REGISTRYINDEX, "_LOADED");
    int loaded = lua_gettop(L_);
    lua_getfield(L_, loaded, "bit");
    if (lua_isnil(L_, -1)) RuntimeLogError("[lua] LuaJIT's bit module is missing");
    lua_pop(L_, 1);

    lua_pushcfunction(L_, luaopen_cjson);
    ProtectedCall(L_, 0, 1);
    lua_setfield(L_, loaded, "cjson");
    lua_pushcfunction(L_, luaopen_cjson_safe);
    ProtectedCall(L_, 0, 1);
    lua_setfield(L_, loaded, "cjson.safe");

    // Searchers: keep the preload searcher, replace the file ones.
    lua_getglobal(L_, "package");
    lua_getfield(L_, -1, "loaders");
    lua_rawgeti(L_, -1, 1);
    lua_newtable(L_);
    lua_insert(L_, -2);
    lua_rawseti(L_, -2, 1);
    lua_pushcfunction(L_, ReaderSearcher);
    lua_rawseti(L_, -2, 2);
    lua_setfield(L_, -3, "loaders");
    lua_pop(L_, 1);
    // No native modules from the file system either.
    lua_pushstring(L_, "");
    lua_setfield(L_, -2, "cpath");
    lua_pushstring(L_, "");
    lua_setfield(L_, -2, "path");
    lua_pop(L_, 1);

    if (developmentBuild) {
#if defined(VASKOR_HAVE_LUASOCKET)
        lua_getglobal(L_, "package");
        lua_getfield(L_, -1, "preload");
        lua_pushcfunction(L_, OpenSocketCore);
        lua_setfield(L_, -2, "socket.core");
        socketEnabled_ = true;
#else
        RuntimeLog("[lua] socket.core is not part of this build");
#endif
    }
}

void LuaState::DoFile(const std::string& fileName) {
    StackGuard guard(L_);
    if (!LoadFromReader(L_, fileName)) {
        LuaException e = MakeLuaException(L_, -1);
        throw e;
    }
    ProtectedCall(L_, 0, 0);
}

void LuaState::DoString(std::string_view code, const std::string& chunkName) {
    StackGuard guard(L_);
    if (luaL_loadbuffer(L_, code.data(), code.size(), chunkName.c_str()) != 0) {
        LuaException e = MakeLuaException(L_, -1);
        throw e;
    }
    ProtectedCall(L_, 0, 0);
}

// Globals are read raw: scripts often guard _G with a strict-mode metatable
// whose __index raises, and these lookups run outside any protected call.
LuaFunction LuaState::GetFunction(const std::string& name, bool logMissing) {
    StackGuard guard(L_);
    lua_pushlstring(L_, name.data(), name.size());
    lua_rawget(L_, LUA_GLOBALSINDEX);
    if (lua_type(L_, -1) != LUA_TFUNCTION) {
        if (logMissing) RuntimeLog("[lua] global function " + name + " not exists");
        return {};
    }
    return LuaFunction::FromStack(L_, -1);
}

LuaTable LuaState::GetTable(const std::string& name) {
    StackGuard guard(L_);
    lua_pushlstring(L_, name.data(), name.size());
    lua_rawget(L_, LUA_GLOBALSINDEX);
    if (lua_type(L_, -1) != LUA_TTABLE) return {};
    return LuaTable::FromStack(L_, -1);
}

void LuaState::AddPreload(const std::string& name, lua_CFunction opener) {
    StackGuard guard(L_);
    lua_pushliteral(L_, "package");
    lua_rawget(L_, LUA_GLOBALSINDEX);
    lua_pushliteral(L_, "preload");
    lua_rawget(L_, -2);
    lua_pushlstring(L_, name.data(), name.size());
    lua_pushcfunction(L_, opener);
    lua_rawset(L_, -3);
}

void LuaState::Collect() {
    if (!L_) return;
    lua_gc(L_, LUA_GCCOLLECT, 0);
    if (gcLog_) RuntimeLog("[lua] collected, memory in use: " + std::to_string(MemoryKB()) + " KB");
}

}  // namespace engine::lua
