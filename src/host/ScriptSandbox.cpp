#include "host/ScriptSandbox.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/lua/LuaState.h"
#include "host/ClientFolders.h"

namespace vaskor::host {

namespace {

namespace fs = std::filesystem;
using engine::lua::StackGuard;
using folders::Access;

// The runtime's own functions, called from the wrappers' frames: each reads
// its arguments from the wrapper's frame and, for the io ones, makes its file
// with the wrapper's environment, which is a copy of its own (the runtime's
// file metatable). They are the same for every state of the process.
struct Originals {
    lua_CFunction open = nullptr;
    lua_CFunction lines = nullptr;
    lua_CFunction input = nullptr;
    lua_CFunction output = nullptr;
    lua_CFunction load = nullptr;
};
Originals gOriginal;

std::string_view Arg(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, idx, &n);
    return {s, n};
}

int Refused(lua_State* L, std::string_view path) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", std::string(path).c_str(), ScriptSandbox::Outside);
    lua_pushinteger(L, EACCES);
    return 3;
}

[[noreturn]] void RaiseRefused(lua_State* L, std::string_view path) {
    luaL_error(L, "%s: %s", std::string(path).c_str(), ScriptSandbox::Outside);
    std::abort();  // luaL_error does not return
}

int Absolute(lua_State* L, int idx) { return idx > 0 || idx <= LUA_REGISTRYINDEX ? idx : lua_gettop(L) + idx + 1; }

// Puts the resolved path in place of the script's at `idx`.
void ReplacePath(lua_State* L, int idx, const fs::path& p) {
    const std::string s = p.string();
    lua_pushlstring(L, s.data(), s.size());
    lua_replace(L, idx);
}

bool WritesTo(std::string_view mode) { return mode.find_first_of("wa+") != std::string_view::npos; }

int Open(lua_State* L) {
    const std::string_view path = Arg(L, 1);
    const std::string_view mode = lua_isnoneornil(L, 2) ? std::string_view("r") : Arg(L, 2);
    std::optional<fs::path> p = folders::Resolve(path, WritesTo(mode) ? Access::Write : Access::Read);
    if (!p) return Refused(L, path);
    ReplacePath(L, 1, *p);
    return gOriginal.open(L);
}

int Lines(lua_State* L) {
    if (!lua_isnoneornil(L, 1)) {
        const std::string_view path = Arg(L, 1);
        std::optional<fs::path> p = folders::Resolve(path, Access::Read);
        if (!p) RaiseRefused(L, path);
        ReplacePath(L, 1, *p);
    }
    return gOriginal.lines(L);
}

// io.input / io.output: a name opens a file (read / write), a file or
// nothing passes through.
template <Access access, lua_CFunction Originals::*original>
int DefaultFile(lua_State* L) {
    if (lua_type(L, 1) == LUA_TSTRING) {
        const std::string_view path = Arg(L, 1);
        std::optional<fs::path> p = folders::Resolve(path, access);
        if (!p) RaiseRefused(L, path);
        ReplacePath(L, 1, *p);
    }
    return (gOriginal.*original)(L);
}

int Remove(lua_State* L) {
    const std::string_view path = Arg(L, 1);
    std::optional<fs::path> p = folders::ResolveEntry(path, Access::Write);
    if (!p) return Refused(L, path);
    const std::string name(path);
    return luaL_fileresult(L, std::remove(p->c_str()) == 0, name.c_str());
}

int Rename(lua_State* L) {
    const std::string_view from = Arg(L, 1);
    const std::string_view to = Arg(L, 2);
    std::optional<fs::path> a = folders::ResolveEntry(from, Access::Write);
    if (!a) return Refused(L, from);
    std::optional<fs::path> b = folders::ResolveEntry(to, Access::Write);
    if (!b) return Refused(L, to);
    const std::string name(from);
    return luaL_fileresult(L, std::rename(a->c_str(), b->c_str()) == 0, name.c_str());
}

// A new empty file in the temporary folder, as the runtime's own makes one
// in the system's.
int TmpName(lua_State* L) {
    const std::string& folder = engine::Application::temporaryCachePath();
    if (folder.empty()) return luaL_error(L, "unable to generate a unique filename");
    std::string name = (fs::path(folder) / "lua_XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return luaL_error(L, "unable to generate a unique filename");
    ::close(fd);
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

// load(chunk, name, mode, env) and loadstring(text, name): text only.
int Load(lua_State* L) {
    if (lua_gettop(L) < 3) lua_settop(L, 3);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    return gOriginal.load(L);
}

// Replaces table[key] (the table at `t`) by `fn` with the original's
// environment, keeping the original's C function in `slot`. An original
// that is no C function is removed instead: nothing unconfined stays.
void Wrap(lua_State* L, int t, const char* key, lua_CFunction fn, lua_CFunction* slot) {
    StackGuard guard(L);
    t = Absolute(L, t);
    lua_getfield(L, t, key);
    lua_CFunction original = lua_iscfunction(L, -1) ? lua_tocfunction(L, -1) : nullptr;
    if (!original) {
        lua_pushnil(L);
        lua_setfield(L, t, key);
        return;
    }
    if (original == fn) return;  // installed already
    if (slot) *slot = original;
    lua_pushcfunction(L, fn);
    lua_getfenv(L, -2);
    lua_setfenv(L, -2);
    lua_setfield(L, t, key);
}

void SetNil(lua_State* L, int t, const char* key) {
    t = Absolute(L, t);
    lua_pushnil(L);
    lua_setfield(L, t, key);
}

void ForEachTable(lua_State* L, const char* global, void (*fn)(lua_State*, int)) {
    StackGuard guard(L);
    lua_getglobal(L, global);
    if (lua_istable(L, -1)) fn(L, lua_gettop(L));
}

// The key under which the registry keeps "ffi" for the runtime.
char kFfiKey;

// Opens "ffi" once and takes it out of every table scripts can reach. The
// runtime's own tables of it (its type metatables, its finalizers) live as
// long as the module does, so the module stays in the registry under a key
// of ours, and scripts get no handle on the registry.
void DropFfi(lua_State* L) {
    StackGuard guard(L);
    lua_getglobal(L, "require");
    lua_pushliteral(L, "ffi");
    if (lua_pcall(L, 1, 1, 0) == 0 && lua_istable(L, -1)) {
        lua_pushlightuserdata(L, &kFfiKey);
        lua_insert(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_settop(L, guard.top());  // a runtime built without it has nothing to drop
    for (const char* name : {"_LOADED", "_PRELOAD"}) {
        lua_getfield(L, LUA_REGISTRYINDEX, name);
        if (lua_istable(L, -1)) {
            SetNil(L, -1, "ffi");
            SetNil(L, -1, "string.buffer");
        }
        lua_pop(L, 1);
    }
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        for (const char* field : {"loaded", "preload"}) {
            lua_getfield(L, -1, field);
            if (lua_istable(L, -1)) {
                SetNil(L, -1, "ffi");
                SetNil(L, -1, "string.buffer");
            }
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_setglobal(L, "ffi");
    ForEachTable(L, "debug", [](lua_State* L, int t) { SetNil(L, t, "getregistry"); });
}

}  // namespace

void ScriptSandbox::Install(lua_State* L) {
    StackGuard guard(L);
    DropFfi(L);
    ForEachTable(L, "package", [](lua_State* L, int t) {
        SetNil(L, t, "loadlib");
        SetNil(L, t, "searchpath");
    });
    ForEachTable(L, "io", [](lua_State* L, int t) {
        SetNil(L, t, "popen");
        Wrap(L, t, "open", Open, &gOriginal.open);
        Wrap(L, t, "lines", Lines, &gOriginal.lines);
        Wrap(L, t, "input", DefaultFile<Access::Read, &Originals::input>, &gOriginal.input);
        Wrap(L, t, "output", DefaultFile<Access::Write, &Originals::output>, &gOriginal.output);
    });
    ForEachTable(L, "os", [](lua_State* L, int t) {
        SetNil(L, t, "execute");
        for (const luaL_Reg& r : {luaL_Reg{"remove", Remove}, luaL_Reg{"rename", Rename}, luaL_Reg{"tmpname", TmpName}}) {
            lua_pushcfunction(L, r.func);
            lua_setfield(L, t, r.name);
        }
    });
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const int g = lua_gettop(L);
    Wrap(L, g, "load", Load, &gOriginal.load);
    // loadstring is the runtime's load under another name.
    lua_getfield(L, g, "load");
    lua_setfield(L, g, "loadstring");
}

}  // namespace vaskor::host
