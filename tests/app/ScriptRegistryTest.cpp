// The script interface as the composed client binds it: every own row of the
// registry is described by an area, keeps the kind the registry gives it and
// is reachable from a script by its name, so a development build has no
// undescribed rows to list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Pushes the names as a script list.
void PushNames(lua_State* L, const std::vector<std::string>& names) {
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (size_t i = 0; i < names.size(); ++i) {
        lua_pushlstring(L, names[i].data(), names[i].size());
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

TEST_F(ScriptRegistryTest, EveryOwnRowIsReachableFromAScriptUnderItsKind) {
    const auto& rows = LuaBinder::Plan();
    lua_State* L = state_->L();
    PushNames(L, rows.eager);
    lua_setglobal(L, "eager");
    PushNames(L, rows.lazy);
    lua_setglobal(L, "lazy");
    lua_createtable(L, static_cast<int>(rows.callbacks.size()), 0);
    for (size_t i = 0; i < rows.callbacks.size(); ++i) {
        PushNames(L, {rows.callbacks[i].first, rows.callbacks[i].second});
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    lua_setglobal(L, "callbacks");
    // Eager rows sit at their dotted path from the bind on; a lazy row's
    // first require returns its table, which then sits at its path; a
    // callback constructor is a function of its module.
    state_->DoString(R"(
        local function at(path)
            local ok, v = pcall(function()
                local t = _G
                for k in string.gmatch(path, '[^.]+') do
                    if type(t) ~= 'table' then return nil end
                    t = t[k]
                end
                return t
            end)
            return ok and v or nil
        end
        local missing = {}
        local function miss(what) missing[#missing + 1] = what end
        for _, n in ipairs(eager) do
            if type(at(n)) ~= 'table' then miss('eager ' .. n) end
        end
        for _, cb in ipairs(callbacks) do
            local m = at(cb[1])
            if type(m) ~= 'table' or type(m[cb[2]]) ~= 'function' then miss('callback ' .. cb[1] .. '.' .. cb[2]) end
        end
        for _, n in ipairs(lazy) do
            local ok, t = pcall(require, n)
            if not ok then miss('lazy ' .. n .. ': ' .. tostring(t))
            elseif type(t) ~= 'table' then miss('lazy ' .. n .. ' gives a ' .. type(t))
            elseif at(n) ~= t then miss('lazy ' .. n .. ' is not at its path after require') end
        end
        r = table.concat(missing, '; ')
    )");
    lua_getglobal(L, "r");
    EXPECT_STREQ(lua_tostring(L, -1), "");
    lua_pop(L, 1);

    // The kind each registrar gave its row is the registry's.
    auto& registry = engine::lua::Registry::Instance();
    for (const auto* list : {&rows.eager, &rows.lazy}) {
        const bool lazy = list == &rows.lazy;
        for (const auto& name : *list) {
            const engine::lua::ClassInfo* c = registry.Find(name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_EQ(c->kind == engine::lua::RowKind::Lazy, lazy) << name;
        }
    }
    for (const auto& [module, name] : rows.callbacks) EXPECT_NE(registry.FindCallback(module, name), nullptr) << name;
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

TEST_F(ScriptRegistryTest, EveryRowIsDescribedSoADevelopmentBuildListsNone) {
    EXPECT_EQ(LuaBinder::UndescribedRows(), std::vector<std::string>{});
    engine::lua::LuaState s;
    s.OpenLibs();
    const auto report = LuaBinder::Bind(s.L(), registrars_);
    EXPECT_TRUE(report.undescribed.empty());
    EXPECT_FALSE(console_->Contains("[LuaBinder] script rows no registrar describes yet"));
}

}  // namespace
