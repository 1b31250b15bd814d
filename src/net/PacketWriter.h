#pragma once
// Send side of a connection: a locked first-in-first-out queue of message
// texts and the send thread that takes them one at a time, encodes each
// (PacketEncrypt), frames it (PacketFrame) and sends the whole frame before
// taking the next. Texts are queued from the main thread; encoding and
// sending run outside the queue's lock.
//
// A failure (encoding, a body too long for the header or over the send cap,
// a send error or the send time-out) stops the thread: the failed message is
// not retried and the ones behind it are not sent. It is reported as
// ("net_exception", 102) with a warning and a funnel report.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "net/EventPort.h"
#include "net/NetSettings.h"
#include "net/PacketEncrypt.h"
#include "net/PacketFrame.h"

namespace vaskor::net {

class PacketWriter {
public:
    static constexpr size_t HEADER_LENGTH = PacketFrame::HEADER_LENGTH;

    // `socket` is a connected, blocking stream socket that outlives the
    // writer's thread; `connected` is cleared when a send fails.
    PacketWriter(int socket, std::atomic<bool>& connected, EventPort port, const NetSettings& settings);
    ~PacketWriter();  // Close and Join
    PacketWriter(const PacketWriter&) = delete;
    PacketWriter& operator=(const PacketWriter&) = delete;

    void Start();
    // Queues one text; dropped once the writer has stopped.
    void SendData(std::string msg);
    // Stops the thread after its current step; a thread waiting for work
    // ends at once. A send in progress is ended by shutting the socket down.
    void Close();
    void Join();
    bool isRun() const { return isRun_.load(); }
    // Frames sent so far.
    uint64_t framesSent() const { return framesSent_.load(); }

private:
    void BufferWriter();
    // Sends at most one queued message; false after a failure.
    bool InnerBufferWriter(std::string& msg);
    void Fail(const std::string& error);

    int socket_;
    std::atomic<bool>& connected_;
    EventPort port_;
    size_t maxSendBody_;
    PacketEncrypt encrypt_;
    FrameBuilder frame_;
    std::mutex mutex_;
    std::condition_variable pulse_;
    std::deque<std::string> msgQueue_;
    std::atomic<bool> isRun_{true};
    std::atomic<uint64_t> framesSent_{0};
    std::thread thread_;
};

}  // namespace vaskor::net
