/*
 * Checks the objects that hold a Lua function together with an optional table: what they pass to
 * the function, and when they give both up. The script function rec writes its arguments to the
 * global "log", and the tests compare the whole log after each step, so an extra, missing or
 * reordered call shows at once. Holders owned by C++ end with Dispose, Release or Destroy, while
 * those handed to scripts end when Lua collects them.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "core/CachePool.h"
#include "engine/GameObject.h"
#include "script/InvokeComponent.h"
#include "script/LuaCallbacker.h"
#include "script/LuaDelegate.h"
#include "script/LuaObjectTool.h"
#include "script/WukDelegateUtil.h"

using namespace vaskor;
using namespace vaskor::script;
using engine::lua::LuaException;

namespace {

class HoldersTest : public test::ScriptTest {
protected:
    // rec counts its arguments with select('#'), so a nil is logged as "nil" instead of cutting
    // the list short. Tables appear under their name field.
    void SetUp() override {
        ScriptTest::SetUp();
        // rec(...) appends its arguments' texts to `log`, one call per line.
        Do(R"(
            log = ''
            function rec(...)
                local parts = {}
                for i = 1, select('#', ...) do
                    local v = select(i, ...)
                    parts[#parts + 1] = type(v) == 'table' and (v.name or 'table') or tostring(v)
                end
                log = log .. table.concat(parts, ',') .. ';'
                return 'first', 'second'
            end
            t1 = { name = 't1' } t2 = { name = 't2' }
            function boom() error('bad callback') end
        )");
    }
};

TEST_F(HoldersTest, LuaDelegatePassesExactlyItsArguments) {
    // The table is stored but not passed along: Call(5) logs "5" and not "t1,5". A caller that
    // wants it in the call has to hand it over, as the second call does.
    LuaDelegate d(Fn("rec"), Table("t1"));
    auto r = d.Call(5);
    EXPECT_EQ(Global("log"), "5;");
    EXPECT_EQ(r.type(), LUA_TSTRING);
    d.Call(Table("t1"), std::string("x"), true);
    EXPECT_EQ(Global("log"), "5;t1,x,true;");
    d.Dispose();
    EXPECT_FALSE(d.func.IsAlive());
    EXPECT_FALSE(d.self.IsAlive());
    // After Dispose a call does not throw; it returns an empty value and reaches no script.
    EXPECT_FALSE(d.Call(1).IsAlive());
    EXPECT_EQ(Global("log"), "5;t1,x,true;");
}

TEST_F(HoldersTest, LuaCallbackerCallsWithTableFirstAndKeepsItselfUntilRelease) {
    auto cb = core::CachePool::Instance().GetCache<LuaCallbacker>();
    cb->Init(Table("t1"), Fn("rec"));
    // A single bool is not forwarded, so the log shows only "t1". After another argument it is, as
    // in the call with the game object and false.
    cb->Call(true);
    cb->Call(true);
    cb->Call(3, 4);
    auto* go = engine::GameObject::Create("queue");
    cb->Call(go, false);
    EXPECT_EQ(Global("log"), "t1;t1;t1,3,4;t1,queue (Engine.Object),false;");

    auto bare = std::make_shared<LuaCallbacker>();
    // An empty table still takes the first place and arrives as nil.
    bare->Init({}, Fn("rec"));
    bare->Call(std::string("only"));
    EXPECT_EQ(Global("log"), "t1;t1;t1,3,4;t1,queue (Engine.Object),false;nil,only;");

    // This copy shares its reference with the member, so it shows that Release ends the reference
    // itself and does not merely clear the field.
    engine::lua::LuaFunction held = cb->mLuaFunc;
    cb->Release();
    EXPECT_FALSE(held.IsAlive());
    EXPECT_FALSE(cb->mLuaTable.IsAlive());
    cb->Call(true);  // released: nothing happens
    EXPECT_EQ(Global("log"), "t1;t1;t1,3,4;t1,queue (Engine.Object),false;nil,only;");

    auto failing = std::make_shared<LuaCallbacker>();
    failing->Init({}, Fn("boom"));
    EXPECT_THROW(failing->Call(true), LuaException);
}

TEST_F(HoldersTest, LuaObjectToolReplacesCallsAndOneShots) {
    LuaObjectTool tool;
    tool.AddCall("k", Table("t1"), Fn("rec"));
    engine::lua::LuaFunction first = tool.LuaDict["k"].func;
    Do("function rec2(self, p) log = log .. 'f2:' .. self.name .. ':' .. p .. ';' end");
    // Adding under a key already in use replaces the pair and disposes the old function, which the
    // copy in first makes visible.
    tool.AddCall("k", Table("t2"), Fn("rec2"));
    EXPECT_FALSE(first.IsAlive());
    tool.Call("k", "p");
    tool.Call("k", "q");
    tool.Call("missing", "x");
    EXPECT_EQ(Global("log"), "f2:t2:p;f2:t2:q;");

    // LuaCall removes the entry after calling it, so the second call finds nothing. Call leaves
    // the entry in place and ignores unknown keys.
    tool.LuaCall("k", "once");
    tool.LuaCall("k", "again");
    EXPECT_EQ(Global("log"), "f2:t2:p;f2:t2:q;f2:t2:once;");
    EXPECT_EQ(tool.LuaDict.count("k"), 0u);

    tool.AddCall("bad", {}, Fn("boom"));
    // An error leaves the function before the entry is removed, so "bad" stays until Destroy.
    EXPECT_THROW(tool.LuaCall("bad", "x"), LuaException);
    EXPECT_EQ(tool.LuaDict.count("bad"), 1u);
    tool.AddCall("nofunc", Table("t1"), {});
    tool.Call("nofunc", "x");
    // An entry without a function calls nothing but is still used up.
    tool.LuaCall("nofunc", "x");
    EXPECT_EQ(tool.LuaDict.count("nofunc"), 0u);
    engine::lua::LuaFunction bad = tool.LuaDict["bad"].func;
    tool.Destroy();
    EXPECT_TRUE(tool.LuaDict.empty());
    EXPECT_FALSE(bad.IsAlive());
}

TEST_F(HoldersTest, WukDelegateUtilAndStringDelegateFromScripts) {
    // The wrappers differ in what they pass: the argument alone, the table and the argument, or
    // the table alone. StringDelegate puts the table first only when it was given one.
    Do(R"(
        local cb1 = WukDelegateUtil.OnLuaCallback(rec)
        local cb2 = WukDelegateUtil.OnLuaCallback2(rec, t1)
        local cb3 = WukDelegateUtil.OnLuaVoidCallback(rec, t2)
        local cb4 = WukDelegateUtil.StringDelegate(rec)
        local cb5 = WukDelegateUtil.StringDelegate(rec, t2)
        cb1('a') cb2('b') cb3() cb4('c') cb5('d')
        text = tostring(WukDelegateUtil.New())
    )");
    EXPECT_EQ(Global("log"), "a;t1,b;t2;c;t2,d;");
    EXPECT_EQ(Global("text"), "WukDelegateUtil");

    // OnLuaCallback2 keeps the table's place even when the table is empty, so the script receives
    // nil and then "z".
    auto direct = WukDelegateUtil::OnLuaCallback2(Fn("rec"), {});
    direct("z");
    EXPECT_EQ(Global("log"), "a;t1,b;t2;c;t2,d;nil,z;");
}

TEST_F(HoldersTest, ScriptOwnedCallbackReleasesItsReferencesWhenCollected) {
    // One run before measuring puts one-time allocations into the baseline.
    Do("local cb = WukDelegateUtil.StringDelegate(function() end, setmetatable({}, {__mode = 'k'}))");
    lua_State* L = state_->L();
    lua_gc(L, LUA_GCCOLLECT, 0);
    int before = lua_gc(L, LUA_GCCOUNT, 0);
    for (int i = 0; i < 2000; ++i)
        Do("local t = {string.rep('x', 100)} local cb = WukDelegateUtil.StringDelegate(function() return t end, t)");
    // The first collection finalises the callbacks, which drops their references; the second can
    // then free the closures and tables those references kept alive. LUA_GCCOUNT answers in
    // kilobytes.
    lua_gc(L, LUA_GCCOLLECT, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    // 2000 leaked pairs would hold well over 200 KB.
    EXPECT_LT(lua_gc(L, LUA_GCCOUNT, 0) - before, 100);
}

TEST_F(HoldersTest, InvokeComponentFiresOnceAndRefusesASecondArming) {
    auto* go = engine::GameObject::Create("invoker");
    auto* inv = go->AddComponent<InvokeComponent>();
    inv->luaInvoke(Table("t1"), Fn("rec"), 0.1f);
    // While a pair is armed a second one is refused and logged, so t2 never appears in the log.
    inv->luaInvoke(Table("t2"), Fn("rec"), 0.1f);
    EXPECT_TRUE(console_->Contains("InvokeComponent already assignment"));
    Frame(0.05);
    EXPECT_EQ(Global("log"), "");
    // The two frames add up to 0.15 s, past the 0.1 s delay. The function receives the table and
    // then the component's game object.
    Frame(0.1);
    EXPECT_EQ(Global("log"), "t1,invoker (Engine.Object);");
    Frames(5, 0.1);
    EXPECT_EQ(Global("log"), "t1,invoker (Engine.Object);");
    engine::lua::LuaFunction held = inv->m_Func;
    inv->Release();
    Frame();
    EXPECT_FALSE(held.IsAlive());
    // Release gives up the function but leaves the game object usable.
    EXPECT_TRUE(go->transform() != nullptr);

    console_->Clear();
    auto* idle = engine::GameObject::Create("idle")->AddComponent<InvokeComponent>();
    // A component that was never armed must also go without logging an error.
    engine::Object::Destroy(idle);
    Frame();
    EXPECT_TRUE(console_->Texts(engine::LogType::Error).empty());
}

TEST_F(HoldersTest, InvokeComponentCancelKeepsThePair) {
    auto* inv = engine::GameObject::Create("c")->AddComponent<InvokeComponent>();
    inv->luaInvoke(Table("t1"), Fn("rec"), 0.1f);
    // Cancelling stops only the timer. The 0.3 s that follow bring no call, yet the function stays
    // referenced.
    inv->luaCancelInvoke();
    Frames(3, 0.1);
    EXPECT_EQ(Global("log"), "");
    EXPECT_TRUE(inv->m_Func.IsAlive());
}

}  // namespace
