// Cost of the binding layer against the bare Lua C API doing the same work:
//   - a bound method called from Lua (argument check, overload dispatch,
//     object lookup, result push), and
//   - a per-frame call from C++ into a held script function.
// Bound and bare run interleaved in rounds (bench/PairTiming.h); each
// benchmark prints the ratio bound / bare per call ("x_min", "x_median").
//
// Why the anchors are the fair peers: each is what a developer would write
// by hand for the same call with the C API alone. The bare method checks
// its userdata's type (luaL_checkudata) and its number, calls the same
// Counter::Add on the same object and pushes the result, from the same
// script loop; the binding adds only what makes it general (overloads,
// class chains, destroyed objects). The bare hook is the same held function
// called through the registry with lua_pcall and a traceback handler, as the
// held function does.

#include <benchmark/benchmark.h>

#include "PairTiming.h"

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

void CallLoop(Fixture& f, const char* global) {
    lua_State* L = f.state.L();
    lua_getglobal(L, "loop");
    lua_getglobal(L, global);
    lua_pushinteger(L, kInner);
    engine::lua::ProtectedCall(L, 2, 0);
}

// One round: 20 loops of 1,000 method calls from Lua on each side.
void BM_BoundMethodFromLua(benchmark::State& st) {
    Fixture f;
    bench::PairTimer timer;
    for (auto _ : st) timer.Round(20, [&] { CallLoop(f, "bound"); }, [&] { CallLoop(f, "bare"); });
    st.SetItemsProcessed(st.iterations() * 20 * kInner);
    timer.Report(st);
}
BENCHMARK(BM_BoundMethodFromLua)->Iterations(400)->Repetitions(3);

void BareFrameCall(lua_State* L, int ref, int handler) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnumber(L, 0.016);
    if (lua_pcall(L, 1, 0, handler) != 0) lua_pop(L, 1);
}

// One round: 10,000 calls of a held function on each side; the bare side
// keeps debug.traceback on the stack as its handler.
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
    bench::PairTimer timer;
    for (auto _ : st) timer.Round(10000, [&] { fn.Call(0.016); }, [&] { BareFrameCall(L, ref, handler); });
    st.SetItemsProcessed(st.iterations() * 10000);
    timer.Report(st);
}
BENCHMARK(BM_HeldFunctionFromCpp)->Iterations(400)->Repetitions(3);

}  // namespace
