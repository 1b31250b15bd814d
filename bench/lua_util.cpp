// Cost of LuaUtil's transform reads and writes as scripts use them, every
// frame over many objects: a script loop over 1,000 scene objects calling
// LuaUtil.GetPosition (three out values) and LuaUtil.SetLocalPosition,
// against the same loop over hand-written C-API functions doing the same on
// bare userdata. Bound and bare run interleaved in rounds (PairTiming.h);
// the ratio bound / bare is printed as "x_min" and "x_median".
//
// Why the anchor is the fair peer: both sides run the same script loop over
// the same 1,000 objects, read the same world positions and write the same
// local positions through the same transforms; the hand-written functions
// check their userdata's type and their numbers as a developer writing them
// with the C API would, where the bound ones check the argument count, the
// object's type and that it is not destroyed, and push the out values.

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "PairTiming.h"
#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "root/LuaUtil.h"
#include "script/LuaBinder.h"

namespace {

using engine::GameObject;

GameObject* BareObject(lua_State* L) { return *static_cast<GameObject**>(luaL_checkudata(L, 1, "BareObject")); }

int BareGetPosition(lua_State* L) {
    engine::Vector3 p = BareObject(L)->transform()->position();
    lua_pushnumber(L, p.x);
    lua_pushnumber(L, p.y);
    lua_pushnumber(L, p.z);
    return 3;
}

int BareSetLocalPosition(lua_State* L) {
    GameObject* go = BareObject(L);
    float x = static_cast<float>(luaL_checknumber(L, 2));
    float y = static_cast<float>(luaL_checknumber(L, 3));
    float z = static_cast<float>(luaL_checknumber(L, 4));
    go->transform()->SetLocalPosition({x, y, z});
    return 0;
}

constexpr int kObjects = 1000;

struct Fixture {
    engine::lua::LuaState state;
    std::vector<GameObject*> objects;
    Fixture() {
        vaskor::bench::BootEngine("vaskor-bench-lua-util");
        state.OpenLibs();
        static constexpr vaskor::script::LuaBinder::Registrar kRegistrars[] = {&vaskor::root::RegisterLuaUtil};
        vaskor::script::LuaBinder::Bind(state.L(), kRegistrars);
        lua_State* L = state.L();
        lua_newtable(L);  // bound objects
        lua_newtable(L);  // bare objects
        luaL_newmetatable(L, "BareObject");
        lua_pop(L, 1);
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = GameObject::Create("Unit");
            objects.push_back(go);
            engine::lua::Stack<GameObject*>::Push(L, go);
            lua_rawseti(L, -3, i + 1);
            *static_cast<GameObject**>(lua_newuserdata(L, sizeof(GameObject*))) = go;
            luaL_getmetatable(L, "BareObject");
            lua_setmetatable(L, -2);
            lua_rawseti(L, -2, i + 1);
        }
        lua_setglobal(L, "bareObjects");
        lua_setglobal(L, "boundObjects");
        lua_newtable(L);
        lua_pushcfunction(L, BareGetPosition);
        lua_setfield(L, -2, "GetPosition");
        lua_pushcfunction(L, BareSetLocalPosition);
        lua_setfield(L, -2, "SetLocalPosition");
        lua_setglobal(L, "BareUtil");
        state.DoString(R"(
            BoundUtil = require("Vaskor.LuaUtil")
            function loop(U, objs)
                for i = 1, #objs do
                    local o = objs[i]
                    local x, y, z = U.GetPosition(o, nil, nil, nil)
                    U.SetLocalPosition(o, x + 0.5, y, z)
                end
            end
        )");
    }
    ~Fixture() {
        for (GameObject* go : objects) engine::Object::DestroyImmediate(go);
    }
};

void Loop(Fixture& f, const char* util, const char* objects) {
    lua_State* L = f.state.L();
    lua_getglobal(L, "loop");
    lua_getglobal(L, util);
    lua_getglobal(L, objects);
    engine::lua::ProtectedCall(L, 2, 0);
}

// One round: 5 loops over the 1,000 objects on each side (two calls each).
void BM_LuaUtilTransformLoop(benchmark::State& st) {
    Fixture f;
    bench::PairTimer timer;
    for (auto _ : st)
        timer.Round(5, [&] { Loop(f, "BoundUtil", "boundObjects"); }, [&] { Loop(f, "BareUtil", "bareObjects"); });
    st.SetItemsProcessed(st.iterations() * 5 * kObjects * 2);
    timer.Report(st);
}
BENCHMARK(BM_LuaUtilTransformLoop)->Iterations(200)->Repetitions(3);

}  // namespace
