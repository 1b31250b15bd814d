#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "core/Logman.h"

using namespace vaskor;
using namespace vaskor::script;

namespace {

// An area's class plugged into the skeleton's lazy row "Vaskor.LuaUtil".
struct ToyLuaUtil {
    static inline int opens = 0;
    static int Twice(int v) { return v * 2; }
};
void RegisterToyArea(engine::lua::Registry& r) {
    r.Class<ToyLuaUtil>("Vaskor.LuaUtil", engine::lua::RowKind::Lazy).Method("Twice", &ToyLuaUtil::Twice).OnOpen([](lua_State*) {
        ++ToyLuaUtil::opens;
    });
}

class LuaBinderTest : public test::ScriptTest {
protected:
    void SetUp() override {
        LuaBinder::AddRegistrar(&RegisterToyArea);
        ScriptTest::SetUp();
    }
};

TEST(LuaBinderPlanTest, SkeletonHoldsEveryOwnRow) {
    const auto& plan = LuaBinder::Plan();
    EXPECT_EQ(plan.modules.size(), 37u);
    EXPECT_EQ(plan.eager.size(), 57u);
    EXPECT_EQ(plan.callbacks.size(), 7u);
    EXPECT_EQ(plan.lazy.size(), 91u);
    EXPECT_EQ(plan.lazy.front(), "Vaskor.XTimeline");
    EXPECT_EQ(plan.lazy.back(), "FxEffect.GPUInstanceTag");
}

TEST_F(LuaBinderTest, ModulesExistAndTheBindIsTimed) {
    EXPECT_TRUE(console_->Contains("Register lua type cost time: "));
    Do("r = type(Vaskor.Net) .. type(GameCore.UI.Scroll) .. type(FxEffect) .. type(Vaskor.Animation.Runtime.AnimationPlayer)");
    EXPECT_EQ(Global("r"), "tabletabletabletable");
    Do("r = type(WukDelegateUtil.OnLuaCallback) .. type(WukDelegateUtil.StringDelegate) .. type(Logman.LogDelegate)");
    EXPECT_EQ(Global("r"), "functionfunctionfunction");
}

TEST_F(LuaBinderTest, AreaClassPluggedIntoALazyRowIsBuiltOnce) {
    int before = ToyLuaUtil::opens;
    Do("r = tostring(rawget(Vaskor, 'LuaUtil'))");
    EXPECT_EQ(Global("r"), "nil");
    Do("local a = require('Vaskor.LuaUtil') local b = require('Vaskor.LuaUtil') "
       "r = tostring(rawequal(a, b)) .. a.Twice(21) .. tostring(Vaskor.LuaUtil == a)");
    EXPECT_EQ(Global("r"), "true42true");
    EXPECT_EQ(ToyLuaUtil::opens, before + 1);
}

TEST_F(LuaBinderTest, InvokeComponentIsLazyAndAMissingModuleFails) {
    Do("r = tostring(rawget(Vaskor, 'InvokeComponent'))");
    EXPECT_EQ(Global("r"), "nil");
    Do("r = type(require('Vaskor.InvokeComponent').luaInvoke)");
    EXPECT_EQ(Global("r"), "function");
    Do("local ok, e = pcall(require, 'Vaskor.Net.SocketConnection') r = tostring(ok)");
    EXPECT_EQ(Global("r"), "false");
}

TEST_F(LuaBinderTest, ScriptsSwapLogmanDelegates) {
    Do("seen = '' Logman.Log = function(s) seen = seen .. s end Logman.Log('hello')");
    core::Logman::Log("from c++");
    EXPECT_EQ(Global("seen"), "hellofrom c++");
    Do("Logman.LogEnable = false r = tostring(Logman.LogEnable)");
    EXPECT_EQ(Global("r"), "false");
    core::Logman::Init();
}

}  // namespace
