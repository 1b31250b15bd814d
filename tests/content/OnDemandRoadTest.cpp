/*
 * Runs a Lua script against the asset loader manager and follows one asynchronous prefab load from
 * the request to the script's callback, with the missing bundles coming from the test server. The
 * content is laid out first with some bundles held back, then the script runs and issues its load
 * at once; stepping frames drives the download, the load and the answer. Script and checks meet in
 * two places, the Lua globals and the loader named "PanelLoader". A server fault is set before the
 * script starts, so that it already holds when the request goes out.
 */
#include <gtest/gtest.h>

#include "OnDemandFixture.h"
#include "content/VFileLocalInfo.h"
#include "content/lua_content.h"
#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"

namespace {

using namespace vaskor;
using content::VFile;
using State = VFile::State;

// A script asks a named loader for a template whose bundle ("ui") and one
// of its two dependencies ("common") are not on the device.
const char* kScript = R"(
log = ""
local Mgr = Vaskor.Asset.Runtime.AssetsLoaderManager
local owner = { tag = "owner" }
local function OnPanel(self, obj, param, id)
  log = log .. string.format("%s|%s|%s|%d;", self and self.tag or "nil", obj and obj.name or "nil",
                             param and param.p or "nil", id)
end
loader = Mgr.Instance:GetLoader("PanelLoader")
needed = loader:NeedDownload("ui/Panel.prefab")
firstId = loader:LoadAssetASync("ui/Panel.prefab", owner, OnPanel, { p = "x" }, false)
function Release() return Mgr.Instance:ReleaseLoader("PanelLoader") end
)";

class OnDemandRoadTest : public test::OnDemandTest {
protected:
    void StartScript() {
        // Added before Bind, so that the Vaskor.Asset names exist by the time DoString runs the
        // script.
        script::LuaBinder::AddRegistrar(&content::RegisterContentArea);
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        script::LuaBinder::Bind(state_->L());
        state_->DoString(kScript);
    }
    void TearDown() override {
        // The Lua state closes first, while the content its globals refer to still exists.
        state_.reset();
        OnDemandTest::TearDown();
    }
    // Nil and booleans become words and the rest goes through luaL_checkstring, which also
    // converts numbers: an id of 0 reads as "0". An empty log means that no callback has run yet.
    std::string Global(const char* name) {
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        std::string out = lua_isnil(L, -1) ? "nil" : (lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                                                           : luaL_checkstring(L, -1));
        // Popped only after the copy into out, because Lua may collect a string that is no longer
        // on the stack.
        lua_pop(L, 1);
        return out;
    }
    std::unique_ptr<engine::lua::LuaState> state_;
};

TEST_F(OnDemandRoadTest, TheScriptGetsItsObjectAfterTheBundleAndItsMissingDependencyAreDownloaded) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    ASSERT_EQ(File("ui.motor3d.bytes")->FileState(), State::None);
    ASSERT_EQ(File("fx.motor3d.bytes")->FileState(), State::InLocal);
    StartScript();
    EXPECT_EQ(Global("needed"), "true");
    EXPECT_EQ(Global("firstId"), "0");
    auto loader = content::AssetsLoaderManager::Instance().GetLoader("PanelLoader");
    // One entry stands for the whole request, although two bundles have to come.
    EXPECT_EQ(loader->PendingDownloads(), 1u);

    ASSERT_TRUE(StepUntil([&] { return !Global("log").empty(); })) << "no answer";
    EXPECT_EQ(Global("log"), "owner|Panel|x|0;");
    for (const char* b : {"ui.motor3d.bytes", "common.motor3d.bytes"}) {
        EXPECT_EQ(File(b)->FileState(), State::InLocal) << b;
        EXPECT_TRUE(std::filesystem::is_regular_file(Local(b))) << b;
        EXPECT_EQ(server.Hits("/" + File(b)->DownloadPath()), 1) << b;
    }
    EXPECT_EQ(server.Hits("/" + File("fx.motor3d.bytes")->DownloadPath()), 0);
    auto lines = content::VFileLocalInfo().GetRecordList();
    ASSERT_TRUE(lines);
    // One record for each downloaded bundle; fx was on the device from the start and adds none.
    EXPECT_EQ(lines->size(), 2u);
    EXPECT_EQ(loader->LoadedCount(), 1u);
    EXPECT_EQ(loader->PendingDownloads(), 0u);
    EXPECT_EQ(loader->PendingLoads(), 0u);
    EXPECT_EQ(loader_->RefMap().size(), 1u);

    // Releasing the loader hands the object back to the asset loader.
    state_->DoString("released = Release()");
    EXPECT_EQ(Global("released"), "true");
    EXPECT_EQ(loader_->RefMap().size(), 0u);
    EXPECT_FALSE(loader->LoaderAlive);
}

TEST_F(OnDemandRoadTest, AMissingDependencyOnTheServerAnswersTheScriptWithNil) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    // Only the dependency fails. The ui bundle itself is served, so the nil shows that one lost
    // dependency fails the whole load.
    server.Fault("/" + File("common.motor3d.bytes")->DownloadPath(), test::HttpFault::NotFound);
    StartScript();
    ASSERT_TRUE(StepUntil([&] { return !Global("log").empty(); })) << "no answer";
    EXPECT_EQ(Global("log"), "owner|nil|x|0;");
    EXPECT_EQ(File("common.motor3d.bytes")->FileState(), State::DownloadError);
    auto loader = content::AssetsLoaderManager::Instance().GetLoader("PanelLoader");
    EXPECT_EQ(loader->PendingDownloads(), 0u);
    EXPECT_EQ(loader->PendingLoads(), 0u);
    EXPECT_EQ(loader->LoadedCount(), 0u);
    EXPECT_TRUE(console_->Contains("Download Asset Error:ui/Panel.prefab"));
    // The answer came once; later frames add nothing.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Global("log"), "owner|nil|x|0;");
}

}  // namespace
