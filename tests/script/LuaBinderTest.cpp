/*
 * Checks how LuaBinder lays out the script modules, builds lazy classes on first use and reports
 * rows that no registrar describes. A toy class fills one lazy row so that its builds can be
 * counted, and a probe class is described late to trigger a new report. Registrars and described
 * classes last for the process while each test binds its own Lua state, so tests compare with a
 * value taken beforehand where earlier tests may have left a mark.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "ScriptFixture.h"
#include "core/Logman.h"

using namespace vaskor;
using namespace vaskor::script;

namespace {

// An area's class plugged into the skeleton's lazy row "Vaskor.LuaUtil".
struct ToyLuaUtil {
    // Counts builds over the whole process, so a test must compare with the value it read at its
    // start.
    static inline int opens = 0;
    static int Twice(int v) { return v * 2; }
};
void RegisterToyArea(engine::lua::Registry& r) {
    // The callback given to OnOpen runs when the lazy class is built in a state, not when it is
    // registered here.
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
    // The plan is read without an engine or a Lua state. Adding, removing or reordering rows
    // changes these counts and the first and last lazy names.
    const auto& plan = LuaBinder::Plan();
    EXPECT_EQ(plan.modules.size(), 37u);
    EXPECT_EQ(plan.eager.size(), 57u);
    EXPECT_EQ(plan.callbacks.size(), 7u);
    EXPECT_EQ(plan.lazy.size(), 91u);
    EXPECT_EQ(plan.lazy.front(), "Vaskor.XTimeline");
    EXPECT_EQ(plan.lazy.back(), "FxEffect.GPUInstanceTag");
}

TEST_F(LuaBinderTest, ModulesExistAndTheBindIsTimed) {
    // The line is captured because the base fixture creates console_ before it binds.
    EXPECT_TRUE(console_->Contains("Register lua type cost time: "));
    Do("r = type(Vaskor.Net) .. type(GameCore.UI.Scroll) .. type(FxEffect) .. type(Vaskor.Animation.Runtime.AnimationPlayer)");
    EXPECT_EQ(Global("r"), "tabletabletabletable");
    Do("r = type(WukDelegateUtil.OnLuaCallback) .. type(WukDelegateUtil.StringDelegate) .. type(Logman.LogDelegate)");
    EXPECT_EQ(Global("r"), "functionfunctionfunction");
}

TEST_F(LuaBinderTest, AreaClassPluggedIntoALazyRowIsBuiltOnce) {
    int before = ToyLuaUtil::opens;
    // rawget bypasses metamethods, so looking for the class here does not build it.
    Do("r = tostring(rawget(Vaskor, 'LuaUtil'))");
    EXPECT_EQ(Global("r"), "nil");
    Do("local a = require('Vaskor.LuaUtil') local b = require('Vaskor.LuaUtil') "
       "r = tostring(rawequal(a, b)) .. a.Twice(21) .. tostring(Vaskor.LuaUtil == a)");
    // The parts are "true" for the same table from both requires, 42 for Twice(21), and "true" for
    // the field holding that table.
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
    // The C++ call goes through the function the script assigned, so its text is appended to the
    // same Lua string.
    core::Logman::Log("from c++");
    EXPECT_EQ(Global("seen"), "hellofrom c++");
    Do("Logman.LogEnable = false r = tostring(Logman.LogEnable)");
    EXPECT_EQ(Global("r"), "false");
    // Runs before TearDown closes the Lua state that owns the function assigned above.
    core::Logman::Init();
}

// The script area's own test program describes only the script area's rows
// (and the toy class): every other area's rows are undescribed here by
// construction, which is what the development build's report is for.
struct RegistryProbe {
    static int One() { return 1; }
};
void RegisterProbe(engine::lua::Registry& r) { r.Class<RegistryProbe>("Test.RegistryProbe").Method("One", &RegistryProbe::One); }

class LuaBinderDevelopmentTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, since Boot copies it into the engine options.
        development_ = true;
        ScriptTest::SetUp();
    }
};

TEST_F(LuaBinderDevelopmentTest, ListsTheRowsNobodyDescribesOnceUntilMoreAreDescribed) {
    const auto missing = LuaBinder::UndescribedRows();
    ASSERT_FALSE(missing.empty());
    EXPECT_NE(std::find(missing.begin(), missing.end(), "Vaskor.LuaHelper"), missing.end()) << "a ui row";
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "Logman"), missing.end()) << "a row of the script area";
    EXPECT_EQ(report_.undescribed, missing);
    auto listed = [&] {
        const auto lines = console_->Texts(engine::LogType::Warning);
        // rfind with position 0 is a prefix test: the line must start with the header carrying the
        // row count and also name the first missing row. The probe is not among the missing rows,
        // so that count still fits after it is described.
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& t) {
            return t.rfind("[LuaBinder] script rows no registrar describes yet (" + std::to_string(missing.size()) + "):",
                           0) == 0 &&
                   t.find(" " + missing.front()) != std::string::npos;
        });
    };
    const auto before = listed();
    // A newly described class: the next bind lists the missing rows again,
    // the one after it does not. The class stays described for the process,
    // so only the first run of this test in a process describes it anew.
    static bool firstRun = true;
    // exchange hands back the old value: true on the first run, false when the test is repeated in
    // the same process.
    const bool probeIsNew = std::exchange(firstRun, false);
    const LuaBinder::Registrar more[] = {&RegisterProbe};
    for (int i = 0; i < 2; ++i) {
        engine::lua::LuaState s;
        s.OpenLibs();
        LuaBinder::Bind(s.L(), more);
    }
    EXPECT_EQ(listed(), before + (probeIsNew ? 1 : 0));
}

}  // namespace
