// The connection as scripts see it: a real Lua state bound with the net
// area, a real peer on 127.0.0.1, frames driven by the engine fixture.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GamePeer.h"
#include "core/Config.h"
#include "engine/Dispatcher.h"
#include "engine/TextResources.h"
#include "engine/lua/Lua.h"
#include "net/SocketConnection.h"
#include "net/lua_net.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"

namespace {

using namespace vaskor;
using test::DeadPort;
using test::GamePeer;
using namespace std::chrono_literals;

// Every call of the callback becomes "count|arg1|arg2..." in `events`; a
// table argument reads "tbl" when it is `obj`, "other" otherwise.
constexpr const char* kRecorder = R"(
SC = require('Vaskor.Net.SocketConnection')
events = {}
obj = {}
function record(...)
    local t = {tostring(select('#', ...))}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        if type(v) == 'table' then v = (v == obj) and 'tbl' or 'other' end
        t[#t + 1] = tostring(v)
    end
    events[#events + 1] = table.concat(t, '|')
end
function obj.On(self, ...) record(self, ...) end
)";

// Each test drives both ends from one thread: Do runs script code, GamePeer acts as the server,
// and frames deliver events to the callback. Events are compared as strings that begin with the
// argument count, so an extra or missing argument fails the comparison.
class ScriptConnectionTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&net::RegisterNetArea);
        ScriptTest::SetUp();
        Do(kRecorder);
    }
    // Drops the loaded configuration as well, so that a key set by one test does not stay in
    // memory for the next.
    void TearDown() override {
        ScriptTest::TearDown();
        core::Config::Destroy();
    }

    std::vector<std::string> Events() { return Strings("events"); }
    // The C++ connection behind the script's global `name`.
    net::SocketConnection* Native(const char* name) {
        // The pointer is borrowed from the Lua object: it must not be used once the script's
        // connection is collected or the state is closed. The pop leaves the stack as it was
        // found.
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        auto* c = engine::lua::Stack<net::SocketConnection*>::Get(L, -1);
        lua_pop(L, 1);
        return c;
    }
    // Runs frames until pred holds (bounded).
    bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // A frame runs before the first check, so even a condition that already holds costs
            // one frame. The deadline is tested after the condition, so the last frame still
            // counts.
            Frame();
            if (pred()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
    }
    // Passes with more than n events too; tests that need an exact number check it afterwards.
    bool PumpUntilEvents(size_t n) {
        return PumpUntil([&] { return Events().size() >= n; });
    }
    // conn = New(record) connected to the peer, its connect event seen.
    void ConnectTo(GamePeer& peer, const std::string& create = "SC.New(record)") {
        // Expects an empty event list and a callback that records without a table in front. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        Do("conn = " + create + " conn:Connect('127.0.0.1', " + std::to_string(peer.port()) + ", 5000)");
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(PumpUntilEvents(1));
        ASSERT_EQ(Events()[0], "2|net_connect|0");
    }
};

TEST_F(ScriptConnectionTest, TenSendsInOneFrameAndTheAnswersArriveInOrder) {
    GamePeer peer;
    EXPECT_EQ(Eval("SC.New(record).IsConnected"), "false");
    ConnectTo(peer);
    EXPECT_EQ(Eval("conn.IsConnected"), "true");

    // All ten sends run in one script call with no frame in between. The sizes grow from 705 to
    // 7006 characters, so the frames differ in length and a mix-up in order or boundaries shows.
    Do("for i = 1, 10 do conn:SendData('msg-' .. i .. string.rep('x', i * 700)) end");
    std::vector<std::string> expected{"2|net_connect|0"};
    for (int i = 1; i <= 10; ++i) {
        const std::string text = "msg-" + std::to_string(i) + std::string(i * 700, 'x');
        // An empty result, from a time-out or a frame that does not decode, compares unequal to
        // the text and fails here.
        ASSERT_EQ(peer.ReadMessage(), text);
        ASSERT_TRUE(peer.SendMessage("re:" + text));
        expected.push_back("2|net_data|re:" + text);
    }
    // Eleven is the connect event plus ten answers.
    ASSERT_TRUE(PumpUntilEvents(11));
    EXPECT_EQ(Events(), expected);
    EXPECT_FALSE(console_->Contains("Socket_Log:SocketConnection Connect Exception"));
}

// On receives obj as self and passes it on to record, which is why the count is 3 and the first
// field is "tbl".
TEST_F(ScriptConnectionTest, TableGivenToNewComesFirstAndAFailedConnectIsOneEvent) {
    DeadPort dead;
    Do("conn = SC.New(obj.On, obj) conn:Connect('127.0.0.1', " + std::to_string(dead.port()) + ", 1000)");
    EXPECT_TRUE(Events().empty());  // the refusal comes in a later frame
    ASSERT_TRUE(PumpUntilEvents(1));
    // A few more frames would bring out a second event for the same failure.
    Frames(3);
    EXPECT_EQ(Events(), std::vector<std::string>{"3|tbl|net_exception|100"});
    EXPECT_EQ(Eval("conn.IsConnected"), "false");

    // A port out of range fails inside Connect, before it returns.
    Do("conn:Connect('127.0.0.1', 70000, 1000) n_ = #events");
    // n_ was taken in the same chunk as the Connect call, before a frame could run, so 2 shows
    // that the event was raised inside the call.
    EXPECT_EQ(Eval("n_"), "2");
    EXPECT_EQ(Events().back(), "3|tbl|net_exception|100");
    Do("conn:SendData('dropped')");  // not connected: a silent no-op
    Frames(2);
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(ScriptConnectionTest, PeerClosingGivesOneDisconnect) {
    GamePeer peer;
    ConnectTo(peer);
    peer.CloseClient();
    ASSERT_TRUE(PumpUntilEvents(2));
    EXPECT_EQ(Events()[1], "2|net_disconnect|101");
    // Closing after the peer has already ended the connection must not add another event.
    Do("conn:Close()");
    Frames(3);
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(ScriptConnectionTest, ScriptErrorInTheCallbackIsLoggedAndLaterEventsStillArrive) {
    GamePeer peer;
    // Raises for a text argument containing "bad" and records everything else. The type test comes
    // first because the connect event carries a number, which has no find method.
    Do("function picky(name, a, ...) if type(a) == 'string' and a:find('bad') then error('boom: ' .. a) end "
       "record(name, a, ...) end");
    ConnectTo(peer, "SC.New(picky)");
    // A speed-test message whose data event fails still gets its test event
    // (both come in one main-thread call); later messages follow as usual.
    std::vector<uint8_t> bytes = peer.Frame("[12345 bad");
    // The four frames are joined and sent as one block, so the receiver has to find the frame
    // boundaries itself.
    for (const char* t : {"good-1", "bad-2", "good-3"}) {
        auto f = peer.Frame(t);
        bytes.insert(bytes.end(), f.begin(), f.end());
    }
    ASSERT_TRUE(peer.SendRaw(bytes));
    // Four events remain: connect, the test event, good-1 and good-3. The data events of "[12345
    // bad" and "bad-2" end as the two logged errors instead.
    ASSERT_TRUE(PumpUntilEvents(4));
    const auto ev = Events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_TRUE(ev[1].starts_with("3|net_test|") && ev[1].ends_with("|false")) << ev[1];
    EXPECT_EQ(ev[2], "2|net_data|good-1");
    EXPECT_EQ(ev[3], "2|net_data|good-3");
    const auto errors = console_->Texts(engine::LogType::Exception);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom: [12345 bad"), std::string::npos);
    EXPECT_NE(errors[1].find("boom: bad-2"), std::string::npos);
    EXPECT_EQ(Eval("conn.IsConnected"), "true");
}

// The connection reads as closed right after the call, and the peer sees the end of the stream.
// Only the connect event is left, and the later send must neither fail nor queue anything.
TEST_F(ScriptConnectionTest, CloseFromTheScriptJoinsTheThreadsWithoutAnEvent) {
    GamePeer peer;
    ConnectTo(peer);
    Do("conn:Close()");
    EXPECT_EQ(Eval("conn.IsConnected"), "false");
    EXPECT_TRUE(peer.ClientClosed());
    Do("conn:SendData('after close')");
    Frames(3);
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
}

TEST_F(ScriptConnectionTest, NothingIsCalledOnceTheScriptsLastReferenceIsCollected) {
    GamePeer peer;
    // The weak table lets the test watch f without keeping it alive. Since f is local to this
    // chunk, the connection holds the only strong reference once the chunk ends.
    Do("weak = setmetatable({}, {__mode = 'v'}) local f = function(...) record(...) end weak[1] = f "
       "conn = SC.New(f)");
    Do("conn:Connect('127.0.0.1', " + std::to_string(peer.port()) + ", 5000)");
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntilEvents(1));
    net::SocketConnection* native = Native("conn");
    ASSERT_NE(native, nullptr);
    // Four messages; once the fourth is read the first three are queued for
    // the main thread, undelivered (no frame runs meanwhile).
    for (const char* t : {"q1", "q2", "q3", "q4"}) ASSERT_TRUE(peer.SendMessage(t));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits without running frames, because a frame would deliver the messages that have to stay
    // queued.
    while (native->messagesReceived() < 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(native->messagesReceived(), 4u);
    // The fourth message may be counted before it is queued, so only three are certain.
    ASSERT_GE(engine::MainThread::Pending(), 3u);

    // Collecting twice matters: what a finalizer lets go of in one cycle can only be freed in a
    // later one.
    Do("conn = nil collectgarbage() collectgarbage()");
    EXPECT_TRUE(console_->Contains("Socket_Log:~SocketConnection,callback.Dispose()"));
    EXPECT_TRUE(peer.ClientClosed());  // the threads are joined: nothing more is queued
    Frame();                           // runs everything that was queued
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
    // The queued deliveries ran in the frame above, yet none of them reached the callback.
    EXPECT_EQ(Events(), std::vector<std::string>{"2|net_connect|0"});
    // The function reference went with the connection.
    Do("collectgarbage() collectgarbage()");
    EXPECT_EQ(Eval("weak[1]"), "nil");
}

// Here the whole Lua state goes away while the connection is open and a message has been received
// but not delivered. The frames afterwards must find nothing that calls into the closed state.
TEST_F(ScriptConnectionTest, ClosingTheStateWithALiveConnectionEndsItQuietly) {
    GamePeer peer;
    ConnectTo(peer);
    ASSERT_TRUE(peer.SendMessage("late"));
    net::SocketConnection* native = Native("conn");
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (native->messagesReceived() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // From here on the native pointer is dangling and must not be used.
    state_.reset();
    EXPECT_TRUE(peer.ClientClosed());
    Frames(2);
    EXPECT_EQ(engine::MainThread::Pending(), 0u);
    EXPECT_TRUE(console_->Texts(engine::LogType::Exception).empty());
}

TEST_F(ScriptConnectionTest, WrongArgumentsNameTheMember) {
    // loadstring compiles the text as a chunk of its own that sees only globals, so c has to be
    // global. pcall turns a raised error into a message the test can search.
    Do("c = SC.New(record) function try(code) local ok, e = pcall(loadstring(code)) return ok and 'ok' or e end");
    struct Case {
        const char* code;
        const char* member;
    } cases[] = {
        {"SC.New()", "New"},
        {"SC.New(42)", "New"},
        {"SC.New(nil)", "New"},
        {"SC.New('record')", "New"},
        {"SC.New(record, 5)", "New"},
        {"SC.New(record, obj, 1)", "New"},
        {"c:Connect('127.0.0.1', 'x', 1000)", "Connect"},
        {"c:Connect('127.0.0.1', 80)", "Connect"},
        {"c:Connect(nil, 80, true)", "Connect"},
        {"c:SendData(42)", "SendData"},
        {"c:SendData()", "SendData"},
        {"c.SendData('x')", "SendData"},
        {"c.Close()", "Close"},
        {"c:Close(1)", "Close"},
    };
    // Covers missing, extra and mistyped arguments, and calls with a dot, where the object itself
    // is not passed. The long brackets let the quotes inside each snippet stand unescaped.
    for (const auto& k : cases) {
        Do(std::string("e_ = try([[") + k.code + "]])");
        EXPECT_NE(Eval("e_").find(std::string("invalid arguments to method: Vaskor.Net.SocketConnection.") + k.member),
                  std::string::npos)
            << k.code << " -> " << Eval("e_");
    }
    // A number outside the integer range names the member too.
    Do("e_ = try([[c:Connect('127.0.0.1', 1e300, 1000)]])");
    // Only the member name is checked here, since 1e300 is of the right Lua type and fails on its
    // range.
    EXPECT_NE(Eval("e_").find("Vaskor.Net.SocketConnection.Connect"), std::string::npos) << Eval("e_");
    Do("e_ = try([[c.IsConnected = true]])");
    EXPECT_NE(Eval("e_").find("Vaskor.Net.SocketConnection.IsConnected is read-only"), std::string::npos);
    // None of the rejected Connect calls may have reached the callback that c was created with.
    EXPECT_TRUE(Events().empty());
}

// The fixture has already required SocketConnection, so the class not yet opened is
// Base64ReportUtil. rawget looks it up without metamethods, so the look itself cannot open it.
TEST_F(ScriptConnectionTest, ClassesOpenOnFirstRequireIntoTheirModules) {
    Do("r1 = rawequal(require('Vaskor.Net.SocketConnection'), Vaskor.Net.SocketConnection)");
    EXPECT_EQ(Eval("r1"), "true");
    EXPECT_EQ(Eval("rawget(Vaskor, 'Base64ReportUtil')"), "nil");
    Do("B = require('Vaskor.Base64ReportUtil')");
    EXPECT_EQ(Eval("rawequal(B, Vaskor.Base64ReportUtil)"), "true");
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits. "abc" is 0x616263, giving
// 24, 22, 9 and 35, or "YWJj". Missing bytes count as zero and their digits become '=', so a lone
// "a" gives "YQ==".
std::string Base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += i + 1 < in.size() ? abc[v >> 6 & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

TEST_F(ScriptConnectionTest, ReportDecoderInflatesBase64AndFailsAsAScriptError) {
    const std::string text = "战报 report: " + std::string(40000, 'r');  // longer than one codec buffer
    std::vector<uint8_t> z(compressBound(text.size()));
    uLongf n = z.size();
    // On return n holds the compressed size, and the vector is cut to it so that no unused bytes
    // get encoded.
    ASSERT_EQ(compress2(z.data(), &n, reinterpret_cast<const Bytef*>(text.data()), text.size(), -1), Z_OK);
    z.resize(n);
    Do("B = require('Vaskor.Base64ReportUtil').New() out = B:Decrypt('" + Base64(z) + "')");
    EXPECT_EQ(Eval("out"), text);
    Do("function try(code) local ok, e = pcall(loadstring(code)) return ok and 'ok' or e end");
    // The two inputs fail at different stages: the first has characters outside the Base64
    // alphabet, while the second decodes to "abc", which is not a zlib stream.
    for (const char* bad : {"B:Decrypt('not base64!')", "B:Decrypt('YWJj')"}) {
        Do(std::string("e_ = try([[") + bad + "]])");
        EXPECT_NE(Eval("e_").find("Vaskor.Base64ReportUtil.Decrypt"), std::string::npos) << bad << " -> " << Eval("e_");
    }
    // Lua readily turns numbers into strings, so this checks that the binding refuses a number all
    // the same.
    Do("e_ = try([[B:Decrypt(5)]])");
    EXPECT_NE(Eval("e_").find("invalid arguments to method: Vaskor.Base64ReportUtil.Decrypt"), std::string::npos);
}

// The build configuration's "SocketXorKey" replaces the shipped key; a key
// of the wrong length fails every Connect instead of scrambling wrongly.
class ScriptConnectionKeyTest : public ScriptConnectionTest {
protected:
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // Destroy drops the loaded configuration. Call this before Connect, which needs the new
    // settings.
    void WriteConfig(const std::string& json) {
        std::filesystem::create_directories(engine::TextResources::Folder());
        std::ofstream(engine::TextResources::Folder() + "/config.json") << json;
        core::Config::Destroy();
    }
};

// The peer has the same key, so a round trip checks both directions. With another key on the
// client, the peer's inflate would fail and ReadMessage would return nothing.
TEST_F(ScriptConnectionKeyTest, KeyFromTheBuildConfiguration) {
    WriteConfig(R"({"SocketXorKey": "QWERTYUI"})");
    GamePeer peer("QWERTYUI");
    ConnectTo(peer);
    Do("conn:SendData('keyed')");
    EXPECT_EQ(peer.ReadMessage(), "keyed");
    ASSERT_TRUE(peer.SendMessage("answer"));
    ASSERT_TRUE(PumpUntilEvents(2));
    EXPECT_EQ(Events()[1], "2|net_data|answer");
}

TEST_F(ScriptConnectionKeyTest, KeyOfTheWrongLengthFailsTheConnect) {
    WriteConfig(R"({"SocketXorKey": "SHORT"})");
    GamePeer peer;
    Do("conn = SC.New(record) conn:Connect('127.0.0.1', " + std::to_string(peer.port()) + ", 1000)");
    // No frame has run since Connect, so the failure must have been reported during the call
    // itself.
    EXPECT_EQ(Events(), std::vector<std::string>{"2|net_exception|100"});
    EXPECT_TRUE(console_->Contains("xorKey must be 8 bytes, not 5"));
    // The log may give the length of the bad key but not its text.
    EXPECT_FALSE(console_->Contains("SHORT"));
}

TEST_F(ScriptConnectionKeyTest, AbsentKeyKeepsTheShippedOne) {
    WriteConfig(R"({"GroupId": "1"})");
    // A default-constructed NetSettings holds the shipped key, so the test does not have to repeat
    // it.
    EXPECT_EQ(net::NetSettings::FromBuildConfig().xorKey, net::NetSettings{}.xorKey);
    WriteConfig(R"({"SocketXorKey": 12345678})");  // not a text: ignored
    EXPECT_EQ(net::NetSettings::FromBuildConfig().xorKey, net::NetSettings{}.xorKey);
}

}  // namespace
