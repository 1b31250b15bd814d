#pragma once
// A game-server peer for the tests: a real TCP listener on 127.0.0.1 with an
// ephemeral port, driven step by step from the test thread. It speaks the
// frame format with its own bare zlib and XOR code (not the client's codec),
// so a fault shared by both sides of the client cannot hide. Faults are
// injected by sending raw bytes, closing mid-frame or resetting.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::test {

using namespace std::chrono_literals;

class GamePeer {
public:
    // `receiveBuffer` > 0 shrinks the accepted sockets' receive buffer;
    // `v6` listens on ::1 instead (throws when the machine has no ::1).
    explicit GamePeer(std::string key = "VASKORGS", int receiveBuffer = 0, bool v6 = false);
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    int port() const { return port_; }
    // Takes the next client, closing the one before.
    bool Accept(std::chrono::milliseconds timeout = 5s);
    // Reads and decodes one frame; nothing on time-out, stream end or a
    // frame that does not decode.
    std::optional<std::string> ReadMessage(std::chrono::milliseconds timeout = 5s);
    // True when the client has closed its side (reads up to the end);
    // `received` gets the number of bytes read on the way.
    bool ClientClosed(std::chrono::milliseconds timeout = 5s, size_t* received = nullptr);

    // The bytes of one frame carrying `text`.
    std::vector<uint8_t> Frame(std::string_view text) const;
    bool SendMessage(std::string_view text) { return SendRaw(Frame(text)); }
    // Everything in one send call.
    bool SendRaw(const std::vector<uint8_t>& bytes);
    bool SendRaw(std::string_view bytes);
    // Closes the client: a normal close (FIN), or a reset (RST).
    void CloseClient(bool reset = false);

    int accepted() const { return accepted_; }

private:
    bool ReadExact(uint8_t* out, size_t n, std::chrono::steady_clock::time_point deadline);

    std::string key_;
    int receiveBuffer_;
    int listen_ = -1;
    int client_ = -1;
    int port_ = 0;
    int accepted_ = 0;
};

// A port on 127.0.0.1 where nothing listens, held for the object's life.
class DeadPort {
public:
    DeadPort();
    ~DeadPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace vaskor::test
