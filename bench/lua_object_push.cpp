// What finding an engine object's script class costs when it is pushed:
// the per-C++-type cache that also gives unregistered derived classes their
// nearest registered class (EngineClassOf), against the lookup of the
// object's own class name it replaced (Registry::Find(ClassName())), over a
// mix of registered classes and a derived class that is not registered.
// Also the whole push of an object that already has its box in the state.
// Case and anchor run interleaved (bench/PairTiming.h); "x_median" is the
// ratio case / anchor per lookup.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PairTiming.h"

#include "engine/Object.h"
#include "engine/lua/Lua.h"

namespace {

class BenchPiece : public engine::Object {
    ENGINE_CLASS("Bench.Push.Piece")
};
class BenchTile : public engine::Object {
    ENGINE_CLASS("Bench.Push.Tile")
};
// Not registered: reaches scripts as a Bench.Push.Piece.
class BenchKnight : public BenchPiece {
    ENGINE_CLASS("Bench.Push.Knight")
};

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = engine::lua::Registry::Instance();
    r.Class<BenchPiece, engine::Object>("Bench.Push.Piece");
    r.Class<BenchTile, engine::Object>("Bench.Push.Tile");
}

struct Objects {
    std::vector<std::shared_ptr<engine::Object>> all;
    Objects() {
        RegisterOnce();
        for (int i = 0; i < 64; ++i) {
            if (i % 3 == 0) all.push_back(std::make_shared<BenchPiece>());
            else if (i % 3 == 1) all.push_back(std::make_shared<BenchTile>());
            else all.push_back(std::make_shared<BenchKnight>());
        }
    }
};

void BM_ClassOfAnEngineObject(benchmark::State& st) {
    Objects objs;
    const auto& registry = engine::lua::Registry::Instance();
    bench::PairTimer timer;
    const engine::lua::ClassInfo* sink = nullptr;
    for (auto _ : st) {
        timer.Round(
            200,
            [&] {
                for (const auto& o : objs.all) sink = engine::lua::EngineClassOf(o.get());
                benchmark::DoNotOptimize(sink);
            },
            [&] {
                for (const auto& o : objs.all) sink = registry.Find(o->ClassName());
                benchmark::DoNotOptimize(sink);
            });
    }
    st.SetItemsProcessed(st.iterations() * 200 * static_cast<int64_t>(objs.all.size()));
    timer.Report(st);
}
BENCHMARK(BM_ClassOfAnEngineObject)->Iterations(200)->Repetitions(3);

// A push of an object whose box the state holds already, popped again;
// the anchor pushes and pops a light userdata.
void BM_PushABoxedEngineObject(benchmark::State& st) {
    Objects objs;
    engine::lua::LuaState state;
    state.OpenLibs();
    lua_State* L = state.L();
    engine::lua::Registry::Instance().Bind(L, {});
    lua_newtable(L);  // keeps the boxes alive
    for (size_t i = 0; i < objs.all.size(); ++i) {
        engine::lua::Stack<engine::Object*>::Push(L, objs.all[i].get());
        lua_rawseti(L, -2, static_cast<int>(i) + 1);
    }
    lua_setglobal(L, "held");
    bench::PairTimer timer;
    for (auto _ : st) {
        timer.Round(
            200,
            [&] {
                for (const auto& o : objs.all) {
                    engine::lua::Stack<engine::Object*>::Push(L, o.get());
                    lua_pop(L, 1);
                }
            },
            [&] {
                for (const auto& o : objs.all) {
                    lua_pushlightuserdata(L, o.get());
                    lua_pop(L, 1);
                }
            });
    }
    st.SetItemsProcessed(st.iterations() * 200 * static_cast<int64_t>(objs.all.size()));
    timer.Report(st);
}
BENCHMARK(BM_PushABoxedEngineObject)->Iterations(200)->Repetitions(3);

}  // namespace
