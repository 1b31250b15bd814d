/*
 * Sends messages from a thread of its own: SendData queues the text, and the thread takes one
 * message at a time, encrypts and frames it and sends it completely before the next. The mutex
 * guards the queue and is not held while sending. The first failure clears isRun_, raises the
 * write exception event and ends the thread, and messages still queued are dropped.
 */
#include "net/PacketWriter.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/SocketDefine.h"
#include "net/TimeTools.h"

namespace vaskor::net {

PacketWriter::PacketWriter(int socket, std::atomic<bool>& connected, EventPort port, const NetSettings& settings)
    : socket_(socket),
      connected_(connected),
      port_(std::move(port)),
      maxSendBody_(std::min(settings.maxSendBodyLength, PacketFrame::MAX_BODY_LENGTH)),
      encrypt_(settings) {
    port_.Info("Socket_Log:PacketWriter..new");
}

PacketWriter::~PacketWriter() {
    Close();
    Join();
}

void PacketWriter::Start() { thread_ = std::thread([this] { BufferWriter(); }); }

void PacketWriter::SendData(std::string msg) {
    std::lock_guard lock(mutex_);
    // After a stop the message is dropped without a report.
    if (!isRun_) return;
    msgQueue_.push_back(std::move(msg));
    pulse_.notify_one();
}

void PacketWriter::Close() {
    isRun_ = false;
    {
        // The lock closes the gap between the writer testing its condition and going to sleep.
        // Without it the notification could fall into that gap and be lost, and Join would wait
        // forever.
        std::lock_guard lock(mutex_);
        pulse_.notify_all();
    }
    port_.Info("Socket_Log:PacketWriter..Close");
}

void PacketWriter::Join() {
    if (thread_.joinable()) thread_.join();
}

void PacketWriter::BufferWriter() {
    port_.Info("Socket_Log:BufferWriter..BufferReader");
    std::string msg;
    while (isRun_) {
        {
            std::unique_lock lock(mutex_);
            // The condition covers spurious wake-ups and messages queued before the wait began.
            pulse_.wait(lock, [&] { return !msgQueue_.empty() || !isRun_; });
            // A stop wins over waiting messages; they are not sent.
            if (!isRun_) break;
            msg = std::move(msgQueue_.front());
            msgQueue_.pop_front();
        }
        if (!InnerBufferWriter(msg)) break;
    }
    std::lock_guard lock(mutex_);
    // isRun_ is false on each way here and SendData tests it under this mutex, so the queue stays
    // empty afterwards.
    msgQueue_.clear();
}

bool PacketWriter::InnerBufferWriter(std::string& msg) {
    std::span<const uint8_t> body;
    if (CodecResult r = encrypt_.Encrypt(msg, body); !r) {
        Fail(r.error);
        return false;
    }
    // The header cannot express 100,000,000 bytes or more; such a message is
    // refused rather than sent with a cut header.
    if (body.size() > maxSendBody_) {
        Fail("message body of " + std::to_string(body.size()) + " bytes over the limit of " +
             std::to_string(maxSendBody_));
        return false;
    }
    const std::span<const uint8_t> frame = frame_.Build(body);
    // One logical send per frame; a blocking send may still take it in parts.
    size_t off = 0;
    while (off < frame.size()) {
        // MSG_NOSIGNAL turns a send on a closed connection into an error return; otherwise SIGPIPE
        // could end the process.
        const ssize_t n = ::send(socket_, frame.data() + off, frame.size() - off, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            connected_ = false;
            // On a blocking socket these two codes mean that a send time-out expired.
            Fail(err == EAGAIN || err == EWOULDBLOCK ? std::string("send timed out") : std::string(std::strerror(err)));
            return false;
        }
        // If 5,000 bytes of a 12,000-byte frame were taken, the next send starts at offset 5,000
        // with 7,000 left.
        off += static_cast<size_t>(n);
    }
    ++framesSent_;
    // The time is read once the socket has accepted the last byte of the frame.
    if (SocketDefine::IsSpeedTestMessage(msg)) port_.Test(TimeTools::GetUnixMillliseconds(), true);
    return true;
}

void PacketWriter::Fail(const std::string& error) {
    isRun_ = false;
    port_.RecordPoint("File:PacketWriter Line:105 Error:" + error);
    port_.Warning("Socket_Log:PacketWriter InnerBufferWriter Exception " + error);
    port_.Event(SocketDefine::EVENT_EXCEPTION, SocketDefine::WRITE_EXCEPTION_CODE);
}

}  // namespace vaskor::net
