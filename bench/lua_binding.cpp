// Cost of the binding layer against the bare Lua C API doing the same work:
//   - a bound method called from Lua (argument check, overload dispatch,
//     object lookup, result push), and
//   - a per-frame call from C++ into a held script function.
// Each bound benchmark also times its bare twin and reports
// "x_bare" = bound time per call / bare time per call.

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/lua/Lua.h"

namespace {

struct Counter {
    double total = 0;
    double Add(double v) { return total += v; }
};

int BareAdd(lua_State* L) {
    auto* c = *static_cast<Counter**>(luaL_checkudata(L, 1, "BareCounter"));
    double v = luaL_checknumber(L, 2);
    lua_pushnumber(L, c->Add(v));
    return 1;
}

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::lua::Registry::Instance().Class<Counter>("Bench.Counter").Method("Add", &Counter::Add);
}

struct Fixture {
    engine::lua::LuaState state;
    Counter counter;
    Fixture() {
        RegisterOnce();
        state.OpenLibs();
        engine::lua::Registry::Instance().Bind(state.L(), {});
        lua_State* L = state.L();
        engine::lua::Stack<Counter*>::Push(L, &counter);
        lua_setglobal(L, "bound");
        *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = &counter;
        luaL_newmetatable(L, "BareCounter");
        lua_newtable(L);
        lua_pushcfunction(L, BareAdd);
        lua_setfield(L, -2, "Add");
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "bare");
        state.DoString(R"(
            function loop(obj, n) for i = 1, n do obj:Add(1) end end
            acc = 0
            function frame(dt) acc = acc + dt end
        )");
    }
};

constexpr int kInner = 1000;

double SecondsOf(const std::function<void()>& fn, int reps) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
}

void CallLoop(Fixture& f, const char* global) {
    lua_State* L = f.state.L();
    lua_getglobal(L, "loop");
    lua_getglobal(L, global);
    lua_pushinteger(L, kInner);
    engine::lua::ProtectedCall(L, 2, 0);
}

void BM_BoundMethodFromLua(benchmark::State& st) {
    Fixture f;
    double bare = SecondsOf([&] { CallLoop(f, "bare"); }, 200);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : st) CallLoop(f, "bound");
    double bound = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / st.iterations();
    st.SetItemsProcessed(st.iterations() * kInner);
    st.counters["x_bare"] = bound / bare;
}
BENCHMARK(BM_BoundMethodFromLua);

void BM_BareMethodFromLua(benchmark::State& st) {
    Fixture f;
    for (auto _ : st) CallLoop(f, "bare");
    st.SetItemsProcessed(st.iterations() * kInner);
}
BENCHMARK(BM_BareMethodFromLua);

void BareFrameCall(lua_State* L, int ref, int handler) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnumber(L, 0.016);
    if (lua_pcall(L, 1, 0, handler) != 0) lua_pop(L, 1);
}

void BM_HeldFunctionFromCpp(benchmark::State& st) {
    Fixture f;
    lua_State* L = f.state.L();
    engine::lua::LuaFunction fn = f.state.GetFunction("frame");
    lua_getglobal(L, "frame");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    int handler = lua_gettop(L);
    double bare = SecondsOf([&] { BareFrameCall(L, ref, handler); }, 100000);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : st) fn.Call(0.016);
    double bound = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / st.iterations();
    st.counters["x_bare"] = bound / bare;
}
BENCHMARK(BM_HeldFunctionFromCpp);

void BM_BareFunctionFromCpp(benchmark::State& st) {
    Fixture f;
    lua_State* L = f.state.L();
    lua_getglobal(L, "frame");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    int handler = lua_gettop(L);
    for (auto _ : st) BareFrameCall(L, ref, handler);
}
BENCHMARK(BM_BareFunctionFromCpp);

}  // namespace
