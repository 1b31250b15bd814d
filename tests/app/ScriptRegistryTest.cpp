// The script interface as the composed client binds it: every row an area
// describes keeps the kind the registry gives it and is reachable by its
// name, and a development build names the rows nobody describes yet, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/ClientModules.h"
#include "engine/lua/Lua.h"
#include "root/FrameCollector.h"
#include "script/LuaBinder.h"
#include "support/EngineFixture.h"

namespace {

using vaskor::script::LuaBinder;

class ScriptRegistryTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        development_ = true;
        EngineTest::SetUp();
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        registrars_ = vaskor::app::ClientRegistrars();
        LuaBinder::Bind(state_->L(), registrars_);
    }
    void TearDown() override {
        state_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<engine::lua::LuaState> state_;
    std::vector<LuaBinder::Registrar> registrars_;
};

TEST_F(ScriptRegistryTest, DescribedRowsKeepTheRegistryKindAndAreReachableByName) {
    const auto& rows = LuaBinder::Plan();
    auto& registry = engine::lua::Registry::Instance();
    int reached = 0;
    for (const auto* list : {&rows.eager, &rows.lazy}) {
        const bool lazy = list == &rows.lazy;
        for (const auto& name : *list) {
            const engine::lua::ClassInfo* c = registry.Find(name);
            if (!c) continue;
            EXPECT_EQ(c->kind == engine::lua::RowKind::Lazy, lazy) << name;
            // Eager rows sit at their dotted path; lazy ones come by require.
            const std::string code = lazy ? "r = type(require('" + name + "'))"
                                          : "local t = _G for k in string.gmatch('" + name +
                                                "', '[^.]+') do t = t and t[k] end r = type(t)";
            state_->DoString(code);
            lua_getglobal(state_->L(), "r");
            EXPECT_STREQ(lua_tostring(state_->L(), -1), "table") << name;
            lua_pop(state_->L(), 1);
            ++reached;
        }
    }
    EXPECT_GT(reached, 0);
}

TEST_F(ScriptRegistryTest, RowsOfTheCoreAndContentAnswerTheirMembers) {
    // Each row reached by its registry name, one member called.
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"r = Vaskor.Core.Runtime.PathHelper.Combine('a/', '/b')", "a/b"},
        {"r = Vaskor.Core.Runtime.PathHelper.Separator", "/"},
        {"r = Vaskor.Core.Runtime.CommTools.CountSize(2048)", "2.00 K"},
        {"r = tostring(require('Vaskor.Core.Runtime.SceneZoom').Instance.maxZoomSize)", "20"},
        {"local z = require('Vaskor.Core.Runtime.SceneZoom').New() z:SetCurZoomSize(7) r = tostring(z.curZoomSize)", "7"},
        // through the singleton bases
        {"r = tostring(Vaskor.Asset.Runtime.AssetsLoaderManager.Instance:HasLoader('none'))", "false"},
        {"r = tostring(System.Collections.Generic.List_Vaskor_LuaBehaviour_LuaObjFeild.New().Count)", "0"},
        {"r = type(Vaskor.CoroutineUtil.Run)", "function"},
        {"Logman.InvokeLogWarning('from a script') r = 'ok'", "ok"},
        {"Logman.LogException('thrown in a script') r = 'ok'", "ok"},
        {"Logman.Init({'w'}) Logman.InvokeLogWarning('silenced') Logman.Init(nil) r = tostring(Logman.WarningEnable)", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        lua_pushnil(state_->L());
        lua_setglobal(state_->L(), "r");
        state_->DoString(c.code);
        lua_getglobal(state_->L(), "r");
        EXPECT_STREQ(lua_tostring(state_->L(), -1), c.expected);
        lua_pop(state_->L(), 1);
    }
    // Through the singleton bases: the destroyed flag lives for the process
    // (an earlier test may have set it), so the script must read the flag
    // as it stands.
    state_->DoString("r = tostring(Vaskor.Core.Runtime.FrameCollector.IsDestroy)");
    lua_getglobal(state_->L(), "r");
    EXPECT_STREQ(lua_tostring(state_->L(), -1), vaskor::root::FrameCollector::IsDestroy() ? "true" : "false");
    lua_pop(state_->L(), 1);
    EXPECT_TRUE(console_->Contains("from a script"));
    EXPECT_TRUE(console_->Contains("thrown in a script"));
    EXPECT_FALSE(console_->Contains("silenced"));
}

struct RegistryProbe {
    static int One() { return 1; }
};
void RegisterProbe(engine::lua::Registry& r) { r.Class<RegistryProbe>("Test.RegistryProbe").Method("One", &RegistryProbe::One); }

TEST_F(ScriptRegistryTest, ADevelopmentBuildListsTheRowsNobodyDescribesOnce) {
    const auto missing = LuaBinder::UndescribedRows();
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "Vaskor.LuaHelper"), missing.end());
    auto listed = [&] {
        const auto lines = console_->Texts(engine::LogType::Warning);
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& t) {
            return t.rfind("[LuaBinder] script rows no registrar describes yet (" +
                               std::to_string(LuaBinder::UndescribedRows().size()) + "):",
                           0) == 0 &&
                   t.find(" " + missing.front()) != std::string::npos;
        });
    };
    const auto before = listed();
    // A newly described class: the next bind lists the missing rows again,
    // the one after it does not. The class stays described for the process,
    // so only the first run of this test in a process describes it anew.
    static bool firstRun = true;
    const bool probeIsNew = std::exchange(firstRun, false);
    std::vector<LuaBinder::Registrar> more = registrars_;
    more.push_back(&RegisterProbe);
    for (int i = 0; i < 2; ++i) {
        engine::lua::LuaState s;
        s.OpenLibs();
        LuaBinder::Bind(s.L(), more);
    }
    EXPECT_EQ(listed(), before + (probeIsNew ? 1 : 0));
}

}  // namespace
