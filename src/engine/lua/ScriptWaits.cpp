/*
 * Adds waits to Lua's coroutine table by pairing each suspended script routine with an engine
 * coroutine run on one host component. A wait call starts WaitThenResume on the host, records its
 * id under the Lua thread in a registry table, then yields; when the engine wait ends, that
 * coroutine clears the record and resumes the thread. Stop uses the same record to cancel a
 * pending wait. RegisterScriptWaits must run first, since the waits look up both the host and the
 * table in the registry.
 */
#include "engine/lua/ScriptWaits.h"

#include <new>

#include "engine/Time.h"
#include "engine/lua/Binder.h"

namespace engine::lua {

namespace {
// Only the addresses of these two matter: as light userdata they make registry keys that no other
// code can collide with.
char kHostKey;
char kWaitingKey;

struct HostBox {
    engine::Ref<engine::MonoBehaviour> host;
};

// Lua frees only the userdata's memory, so the Ref built by placement new needs its destructor
// called here.
int HostGc(lua_State* L) {
    static_cast<HostBox*>(lua_touserdata(L, 1))->~HostBox();
    return 0;
}

engine::MonoBehaviour* Host(lua_State* L) {
    lua_pushlightuserdata(L, &kHostKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* hb = static_cast<HostBox*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return hb ? hb->host.get() : nullptr;
}

void PushWaiting(lua_State* L) {
    lua_pushlightuserdata(L, &kWaitingKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Resumes a suspended routine with no values; logs its error, if any.
void ResumeThread(lua_State* co, int nargs = 0) {
    int status = lua_resume(co, nargs);
    if (status == 0 || status == LUA_YIELD) {
        // A finished routine's return values are dropped; after a yield the stack is left for the
        // next resume.
        if (status == 0) lua_settop(co, 0);
        return;
    }
    const char* msg = lua_tostring(co, -1);
    // The failed thread's stack is not unwound, so its traceback can still be taken, before
    // lua_settop clears it.
    luaL_traceback(co, co, msg ? msg : "(error object is not a string)", 0);
    std::string text = lua_tostring(co, -1);
    lua_settop(co, 0);
    RuntimeLogError("[lua] routine error: " + text);
}

enum class WaitKind { Seconds, NextFrame, FixedStep, EndOfFrame, Operation };

engine::Routine WaitThenResume(WaitKind kind, double seconds, LuaRef thread, LuaRef op) {
    if (kind == WaitKind::Seconds) {
        co_await engine::WaitForSeconds{static_cast<float>(seconds)};
    } else if (kind == WaitKind::NextFrame) {
        co_await engine::NextFrame{};
    } else if (kind == WaitKind::EndOfFrame) {
        co_await engine::WaitForEndOfFrame{};
    } else if (kind == WaitKind::FixedStep) {
        double start = engine::Time::fixedTime();
        // Ends once fixedTime has moved past its value at the start of the wait, however many
        // frames that takes.
        co_await engine::WaitUntil{[start] { return engine::Time::fixedTime() > start; }};
    } else {
        // A missing state, a value that is no box or a class without isDone ends the wait, so the
        // routine cannot hang on it.
        co_await engine::WaitUntil{[op] {
            lua_State* L = op.state();
            if (!L) return true;
            StackGuard guard(L);
            op.Push(L);
            Box* b = ToBox(L, -1);
            return !b || !b->cls->isDone || b->cls->isDone(*b);
        }};
    }
    lua_State* L = thread.state();
    if (!L) co_return;
    lua_State* co = nullptr;
    {
        StackGuard guard(L);
        PushWaiting(L);
        thread.Push(L);
        co = lua_tothread(L, -1);
        // The entry goes before the resume: the script may wait again at once, and clearing
        // afterwards would erase the new id.
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    // The reference keeps the thread alive until the resume is done.
    if (co && lua_status(co) == LUA_YIELD) ResumeThread(co);
}

// Suspends the running routine on a wait of `kind`. Arg 1 is the seconds or
// the operation where the kind takes one.
int Suspend(lua_State* L, WaitKind kind) {
    bool ok;
    {
        // Lua errors may leave by longjmp and skip destructors, so failures are only stored here
        // and raised once the LuaRefs and the exception are gone.
        ok = [&]() noexcept {
            try {
                // lua_pushthread returns 1 on the main thread, which cannot yield; otherwise the
                // thread stays on the stack at threadIdx.
                if (lua_pushthread(L)) {
                    lua_pop(L, 1);
                    throw ScriptError("script waits must be called inside a routine (coroutine.start)");
                }
                int threadIdx = lua_gettop(L);
                engine::MonoBehaviour* host = Host(L);
                if (!host) throw ScriptError("script waits have no live host component");
                double seconds = 0;
                LuaRef op;
                if (kind == WaitKind::Seconds) {
                    if (lua_type(L, 1) != LUA_TNUMBER) throw ScriptError("coroutine.wait: seconds expected");
                    seconds = lua_tonumber(L, 1);
                } else if (kind == WaitKind::Operation) {
                    Box* b = ToBox(L, 1);
                    if (!b || !b->cls->isDone) throw ScriptError("coroutine.waitop: an engine operation expected");
                    op = LuaRef::FromStack(L, 1);
                }
                LuaRef thread = LuaRef::FromStack(L, threadIdx);
                engine::Coroutine id = host->StartCoroutine(WaitThenResume(kind, seconds, thread, op));
                if (!id) throw ScriptError("the host component cannot run routines (inactive)");
                PushWaiting(L);
                lua_pushvalue(L, threadIdx);
                // A Lua number is a double, so ids survive the round trip to Stop exactly up to
                // 2^53.
                lua_pushnumber(L, static_cast<lua_Number>(id.id));
                lua_rawset(L, -3);
                // Drops the thread and the waiting table: for wait(0.5) threadIdx is 2, so only
                // the argument remains.
                lua_settop(L, threadIdx - 1);
                return true;
            } catch (const std::exception& e) {
                SetPendingError(e.what());
            } catch (...) {
                SetPendingError("unknown C++ exception");
            }
            return false;
        }();
    }
    if (!ok) return RaisePendingError(L);
    return lua_yield(L, 0);
}

int WaitSeconds(lua_State* L) { return Suspend(L, WaitKind::Seconds); }
int WaitStep(lua_State* L) { return Suspend(L, WaitKind::NextFrame); }
int WaitFixed(lua_State* L) { return Suspend(L, WaitKind::FixedStep); }
int WaitEndOfFrame(lua_State* L) { return Suspend(L, WaitKind::EndOfFrame); }
int WaitOperation(lua_State* L) { return Suspend(L, WaitKind::Operation); }

// Runs the function at once, up to its first wait, and returns the thread even if it failed. For
// start(f, a, b) nargs is 2 and three values move to the new thread.
int Start(lua_State* L) {
    luaL_checktype(L, 1, LUA_TFUNCTION);
    int nargs = lua_gettop(L) - 1;
    lua_State* co = lua_newthread(L);
    lua_insert(L, 1);  // thread below the function and its arguments
    lua_xmove(L, co, nargs + 1);
    ResumeThread(co, nargs);
    return 1;
}

// Cancels a pending wait; a thread with no recorded wait is left alone. The Lua thread itself
// stays suspended, as nothing here resumes it.
int Stop(lua_State* L) {
    lua_State* co = lua_tothread(L, 1);
    if (!co) return 0;
    PushWaiting(L);
    lua_pushvalue(L, 1);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TNUMBER) {
        engine::Coroutine id{static_cast<unsigned long long>(lua_tonumber(L, -1))};
        lua_pop(L, 1);
        lua_pushvalue(L, 1);
        lua_pushnil(L);
        lua_rawset(L, -3);
        if (engine::MonoBehaviour* host = Host(L)) host->StopCoroutine(id);
    }
    return 0;
}
}  // namespace

// The coroutine library must already be open in L, because the functions are added to its global
// table.
void RegisterScriptWaits(lua_State* L, engine::MonoBehaviour* host) {
    StackGuard guard(L);
    lua_pushlightuserdata(L, &kHostKey);
    new (lua_newuserdata(L, sizeof(HostBox))) HostBox{engine::Ref<engine::MonoBehaviour>(host)};
    lua_newtable(L);
    lua_pushcfunction(L, HostGc);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_pushlightuserdata(L, &kWaitingKey);
    lua_newtable(L);
    lua_newtable(L);
    // Weak keys: the table alone does not keep a thread alive, and entries of collected threads
    // vanish.
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_getglobal(L, "coroutine");
    const luaL_Reg fns[] = {{"start", Start},         {"wait", WaitSeconds},         {"step", WaitStep},
                            {"waitfixed", WaitFixed}, {"waitendframe", WaitEndOfFrame}, {"waitop", WaitOperation},
                            {"stop", Stop},           {nullptr, nullptr}};
    for (const luaL_Reg* f = fns; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setfield(L, -2, f->name);
    }
}

}  // namespace engine::lua
