/*
 * Runs a LuaMain host against real packed scripts: the tests write Lua sources, the fixture packs
 * them into bundles, and the host runs the main script and caches its global functions as hooks.
 * Results come back through Lua globals read with Eval, through the console log, and through what
 * the host reports about its hooks. Scripts must be written before Started() or Options(), since
 * the bundles are built there unless a source already exists. Eval needs a live state, so after
 * Destroy the log and the host's own answers are what is left to check.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScriptContentFixture.h"
#include "engine/Engine.h"

using namespace vaskor;
using namespace vaskor::host;

namespace {

// Every hook appends its name (and the pause flag) to the global `calls`.
const char* kAllHooks = R"(
calls = {}
local function note(s) calls[#calls + 1] = s end
function ReStart() note('ReStart') end
function Update() note('Update') end
function LateUpdate() note('LateUpdate') end
function FixedUpdate() note('FixedUpdate') end
function LowMemory() note('LowMemory') end
function Destroy() Logman.Log('script Destroy ran') end
function OnApplicationPause(p) note('Pause:' .. tostring(p) .. ':' .. select('#', p)) end
)";

using LuaMainTest = test::ScriptContentTest;

// The expected string is exact, so it also shows that starting the host calls none of these hooks:
// the first entry comes from the explicit FixedUpdate.
TEST_F(LuaMainTest, HooksAreForwardedInOrderWithTheirArguments) {
    WriteMain(kAllHooks);
    auto m = Started();
    m->FixedUpdate();
    m->Update();
    m->LateUpate();
    m->OnApplicationPause(true);
    m->OnApplicationPause(false);
    m->ReStart();
    // Low memory has no forwarder call here; the engine's event reaches the script through the
    // subscription that the host holds.
    engine::Engine::RaiseLowMemory();
    EXPECT_EQ(Eval(*m, "table.concat(calls, ',')"),
              "FixedUpdate,Update,LateUpdate,Pause:true:1,Pause:false:1,ReStart,LowMemory");
    EXPECT_TRUE(m->lowMemorySubscribed());
    // Forwarders run again and again on one Lua stack, so a single value left behind per call
    // would pile up. Zero means that each call above popped what it pushed.
    EXPECT_EQ(lua_gettop(m->state()->L()), 0);
}

// Only Update exists. The six other names are logged by the lookup in CacheHooks, and asking
// HasHook afterwards must not add a second line.
TEST_F(LuaMainTest, MissingHooksAreSkippedAndLoggedOnceWhenLookedUp) {
    WriteMain("n = 0 function Update() n = n + 1 end");
    auto m = Started();
    for (const char* h : {"ReStart", "LateUpdate", "FixedUpdate", "LowMemory", "Destroy", "OnApplicationPause"}) {
        EXPECT_FALSE(m->HasHook(h)) << h;
        EXPECT_EQ(console_->Count(std::string("global function ") + h + " not exists"), 1u) << h;
    }
    // The subscription depends on the hook: with no LowMemory function in the script, the host
    // does not listen to the engine's event.
    EXPECT_FALSE(m->lowMemorySubscribed());
    m->ReStart();
    m->LateUpate();
    m->FixedUpdate();
    m->OnApplicationPause(true);
    engine::Engine::RaiseLowMemory();
    m->Update();
    // The forwarders without a hook returned quietly, and the one Update call took n from 0 to 1.
    EXPECT_EQ(Eval(*m, "n"), "1");
    EXPECT_EQ(console_->Count("global function Update not exists"), 0u);
}

// The script raises an error on its first Update only. n grows before the error, so the failed
// call counts too: n is 1 after the throw and 2 after the second call, which returns normally.
TEST_F(LuaMainTest, AFailingHookThrowsWithItsTracebackAndStaysCached) {
    WriteMain("n = 0\nfunction Update()\n  n = n + 1\n  if n == 1 then error('boom in update') end\nend");
    auto m = Started();
    try {
        m->Update();
        FAIL() << "the script error did not reach the caller";
    } catch (const engine::lua::LuaException& e) {
        EXPECT_NE(e.message().find("boom in update"), std::string::npos);
        EXPECT_NE(e.traceback().find("stack traceback"), std::string::npos);
        EXPECT_NE(e.traceback().find("ZandorStart.lua"), std::string::npos);
    }
    EXPECT_TRUE(m->HasHook("Update"));
    // The error path has to clean the stack as well, including the message and whatever was pushed
    // to build the traceback.
    EXPECT_EQ(lua_gettop(m->state()->L()), 0);
    m->Update();
    EXPECT_EQ(Eval(*m, "n"), "2");
}

// A null `thrown` still requires a LuaException but leaves its text open; a null `logged` skips
// the log check. The first script defines Update before it fails, so the final check shows that a
// global left by a half-run script does not count as a hook.
TEST_F(LuaMainTest, AFailingOrMissingMainScriptFailsTheRunWithItsReason) {
    struct Case {
        const char* file;
        const char* code;
        const char* thrown;  // in the error that reaches the caller
        const char* logged;
    } cases[] = {
        {"Lua/ZandorStart.lua.bytes", "function Update() end\nerror('main failed')", "main failed", nullptr},
        {"Lua/other.lua.bytes", "x = 1", nullptr, "无法加载ZandorStart.lua"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Order matters between cases: open bundles are unloaded before their files go, and the
        // source folder is emptied so that the first case's main script is not packed into the
        // second. Dropping source_ makes Options() build again instead of reusing the earlier
        // bundles.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        std::filesystem::remove_all(src());
        std::filesystem::remove_all(out());
        source_.reset();
        Write(c.file, c.code);
        console_->Clear();
        auto m = std::make_unique<LuaMain>(Options());
        try {
            m->RunMainScript();
            ADD_FAILURE() << "the main script's failure did not reach the caller";
        } catch (const engine::lua::LuaException& e) {
            if (c.thrown) EXPECT_NE(e.message().find(c.thrown), std::string::npos) << e.message();
        }
        if (c.logged) EXPECT_TRUE(console_->Contains(c.logged));
        EXPECT_FALSE(m->HasHook("Update")) << "no hook of a failed run";
    }
}

// After Reset the forwarders and the engine's event reach no script, yet the Lua state lives on,
// which is why Eval can still read an empty `calls`.
TEST_F(LuaMainTest, ResetDropsTheHooksAndTheLowMemorySubscriptionUntilCachedAgain) {
    WriteMain(kAllHooks);
    auto m = Started();
    m->Reset();
    EXPECT_FALSE(m->lowMemorySubscribed());
    m->Update();
    engine::Engine::RaiseLowMemory();
    EXPECT_EQ(Eval(*m, "#calls"), "0");
    // The state and what the scripts built stay; a second run recaches.
    m->state()->DoString("kept = 'yes'");
    // Running the script again replaces `calls` with a new table, while `kept` survives because
    // the state is the same. One event then gives "LowMemory" plus "yes"; a subscription left over
    // from before the Reset would have added a second "LowMemory".
    m->RunMainScript();
    m->CacheHooks();
    engine::Engine::RaiseLowMemory();
    EXPECT_EQ(Eval(*m, "table.concat(calls, ',') .. kept"), "LowMemoryyes");
}

TEST_F(LuaMainTest, DestroyCallsTheHookThenClosesTheStateAndEveryReferenceIsInert) {
    WriteMain(kAllHooks);
    auto m = Started();
    // These references are held outside the host and outlive its state, so they must notice the
    // closing by themselves.
    engine::lua::LuaFunction held = m->state()->GetFunction("Update");
    engine::lua::LuaTable calls = m->state()->GetTable("calls");
    ASSERT_TRUE(held.IsAlive());
    m->Destroy();
    // The Destroy hook writes to the log rather than to `calls`, because the table can no longer
    // be read once Destroy returns.
    EXPECT_TRUE(console_->Contains("script Destroy ran"));
    EXPECT_EQ(m->state(), nullptr);
    EXPECT_EQ(m->getLuaMem(), 0);
    EXPECT_FALSE(held.IsAlive());
    EXPECT_FALSE(calls.IsAlive());
    // A dead function does nothing when called and a dead table has length 0; neither may touch
    // the closed state.
    EXPECT_NO_THROW(held.Call());
    EXPECT_EQ(calls.Length(), 0);
    for (const char* h : {"ReStart", "Update", "LateUpdate", "FixedUpdate", "LowMemory", "Destroy", "OnApplicationPause"})
        EXPECT_FALSE(m->HasHook(h)) << h;
    EXPECT_FALSE(m->lowMemorySubscribed());
    // Forwarders after the quit reach no script.
    EXPECT_NO_THROW({
        m->Update();
        m->LateUpate();
        m->FixedUpdate();
        m->OnApplicationPause(true);
        m->ReStart();
        engine::Engine::RaiseLowMemory();
        m->Destroy();
    });
    // The second Destroy inside the block above found no state and did not run the hook again.
    EXPECT_EQ(console_->Count("script Destroy ran"), 1u);
}

// Unlike Update, an error in this hook does not reach the caller: it is logged, and closing goes
// on. An exception escaping from Destroy would fail the test here.
TEST_F(LuaMainTest, AFailingDestroyHookStillClosesTheState) {
    WriteMain("function Destroy() error('destroy failed') end");
    auto m = Started();
    m->Destroy();
    EXPECT_EQ(m->state(), nullptr);
    EXPECT_TRUE(console_->Contains("destroy failed"));
}

TEST_F(LuaMainTest, LibrariesOpenAndProcessAccessIsClosed) {
    WriteMain("");
    auto m = Started();
    EXPECT_EQ(Eval(*m, "require('cjson').encode({a = 1}) .. require('cjson.safe').encode({1})"), "{\"a\":1}[1]");
    // 12 and 10 share only bit 8, and 1 or 2 gives 3, so the joined text is "83".
    EXPECT_EQ(Eval(*m, "bit.band(12, 10) .. require('bit').bor(1, 2)"), "83");
    EXPECT_EQ(Eval(*m, "type(os.execute) .. type(io.popen) .. type(package.loadlib)"), "nilnilnil");
    // Started() defaults to a build that is not for development, so the socket loader is not
    // registered.
    EXPECT_EQ(Eval(*m, "package.preload['socket.core']"), "nil");
    // The areas the host links are registered: their lazy classes open.
    EXPECT_EQ(Eval(*m, "type(require('Vaskor.Net.SocketConnection')) .. type(require('Vaskor.NotificationCenter'))"),
              "tabletable");
    EXPECT_EQ(Eval(*m, "type(WukDelegateUtil) .. type(Logman)"), "tabletable");
    EXPECT_EQ(lua_gettop(m->state()->L()), 0);
    EXPECT_EQ(m->state()->searchPaths().size(), 1u);
}

TEST_F(LuaMainTest, SocketCoreIsOfferedOnlyInDevelopmentBuilds) {
    WriteMain("");
    auto m = Started(8, true);
    // A build without LuaSocket says so in the log instead.
    if (m->state()->socketEnabled()) {
        EXPECT_EQ(Eval(*m, "type(package.preload['socket.core'])"), "function");
        // Being listed in package.preload proves only that a loader exists; requiring the module
        // runs it.
        EXPECT_EQ(Eval(*m, "type(require('socket.core').gettime)"), "function");
    } else {
        EXPECT_TRUE(console_->Contains("socket.core is not part of this build"));
    }
}

TEST_F(LuaMainTest, DofileAndLoadfileReadThroughTheScriptReaderOnly) {
    WriteMain("");
    // Written before Started(), because a file added after the bundles are built would not be in
    // them.
    Write("Lua/util/helper.lua.bytes", "return 'from bundle'");
    // A real file beside the process that the old globals would have read.
    std::ofstream(dir_.path() / "outside.lua") << "return 'from disk'";
    auto m = Started();
    // Names are resolved as script names, with or without the extension: both forms reach
    // "Lua/util/helper.lua.bytes".
    EXPECT_EQ(Eval(*m, "dofile('util/helper.lua')"), "from bundle");
    EXPECT_EQ(Eval(*m, "loadfile('util/helper')()"), "from bundle");
    const std::string disk = (dir_.path() / "outside.lua").string();
    // loadfile reports a failure as nil plus a message, while dofile raises, hence the pcall
    // below. Eval keeps just the first value, so pcall's message is dropped and "false" remains.
    EXPECT_EQ(Eval(*m, "select(2, loadfile('" + disk + "')) ~= nil and loadfile('" + disk + "') == nil"), "true");
    EXPECT_EQ(Eval(*m, "pcall(dofile, '" + disk + "')"), "false");
    // Stock dofile without a name reads standard input; here it must fail instead.
    EXPECT_EQ(Eval(*m, "pcall(dofile)"), "false");
}

TEST_F(LuaMainTest, AMainScriptWithAFlippedByteInItsBundleNeverRuns) {
    WriteMain("ran = 'yes' function Update() end");
    Source();  // builds the bundles
    // Damage the script's bytes in whichever bundle holds them.
    bool flipped = false;
    for (const auto& e : std::filesystem::directory_iterator(out())) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Finding the literal in the raw file relies on the script text being stored uncompressed.
        const size_t at = bytes.find("'yes'");
        if (at == std::string::npos) continue;
        // `at` is the opening quote, so the next byte is the "y". Replacing it keeps the length
        // and leaves valid Lua, so nothing but the checksum can tell the difference.
        bytes[at + 1] = 'Y';
        std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << bytes;
        flipped = true;
    }
    // Without a changed bundle the checks below would prove nothing, so the test stops here.
    ASSERT_TRUE(flipped);
    // Options() reuses the source made above. Building again at this point would overwrite the
    // damaged bundle with a good one.
    auto m = std::make_unique<LuaMain>(Options());
    EXPECT_THROW(m->RunMainScript(), engine::lua::LuaException);
    EXPECT_TRUE(console_->Contains("CRC-32 mismatch"));
    EXPECT_FALSE(m->HasHook("Update"));
    // Still nil, so the failure came before the first statement of the script ran.
    EXPECT_EQ(Eval(*m, "ran"), "nil");
}

}  // namespace
