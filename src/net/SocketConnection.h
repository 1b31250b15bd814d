#pragma once
// One TCP connection to the game server, driven from the main thread:
// Connect, SendData, Close and IsConnected. Once connected it runs a send
// thread (PacketWriter) and a receive thread (PacketReader); frames and
// bodies are those of PacketFrame.h and PacketEncrypt.h. Every outcome
// reaches the listener on the main thread, in a later frame, in the order it
// was raised (see SocketListener.h for the events). Nothing reconnects: a
// failed or lost connection is reported once and the owner decides.
//
// Lifetime: Close (and a new Connect) shuts the socket down and joins every
// thread of the old attempt before it returns; events the old attempt had
// queued are dropped, so Close raises no event of its own. A receive cut off
// in the middle of a body by Close is the exception: its ("net_disconnect",
// 101) or ("net_exception", 101) still comes, in a later frame. A new Connect
// closes the old attempt without any event, that one included. Destroying
// the connection releases the listener first, then closes.
//
// The script-visible SocketConnection is this class with a
// CallbackerListener over the script function.

#include <cstdint>
#include <memory>
#include <string>

#include "net/EventPort.h"
#include "net/HostResolver.h"
#include "net/NetSettings.h"
#include "net/SocketListener.h"

namespace vaskor::net {

class SocketConnection {
public:
    // Main thread. `resolver` answers host names (literal addresses never
    // reach it); the system's resolver when empty.
    explicit SocketConnection(std::unique_ptr<ISocketListener> listener, NetSettings settings = {},
                              HostResolver resolver = {});
    ~SocketConnection();
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    // Closes any previous attempt silently, then connects to `ip` (host
    // name, IPv4 or IPv6 literal) and `port`; sends time out after
    // `sendTimeout` ms (0 or less: never). A name that does not resolve, a
    // bad port or a socket that cannot be made gives ("net_exception", 100)
    // before Connect returns; otherwise the outcome comes in a later frame.
    void Connect(const std::string& ip, int port, int sendTimeout);
    // Queues one text when connected; a silent no-op otherwise.
    void SendData(std::string msg);
    void Close();
    // A connected socket that has not failed: false again once the peer
    // closed it, a receive or a send failed, or Close ran (SendData then
    // drops its texts).
    bool IsConnected() const;

    // Funnel reports ("Game_Socket_Error") of every connection go here.
    static void SetRecordPointHandler(RecordPointHandler handler) { EventPort::SetRecordPointHandler(std::move(handler)); }

    // Diagnostics for tests: frames sent and messages received by the
    // current attempt.
    uint64_t framesSent() const;
    uint64_t messagesReceived() const;

private:
    struct Session;

    void FailConnect(const std::string& error);

    std::shared_ptr<ConnectionCore> core_;
    NetSettings settings_;
    HostResolver resolver_;
    std::unique_ptr<Session> session_;
};

}  // namespace vaskor::net
