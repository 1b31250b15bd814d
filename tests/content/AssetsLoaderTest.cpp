/*
 * Drives the asset loaders from Lua scripts and checks the results from both sides. Scripts fetch
 * a loader by name, start loads and receive answers through callbacks that append to a global log
 * string. The C++ side steps the engine, reads that log back as text, and inspects the loader's
 * counts, the reference map and the console. A separate small fixture at the end checks that a
 * script can read and write a component field.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "OnDemandFixture.h"
#include "content/DynPrefabObject.h"
#include "content/lua_content.h"
#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"

namespace {

using namespace vaskor;
using content::AssetsLoaderManager;

// Every answer appends "<object name or nil>|<param.p>|<id>;" to `log`.
const char* kHelpers = R"(
log = ""
Mgr = Vaskor.Asset.Runtime.AssetsLoaderManager
owner = {}
function OnAsset(self, obj, param, id)
  log = log .. string.format("%s|%s|%d;", obj and obj.name or "nil", param and param.p or "nil", id)
  last = obj
end
function OnDead(self, param) log = log .. "dead|" .. tostring(self) .. "|" .. param.p .. ";" end
)";

// Each test gets its own Lua state on top of the on-demand content set, started with
// ui.motor3d.bytes named apart so that loads from it need a download first.
class AssetsLoaderTest : public test::OnDemandTest {
protected:
    void SetUp() override {
        OnDemandTest::SetUp();
        WriteStandardSet();
        StartContent({"ui.motor3d.bytes"});
        script::LuaBinder::AddRegistrar(&content::RegisterContentArea);
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L());
        // Runs after Bind, because the helper script indexes the bound Vaskor tables as it loads
        // and would raise an error without them.
        state_->DoString(kHelpers);
    }
    void TearDown() override {
        // The Lua state may still hold references to engine objects, so it is closed while the
        // base fixture is still up.
        state_.reset();
        OnDemandTest::TearDown();
    }
    // Wraps the expression in tostring, so every result arrives as text: nil becomes "nil" and a
    // boolean "true" or "false". The value passes through the global __r, and the pop leaves the
    // Lua stack balanced.
    std::string Eval(const std::string& expr) {
        state_->DoString("__r = tostring(" + expr + ")");
        lua_State* L = state_->L();
        lua_getglobal(L, "__r");
        std::string out = luaL_checkstring(L, -1);
        lua_pop(L, 1);
        return out;
    }
    std::unique_ptr<engine::lua::LuaState> state_;
};

TEST_F(AssetsLoaderTest, TwoLoadsOfOneAssetAreCountedTwiceAndNeedTwoHandBacks) {
    state_->DoString(R"(
      l = Mgr.Instance:GetLoader("A")
      id0 = l:LoadAssetASync("common/a.txt", owner, OnAsset, { p = "one" })
      id1 = l:LoadAssetASync("common/a.txt", owner, OnAsset, { p = "two" })
    )");
    EXPECT_EQ(Eval("id0 .. ',' .. id1"), "0,1");
    ASSERT_TRUE(StepUntil([&] { return Eval("log") != ""; }));
    // The wait ends at the first answer; one more step leaves room for the second before the exact
    // log is compared.
    Step();
    EXPECT_EQ(Eval("log"), "a|one|0;a|two|1;");
    auto l = AssetsLoaderManager::Instance().GetLoader("A");
    ASSERT_EQ(l->LoadedCount(), 1u);
    state_->DoString("l:UnLoadAsset(last)");
    // LoadedCount counts distinct objects, not loads. Two loads of a.txt show as 1, the first
    // hand-back leaves 1, and the second brings it to 0.
    EXPECT_EQ(l->LoadedCount(), 1u);
    state_->DoString("l:UnLoadAsset(last)");
    EXPECT_EQ(l->LoadedCount(), 0u);
    EXPECT_TRUE(loader_->RefMap().empty());
    state_->DoString("l:UnLoadAsset(nil)");
    EXPECT_TRUE(console_->Contains("卸载资源时发生错误，资源为空!!"));
}

TEST_F(AssetsLoaderTest, AStoppedLoadIsNeverAnsweredAndItsObjectIsHandedBack) {
    // Covers three kinds of id: one in progress, a negative one that is reported as illegal, and
    // 42, which this loader never gave out.
    state_->DoString(R"(
      l = Mgr.Instance:GetLoader("S")
      id = l:LoadAssetASync("fx/b.txt", owner, OnAsset, { p = "s" })
      l:StopAsyncLoad(id)
      l:StopAsyncLoad(-3)
      l:StopAsyncLoad(42)
    )");
    // Several steps give a late answer the chance to appear, so the empty log means something.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Eval("log"), "");
    EXPECT_TRUE(loader_->RefMap().empty());
    EXPECT_EQ(AssetsLoaderManager::Instance().GetLoader("S")->LoadedCount(), 0u);
    EXPECT_TRUE(console_->Contains("异步加载过程ID -3 非法"));
    EXPECT_TRUE(console_->Contains("ID : S 的资源已经加载完成或者ID未使用"));
}

TEST_F(AssetsLoaderTest, ReleaseHandsEverythingBackAndSilencesPendingDownloads) {
    state_->DoString(R"(
      l = Mgr.Instance:GetLoader("R")
      for i = 1, 3 do obj = l:LoadAssetSync("common/a.txt") end
      pending = l:LoadAssetASync("ui/Panel.prefab", owner, OnAsset, { p = "late" })
    )");
    auto l = AssetsLoaderManager::Instance().GetLoader("R");
    // Three synchronous loads of one asset give one loaded entry, and the download is counted
    // separately.
    EXPECT_EQ(l->LoadedCount(), 1u);
    EXPECT_EQ(l->PendingDownloads(), 1u);
    EXPECT_EQ(loader_->RefMap().size(), 1u);
    EXPECT_EQ(Eval("Mgr.Instance:ReleaseLoader('R')"), "true");
    EXPECT_TRUE(loader_->RefMap().empty());
    EXPECT_EQ(content::FileSync::Instance().PendingRequests(), 0u);
    // The download still completes; nobody is called.
    ASSERT_TRUE(StepUntil([&] { return File("ui.motor3d.bytes")->FileState() == content::VFile::State::InLocal; }));
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(Eval("log"), "");
    // Released: refused, answered with (nil, param) and -1; released again: false.
    EXPECT_EQ(Eval("l:LoadAssetASync('common/a.txt', owner, OnDead, { p = 'q' })"), "-1");
    // The first field is "nil" because OnDead receives nil where a live callback would get its
    // owner, followed by the param table.
    EXPECT_EQ(Eval("log"), "dead|nil|q;");
    EXPECT_TRUE(console_->Contains("已经被释放!!"));
    EXPECT_EQ(Eval("Mgr.Instance:ReleaseLoader(l)"), "false");
    // The name is free again after the release, so asking for it gives a living loader while the
    // old reference stays dead.
    EXPECT_EQ(Eval("Mgr.Instance:GetLoader('R').LoaderAlive"), "true");
    EXPECT_EQ(Eval("Mgr.Instance:GetLoader('') == nil"), "true");
}

TEST_F(AssetsLoaderTest, ADownloadKeepsItsIdThroughTheLoadAndLocalBundlesNeedNoDownload) {
    state_->DoString(R"(
      l = Mgr.Instance:GetLoader("D")
      local0 = l:LoadAssetASync("fx/b.txt", owner, OnAsset, { p = "fx" })
      remote1 = l:LoadAssetASync("ui/Panel.prefab", owner, OnAsset, { p = "ui" })
      empty = l:LoadAssetASync("", owner, OnAsset, { p = "e" })
      checked = false
      localCheck = l:CheckAndDownLoad("fx/b.txt", owner, function() checked = true end, {})
    )");
    // Ids count up from 0 in call order, whether or not a download is needed. An empty path gives
    // -2, and a bundle already local makes the check return true.
    EXPECT_EQ(Eval("local0 .. ',' .. remote1 .. ',' .. empty .. ',' .. tostring(localCheck)"), "0,1,-2,true");
    ASSERT_TRUE(StepUntil([&] { return Eval("log").find("|ui|") != std::string::npos; }));
    // The exact log also shows that the empty path was never answered, since no entry with "e"
    // appears.
    EXPECT_EQ(Eval("log"), "b|fx|0;Panel|ui|1;");
    EXPECT_EQ(Eval("checked"), "false");
}

}  // namespace

namespace {

class DynamicResScriptTest : public vaskor::test::EngineTest {};

TEST_F(DynamicResScriptTest, ScriptsReadAndWriteTheResourceId) {
    using namespace vaskor;
    script::LuaBinder::AddRegistrar(&content::RegisterContentArea);
    engine::lua::LuaState state;
    state.OpenLibs();
    script::LuaBinder::Bind(state.L());
    auto* go = engine::GameObject::Create("Res");
    auto* res = go->AddComponent<content::DynamicRes>();
    res->ApplyTemplateData(nlohmann::json{{"resId", 41}});
    lua_State* L = state.L();
    // Pushed as a plain engine object, so the script reaches resId through the object's bound
    // type. lua_setglobal then pops the value.
    engine::lua::Stack<engine::Object*>::Push(L, res);
    lua_setglobal(L, "res");
    state.DoString("require('Vaskor.DynamicRes') seen = res.resId res.resId = seen + 1");
    // The script reads 41 from the template data and writes back 41 + 1, so 42 proves both
    // directions.
    EXPECT_EQ(res->resId, 42);
}

}  // namespace
