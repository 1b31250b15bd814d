/*
 * Runs Lua chunks against the script module Vaskor.LocalDataUtil and checks the values scripts get
 * back as well as the JSON text left on disk. The fixture registers the script area's classes,
 * lets the base fixture boot the engine and bind a Lua state, then keeps the module in the Lua
 * global LD. Tests pass results out through Lua globals, which Global reads as text, while Read
 * returns a file's exact bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LocalDataUtil.h"
#include "script/NotificationCenter.h"
#include "script/ScriptFixture.h"

namespace {

namespace fs = std::filesystem;
using vaskor::core::LocalDataUtil;

class LocalDataScriptTest : public vaskor::test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar has to be added before the base SetUp, because that is where
        // LuaBinder::Bind runs.
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::script::RegisterCoreScriptingArea);
        ScriptTest::SetUp();
        // Every test has its own temporary folder, so a map cached by an earlier test must not
        // carry over into this one.
        LocalDataUtil::ResetCache();
        Do("LD = require('Vaskor.LocalDataUtil')");
    }
    std::string Folder() const { return persistent() + "/zandorLocalData"; }
    std::string Read(const std::string& name) const {
        std::ifstream in(Folder() + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Runs `code` in a protected call; answers the error text, "" when it ran.
    std::string Error(const std::string& code) {
        // The empty string counts as true in Lua, so "ok and ''" yields '' on success and never
        // falls through to tostring(e).
        Do("local ok, e = pcall(function() " + code + " end) err = ok and '' or tostring(e)");
        return Global("err");
    }
};

TEST_F(LocalDataScriptTest, DefaultFileKeyedFormsAndNumbersAsText) {
    Do("LD.SetLocalData('volume', 0.5) LD.SetLocalData('name', 'x') v = LD.GetLocalData('volume') n = LD.GetLocalData('zz')");
    EXPECT_EQ(Global("v"), "0.5");
    // A missing key without a default reads as an empty string; a Lua nil would have come back
    // from Global as "nil".
    EXPECT_EQ(Global("n"), "");
    EXPECT_EQ(Read("ZandorGameFile.json"), R"({"volume":"0.5","name":"x"})");
    // The bar separates several keys in one call, and the absent key zz does not disturb the
    // removal of volume.
    Do("LD.DeleteLocalData('volume|zz')");
    EXPECT_EQ(Read("ZandorGameFile.json"), R"({"name":"x"})");
    Do("LD.SetLocalData('name', nil)");
    EXPECT_EQ(Read("ZandorGameFile.json"), "{}") << "a nil value removes the key";
}

TEST_F(LocalDataScriptTest, NamedFilesWholeFileFormsAndTheCache) {
    Do("p = LD.GetLocalData('k', 'fallback', 'guild:7')");
    EXPECT_EQ(Global("p"), "fallback");
    // The keyed read alone is enough to create the file, and the colon of guild:7 becomes an
    // underscore in its name.
    EXPECT_TRUE(fs::exists(Folder() + "/guild_7.json"));
    // A whole-file write of the default file drops the cached map: the old key
    // does not come back with the next keyed write.
    Do("LD.SetLocalData('old', '1') LD.SetLocalData(nil, '{\"y\":\"2\"}', 'ZandorGameFile') LD.SetLocalData('z', '3') "
       "o = LD.GetLocalData('old') y = LD.GetLocalData('y')");
    EXPECT_EQ(Global("o"), "");
    EXPECT_EQ(Global("y"), "2");
    EXPECT_EQ(Read("ZandorGameFile.json"), R"({"y":"2","z":"3"})");
    Do("LD.DeleteLocalData('') LD.SetLocalData('w', '4')");
    EXPECT_EQ(Read("ZandorGameFile.json"), R"({"w":"4"})") << "a whole-file delete drops the cache too";
    Do("LD.SetLocalData('', '{\"m\":\"v\"}', 'raw') m = LD.GetLocalData('m', '', 'raw') whole = LD.GetLocalData('', 'none', 'raw')");
    EXPECT_EQ(Global("m"), "v");
    EXPECT_EQ(Global("whole"), R"({"m":"v"})");
    // Both nil and '' select the whole file, and the second call repeats the delete once the file
    // has been removed.
    Do("LD.DeleteLocalData(nil, 'raw') LD.DeleteLocalData('', 'raw') gone = LD.GetLocalData('', 'none', 'raw')");
    EXPECT_EQ(Global("gone"), "none");
    EXPECT_TRUE(fs::exists(Folder())) << "no temporary file is left behind either";
    for (auto& e : fs::directory_iterator(Folder())) EXPECT_EQ(e.path().extension(), ".json") << e.path();
}

TEST_F(LocalDataScriptTest, FileNamesNeverLeaveTheFolder) {
    // Each dot and slash becomes one underscore, so the six characters of ../../ give six
    // underscores. The four backslashes reach the module as one, after C++ and Lua have each
    // halved them.
    Do("LD.SetLocalData('k', 'v', '../../escape') LD.SetLocalData('k', 'v', 'a/b') LD.SetLocalData('k', 'v', 'a\\\\b')");
    EXPECT_TRUE(fs::exists(Folder() + "/______escape.json"));
    EXPECT_TRUE(fs::exists(Folder() + "/a_b.json"));
    EXPECT_FALSE(fs::exists(persistent() + "/escape.json"));
    // This is the place ../../escape would resolve to, two levels above the data folder.
    EXPECT_FALSE(fs::exists(fs::path(persistent()).parent_path() / "escape.json"));
}

TEST_F(LocalDataScriptTest, WrongArgumentCountsAndBadFilesAreScriptErrors) {
    struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"LD.SetLocalData('a')", "invalid arguments to method: Vaskor.LocalDataUtil.SetLocalData"},
        {"LD.GetLocalData('a', 'b')", "invalid arguments to method: Vaskor.LocalDataUtil.GetLocalData"},
        {"LD.DeleteLocalData()", "invalid arguments to method: Vaskor.LocalDataUtil.DeleteLocalData"},
        {"LD.SetLocalData('a', 'b', 'c', 'd')", "invalid arguments to method: Vaskor.LocalDataUtil.SetLocalData"},
    };
    for (auto& c : cases) EXPECT_NE(Error(c.call).find(c.error), std::string::npos) << c.call << " -> " << Error(c.call);
    fs::create_directories(Folder());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // script opens the file.
    std::ofstream(Folder() + "/bad.json") << "[1,2]";
    EXPECT_NE(Error("LD.SetLocalData('k', 'v', 'bad')").find("not a JSON object"), std::string::npos);
    // The refused write leaves the file's content as it was.
    EXPECT_EQ(Read("bad.json"), "[1,2]");
    Do("s = tostring(LD.New())");
    EXPECT_EQ(Global("s"), "Vaskor.LocalDataUtil");
}

}  // namespace
