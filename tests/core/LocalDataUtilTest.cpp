/*
 * Tests LocalDataUtil, which keeps string values under keys in JSON files below the persistent
 * folder. Calls without a file name use ZandorGameFile.json through a cache, while calls that name
 * a file parse it afresh. An empty or absent key addresses the whole file text. The fixture's Read
 * and Write go straight to disk, so a test can tell cached content from stored content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/LocalDataUtil.h"
#include "support/EngineFixture.h"

namespace {

using vaskor::core::LocalDataUtil;
namespace fs = std::filesystem;

class LocalDataTest : public vaskor::test::EngineTest {
protected:
    std::string Folder() const { return persistent() + "/zandorLocalData"; }
    // A missing file reads as "", the same as an empty one.
    std::string Read(const std::string& name) const {
        std::ifstream in(Folder() + "/" + name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Changes the file without the cache noticing. The folder is created here because no store
    // call may have made it yet.
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories(Folder());
        std::ofstream(Folder() + "/" + name, std::ios::binary) << text;
    }
};

TEST_F(LocalDataTest, DefaultFileIsReadOnceAndRewrittenFromTheCache) {
    LocalDataUtil::SetLocalData("volume", "0.5");
    EXPECT_EQ(Read("ZandorGameFile.json"), R"({"volume":"0.5"})");
    Write("ZandorGameFile.json", R"({"volume":"changed behind our back"})");
    EXPECT_EQ(LocalDataUtil::GetLocalData("volume"), "0.5") << "served from the cache";
    EXPECT_EQ(LocalDataUtil::GetLocalData("missing"), "");
}

TEST_F(LocalDataTest, OtherFilesAreParsedAfreshAndCreatedWhenMissing) {
    // The read returns the fallback and also creates the file, with the colon of "guild:7" turned
    // into an underscore.
    EXPECT_EQ(LocalDataUtil::GetLocalData("k", "fallback", "guild:7"), "fallback");
    EXPECT_TRUE(fs::exists(Folder() + "/guild_7.json"));
    Write("guild_7.json", R"({"k":12,"b":true})");
    EXPECT_EQ(LocalDataUtil::GetLocalData("k", "", "guild:7"), "12") << "numbers read as their text";
    EXPECT_EQ(LocalDataUtil::GetLocalData("b", "", "guild:7"), "true");
}

TEST_F(LocalDataTest, DeleteByBarSeparatedKeys) {
    LocalDataUtil::SetLocalData("a", "1");
    LocalDataUtil::SetLocalData("b", "2");
    LocalDataUtil::SetLocalData("c", "3");
    // "zz" was not stored; an unknown key in the list is passed over.
    LocalDataUtil::DeleteLocalData("a|b|zz");
    EXPECT_EQ(Read("ZandorGameFile.json"), R"({"c":"3"})");
}

TEST_F(LocalDataTest, WholeFileFormsWriteAndDeleteAndDropTheCache) {
    LocalDataUtil::SetLocalData("x", "1");
    // Without a key, the value replaces the whole file. A cache kept from the line above would
    // still answer for "x".
    LocalDataUtil::SetLocalData(std::nullopt, R"({"y":"2"})");
    EXPECT_EQ(LocalDataUtil::GetLocalData("x"), "") << "no resurrection from a stale cache";
    EXPECT_EQ(LocalDataUtil::GetLocalData("y"), "2");
    LocalDataUtil::SetLocalData("", R"({"m":"v"})", "raw");
    EXPECT_EQ(LocalDataUtil::GetLocalData("m", "", "raw"), "v");
    LocalDataUtil::DeleteLocalData("", "raw");
    EXPECT_FALSE(fs::exists(Folder() + "/raw.json"));
    // Deleting a file that is already gone is no error.
    EXPECT_NO_THROW(LocalDataUtil::DeleteLocalData("", "raw"));
    // Deleting the default file must clear the cache too, or the next write would bring "y" back
    // beside "z".
    LocalDataUtil::DeleteLocalData("");
    LocalDataUtil::SetLocalData("z", "3");
    EXPECT_EQ(Read("ZandorGameFile.json"), R"({"z":"3"})");
}

TEST_F(LocalDataTest, NilValueRemovesTheKey) {
    LocalDataUtil::SetLocalData("a", "1");
    // The emptied file stays on disk as "{}".
    LocalDataUtil::SetLocalData("a", std::nullopt);
    EXPECT_EQ(Read("ZandorGameFile.json"), "{}");
}

TEST_F(LocalDataTest, NamesNeverLeaveTheFolder) {
    struct {
        // Each unwanted character becomes one underscore, so the three characters of "../" give
        // "___".
        const char* name;
        const char* file;
    } cases[] = {{"../escape", "___escape.json"}, {"a/b", "a_b.json"}, {"a\\b", "a_b.json"}, {"x:y", "x_y.json"}};
    for (auto& c : cases) {
        LocalDataUtil::SetLocalData("k", "v", c.name);
        EXPECT_TRUE(fs::exists(Folder() + "/" + c.file)) << c.name;
    }
    // The place "../escape" would reach if the name were used as it stands.
    EXPECT_FALSE(fs::exists(persistent() + "/escape.json"));
    // Directories are treated differently from file names: slashes are kept as nesting, and a
    // climbing path throws instead of being rewritten.
    EXPECT_THROW(LocalDataUtil::GetFullDirectory("../up"), std::runtime_error);
    EXPECT_EQ(LocalDataUtil::GetFullDirectory("EditorLogs/2026-01-01"), Folder() + "/EditorLogs/2026-01-01");
}

TEST_F(LocalDataTest, ANonObjectFileFailsKeyedCallsAndStaysUnchanged) {
    // Valid JSON, but an array has no keys. The set call must throw before it writes, so the file
    // keeps its text.
    Write("bad.json", "[1,2]");
    EXPECT_THROW(LocalDataUtil::GetLocalData("k", "", "bad"), std::runtime_error);
    EXPECT_THROW(LocalDataUtil::SetLocalData("k", "v", "bad"), std::runtime_error);
    EXPECT_EQ(Read("bad.json"), "[1,2]");
    EXPECT_EQ(LocalDataUtil::GetLocalData("", "", "bad"), "[1,2]") << "the whole-file read still works";
}

TEST_F(LocalDataTest, FilePathKeepsTheDoubleSeparator) {
    // POSIX treats the doubled slash as one, so this names the same file as a single slash would;
    // the test fixes the exact string.
    EXPECT_EQ(LocalDataUtil::GetFullFilePath("f"), Folder() + "//f.json");
}

}  // namespace
