/*
 * Plays the remote end of a socket connection in a test, one blocking call at a time. The
 * constructor binds and listens, Accept fills client_, and the reads and sends then work on that
 * one socket until CloseClient or the next Accept replaces it. A frame is eight decimal digits
 * giving the body length, then a zlib stream XORed with the key; Frame builds it and ReadMessage
 * undoes the steps in reverse. Timed calls turn their timeout into one deadline, so several
 * partial reads share a single time budget.
 */
#include "GamePeer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace vaskor::test {
namespace {

// Clamped at zero because poll takes a negative timeout as "wait for ever". Once the deadline has
// passed, the caller still gets one check that does not block.
int Remaining(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A signal restarts the wait with only the time that is left. A hang-up or socket error also
// counts as readable here, and the recv that follows then reports it.
bool WaitReadable(int fd, std::chrono::steady_clock::time_point deadline) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int r = ::poll(&p, 1, Remaining(deadline));
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// The sockets are bound to port 0, so the kernel picks the number and it has to be asked for
// afterwards. The address family decides which structure the port is read from.
int BoundPort(int fd) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port)
                                   : ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
}

}  // namespace

GamePeer::GamePeer(std::string key, int receiveBuffer, bool v6) : key_(std::move(key)), receiveBuffer_(receiveBuffer) {
    listen_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_ < 0) throw std::runtime_error("peer socket");
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Set on the listening socket before listen, because accepted sockets inherit the size and the
    // TCP window scale is settled during the handshake.
    if (receiveBuffer_ > 0) ::setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer_, sizeof receiveBuffer_);
    sockaddr_in a = Loopback(0);
    sockaddr_in6 a6{};
    a6.sin6_family = AF_INET6;
    a6.sin6_addr = in6addr_loopback;
    const bool bound = v6 ? ::bind(listen_, reinterpret_cast<sockaddr*>(&a6), sizeof a6) == 0
                          : ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    // The destructor does not run for an object whose constructor throws, so the socket is closed
    // by hand here.
    if (!bound || ::listen(listen_, 8) != 0) {
        ::close(listen_);
        throw std::runtime_error("peer bind/listen");
    }
    port_ = BoundPort(listen_);
}

GamePeer::~GamePeer() {
    if (client_ >= 0) ::close(client_);
    if (listen_ >= 0) ::close(listen_);
}

// The earlier client is closed only once a new one is in hand; after a time-out it stays connected
// and the count is unchanged.
bool GamePeer::Accept(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!WaitReadable(listen_, deadline)) return false;
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    if (client_ >= 0) ::close(client_);
    client_ = fd;
    const int one = 1;
    ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ++accepted_;
    return true;
}

// Gathers exactly n bytes over as many recv calls as the stream needs. On failure the bytes
// already taken are gone, so the next read would not start at a frame boundary.
bool GamePeer::ReadExact(uint8_t* out, size_t n, std::chrono::steady_clock::time_point deadline) {
    size_t have = 0;
    while (have < n) {
        if (!WaitReadable(client_, deadline)) return false;
        const ssize_t r = ::recv(client_, out + have, n - have, 0);
        if (r <= 0) {
            if (r < 0 && errno == EINTR) continue;
            return false;
        }
        have += static_cast<size_t>(r);
    }
    return true;
}

std::optional<std::string> GamePeer::ReadMessage(std::chrono::milliseconds timeout) {
    if (client_ < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The ninth byte stays zero and ends the string for strtoul.
    uint8_t header[9] = {};
    if (!ReadExact(header, 8, deadline)) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (header[i] < '0' || header[i] > '9') return std::nullopt;
    // Base 10 is given outright so that leading zeros do not mean octal: "00000120" is 120. Eight
    // digits limit the body to 99999999 bytes.
    const size_t length = std::strtoul(reinterpret_cast<char*>(header), nullptr, 10);
    std::vector<uint8_t> body(length);
    if (length && !ReadExact(body.data(), length, deadline)) return std::nullopt;
    // The index runs from 0 to 7 and starts again with each body, so the key needs at least eight
    // characters.
    for (size_t i = 0; i < length; ++i) body[i] ^= static_cast<uint8_t>(key_[i & 7]);
    // Plain one-shot inflate with a growing guess.
    std::string text(length * 4 + 64, '\0');
    // Z_BUF_ERROR means the output did not fit, so the whole body is inflated again into a buffer
    // four times as large. A 10-byte body tries 104, 416, then 1664 bytes. Another zlib error, or
    // a buffer already above 256 MiB, ends the attempt.
    for (;;) {
        uLongf outLen = text.size();
        const int rc = ::uncompress(reinterpret_cast<Bytef*>(text.data()), &outLen, body.data(), body.size());
        if (rc == Z_OK) {
            text.resize(outLen);
            return text;
        }
        if (rc != Z_BUF_ERROR || text.size() > (256u << 20)) return std::nullopt;
        text.resize(text.size() * 4);
    }
}

// Whatever arrives before the end is thrown away, so read expected messages first. A reset counts
// as closed, as does having no client at all; a time-out gives false.
bool GamePeer::ClientClosed(std::chrono::milliseconds timeout, size_t* received) {
    if (received) *received = 0;
    if (client_ < 0) return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    uint8_t buf[4096];
    for (;;) {
        if (!WaitReadable(client_, deadline)) return false;
        const ssize_t r = ::recv(client_, buf, sizeof buf, 0);
        if (r == 0) return true;
        if (r > 0 && received) *received += static_cast<size_t>(r);
        if (r < 0 && errno != EINTR) return errno == ECONNRESET;
    }
}

std::vector<uint8_t> GamePeer::Frame(std::string_view text) const {
    uLongf len = ::compressBound(text.size());
    // compressBound gives the worst case, so one compress2 call is enough; the vector is cut to
    // the real size afterwards.
    std::vector<uint8_t> out(8 + len);
    if (::compress2(out.data() + 8, &len, reinterpret_cast<const Bytef*>(text.data()), text.size(),
                    Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("peer compress");
    out.resize(8 + len);
    for (size_t i = 0; i < len; ++i) out[8 + i] ^= static_cast<uint8_t>(key_[i & 7]);
    char header[16];
    // The length counts the compressed body without the header. snprintf also writes a terminator,
    // which is why the text is built aside and only its eight digits are copied.
    std::snprintf(header, sizeof header, "%08lu", static_cast<unsigned long>(len));
    std::memcpy(out.data(), header, 8);
    return out;
}

bool GamePeer::SendRaw(const std::vector<uint8_t>& bytes) {
    return SendRaw(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool GamePeer::SendRaw(std::string_view bytes) {
    if (client_ < 0) return false;
    size_t off = 0;
    while (off < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test process. A short send goes on from off.
        const ssize_t n = ::send(client_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        off += static_cast<size_t>(n);
    }
    return true;
}

void GamePeer::CloseClient(bool reset) {
    if (client_ < 0) return;
    if (reset) {
        // Lingering for zero seconds makes close drop unsent data and send a reset.
        linger l{1, 0};
        ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ::close(client_);
    // Marks the slot as empty, so the destructor does not close the same descriptor again.
    client_ = -1;
}

DeadPort::DeadPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = Loopback(0);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("dead port");
    port_ = BoundPort(fd_);  // bound, never listening: connects are refused
}

DeadPort::~DeadPort() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vaskor::test
