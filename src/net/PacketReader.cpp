/*
 * Runs the receive thread of a connection: it asks the parser how many bytes it wants, receives at
 * most that many and feeds them in, and the parser calls back here with headers and messages. The
 * thread ends through EndOfStream, FailHeader or FailBody, which report to the event port, or
 * silently when it was stopped while waiting for a header. isRun_ carries the stop request, and
 * connected_ is a flag owned outside the reader and cleared here when the stream ends or fails.
 */
#include "net/PacketReader.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "core/Logman.h"
#include "engine/Format.h"
#include "net/SocketDefine.h"
#include "net/TimeTools.h"
#include "net/Utf8.h"

namespace vaskor::net {
namespace {

// Repairs a copy, so raw header bytes can go into a log line while the parser's own bytes stay as
// received.
std::string Printable(std::string_view bytes) {
    std::string s(bytes);
    RepairUtf8(s);
    return s;
}

}  // namespace

PacketReader::PacketReader(int socket, std::atomic<bool>& connected, EventPort port, const NetSettings& settings)
    : socket_(socket),
      connected_(connected),
      port_(std::move(port)),
      parser_(settings),
      readBuffer_(PacketFrame::READ_BUFFER_SIZE) {
    port_.Info("Socket_Log:PacketReader..New");
}

PacketReader::~PacketReader() {
    // Close only clears the flag, so Join waits until a blocked receive returns. The join is
    // needed because the thread uses this object, and destroying a joinable std::thread terminates
    // the program.
    Close();
    Join();
}

void PacketReader::Start() { thread_ = std::thread([this] { BufferReader(); }); }

void PacketReader::Close() {
    isRun_ = false;
    port_.Info("Socket_Log:PacketReader..Close");
}

void PacketReader::Join() {
    // Not joinable before Start or after an earlier Join, so repeated calls do nothing.
    if (thread_.joinable()) thread_.join();
}

void PacketReader::BufferReader() {
    port_.Info("Socket_Log:PacketReader..BufferReader");
    for (;;) {
        // Taken before the receive, because Feed may move the parser from header to body; the
        // value tells which step the received bytes belong to.
        const bool inHeader = parser_.InHeader();
        if (!isRun_) {
            // Stopped between two receives. Inside a body the stop is the
            // body cut off, reported like a peer close whichever moment it
            // found the reader at (between two chunks, as after a receive the
            // shut-down ended); waiting for a header it ends silently.
            if (!inHeader) EndOfStream(false, 0);
            return;
        }
        const ssize_t n = ::recv(socket_, readBuffer_.data(), parser_.Wanted(), 0);
        // An interrupted receive goes back through the stop test above.
        if (n < 0 && errno == EINTR) continue;
        // Saved at once, since the logging calls below may change errno.
        const int err = n < 0 ? errno : 0;
        if (inHeader) {
            if (n >= 0 && core::Logman::SocketLogEnable) port_.Info("[Network] head length:" + std::to_string(n));
            if (n < 0) {
                connected_ = false;
                // The exchange stops the reader and tells whether it was still running, so an
                // error caused by a requested stop raises no event.
                FailHeader(std::strerror(err), isRun_.exchange(false));
                return;
            }
            // Placed before the test for zero bytes, so a shut-down during the wait is not
            // reported as a peer close. Header bytes that arrive after the stop are dropped.
            if (!isRun_) return;  // stopped while waiting for a header
            if (n == 0) {
                EndOfStream(true, n);
                return;
            }
        } else {
            if (n < 0) {
                connected_ = false;
                FailBody(std::strerror(err));
                return;
            }
            if (n == 0) {
                EndOfStream(false, n);
                return;
            }
            if (core::Logman::SocketLogEnable) port_.Info("[Network] recv content byte length:" + std::to_string(n));
            // Overwritten by each body chunk, so OnMessage passes on the arrival time of the chunk
            // that completed the message.
            lastChunkMs_ = TimeTools::GetUnixMillliseconds();
        }
        // Negative and over-cap header lengths also come out of Feed as failures, so they are
        // reported through FailBody although they were found in a header.
        if (FrameResult r = parser_.Feed({readBuffer_.data(), static_cast<size_t>(n)}, *this); !r) {
            FailBody(r.error);
            return;
        }
    }
}

void PacketReader::OnHeader(std::string_view text, int32_t) {
    if (core::Logman::WarningEnable && core::Logman::SocketLogEnable)
        port_.Warning("[Network] Socket_Log:HeadByte:" + Printable(text));
}

// Only logs and leaves isRun_ set, so an unreadable header does not end the thread.
void PacketReader::OnBadHeader(std::string_view text) {
    port_.Error("Socket_Log:包体长度解析错误" + Printable(text));
}

void PacketReader::OnMessage(std::string_view text) {
    ++messagesReceived_;
    // The text is copied because the view points into the parser's text_, which the next message
    // overwrites.
    port_.Data(std::string(text), SocketDefine::IsSpeedTestMessage(text), lastChunkMs_);
}

void PacketReader::EndOfStream(bool inHeader, ssize_t received) {
    // Both flags are cleared before the event goes out, so code reacting to it already finds the
    // reader stopped and the connection down.
    isRun_ = false;
    connected_ = false;
    parser_.Reset();  // a cut-off body gives its storage back now
    const std::string text = engine::FormatV(
        inHeader ? "Socket_Log:ReceiveHead收到的数据为:{0} 字节" : "Socket_Log:ReceiveContent收到的数据为:{0} 字节",
        static_cast<int64_t>(received));
    port_.RecordPoint((inHeader ? "File:PacketReader Line:90 Error:" : "File:PacketReader Line:172 Error:") + text);
    port_.Error(text);
    // The body step does not look at the stop flag: a Close that cuts a body
    // off is reported like the peer closing.
    port_.Event(SocketDefine::EVENT_DISCONNECT, SocketDefine::READ_EXCEPTION_CODE, !inHeader);
}

void PacketReader::FailHeader(const std::string& error, bool wasRunning) {
    port_.RecordPoint("File:PacketReader Line:137 Error:" + error);
    port_.Warning("Socket_Log:PacketReader ReceiveHead Exception " + error);
    // The caller has already cleared both flags; the log lines are written in either case, and
    // only the event depends on wasRunning.
    if (wasRunning) port_.Event(SocketDefine::EVENT_EXCEPTION, SocketDefine::READ_EXCEPTION_CODE);
}

void PacketReader::FailBody(const std::string& error) {
    isRun_ = false;
    connected_ = false;
    // Also clears the failure kept in the parser. The error text stays valid, because BufferReader
    // passes the one from its own result.
    parser_.Reset();
    port_.RecordPoint("File:PacketReader Line:202 Error:" + error);
    port_.Warning("Socket_Log:PacketReader ReceiveContent Exception " + error);
    port_.Event(SocketDefine::EVENT_EXCEPTION, SocketDefine::READ_EXCEPTION_CODE, true);
}

}  // namespace vaskor::net
