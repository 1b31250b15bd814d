// The connection against a real peer on 127.0.0.1: every event, ordering,
// faults of the peer, caps, Close and destruction.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GamePeer.h"
#include "core/Logman.h"
#include "engine/Dispatcher.h"
#include "engine/Time.h"
#include "net/PacketReader.h"
#include "net/SocketConnection.h"
#include "net/TimeTools.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::net;
using vaskor::test::DeadPort;
using vaskor::test::GamePeer;
using namespace std::chrono_literals;

// One listener callback as the main thread received it. Which members carry data depends on the
// callback: code for socket events, text for net_data, ms and sent for net_test; the others keep
// their zero or empty defaults. frame is the engine's frame count at delivery, so a test can tell
// whether two callbacks came in the same frame.
struct Event {
    std::string name;
    int code = 0;
    std::string text;
    double ms = 0;
    bool sent = false;
    int frame = 0;
};

// Shared between the test and the listener, so the events and the released flag can still be read
// after the connection has destroyed its listener.
struct Record {
    std::vector<Event> events;
    bool released = false;
    // Counts events by name. A negative code matches every code, so Count("net_exception") takes
    // them all while Count("net_exception", 101) takes just those with 101. Data and test events
    // are stored with code 0.
    size_t Count(std::string_view name, int code = -1) const {
        size_t n = 0;
        for (auto& e : events)
            if (e.name == name && (code < 0 || e.code == code)) ++n;
        return n;
    }
    // Keeps arrival order, so one comparison with a vector checks the number, the order and the
    // content of the messages.
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (auto& e : events)
            if (e.name == "net_data") t.push_back(e.text);
        return t;
    }
};

class RecordingListener : public ISocketListener {
public:
    explicit RecordingListener(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    ~RecordingListener() override { r_->released = true; }
    void OnSocketEvent(std::string_view d, int code) override {
        // The record has no lock. Delivery has to happen on the main thread, because that is the
        // thread whose assertions read the events.
        EXPECT_TRUE(engine::MainThread::IsCurrent());
        r_->events.push_back({std::string(d), code, {}, 0, false, engine::Time::frameCount()});
    }
    void OnSocketData(std::string_view text) override {
        EXPECT_TRUE(engine::MainThread::IsCurrent());
        r_->events.push_back({"net_data", 0, std::string(text), 0, false, engine::Time::frameCount()});
    }
    void OnSocketTest(double ms, bool sent) override {
        r_->events.push_back({"net_test", 0, {}, ms, sent, engine::Time::frameCount()});
    }

private:
    std::shared_ptr<Record> r_;
};

// Gives n characters from '!' (0x21) to '~' (0x7E), as rng() % 94 runs from 0 to 93. Message
// bodies travel compressed, so random text is what keeps them large on the wire; a repeated
// character would shrink to a few bytes. The same seed gives the same text on every run.
std::string Incompressible(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, ' ');
    for (auto& c : s) c = static_cast<char>(0x21 + rng() % 94);
    return s;
}

class ConnectionTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handler captures this and stores each point as "event|detail". It must be replaced
        // before the fixture goes away, which TearDown does.
        SocketConnection::SetRecordPointHandler(
            [this](std::string_view e, std::string_view d) { points_.emplace_back(std::string(e) + "|" + std::string(d)); });
    }
    void TearDown() override {
        // The connection goes first, while the handler, points_ and the engine are still there for
        // anything its shutdown reports.
        conn_.reset();
        SocketConnection::SetRecordPointHandler({});
        vaskor::core::Logman::Init();
        EngineTest::TearDown();
    }

    // Starts over with an empty record and a new connection; the previous connection is destroyed
    // by the assignment. A reference returned earlier is therefore dead after the next Make, as it
    // is after conn_.reset().
    SocketConnection& Make(NetSettings s = {}, HostResolver resolver = {}) {
        rec_ = std::make_shared<Record>();
        conn_ = std::make_unique<SocketConnection>(std::make_unique<RecordingListener>(rec_), std::move(s), std::move(resolver));
        return *conn_;
    }

    // Runs frames until pred holds (bounded).
    bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 5s) {
        // A steady clock, so setting the wall clock during a run neither shortens nor stretches
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // Queued callbacks come out while frames run. The frame and the check both come before
            // the look at the deadline, so pred gets at least one chance even with a zero timeout.
            Frame();
            if (pred()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
    }
    // Runs frames until the worker threads have nothing queued for a while.
    void Settle() {
        // Asks for 20 frames in a row that leave the queue empty, with 2 ms after each, so at
        // least 40 ms of silence. One queued item puts the count back to 0. Tests call this before
        // asserting that nothing more was reported; an event that a thread queues later than this
        // window would be missed.
        for (int quiet = 0; quiet < 20;) {
            Frame();
            quiet = engine::MainThread::Pending() == 0 ? quiet + 1 : 0;
            std::this_thread::sleep_for(2ms);
        }
    }
    // Fits the first connection of a record, since it waits for a net_connect count of exactly 1;
    // tests that connect again spell out the steps and wait for 2. It returns void because the
    // ASSERT macros need that, and a failed one leaves this helper, not the calling test.
    void ConnectTo(GamePeer& peer) {
        conn_->Connect("127.0.0.1", peer.port(), 5000);
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_connect") == 1; }));
    }
    // Matches a part of the stored "event|detail" text, so a needle may name the file and line
    // alone or run across the bar.
    size_t Points(std::string_view needle) const {
        size_t n = 0;
        for (auto& p : points_)
            if (p.find(needle) != std::string::npos) ++n;
        return n;
    }

    std::shared_ptr<Record> rec_;
    std::unique_ptr<SocketConnection> conn_;
    std::vector<std::string> points_;
};

TEST_F(ConnectionTest, ConnectsSendsAndReceives) {
    GamePeer peer;
    auto& c = Make();
    EXPECT_FALSE(c.IsConnected());
    ConnectTo(peer);
    EXPECT_EQ(rec_->events[0].code, 0);
    EXPECT_TRUE(c.IsConnected());
    EXPECT_TRUE(console_->Contains("Socket_Log:SocketConnection.Connect() succeeded Handle:"));
    EXPECT_TRUE(console_->Contains("Socket_Log:PacketWriter..new"));
    EXPECT_TRUE(console_->Contains("Socket_Log:PacketReader..New"));

    c.SendData("hello 世界");
    EXPECT_EQ(peer.ReadMessage(), "hello 世界");
    ASSERT_TRUE(peer.SendMessage("{\"op\":1}"));
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_data") == 1; }));
    EXPECT_EQ(rec_->Texts(), std::vector<std::string>{"{\"op\":1}"});
    // The net_connect and the net_data. An ordinary send raises no event of its own.
    EXPECT_EQ(rec_->events.size(), 2u);
    EXPECT_TRUE(points_.empty());
}

TEST_F(ConnectionTest, TenSendsInOneFrameLeaveInOrder) {
    GamePeer peer;
    auto& c = Make();
    ConnectTo(peer);
    // The texts grow from 5 to 2,705 characters (5 + 9 * 300), so leftovers of one message in the
    // next, or a swapped pair, would show in the comparison.
    for (int i = 0; i < 10; ++i) c.SendData("msg-" + std::to_string(i) + std::string(i * 300, 'p'));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(peer.ReadMessage(), "msg-" + std::to_string(i) + std::string(i * 300, 'p'));
    // The count is awaited, not asserted at once: that the peer has the bytes does not mean the
    // client has counted the frame yet.
    EXPECT_TRUE(PumpUntil([&] { return c.framesSent() == 10; }));
}

TEST_F(ConnectionTest, BodySplitOverManySegmentsAndTwoFramesInOneSegment) {
    GamePeer peer;
    auto& c = Make();
    ConnectTo(peer);
    // A body of several read chunks, sent in pieces; each piece is waited
    // for on the client side (its receive log line) before the next leaves.
    const std::string big = Incompressible(12000, 5);
    const auto frame = peer.Frame(big);
    // 3 and 5 make up the 8-byte header, cut in the middle. 100, 5,120 and 7 are parts of the
    // body, so pos ends at 5,235 with the message still incomplete.
    const size_t pieces[] = {3, 5, 100, 5120, 7};
    size_t pos = 0, receives = 0;
    for (size_t n : pieces) {
        ASSERT_TRUE(peer.SendRaw(std::string_view(reinterpret_cast<const char*>(frame.data()) + pos, n)));
        pos += n;
        // The log line belongs to body receives, so nothing is awaited at pos 3 and 8; the first
        // wait comes at pos 108. The comparison is >= because one piece may be taken in more than
        // one receive.
        if (pos > 8) {
            ++receives;
            ASSERT_TRUE(PumpUntil([&] { return console_->Count("[Network] recv content byte length:") >= receives; }));
        }
        EXPECT_EQ(rec_->Count("net_data"), 0u);
    }
    ASSERT_TRUE(peer.SendRaw(std::string_view(reinterpret_cast<const char*>(frame.data()) + pos, frame.size() - pos)));
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_data") == 1; }));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two texts of 12,000 characters.
    EXPECT_TRUE(rec_->events.back().text == big);
    EXPECT_EQ(c.messagesReceived(), 1u);

    // Both frames leave in one send, so the second header can lie directly behind the first body.
    // The reader must neither lose it nor run the two messages together.
    auto two = peer.Frame("first");
    auto second = peer.Frame("second");
    two.insert(two.end(), second.begin(), second.end());
    ASSERT_TRUE(peer.SendRaw(two));
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_data") == 3; }));
    EXPECT_EQ(rec_->Texts(), (std::vector<std::string>{big, "first", "second"}));
    EXPECT_EQ(rec_->Count("net_exception") + rec_->Count("net_disconnect"), 0u);
}

TEST_F(ConnectionTest, BadHeaderIsLoggedAndTheNextEightBytesAreAHeader) {
    GamePeer peer;
    Make();
    ConnectTo(peer);
    // Eight characters that are no number cost just themselves: a log line, no event, and the
    // connection stays up. The reader does not search for a new start, so "after" is understood
    // because its frame begins right behind these eight bytes.
    ASSERT_TRUE(peer.SendRaw(std::string_view("0000001a")));
    ASSERT_TRUE(peer.SendMessage("after"));
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_data") == 1; }));
    EXPECT_EQ(rec_->Texts(), std::vector<std::string>{"after"});
    EXPECT_TRUE(console_->Contains("Socket_Log:包体长度解析错误0000001a"));
    EXPECT_EQ(rec_->events.size(), 2u);
}

TEST_F(ConnectionTest, PeerCloseGivesOneDisconnectAndCloseAddsNothing) {
    GamePeer peer;
    auto& c = Make();
    ConnectTo(peer);
    peer.CloseClient();
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_disconnect", 101) == 1; }));
    Settle();
    EXPECT_EQ(rec_->events.size(), 2u);
    // File name and line number are part of the expected text, so this test and those below that
    // name a line depend on the exact string the reader reports.
    EXPECT_EQ(Points("Game_Socket_Error|File:PacketReader Line:90 Error:Socket_Log:ReceiveHead收到的数据为:0 字节"), 1u);
    EXPECT_TRUE(console_->Contains("Socket_Log:ReceiveHead收到的数据为:0 字节"));
    // A closed peer is not a connection: sends are dropped from here on.
    EXPECT_FALSE(c.IsConnected());
    c.SendData("dropped");
    Settle();
    EXPECT_EQ(c.framesSent(), 0u);
    c.Close();
    Settle();
    EXPECT_EQ(rec_->events.size(), 2u);
    EXPECT_FALSE(c.IsConnected());
}

TEST_F(ConnectionTest, AReceiveFailureEndsTheConnectionForSends) {
    GamePeer peer;
    auto& c = Make();
    ConnectTo(peer);
    // With true, the end reaches the client as a failed receive and gives net_exception 101. The
    // plain CloseClient() of the test above is a receive of zero bytes and gives net_disconnect
    // 101.
    peer.CloseClient(true);
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_exception", 101) == 1; }));
    EXPECT_FALSE(c.IsConnected());
    c.SendData("into the void");  // no error, no event, nothing sent
    Settle();
    EXPECT_EQ(c.framesSent(), 0u);
    EXPECT_EQ(rec_->events.size(), 2u);
    // The send has to be dropped before it reaches the socket; a failed attempt there would leave
    // a PacketWriter point.
    EXPECT_EQ(Points("File:PacketWriter"), 0u);
}

TEST_F(ConnectionTest, AnEndInTheMiddleOfABodyIsOneDisconnectWhicheverSideCloses) {
    struct Case {
        bool peerCloses;
        const char* point;
    } cases[] = {
        {true, "Game_Socket_Error|File:PacketReader Line:172 Error:Socket_Log:ReceiveContent收到的数据为:0 字节"},
        {false, "Game_Socket_Error|File:PacketReader Line:172 Error:"},  // our Close, reported like a peer close
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.peerCloses ? "the peer closes" : "Close");
        // The fixture lives through both rounds, so the points of the first would otherwise count
        // in the second.
        points_.clear();
        GamePeer peer;
        auto& c = Make();
        ConnectTo(peer);
        auto frame = peer.Frame(Incompressible(300, k.peerCloses ? 1 : 3));
        // Half a frame holds the whole header, which announces the full body, and just a part of
        // that body. The reader is then waiting for the rest when the end comes.
        frame.resize(frame.size() / 2);
        ASSERT_TRUE(peer.SendRaw(frame));
        // Shows that the header was parsed and a body chunk taken. Closing earlier could catch the
        // reader in the header, where the end is reported with a different text.
        ASSERT_TRUE(PumpUntil([&] { return console_->Contains("[Network] recv content byte length:"); }));
        // Without this the second round would find the receive line of the first and close too
        // early.
        console_->Clear();
        if (k.peerCloses) peer.CloseClient();
        else c.Close();
        ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_disconnect", 101) == 1; }));
        Settle();
        // Has to stop the test on failure, because the next line indexes events[1].
        ASSERT_EQ(rec_->events.size(), 2u);
        EXPECT_EQ(rec_->events[1].name, "net_disconnect");
        EXPECT_EQ(Points(k.point), 1u);
        EXPECT_FALSE(c.IsConnected());
        // Ends the client before the peer of this round goes out of scope.
        conn_.reset();
    }
}

TEST_F(ConnectionTest, ConnectDuringAHalfReceivedBodyClosesTheOldConnectionWithoutAnEvent) {
    GamePeer peer;
    auto& c = Make();
    ConnectTo(peer);
    auto frame = peer.Frame(Incompressible(300, 7));
    frame.resize(frame.size() / 2);
    ASSERT_TRUE(peer.SendRaw(frame));
    ASSERT_TRUE(PumpUntil([&] { return console_->Contains("[Network] recv content byte length:"); }));
    // A script that reconnects on a disconnect must not hear of the old
    // connection after its new Connect.
    c.Connect("127.0.0.1", peer.port(), 5000);
    ASSERT_TRUE(peer.Accept());
    // Both connects report to the same record, hence 2.
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_connect") == 2; }));
    Settle();
    // Two net_connect events and nothing between or behind them: a disconnect for the cut body
    // would be a third event.
    ASSERT_EQ(rec_->events.size(), 2u) << rec_->events.back().name;
    EXPECT_EQ(rec_->events[1].name, "net_connect");
    c.SendData("on the new one");
    EXPECT_EQ(peer.ReadMessage(), "on the new one");
}

// The receive thread cut off in a body by Close reports it every time:
// whether the stop finds it inside a receive or between two chunks of the
// body. Driven over a socket pair so that each case happens as named.
TEST_F(ConnectionTest, AReaderStoppedInABodyReportsTheCutBodyWhereverTheStopFindsIt) {
    // Used for its frame encoder alone; no client connects to it.
    GamePeer framer;
    const auto frame = framer.Frame(Incompressible(300, 9));
    for (const bool betweenChunks : {false, true}) {
        SCOPED_TRACE(betweenChunks ? "between two chunks" : "inside a receive");
        points_.clear();
        console_->Clear();
        // fds[0] is the reader's end, fds[1] plays the peer. The test closes both itself, after
        // the reader has been joined and destroyed.
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        auto rec = std::make_shared<Record>();
        // Takes the place of a whole SocketConnection: it holds the listener, and the EventPort
        // made from it and its current generation carries the reader's events there.
        auto core = std::make_shared<ConnectionCore>();
        core->listener = std::make_unique<RecordingListener>(rec);
        std::atomic<bool> connected{true};
        {
            PacketReader reader(fds[0], connected, EventPort(core, core->generation, false), NetSettings{});
            reader.Start();
            // 8 bytes of header and 92 of body. The frame must be longer than the 150 bytes sent
            // at most here, or the body would be complete; 300 random characters stay well above
            // that when compressed.
            ASSERT_EQ(::send(fds[1], frame.data(), 100, 0), 100);  // the header and a first chunk
            ASSERT_TRUE(PumpUntil([&] { return console_->Contains("[Network] recv content byte length:"); }));
            // The reader may still be waiting in a receive after this call. Each branch below
            // gives it a reason to wake up, so that Join can return.
            reader.Close();
            if (betweenChunks) {
                // The next chunk comes after the stop: the reader takes it,
                // then finds itself stopped in the middle of the body.
                ASSERT_EQ(::send(fds[1], frame.data() + 100, 50, 0), 50);
            } else {
                ::shutdown(fds[0], SHUT_RDWR);  // ends the receive it waits in
            }
            reader.Join();
        }
        Settle();
        // Nothing was connected through a SocketConnection, so there is no net_connect and the
        // disconnect is the sole event.
        ASSERT_EQ(rec->events.size(), 1u);
        EXPECT_EQ(rec->events[0].name, "net_disconnect");
        EXPECT_EQ(rec->events[0].code, 101);
        EXPECT_EQ(Points("File:PacketReader Line:172 Error:Socket_Log:ReceiveContent收到的数据为:0 字节"), 1u);
        ::close(fds[0]);
        ::close(fds[1]);
    }
}

TEST_F(ConnectionTest, ReceiveFailuresGiveReadExceptions) {
    struct Case {
        const char* name;
        std::function<void(GamePeer&)> fault;
        const char* point;
        NetSettings settings;
    };
    // Both cap cases go one over: an announced body of 2,001 against 2,000 and a text of 10,001
    // against 10,000. The repeated 'q' compresses to a small body, so it passes the first cap and
    // fails on inflating.
    NetSettings caps;
    caps.maxBodyLength = 2000;
    caps.maxInflatedLength = 10000;
    // "bad body" announces 4 bytes and sends exactly 4, so the reader fails on decoding and not on
    // waiting for more. "-0000004" is a readable number, unlike the "0000001a" that is skipped
    // above, and a negative length ends the connection.
    const Case cases[] = {
        {"reset", [](GamePeer& p) { p.CloseClient(true); }, "File:PacketReader Line:137 Error:", {}},
        {"bad body", [](GamePeer& p) { p.SendRaw(std::string_view("00000004\x01\x02\x03\x04", 12)); },
         "File:PacketReader Line:202 Error:", {}},
        {"negative length", [](GamePeer& p) { p.SendRaw(std::string_view("-0000004")); },
         "File:PacketReader Line:202 Error:", {}},
        // announced only: the cap fails the frame before its body is sent
        {"body over the cap", [](GamePeer& p) { p.SendRaw(std::string_view("00002001")); },
         "File:PacketReader Line:202 Error:body length 2001 over the cap", caps},
        {"inflates over the cap", [](GamePeer& p) { p.SendMessage(std::string(10001, 'q')); },
         "File:PacketReader Line:202 Error:inflated text over the cap", caps},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        points_.clear();
        GamePeer peer;
        Make(k.settings);
        ConnectTo(peer);
        k.fault(peer);
        ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_exception", 101) == 1; }));
        Settle();
        // net_connect and the one exception; a failed receive is not followed by a net_disconnect.
        EXPECT_EQ(rec_->events.size(), 2u);
        EXPECT_EQ(rec_->Count("net_data"), 0u);
        // Prints the first recorded point on a mismatch; the check for empty keeps points_[0] from
        // being read when there is none.
        EXPECT_EQ(Points(k.point), 1u) << (points_.empty() ? "" : points_[0]);
        conn_.reset();
    }
}

TEST_F(ConnectionTest, SendTimeOutGivesAWriteException) {
    GamePeer peer("VASKORGS", 4096);  // a peer that never reads
    auto& c = Make();
    c.Connect("127.0.0.1", peer.port(), 300);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_connect") == 1; }));
    // Far more than the socket buffers hold.
    const std::string chunk = Incompressible(256 * 1024, 11);
    // 48 texts of 256 KiB are 12 MiB of random characters, which compression reduces little. With
    // nobody reading, the buffers fill and a send gets stuck.
    for (int i = 0; i < 48; ++i) c.SendData(chunk);
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_exception", 102) == 1; }, 20s));
    EXPECT_EQ(Points("File:PacketWriter Line:105 Error:send timed out"), 1u);
    EXPECT_FALSE(c.IsConnected());
    // Some frames may fit into the buffers before the stall, so there is an upper bound and no
    // exact count.
    EXPECT_LT(c.framesSent(), 48u);
}

TEST_F(ConnectionTest, ConnectsToAnIpv6Literal) {
    std::unique_ptr<GamePeer> peer;
    // The peer's constructor throws when it cannot listen on the IPv6 loopback. Such a machine
    // skips the test and does not fail it.
    try {
        peer = std::make_unique<GamePeer>("VASKORGS", 0, true);
    } catch (const std::exception&) {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    // This resolver fails for every name, so the connection can succeed only if "::1" is taken as
    // an address without asking it.
    auto& c = Make({}, [](const std::string&) -> ResolveResult { return {std::nullopt, "no names here"}; });
    c.Connect("::1", peer->port(), 1000);
    ASSERT_TRUE(peer->Accept());
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_connect") == 1; }));
    c.SendData("over v6");
    EXPECT_EQ(peer->ReadMessage(), "over v6");
}

TEST_F(ConnectionTest, TooLongMessageIsRefusedAsAWriteFailure) {
    GamePeer peer;
    NetSettings s;
    // 2,000 random characters remain above 500 bytes even when compressed, so the first message is
    // refused before a byte of it is sent.
    s.maxSendBodyLength = 500;
    auto& c = Make(s);
    ConnectTo(peer);
    c.SendData(Incompressible(2000, 2));
    c.SendData("behind it");
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_exception", 102) == 1; }));
    EXPECT_TRUE(Points("over the limit of 500") == 1);
    EXPECT_EQ(c.framesSent(), 0u);
    // Nothing left: neither the refused message nor the one behind it.
    c.Close();
    // Starts at 1, so the 0 expected below must have been written by ClientClosed.
    size_t received = 1;
    EXPECT_TRUE(peer.ClientClosed(5s, &received));
    EXPECT_EQ(received, 0u);
}

TEST_F(ConnectionTest, SpeedTestsInBothDirections) {
    GamePeer peer;
    auto& c = Make();
    ConnectTo(peer);
    // The marker at the start of the text makes this a speed test: the client reports net_test
    // with sent true when the message goes out, and with sent false when it comes back.
    c.SendData("[12345]ping");
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_test") == 1; }));
    // A copy, because later events may make the vector reallocate and would leave a reference
    // dangling.
    const Event sent = rec_->events.back();
    EXPECT_TRUE(sent.sent);
    // A Unix-millisecond stamp (the wall clock may be set back at any time,
    // so it only has to be near now; the order is that of the events).
    EXPECT_NEAR(sent.ms, TimeTools::GetUnixMillliseconds(), 60'000.0);

    auto echo = peer.ReadMessage();
    // Also makes sure there is a message before *echo is used.
    ASSERT_EQ(echo, "[12345]ping");
    ASSERT_TRUE(peer.SendMessage(*echo));
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_test") == 2; }));
    const auto& ev = rec_->events;
    // net_connect, net_test for the send, net_data for the echo and net_test for its arrival.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[2].name, "net_data");
    EXPECT_EQ(ev[3].name, "net_test");
    EXPECT_FALSE(ev[3].sent);
    EXPECT_EQ(ev[2].frame, ev[3].frame);  // delivered together
    EXPECT_NEAR(ev[3].ms, TimeTools::GetUnixMillliseconds(), 60'000.0);
    // A message that only contains the marker elsewhere is no speed test.
    peer.SendMessage("x[12345");
    // The echo was the first net_data, this is the second. Settle then leaves time for a wrong
    // third net_test to appear.
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_data") == 2; }));
    Settle();
    EXPECT_EQ(rec_->Count("net_test"), 2u);
}

TEST_F(ConnectionTest, RefusedPortGivesOneConnectExceptionInALaterFrame) {
    DeadPort dead;
    auto& c = Make();
    // No frame runs between this call and the next check, so the record must still be empty even
    // if the refusal came immediately.
    c.Connect("127.0.0.1", dead.port(), 1000);
    EXPECT_TRUE(rec_->events.empty());  // asynchronous outcome
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_exception", 100) == 1; }));
    Settle();
    EXPECT_EQ(rec_->events.size(), 1u);
    EXPECT_TRUE(console_->Contains("Socket_Log:SocketConnection.Connect() failed"));
    EXPECT_FALSE(c.IsConnected());
    c.SendData("nowhere");  // silently dropped
}

TEST_F(ConnectionTest, NamesGoThroughTheResolverAndFailuresComeAtOnce) {
    GamePeer peer;
    // Declared before the resolver, which writes to it by reference on each name it is asked for.
    std::vector<std::string> asked;
    auto resolver = [&](const std::string& host) -> ResolveResult {
        asked.push_back(host);
        if (host == "game.test") return {IpAddress::Parse("127.0.0.1"), {}};
        return {std::nullopt, "cannot resolve " + host};
    };
    auto& c = Make({}, resolver);
    c.Connect("nowhere.invalid", 4000, 1000);
    // Reported before Connect returns.
    ASSERT_EQ(rec_->events.size(), 1u);
    EXPECT_EQ(rec_->events[0].name, "net_exception");
    EXPECT_EQ(rec_->events[0].code, 100);
    EXPECT_TRUE(console_->Contains("Socket_Log:SocketConnection Connect Exception cannot resolve nowhere.invalid"));
    EXPECT_TRUE(console_->Contains("host time:00:00:00"));

    // The same object connects after a failed attempt; the failure leaves nothing behind that
    // blocks it.
    c.Connect("game.test", peer.port(), 1000);
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_connect") == 1; }));
    c.Connect("127.0.0.1", peer.port(), 1000);  // literal: never asked
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_connect") == 2; }));
    EXPECT_EQ(asked, (std::vector<std::string>{"nowhere.invalid", "game.test"}));
}

TEST_F(ConnectionTest, BadPortAndBadSettingsFailAtOnce) {
    auto& c = Make();
    // TCP ports end at 65535. No frame runs before the check, so the failure has to be reported
    // inside Connect.
    c.Connect("127.0.0.1", 70000, 1000);
    EXPECT_EQ(rec_->Count("net_exception", 100), 1u);
    NetSettings s;
    // The constructor accepts these settings; they are checked in Connect, which reports
    // net_exception 100 at once.
    s.xorKey = "SHORT";
    // Make brings a new record, so the single exception expected below belongs to this connection.
    // c refers to a destroyed object from here on.
    auto& d = Make(s);
    DeadPort dead;
    d.Connect("127.0.0.1", dead.port(), 1000);
    EXPECT_EQ(rec_->Count("net_exception", 100), 1u);
    EXPECT_TRUE(console_->Contains("bad settings: xorKey"));
}

TEST_F(ConnectionTest, ConnectTwiceReportsOnlyTheSecondAttempt) {
    GamePeer peer;
    auto& c = Make();
    c.Connect("127.0.0.1", peer.port(), 1000);
    ASSERT_TRUE(peer.Accept());
    // Wait until the first attempt's outcome is queued, then abandon it.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Runs no frame on purpose: a frame would deliver the outcome, and the test needs it queued
    // but not yet delivered.
    while (engine::MainThread::Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_GT(engine::MainThread::Pending(), 0u);
    c.Connect("127.0.0.1", peer.port(), 1000);
    // Checked before the second Accept, while the peer still holds the first client.
    EXPECT_TRUE(peer.ClientClosed());  // the first socket was closed
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_connect") == 1; }));
    Settle();
    // The net_connect already queued for the first attempt must have been dropped; with it there
    // would be two.
    EXPECT_EQ(rec_->events.size(), 1u);
    c.SendData("on the second");
    EXPECT_EQ(peer.ReadMessage(), "on the second");
}

TEST_F(ConnectionTest, CloseIsSilentAndLaterSendsAreDropped) {
    GamePeer peer;
    auto& c = Make();
    c.SendData("before connect");  // no-op
    ConnectTo(peer);
    c.Close();
    EXPECT_FALSE(c.IsConnected());
    EXPECT_TRUE(console_->Contains("Socket_Log:SocketConnection.Close()"));
    EXPECT_TRUE(console_->Contains("Socket_Log:PacketWriter..Close"));
    EXPECT_TRUE(console_->Contains("Socket_Log:PacketReader..Close"));
    c.SendData("after close");
    size_t received = 1;
    // The peer sees the stream end without a byte before it, so neither the send before the
    // connect nor the one after Close went out.
    EXPECT_TRUE(peer.ClientClosed(5s, &received));
    EXPECT_EQ(received, 0u);
    Settle();
    EXPECT_EQ(rec_->events.size(), 1u);
    // Our own Close between two frames leaves no point, unlike a Close that cuts a body.
    EXPECT_TRUE(points_.empty());
    c.Close();  // twice is fine
}

TEST_F(ConnectionTest, CloseRightAfterConnectRaisesNothing) {
    GamePeer peer;
    auto& c = Make();
    c.Connect("127.0.0.1", peer.port(), 1000);
    // The attempt may be at any stage here, finished or not; whatever it comes to must stay
    // unreported.
    c.Close();
    Settle();
    EXPECT_TRUE(rec_->events.empty());
}

TEST_F(ConnectionTest, DestroyingReleasesTheListenerAndDropsQueuedEvents) {
    GamePeer peer;
    Make();
    conn_->Connect("127.0.0.1", peer.port(), 1000);
    ASSERT_TRUE(peer.Accept());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // As above, no frame runs, so the outcome is still in the queue when the connection is
    // destroyed.
    while (engine::MainThread::Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    auto rec = rec_;
    conn_.reset();
    EXPECT_TRUE(rec->released);
    EXPECT_TRUE(console_->Contains("Socket_Log:~SocketConnection,callback.Dispose()"));
    // Runs the frames in which the queued event would have come out.
    Settle();
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(ConnectionTest, ClosingInsideTheDataHandlerStopsFurtherDelivery) {
    // A listener that closes its connection on the first message.
    struct Closer : ISocketListener {
        // A pointer to a pointer, because the listener has to exist before the connection that
        // takes it. It reads raw, which is set right after the connection is built.
        SocketConnection** conn;
        std::vector<std::string>* seen;
        void OnSocketEvent(std::string_view d, int) override { seen->emplace_back(d); }
        void OnSocketData(std::string_view t) override {
            seen->emplace_back(t);
            (*conn)->Close();
        }
        void OnSocketTest(double, bool) override { seen->emplace_back("test"); }
    };
    GamePeer peer;
    std::vector<std::string> seen;
    SocketConnection* raw = nullptr;
    auto l = std::make_unique<Closer>();
    l->conn = &raw;
    l->seen = &seen;
    // Declared after seen and raw, so it is destroyed first and the listener's pointers stay valid
    // for its whole life.
    SocketConnection c(std::move(l));
    raw = &c;
    c.Connect("127.0.0.1", peer.port(), 1000);
    ASSERT_TRUE(peer.Accept());
    // The marker in the first message would bring a net_test right after its net_data. The Close
    // in the data handler has to hold back that event as well as the message "two".
    auto frames = peer.Frame("[12345]one");
    auto two = peer.Frame("two");
    frames.insert(frames.end(), two.begin(), two.end());
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty(); }));
    ASSERT_TRUE(peer.SendRaw(frames));
    ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 2; }));
    Settle();
    EXPECT_EQ(seen, (std::vector<std::string>{"net_connect", "[12345]one"}));
}

TEST_F(ConnectionTest, MessageTextsStayOutOfTheLogUnlessSwitchedOn) {
    for (bool bodies : {false, true}) {
        // The console outlives a round, so the lines of the first would otherwise be searched in
        // the second.
        console_->Clear();
        GamePeer peer;
        NetSettings s;
        s.logMessageBodies = bodies;
        Make(s);
        ConnectTo(peer);
        ASSERT_TRUE(peer.SendMessage("token=SECRET42"));
        ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_data") == 1; }));
        EXPECT_EQ(console_->Contains("SECRET42"), bodies);
        EXPECT_TRUE(console_->Contains(bodies ? "[Network] call to lua content:token=SECRET42"
                                              : "[Network] call to lua content length:14"));
        conn_.reset();
    }
}

TEST_F(ConnectionTest, SocketLogSwitchSilencesTheNetworkLines) {
    // Put back on every way out of the test, failed assertions included.
    struct Restore {
        bool was = vaskor::core::Logman::SocketLogEnable.load();
        ~Restore() { vaskor::core::Logman::SocketLogEnable = was; }
    } restore;
    vaskor::core::Logman::SocketLogEnable = false;
    GamePeer peer;
    Make();
    // The switch affects the log alone; connecting and receiving still raise their events.
    ConnectTo(peer);
    ASSERT_TRUE(peer.SendMessage("quiet"));
    ASSERT_TRUE(PumpUntil([&] { return rec_->Count("net_data") == 1; }));
    EXPECT_FALSE(console_->Contains("[Network]"));
}

TEST_F(ConnectionTest, ScriptCallbackHolderGetsTheScriptArguments) {
    struct Holder : vaskor::core::Callbacker {
        std::vector<std::vector<vaskor::core::CallArg>> calls;
        bool* released;
        void Call(bool) override {}
        // The span is just a view of the caller's arguments, so they are copied to be examined
        // after the call.
        void CallArgs(std::span<const vaskor::core::CallArg> a) override { calls.emplace_back(a.begin(), a.end()); }
        void Release() override { *released = true; }
        void Reset() override {}
    };
    bool released = false;
    Holder h;
    // h and released are declared outside the block below, because the connection's listener still
    // calls Release on h while the block ends.
    h.released = &released;
    GamePeer peer;
    {
        SocketConnection c(std::make_unique<CallbackerListener>(&h));
        c.Connect("127.0.0.1", peer.port(), 1000);
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(PumpUntil([&] { return h.calls.size() == 1; }));
        // A sent speed test gives a net_test and no net_data, so it accounts for exactly the
        // second call.
        c.SendData("[12345]");
        ASSERT_TRUE(PumpUntil([&] { return h.calls.size() == 2; }));
        ASSERT_TRUE(peer.SendMessage("data"));
        ASSERT_TRUE(PumpUntil([&] { return h.calls.size() == 3; }));
        EXPECT_FALSE(released);
    }
    EXPECT_TRUE(released);
    using V = vaskor::core::CallArg::Value;
    ASSERT_EQ(h.calls[0].size(), 2u);
    EXPECT_EQ(std::get<std::string>(h.calls[0][0].value()), "net_connect");
    EXPECT_EQ(std::get<int64_t>(h.calls[0][1].value()), 0);
    // net_test passes its name, the time as a double and the direction as a bool; net_connect
    // above passes its name and an integer code, net_data its name and the text.
    ASSERT_EQ(h.calls[1].size(), 3u);
    EXPECT_EQ(std::get<std::string>(h.calls[1][0].value()), "net_test");
    EXPECT_TRUE(std::holds_alternative<double>(h.calls[1][1].value()));
    EXPECT_TRUE(std::get<bool>(h.calls[1][2].value()));
    EXPECT_EQ(std::get<std::string>(h.calls[2][1].value()), "data");
    (void)sizeof(V);
}

}  // namespace
