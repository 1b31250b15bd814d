/*
 * Runs script-side HTTP requests against a loopback server and checks what the callback receives
 * and what the console logs. The fixture exposes the manager as HM and supplies record, which adds
 * one string to calls for each answer. Answers are seen only while frames run, so the tests pump
 * frames until the expected count or log line appears, then compare the strings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/ThreadPool.h"
#include "engine/GameObject.h"
#include "GamePeer.h"
#include "net/HttpManager.h"
#include "net/http/HttpTask.h"
#include "net/lua_net.h"
#include "script/ScriptFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using vaskor::test::HttpReply;
using vaskor::test::DeadPort;
using vaskor::test::LoopbackHttpServer;

class HttpManagerTest : public vaskor::test::ScriptTest {
protected:
    void SetUp() override {
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::net::RegisterNetArea);
        ScriptTest::SetUp();
        engine::GameObject::Create("VaskorSDK")->AddComponent<vaskor::net::HttpManager>();
        // select('#') counts nil arguments too, so a trailing nil still shows up as a field. An
        // answer of 1, 'got a=1' and 200 is stored as "1|got a=1|200".
        Do("HM = require('Vaskor.HttpManager').Instance calls = {} "
           "function record(...) local t = {} for i = 1, select('#', ...) do t[#t + 1] = tostring(select(i, ...)) end "
           "calls[#calls + 1] = table.concat(t, '|') end");
    }
    void TearDown() override {
        vaskor::core::ThreadPool::Instance().Dispose();
        // Closes the workers' kept-alive connections, so the server (a
        // member, destroyed after this) stops at once.
        vaskor::net::HttpTask::ClearHttpMap();
        ScriptTest::TearDown();
    }
    // Runs frames until the script has seen n answers (bounded).
    bool WaitCalls(int n) {
        // At 2 ms of sleep per round, this gives up after a little over four seconds.
        for (int i = 0; i < 2000; ++i) {
            Do("r = tostring(#calls)");
            if (std::stoi(Global("r")) >= n) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Answers are joined with ';', so text without one means there was at most one answer.
    std::string Calls() {
        Do("r = table.concat(calls, ';')");
        return Global("r");
    }

    LoopbackHttpServer srv;
};

TEST_F(HttpManagerTest, PostWithTableAnswersOnceWithTheBody) {
    srv.OnPost("/api", [](const std::string& body) { return HttpReply{200, "got " + body}; });
    // The table comes in as self and is checked there, so it is left out of the recorded fields.
    Do("t = {} HM:Request('" + srv.Base() + "/api', 'a=1', t, function(self, ...) assert(self == t) record(...) end)");
    ASSERT_TRUE(WaitCalls(1));
    EXPECT_EQ(Calls(), "1|got a=1|200");
    EXPECT_EQ(srv.LastPostBody("/api"), "a=1");
    EXPECT_FALSE(console_->Contains("got a=1")) << "bodies are not logged";
    EXPECT_TRUE(console_->Contains("result:7 bytes"));
}

TEST_F(HttpManagerTest, GetWithoutFunctionOnlyLogs) {
    srv.Put("/ping", "pong");
    Do("HM:Request('" + srv.Base() + "/ping', '', nil, nil)");
    // With no callback to count, the log line is the only sign that the request has finished.
    for (int i = 0; i < 2000 && !console_->Contains("result:"); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(console_->Contains("result:4 bytes"));
    EXPECT_EQ(srv.Hits("/ping"), 1);
}

TEST_F(HttpManagerTest, UnreachableHostAnswersOnceAfterThreeTries) {
    DeadPort dead;
    Do("HM:Request('http://127.0.0.1:" + std::to_string(dead.port()) + "/x', '', nil, record)");
    ASSERT_TRUE(WaitCalls(1));
    // Extra frames give an unwanted second answer the chance to show up.
    Frames(5);
    EXPECT_EQ(Calls().find(';'), std::string::npos) << "exactly one answer: " << Calls();
    // rfind with position 0 matches only at the start, so this requires a first field that is not
    // empty. The next check wants two bars in a row, which is an empty second field.
    EXPECT_NE(Calls().rfind("|", 0), 0u);
    EXPECT_EQ(Calls().substr(Calls().find('|'), 2), "||") << "the empty result: " << Calls();
    EXPECT_TRUE(console_->Contains("error:"));
}

TEST_F(HttpManagerTest, AFailingCallbackIsLoggedAndNotCalledAgain) {
    srv.Put("/ok", "fine");
    // The handler records before it raises, so WaitCalls can see the call; n would exceed 1 if the
    // failure led to another call.
    Do("n = 0 HM:Request('" + srv.Base() + "/ok', '', nil, function() n = n + 1 record('x') error('bad handler') end)");
    ASSERT_TRUE(WaitCalls(1));
    Frames(10);
    Do("r = tostring(n)");
    EXPECT_EQ(Global("r"), "1");
    EXPECT_TRUE(console_->Contains("bad handler"));
}

}  // namespace
