/*
 * Tests the logging calls of Logman and Log, the replaceable callbacks behind them, and the
 * SocketLog component that copies marked lines to a file. Callbacks and enable flags are static
 * state which Init sets up again, silencing the levels it is given. Most tests swap or silence
 * callbacks, log, and then look at what the fixture's console capture received.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/Log.h"
#include "core/LogWrites.h"
#include "core/Logman.h"
#include "core/SocketLog.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::core;
using engine::LogType;

class LoggingTest : public vaskor::test::EngineTest {
protected:
    // A swapped callback would carry over into the next test, and several here capture locals that
    // are gone once the test body ends. Init therefore runs before the base class tears down.
    void TearDown() override {
        Logman::Init();
        EngineTest::TearDown();
    }
};

TEST_F(LoggingTest, InitSilencesListedLevelsOnly) {
    Logman::Init({"l"});
    Logman::Log("info-1");
    // Log::c is silenced together with Logman::Log, so both share the one level.
    Log::c("info-2");
    Logman::LogWarning("warn-1");
    Logman::LogError("err-1");
    EXPECT_FALSE(Logman::LogEnable);
    EXPECT_FALSE(console_->Contains("info-"));
    EXPECT_TRUE(console_->Contains("warn-1"));
    EXPECT_TRUE(console_->Contains("err-1"));
    Logman::Init();
    Logman::Log("info-3");
    EXPECT_TRUE(Logman::LogEnable);
    EXPECT_TRUE(console_->Contains("info-3"));
}

TEST_F(LoggingTest, WhetherALevelWritesFollowsEverySwapOfItsCallback) {
    Logman::Init({"l"});
    EXPECT_FALSE(LogWrites(Logman::Log));
    EXPECT_FALSE(AssetLogWrites());
    EXPECT_TRUE(LogWrites(Logman::LogError));
    // This callback does nothing either, yet it counts as writing. Only null and Logman's own
    // empty functions count as silent.
    Logman::Log.Set([](std::string_view) {});  // a script's own callback
    EXPECT_TRUE(LogWrites(Logman::Log));
    EXPECT_TRUE(AssetLogWrites());
    Logman::Log.Set(&Logman::EmptyLog);
    EXPECT_FALSE(LogWrites(Logman::Log));
    Logman::Log.Set(nullptr);
    EXPECT_FALSE(LogWrites(Logman::Log));
    Logman::LogFormat.Set(&Logman::EmptyLogFormat);
    EXPECT_FALSE(LogWrites(Logman::LogFormat));
    Logman::Init();
    EXPECT_TRUE(LogWrites(Logman::Log));
    EXPECT_TRUE(LogWrites(Logman::LogFormat));
    EXPECT_TRUE(AssetLogWrites());
}

TEST_F(LoggingTest, UnknownAndAbsentEntriesSilenceNothing) {
    // Matching is case-sensitive: "L" and "W" are as unknown as "x", and an absent entry is
    // skipped.
    std::vector<std::optional<std::string>> items = {std::nullopt, "L", "x", "W"};
    Logman::Init(items);
    Logman::Log("i");
    Logman::LogWarning("w");
    Logman::LogError("e");
    EXPECT_EQ(console_->Lines().size(), 3u);
    EXPECT_TRUE(Logman::LogEnable && Logman::WarningEnable && Logman::ErrorEnable && Logman::ExceptionEnable);
}

TEST_F(LoggingTest, ScriptAssignedCallbackIsReplacedByInit) {
    std::vector<std::string> seen;
    Logman::Log.Set([&](std::string_view m) { seen.emplace_back(m); });
    Logman::Log("to-script");
    Logman::Init();
    Logman::Log("to-console");
    EXPECT_EQ(seen, (std::vector<std::string>{"to-script"}));
    EXPECT_TRUE(console_->Contains("to-console"));
}

TEST_F(LoggingTest, BareErrorIgnoresTheFlagFormattedErrorHonoursIt) {
    // Set directly, without Init, so the error callback stays in place and only a check of the
    // flag can hold back a line.
    Logman::ErrorEnable = false;
    Log::e("bare");
    Log::e("fmt {0}", 1);
    EXPECT_TRUE(console_->Contains("bare"));
    EXPECT_FALSE(console_->Contains("fmt"));
}

TEST_F(LoggingTest, DumpsOfPointsAndValues) {
    Log::a(std::vector<engine::Vector3>{{1, 2, 3}, {0, 0, 0}, {-1, 0.5f, 2}});
    Log::c(1, "two", 3.5);
    Log::a(std::vector<std::vector<int>>{{1, 2}, {3}});
    auto lines = console_->Texts(LogType::Log);
    ASSERT_EQ(lines.size(), 3u);
    // Points print one per line after their index, with at least one decimal.
    EXPECT_EQ(lines[0], "0 : (1.0, 2.0, 3.0),\n1 : (0.0, 0.0, 0.0),\n2 : (-1.0, 0.5, 2.0),\n");
    EXPECT_EQ(lines[1], "1, two, 3.5");
    EXPECT_EQ(lines[2], "0:\n    1\n    2\n1:\n    3\n");
    // ToStr leaves a separator after the last element, unlike the argument list above, which ends
    // without one.
    EXPECT_EQ(Log::ToStr(std::vector<int>{4, 5}), "4, 5, ");
    EXPECT_EQ(Log::ToStr(std::vector<int>{}), "");
}

TEST_F(LoggingTest, FormatWithBadIndexIsNotACrash) {
    // Index 7 has no argument and "x" is no number; both placeholders stay in the text as written.
    Logman::LogFormat("a {0} b {7} c {x}", 1);
    EXPECT_TRUE(console_->Contains("a 1 b {7} c {x}"));
}

TEST_F(LoggingTest, HexColorHasSixLowerCaseDigitsInRange) {
    for (int i = 0; i < 50; ++i) {
        std::string h = Log::GetHEXColor();
        ASSERT_EQ(h.size(), 6u);
        for (int k = 0; k < 3; ++k) {
            // Each pair of digits is one channel: in "64c8fe", k = 1 takes "c8", which is 200.
            // From 100 (0x64) up, a channel fills two digits without padding.
            int v = std::stoi(h.substr(static_cast<size_t>(k) * 2, 2), nullptr, 16);
            EXPECT_GE(v, 100);
            EXPECT_LE(v, 254);
        }
        EXPECT_EQ(h.find_first_of("ABCDEF"), std::string::npos);
    }
}

TEST_F(LoggingTest, SwappingCallbacksWhileWorkersLogIsSafe) {
    std::atomic<bool> stop{false};
    std::atomic<int> delivered{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            while (!stop) Logman::Log("worker line");
        });
    for (int i = 0; i < 2000; ++i) {
        // The callback refers to delivered, and workers may still be inside it after a swap, so
        // delivered must outlive them.
        Logman::Log.Set([&](std::string_view) { delivered++; });
        Logman::Init({"l"});
    }
    stop = true;
    // Joining before the last swap keeps a worker from adding to delivered after the final
    // callback has set it.
    for (auto& t : workers) t.join();
    // The last swap wins for every thread.
    Logman::Log.Set([&](std::string_view) { delivered = -1000; });
    // A new thread must see the last callback. Increments alone could not give -1000, so the value
    // shows which callback ran.
    std::thread([] { Logman::Log("after"); }).join();
    EXPECT_EQ(delivered.load(), -1000);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(LoggingTest, SocketLogCopiesMarkedMainThreadLines) {
    auto* go = engine::GameObject::Create("console");
    auto* sl = go->AddComponent<SocketLog>();
    // The component's path is filled in only after a frame has run.
    Frame();
    ASSERT_FALSE(sl->path().empty());
    EXPECT_NE(sl->path().find("/zandorLocalData/EditorLogs/"), std::string::npos);
    engine::Debug::Log("Socket_Log:connect");
    engine::Debug::Log("unrelated line");
    std::thread([] { engine::Debug::Log("Socket_Log:from worker"); }).join();
    // Copied now, because sl goes away with its object once the next frame carries out the
    // Destroy.
    std::string path = sl->path();
    engine::Object::Destroy(go);
    Frame();
    std::string body = ReadAll(path);
    // An entry ends with the message, without its marker, then CRLF and a line of 67 dashes.
    EXPECT_NE(body.find(" connect\r\n" + std::string(67, '-') + "\r\n"), std::string::npos);
    EXPECT_EQ(body.find("unrelated"), std::string::npos);
    EXPECT_EQ(body.find("from worker"), std::string::npos);
    EXPECT_EQ(body.find("Socket_Log:"), std::string::npos);
}

TEST_F(LoggingTest, SocketLogWithLoggingOffCreatesAnEmptyFile) {
    // Switched off before the component is added. Its file is still created, but a marked line no
    // longer reaches it.
    Logman::SocketLogEnable = false;
    auto* go = engine::GameObject::Create("console");
    auto* sl = go->AddComponent<SocketLog>();
    Frame();
    engine::Debug::Log("Socket_Log:connect");
    std::string path = sl->path();
    engine::Object::Destroy(go);
    Frame();
    // Restored by hand, ahead of the checks, so that later tests find SocketLog enabled.
    Logman::SocketLogEnable = true;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadAll(path), "");
}

}  // namespace
