#include "net/SocketConnection.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/Logman.h"
#include "engine/Engine.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/SocketDefine.h"

namespace vaskor::net {
namespace {

using core::Logman;

// Elapsed time as hh:mm:ss, with a point and seven digits of fraction when
// the fraction (in 100 ns units) is not zero.
std::string ElapsedText(std::chrono::nanoseconds d) {
    const long long ticks = d.count() / 100;
    const long long secs = ticks / 10'000'000, frac = ticks % 10'000'000;
    char buf[48];
    if (frac)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%07lld", secs / 3600, secs / 60 % 60, secs % 60, frac);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
    return buf;
}

std::string Errno(int e) { return std::strerror(e); }

}  // namespace

// One connect attempt: its socket, the connect-completion thread, and once
// connected the writer and the reader. Everything here ends in Stop().
struct SocketConnection::Session {
    Session(std::weak_ptr<ConnectionCore> core, uint64_t gen, const NetSettings& s)
        : port(std::move(core), gen, s.logMessageBodies), settings(s) {}
    ~Session() { Stop(); }

    void Complete();
    void Stop();

    EventPort port;
    NetSettings settings;
    int fd = -1;
    int wake = -1;  // eventfd that abandons a pending connect
    int refused = 0;  // an error connect() gave at once
    std::atomic<bool> connected{false};
    std::mutex mutex;  // guards the fields below against the completion thread
    bool abandoned = false;
    std::unique_ptr<PacketWriter> writer;
    std::unique_ptr<PacketReader> reader;
    std::thread completion;
};

// Connect completion (its own thread): waits for the non-blocking connect to
// finish or for the attempt to be abandoned.
void SocketConnection::Session::Complete() {
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wake, POLLIN, 0}};
    for (;;) {
        const int r = ::poll(fds, 2, -1);
        if (r > 0) break;
        if (r < 0 && errno != EINTR) break;
    }
    std::lock_guard lock(mutex);
    if (abandoned || (fds[1].revents & POLLIN)) return;
    int err = refused;
    socklen_t len = sizeof err;
    if (err == 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err == 0 && !(fds[0].revents & POLLOUT)) err = ECONNABORTED;
    if (err == 0) {
        try {
            // The threads block in the socket layer from here on.
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) throw std::runtime_error(Errno(errno));
            connected = true;
            writer = std::make_unique<PacketWriter>(fd, connected, port, settings);
            writer->Start();
            reader = std::make_unique<PacketReader>(fd, connected, port, settings);
            // Queued before the receive thread starts, so the connect event
            // precedes every message of this connection.
            port.Info("Socket_Log:SocketConnection.Connect() succeeded Handle:" + std::to_string(fd));
            port.Event(SocketDefine::EVENT_CONNECT, SocketDefine::SUCCESS_CODE);
            reader->Start();
            return;
        } catch (const std::exception& e) {
            connected = false;
            if (writer) writer->Close();
            ::shutdown(fd, SHUT_RDWR);
            if (writer) writer->Join();
            writer.reset();
            reader.reset();
            port.Info(std::string("Socket_Log:SocketConnection.Connect() failed ") + e.what());
            port.Event(SocketDefine::EVENT_EXCEPTION, SocketDefine::CONNECT_EXCEPTION_CODE);
            return;
        }
    }
    port.Info("Socket_Log:SocketConnection.Connect() failed " + Errno(err));
    port.Event(SocketDefine::EVENT_EXCEPTION, SocketDefine::CONNECT_EXCEPTION_CODE);
}

void SocketConnection::Session::Stop() {
    {
        std::lock_guard lock(mutex);
        abandoned = true;
    }
    if (wake >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wake, &one, sizeof one);
    }
    if (completion.joinable()) completion.join();
    // The completion thread is gone: writer and reader are ours alone now.
    if (writer) writer->Close();
    if (reader) reader->Close();
    if (fd >= 0 && (writer || reader || connected)) {
        // Ends a blocked receive or send; the threads then see their stop.
        if (::shutdown(fd, SHUT_RDWR) != 0 && errno != ENOTCONN)
            Logman::LogWarning("Socket_Log:SocketConnection Close Exception " + Errno(errno));
    }
    if (writer) writer->Join();
    if (reader) reader->Join();
    writer.reset();
    reader.reset();
    connected = false;
    if (fd >= 0 && ::close(fd) != 0) Logman::LogWarning("Socket_Log:SocketConnection Close Exception " + Errno(errno));
    if (wake >= 0) ::close(wake);
    fd = wake = -1;
}

SocketConnection::SocketConnection(std::unique_ptr<ISocketListener> listener, NetSettings settings,
                                   HostResolver resolver)
    : core_(std::make_shared<ConnectionCore>()), settings_(std::move(settings)), resolver_(std::move(resolver)) {
    core_->listener = std::move(listener);
    if (!resolver_) resolver_ = SystemResolve;
}

SocketConnection::~SocketConnection() {
    Logman::Log("Socket_Log:~SocketConnection,callback.Dispose()");
    core_->released = true;
    if (core_->depth == 0) core_->listener.reset();
    Close();
}

void SocketConnection::Close() {
    Logman::Log("Socket_Log:SocketConnection.Close()");
    ++core_->generation;  // whatever the old attempt still has queued is dropped
    if (!session_) return;
    std::unique_ptr<Session> s = std::move(session_);
    s->Stop();
}

void SocketConnection::FailConnect(const std::string& error) {
    Logman::LogWarning("Socket_Log:SocketConnection Connect Exception " + error);
    if (session_) session_->Stop();
    session_.reset();
    const uint64_t gen = core_->generation;
    engine::Engine::Guarded([&] {
        core_->Deliver(gen, [](ISocketListener& l) {
            l.OnSocketEvent(SocketDefine::EVENT_EXCEPTION, SocketDefine::CONNECT_EXCEPTION_CODE);
        });
    });
}

void SocketConnection::Connect(const std::string& ip, int port, int sendTimeout) {
    Logman::Log("Socket_Log:SocketConnection.Connect() closes the previous connection first, so that connecting cannot fail");
    // Without an event for the old connection: not even a body it was cut
    // off in may reach the script after this new attempt began.
    if (session_) session_->port.Silence();
    Close();

    if (std::string bad = settings_.Check(); !bad.empty()) return FailConnect("bad settings: " + bad);
    if (port < 0 || port > 65535) return FailConnect("port " + std::to_string(port) + " out of range");

    const auto start = std::chrono::steady_clock::now();
    std::optional<IpAddress> address = IpAddress::Parse(ip);
    std::string resolveError;
    if (!address) {
        ResolveResult r = resolver_(ip);
        address = r.address;
        resolveError = r.error.empty() ? "no address for " + ip : r.error;
    }
    Logman::Log("host time:" + ElapsedText(std::chrono::steady_clock::now() - start));
    if (!address) return FailConnect(resolveError);

    session_ = std::make_unique<Session>(core_, core_->generation, settings_);
    Session& s = *session_;
    const int family = address->family == IpAddress::Family::V4 ? AF_INET : AF_INET6;
    s.fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s.fd < 0) return FailConnect("cannot create a socket: " + Errno(errno));
    s.wake = ::eventfd(0, EFD_CLOEXEC);
    if (s.wake < 0) return FailConnect("cannot create an event: " + Errno(errno));
    if (sendTimeout > 0) {
        timeval tv{sendTimeout / 1000, static_cast<suseconds_t>(sendTimeout % 1000) * 1000};
        if (::setsockopt(s.fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) != 0)
            return FailConnect("cannot set the send time-out: " + Errno(errno));
    }
    const int one = 1;
    if (::setsockopt(s.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0)
        return FailConnect("cannot switch Nagle's algorithm off: " + Errno(errno));

    sockaddr_storage ss{};
    socklen_t len;
    if (family == AF_INET) {
        auto* a = reinterpret_cast<sockaddr_in*>(&ss);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<uint16_t>(port));
        std::memcpy(&a->sin_addr, address->bytes.data(), 4);
        len = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(static_cast<uint16_t>(port));
        std::memcpy(&a->sin6_addr, address->bytes.data(), 16);
        a->sin6_scope_id = address->scopeId;
        len = sizeof *a;
    }
    Logman::Log("Socket_Log:SocketConnection.Connect()");
    if (::connect(s.fd, reinterpret_cast<sockaddr*>(&ss), len) != 0 && errno != EINPROGRESS) {
        // Refusals on this machine can come at once; they are still the
        // asynchronous outcome, reported in a later frame like any other.
        if (errno != ECONNREFUSED) return FailConnect(Errno(errno));
        s.refused = ECONNREFUSED;
    }
    try {
        s.completion = std::thread([&s] { s.Complete(); });
    } catch (const std::exception& e) {
        return FailConnect(std::string("cannot start the connect: ") + e.what());
    }
}

void SocketConnection::SendData(std::string msg) {
    if (!session_ || !session_->connected) return;
    std::lock_guard lock(session_->mutex);
    if (session_->writer) session_->writer->SendData(std::move(msg));
}

bool SocketConnection::IsConnected() const { return session_ && session_->fd >= 0 && session_->connected; }

uint64_t SocketConnection::framesSent() const {
    if (!session_) return 0;
    std::lock_guard lock(session_->mutex);
    return session_->writer ? session_->writer->framesSent() : 0;
}

uint64_t SocketConnection::messagesReceived() const {
    if (!session_) return 0;
    std::lock_guard lock(session_->mutex);
    return session_->reader ? session_->reader->messagesReceived() : 0;
}

}  // namespace vaskor::net
