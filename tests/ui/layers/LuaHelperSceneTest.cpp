/*
 * Runs LuaHelper's scene loading and unloading against real scene bundles, with Lua functions as
 * callbacks. SetUp writes and builds the bundles before the bundle and scene managers start, then
 * defines the Lua side. Each callback receives the table passed with the request, and the growing
 * text shows which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/AssetContentFixture.h"
#include "content/GameSceneManager.h"
#include "engine/lua/LuaState.h"
#include "ui/layers/LuaHelper.h"

namespace {

using namespace vaskor;
using ui::LuaHelper;

// Scene bundles built by the test; script callbacks record "<table name>"
// into the global text `calls`.
class LuaHelperSceneTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        // The pieces join to a scene with one root object, for example [{"name":"CityRoot"}],
        // which the test later looks up by name.
        for (std::string name : {"World", "City"}) WriteScene(name, R"([{"name":")" + name + R"(Root"}])");
        ASSERT_TRUE(Build());
        content::AssetBundleManager::Instance().Init();
        content::GameSceneManager::Instance().Init();
        lua_.OpenLibs();
        lua_.DoString(R"(
            calls = ''
            function onScene(self) calls = calls .. self.name .. ';' end
            function Calls() return calls end
            world = {name = 'world'}
            city = {name = 'city'}
            cityGone = {name = 'cityGone'})");
    }
    void TearDown() override {
        content::GameSceneManager::DestroyInstance();
        lua_.Close();
        AssetContentTest::TearDown();
    }
    std::string Calls() { return lua_.GetFunction("Calls").Invoke<std::string>(); }
    engine::lua::LuaFunction OnScene() { return lua_.GetFunction("onScene"); }
    engine::lua::LuaTable T(const char* name) { return lua_.GetTable(name); }

    engine::lua::LuaState lua_;
};

TEST_F(LuaHelperSceneTest, LoadAndUnloadCallTheScriptWithItsTable) {
    EXPECT_TRUE(LuaHelper::IsStartScene("Scenes/Launch"));
    EXPECT_FALSE(LuaHelper::IsStartScene("Scenes/World/World"));

    // Single mode, not made active; then City additively, not active either:
    // no stacked scene is marked active.
    auto op = LuaHelper::LoadLevelASync("Scenes/World/World", false, T("world"), OnScene(), false);
    ASSERT_TRUE(op);
    // The callback does not run inside the load call; it waits for the next frame.
    EXPECT_EQ(Calls(), "");
    Frame();
    EXPECT_EQ(Calls(), "world;");
    ASSERT_TRUE(LuaHelper::LoadLevelASync("Scenes/City/City", true, T("city"), OnScene(), false));
    Frame();
    EXPECT_EQ(Calls(), "world;city;");
    auto roots = LuaHelper::GetRootGameObjects("City");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "CityRoot");
    EXPECT_TRUE(LuaHelper::GetRootGameObjects("Nowhere").empty());

    // Loading a loaded scene calls back at once, without an operation.
    EXPECT_EQ(LuaHelper::LoadLevelASync("Scenes/City/City", true, T("city"), OnScene(), false), nullptr);
    // No frame has run since the call, so the extra "city;" was added synchronously. Callers must
    // be ready for their callback before the load function returns.
    EXPECT_EQ(Calls(), "world;city;city;");

    // Loading and unloading take the scene path, while root objects are looked up by the bare
    // scene name.
    ASSERT_TRUE(LuaHelper::UnLoadLevelASync("Scenes/City/City", T("cityGone"), OnScene()));
    Frame();
    EXPECT_EQ(Calls(), "world;city;city;cityGone;") << "called without an active stacked scene";
    EXPECT_TRUE(LuaHelper::GetRootGameObjects("City").empty());
}

}  // namespace
