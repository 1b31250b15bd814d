/*
 * Checks how script names become asset paths and how the loader opens, counts and refuses script
 * bundles. Tests write script files through the fixture, build a loader or a whole script main
 * over them, then read open and reference counts from the asset source. The pointer size given at
 * construction picks the folder, Lua for 8 and Lua32 for 4. A loader also becomes the process-wide
 * script reader, so its lifetime matters to whatever runs after it.
 */
#include <gtest/gtest.h>

#include "ScriptContentFixture.h"

using namespace vaskor;
using namespace vaskor::host;

namespace {

class LuaLoaderTest : public test::ScriptContentTest {};

TEST_F(LuaLoaderTest, RequireReadsTheAssetOfItsPointerWidthFromTheFoldersBundle) {
    struct Case {
        int pointerSize;
        const char* expect;
        const char* bundle;
        const char* other;
    };
    for (const Case& c : {Case{8, "64-bit a.b", "lua/a.motor3d.bytes", "lua32/a.motor3d.bytes"},
                          Case{4, "32-bit a.b", "lua32/a.motor3d.bytes", "lua/a.motor3d.bytes"}}) {
        SCOPED_TRACE(c.pointerSize);
        source_.reset();
        // Both folders hold the same module with different text, so the result of require and the
        // zero opens of the other bundle show which one was read.
        WriteMain("r = require('a.b')", "Lua");
        WriteMain("r = require('a.b')", "Lua32");
        Write("Lua/a/b.lua.bytes", "return '64-bit a.b'");
        Write("Lua32/a/b.lua.bytes", "return '32-bit a.b'");
        auto m = std::make_unique<LuaMain>(Options(c.pointerSize));
        m->RunMainScript();
        EXPECT_EQ(m->state()->GetTable("_G").Get<std::string>("r"), c.expect);
        EXPECT_EQ(source_->References(c.bundle), 1);
        EXPECT_EQ(source_->Opens(c.bundle), 1);
        EXPECT_EQ(source_->Opens(c.other), 0);
        // The main goes first, then the bundles with their loaded objects, so the second width
        // starts with none of the first round's bundles open.
        m.reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
    }
}

TEST_F(LuaLoaderTest, NamesMapToAssetPaths) {
    // Mapping a name needs no asset source, so null will do.
    LuaLoader loader(nullptr, 8);
    LuaLoader loader32(nullptr, 4);
    EXPECT_EQ(loader.AssetPathOf("ZandorStart.lua"), "Lua/ZandorStart.lua.bytes");
    EXPECT_EQ(loader.AssetPathOf("a/b"), "Lua/a/b.lua.bytes");
    EXPECT_EQ(loader.AssetPathOf("a/b.lua"), "Lua/a/b.lua.bytes");
    EXPECT_EQ(loader.AssetPathOf("my.dir/Mixed"), "Lua/my.dir/Mixed.lua.bytes");
    EXPECT_EQ(loader32.AssetPathOf("a/b.lua"), "Lua32/a/b.lua.bytes");
}

TEST_F(LuaLoaderTest, ABundleIsOpenedOnceForTwoScriptsAndItsDependenciesAreCounted) {
    Write("Lua/a/b.lua.bytes", "return 'b'");
    Write("Lua/a/c.lua.bytes", "return 'c'");
    Write("Lua/common/base.lua.bytes", "return 'base'");
    // A structured asset in lua/a referencing one in lua/common makes
    // lua/a depend on lua/common.
    Write("Lua/a/link.asset.m3d", R"({"kind": "data", "fields": {"ref": {"$asset": "Lua/common/base.lua.bytes"}}})");
    auto source = Source();
    LuaLoader loader(source, 8);
    EXPECT_EQ(loader.ReadFile("a/b").value_or("none"), "return 'b'");
    EXPECT_EQ(loader.ReadFile("a/c.lua").value_or("none"), "return 'c'");
    EXPECT_EQ(source->Opens("lua/a.motor3d.bytes"), 1);
    EXPECT_EQ(source->References("lua/a.motor3d.bytes"), 2);
    EXPECT_EQ(source->Opens("lua/common.motor3d.bytes"), 1);
    // Each read takes a reference on the script's bundle and on its dependency: two reads give 2
    // on both, though neither script lives in lua/common.
    EXPECT_EQ(source->References("lua/common.motor3d.bytes"), 2);
    // The text asset object is unloaded once its bytes are copied.
    for (auto* b : engine::AssetBundle::GetAllLoadedAssetBundles()) {
        if (b->name() != "lua/a.motor3d.bytes") continue;
        auto* t = b->LoadAsset<engine::TextAsset>("Assets/Lua/a/b.lua.bytes");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text(), "return 'b'");
    }
}

TEST_F(LuaLoaderTest, BadNamesAndMissingScriptsReadAsNoneAfterALogLine) {
    Write("Lua/a/b.lua.bytes", "return 'b'");
    auto source = Source();
    LuaLoader loader(source, 8);
    EXPECT_FALSE(loader.ReadFile(""));
    EXPECT_FALSE(loader.ReadZipFile(""));
    EXPECT_EQ(console_->Count("Lua文件名为空"), 2u);
    // Names from scripts never leave the script folders.
    EXPECT_FALSE(loader.ReadFile("../Lua/a/b"));
    EXPECT_FALSE(loader.ReadFile("a/../../Lua/a/b"));
    EXPECT_FALSE(loader.ReadFile("/etc/passwd"));
    // Followed literally, the first two names lead back to the existing Lua/a/b, so zero
    // references show they were refused before its bundle was taken.
    EXPECT_EQ(source->References("lua/a.motor3d.bytes"), 0);
    EXPECT_FALSE(loader.ReadFile("nothere/x"));
    EXPECT_TRUE(console_->Contains("无法加载nothere/x.lua"));
    // A missing asset in a present bundle: the bundle reference is taken all
    // the same (script bundles stay loaded), the read is none.
    EXPECT_FALSE(loader.ReadFile("a/missing"));
    EXPECT_TRUE(console_->Contains("无法加载a/missing.lua"));
    EXPECT_EQ(source->References("lua/a.motor3d.bytes"), 1);
}

TEST_F(LuaLoaderTest, TheLoaderIsTheProcessReaderWhileItLives) {
    auto* before = engine::lua::GetScriptReader();
    {
        LuaLoader loader(nullptr, 8);
        EXPECT_EQ(engine::lua::GetScriptReader(), &loader);
    }
    // Destruction leaves the reader null and does not bring back the earlier one, so the test
    // restores that itself.
    EXPECT_EQ(engine::lua::GetScriptReader(), nullptr);
    engine::lua::SetScriptReader(before);
}

}  // namespace
