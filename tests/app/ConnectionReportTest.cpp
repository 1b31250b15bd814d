// The composed client's game connection reports its failures to the
// platform's funnel reporter, not only to a handler a test installs.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/ClientModules.h"
#include "net/EventPort.h"
#include "net/SocketConnection.h"
#include "platform/RecordPointManager.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono_literals;

// Ignores what the connection tells its listener, so the test can observe the failure only through
// the reporter's sender.
struct Quiet : vaskor::net::ISocketListener {
    void OnSocketEvent(std::string_view, int) override {}
    void OnSocketData(std::string_view) override {}
    void OnSocketTest(double, bool) override {}
};

class ConnectionReportTest : public vaskor::test::EngineTest {
protected:
    // Both hooks outlive a single test, and the sender captures a local vector by reference.
    // Clearing them here also covers a test body that an ASSERT ends early.
    void TearDown() override {
        vaskor::net::EventPort::SetRecordPointHandler({});
        vaskor::platform::RecordPointManager::Instance().sender = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(ConnectionReportTest, APeerCloseReachesTheFunnelReporter) {
    std::vector<std::string> sent;
    vaskor::platform::RecordPointManager::Instance().sender = [&](const std::string&,
                                                                 const vaskor::platform::RecordPointQuery& q) {
        // Other steps are dropped, so the count checked at the end covers socket errors alone.
        if (q.step == 53) sent.push_back(q.message);  // "Game_Socket_Error"
    };
    // The test sets no EventPort handler itself; the route to the sender has to come from this
    // call.
    vaskor::app::ConnectClientServices();

    // A server that takes the connection and closes it at once.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still zero here, so the system picks a free one; getsockname below writes it
    // back into the address for Connect.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);

    vaskor::net::SocketConnection c(std::make_unique<Quiet>());
    c.Connect("127.0.0.1", ntohs(a.sin_port), 1000);
    // Blocks until a connection is queued; the listen backlog lets the connect complete before
    // this call, so one thread can play both sides.
    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ::close(peer);
    // Frames are pumped until the first report; if none comes, the loop gives up after five
    // seconds and the size check fails instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (sent.empty() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(1ms);
    }
    ::close(listener);
    ASSERT_EQ(sent.size(), 1u);
    // An orderly close by the peer makes a receive return 0, hence the zero byte count in the
    // text.
    EXPECT_EQ(sent[0], "Game_Socket_Error::File:PacketReader Line:90 Error:Socket_Log:ReceiveHead收到的数据为:0 字节");
}

}  // namespace
