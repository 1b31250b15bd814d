#pragma once
// One Lua virtual machine (LuaJIT 2.1, Lua 5.1 API) and its life.
//
// Start-up opens the standard libraries, "bit" (LuaJIT's built-in bit
// operations) and puts lua-cjson's "cjson" and "cjson.safe" into the
// loaded-modules table. Every script file comes through the one process-wide
// ScriptReader: running a file by name and `require` both ask it, and the
// file searchers of `package.loaders` are replaced, so nothing is read from
// the file system behind the reader's back.
//
// Calls from C++ are protected and carry a traceback handler; a script error
// reaches C++ as LuaException, and the stack top is restored on every path.
// Main thread only.

#include <lua.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaException.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {

// Where script files come from. Names arrive as the caller gave them for a
// run ("ZandorStart.lua") and with "." turned into "/" for `require` ("a/b").
class ScriptReader {
public:
    virtual ~ScriptReader() = default;
    virtual std::optional<std::string> ReadFile(const std::string& fileName) = 0;
};

// The process-wide reader, consulted by every state; none until set. The
// caller keeps the reader alive while it is installed.
void SetScriptReader(ScriptReader* reader);
ScriptReader* GetScriptReader();

// The binding runtime's own log lines (the console, as "[lua] ..." free text).
void RuntimeLog(std::string_view line);
void RuntimeLogError(std::string_view line);

// Restores the stack top when the scope ends, whatever path leaves it.
class StackGuard {
public:
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;
    int top() const { return top_; }

private:
    lua_State* L_;
    int top_;
};

class LuaState {
public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // Standard libraries, "bit", "cjson", "cjson.safe", the reader searcher.
    // With `developmentBuild`, also LuaSocket's "socket.core" as a preload
    // entry, when this build carries LuaSocket (a log line says when not).
    void OpenLibs(bool developmentBuild = false);
    // True when "socket.core" was made available by OpenLibs.
    bool socketEnabled() const { return socketEnabled_; }

    lua_State* L() const { return L_; }
    bool IsOpen() const { return L_ != nullptr; }

    // Runs a script file read through the reader. Throws LuaException when
    // the file cannot be read, does not compile or fails while running.
    void DoFile(const std::string& fileName);
    // Runs a chunk of text; `chunkName` names it in messages.
    void DoString(std::string_view code, const std::string& chunkName = "chunk");

    // A global function as a reference; an absent one (or another type) gives
    // an empty reference, logged when `logMissing`.
    LuaFunction GetFunction(const std::string& name, bool logMissing = true);
    LuaTable GetTable(const std::string& name);

    // Search paths are kept for tools that list them; with the reader in
    // place nothing is read from them.
    void AddSearchPath(std::string path) { searchPaths_.push_back(std::move(path)); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // package.preload[name] = opener: `require(name)` runs the native opener.
    void AddPreload(const std::string& name, lua_CFunction opener);

    void SetTop(int top) { lua_settop(L_, top); }
    int MemoryKB() const { return L_ ? lua_gc(L_, LUA_GCCOUNT, 0) : 0; }
    // Logs each full collection's memory when on (development aid).
    void SetGcLog(bool on) { gcLog_ = on; }
    void Collect();

    // Closes the state: every reference into it becomes inert at once.
    void Close();

    // The first state created in the process, while it is open.
    static LuaState* Main();
    // The LuaState that owns L (its main thread or one of its coroutines).
    static LuaState* From(lua_State* L);

    const std::shared_ptr<detail::StateCore>& core() const { return core_; }

private:
    lua_State* L_ = nullptr;
    std::shared_ptr<detail::StateCore> core_;
    std::vector<std::string> searchPaths_;
    bool socketEnabled_ = false;
    bool gcLog_ = false;
};

// Protected call of the function below `nargs` arguments on the stack, with
// the traceback handler. On success the results replace the function and its
// arguments; on failure the stack is cut back to below the function and
// LuaException is thrown.
void ProtectedCall(lua_State* L, int nargs, int nresults);
// The error at idx (as the traceback handler leaves it) as an exception.
LuaException MakeLuaException(lua_State* L, int idx);

// Loads a chunk through the reader and leaves it on the stack. Returns false
// with the error message on the stack instead.
bool LoadFromReader(lua_State* L, const std::string& fileName);

}  // namespace engine::lua
