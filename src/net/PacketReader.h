#pragma once
// Receive side of a connection: the receive thread reads the stream in
// pieces of at most READ_BUFFER_SIZE bytes, never past the frame it is in,
// feeds them to a FrameParser and hands each message to the main thread as
// ("net_data", text), followed by ("net_test", ms, false) for a speed test.
//
// Outcomes that end the thread (each with a funnel report and a log line):
//   peer closed the stream in a header   -> ("net_disconnect", 101)
//   peer closed the stream in a body     -> ("net_disconnect", 101)
//   receive error in a header            -> ("net_exception", 101) unless
//                                           the reader was already stopped
//   receive error in a body, a negative or over-cap length, a body that
//   does not decode or inflates over the cap -> ("net_exception", 101)
// A stream end while a stopped reader waits for a header ends it silently;
// a reader stopped in the middle of a body reports the cut body as a peer
// close ("net_disconnect", 101), wherever the stop finds it.
// Receives have no time-out.

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "net/EventPort.h"
#include "net/NetSettings.h"
#include "net/PacketFrame.h"

namespace vaskor::net {

class PacketReader final : private FrameSink {
public:
    static constexpr size_t HEADER_LENGTH = PacketFrame::HEADER_LENGTH;

    // `socket` is a connected, blocking stream socket that outlives the
    // reader's thread; `connected` is cleared when a receive fails.
    PacketReader(int socket, std::atomic<bool>& connected, EventPort port, const NetSettings& settings);
    ~PacketReader();  // Close and Join
    PacketReader(const PacketReader&) = delete;
    PacketReader& operator=(const PacketReader&) = delete;

    void Start();
    // Stops the thread after its current receive; a blocked receive is ended
    // by shutting the socket down.
    void Close();
    void Join();
    bool isRun() const { return isRun_.load(); }
    uint64_t messagesReceived() const { return messagesReceived_.load(); }

private:
    void BufferReader();
    void OnHeader(std::string_view text, int32_t length) override;
    void OnBadHeader(std::string_view text) override;
    void OnMessage(std::string_view text) override;

    void EndOfStream(bool inHeader, ssize_t received);
    void FailHeader(const std::string& error, bool wasRunning);
    void FailBody(const std::string& error);

    int socket_;
    std::atomic<bool>& connected_;
    EventPort port_;
    FrameParser parser_;
    std::vector<uint8_t> readBuffer_;
    double lastChunkMs_ = 0;
    std::atomic<bool> isRun_{true};
    std::atomic<uint64_t> messagesReceived_{0};
    std::thread thread_;
};

}  // namespace vaskor::net
