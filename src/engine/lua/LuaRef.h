#pragma once
// References to script values held by C++ (registry references).
//
// A reference is a shared handle: copies share one registry slot, which is
// released exactly once, by Dispose() or when the last copy goes away. After
// the state closes every reference is inert: IsAlive() is false, Push pushes
// nil, calls do nothing, and releasing is a no-op. The liveness test treats
// an empty, a released and an orphaned reference alike.
//
// Two references compare equal when they refer to the same script value by
// raw identity (the same table, the same function), in the same state.

#include <lua.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine::lua {

namespace detail {
// Shared by a state and every reference into it; `L` is cleared when the
// state closes.
struct StateCore {
    lua_State* L = nullptr;
    // Registry slot of the traceback handler of calls from C++, made when
    // the state opens; references copy it so that a call fetches it by
    // number, with no keyed lookup.
    int traceback = LUA_NOREF;
};

// A state is open exactly while its core is owned (the weak pointer has not
// expired); `L` is kept raw so that the hot path takes no lock.
struct RefCell {
    std::weak_ptr<StateCore> core;
    lua_State* L = nullptr;
    int ref = LUA_NOREF;
    int traceback = LUA_NOREF;  // the state's handler slot (StateCore::traceback)
    RefCell(std::weak_ptr<StateCore> c, lua_State* l, int r, int tb)
        : core(std::move(c)), L(l), ref(r), traceback(tb) {}
    ~RefCell() { Release(); }
    RefCell(const RefCell&) = delete;
    RefCell& operator=(const RefCell&) = delete;
    lua_State* state() const { return core.expired() ? nullptr : L; }
    void Release();
};

// Pops the handler and the message of a failed call and throws them as a
// LuaException.
[[noreturn]] void ThrowCallError(lua_State* L);

// The protected call of a held function, once the handler, the function
// and `nargs` arguments are on top of the stack: runs it and, on success,
// leaves `nresults` results above the handler. On failure pops the handler
// and the message and throws LuaException.
inline void CallWithHandler(lua_State* L, int nargs, int nresults) {
    // The handler's index counted from the top: no lua_gettop per call.
    if (lua_pcall(L, nargs, nresults, -(nargs + 2)) != 0) ThrowCallError(L);
}

std::weak_ptr<StateCore> CoreOf(lua_State* L);
}  // namespace detail

class LuaRef {
public:
    LuaRef() = default;
    // A reference to the value at `idx` (nil gives an empty reference).
    static LuaRef FromStack(lua_State* L, int idx);

    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }
    // Releases the registry slot for every copy; later calls do nothing.
    void Dispose();
    // Pushes the value (nil when not alive) onto L, which must belong to the
    // same state. Returns IsAlive().
    bool Push(lua_State* L) const;
    // The state's main thread, or nullptr when not alive.
    lua_State* state() const;
    // The Lua type of the value (LUA_TNONE when not alive).
    int type() const;
    bool operator==(const LuaRef& o) const;

protected:
    // The cell when the reference is alive (the one liveness test of a call).
    const detail::RefCell* Live() const {
        const detail::RefCell* c = cell_.get();
        return c && c->ref != LUA_NOREF && !c->core.expired() ? c : nullptr;
    }

    std::shared_ptr<detail::RefCell> cell_;
};

// Arguments of calls made from C++ go through Stack<T>::Push (Stack.h).
class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    explicit LuaFunction(LuaRef r) : LuaRef(std::move(r)) {}
    static LuaFunction FromStack(lua_State* L, int idx) { return LuaFunction(LuaRef::FromStack(L, idx)); }

    // Calls with the arguments, discarding results. Throws LuaException when
    // the script fails; does nothing when not alive.
    template <class... A>
    void Call(A&&... args) const;
    // Calls and converts the first result (R{} when not alive or absent).
    template <class R, class... A>
    R Invoke(A&&... args) const;

    // The low-level form: BeginPCall pushes the function (false when not
    // alive) above the call's traceback handler, the caller pushes
    // arguments, PCall runs it (results above the handler), EndPCall
    // restores the stack top taken by BeginPCall.
    bool BeginPCall() const;
    void PCall(int nargs, int nresults) const;
    void EndPCall() const;

private:
    mutable int beginTop_ = -1;
};

class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    explicit LuaTable(LuaRef r) : LuaRef(std::move(r)) {}
    static LuaTable FromStack(lua_State* L, int idx) { return LuaTable(LuaRef::FromStack(L, idx)); }

    // Raw reads and writes (no metamethods run).
    template <class T>
    T Get(std::string_view key) const;
    template <class T>
    void Set(std::string_view key, const T& value) const;
    // Pushes t[key] (raw) onto the state; nil when not alive.
    void PushField(std::string_view key) const;
    // Calls fn(L, keyIndex, valueIndex) for each pair in `next` order; fn must
    // leave the stack as it found it.
    template <class Fn>
    void ForEach(Fn&& fn) const;
    int Length() const;
};

}  // namespace engine::lua
