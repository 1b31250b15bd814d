#pragma once
// The game-server frame, the same in both directions, with no other framing
// (no message type, sequence number or checksum):
//
//   offset  size    content
//   0       8       body length in bytes as 8 ASCII decimal digits,
//                   zero-padded on the left, no sign, no terminator
//                   (a body of 11 bytes has the header "00000011")
//   8       length  the body (PacketEncrypt.h)
//
// A header of eight zeros is a frame without a body, which carries no
// message. On receipt the header is read as a 32-bit decimal integer with
// optional surrounding white space and one optional sign (" +000012" is 12);
// anything else is a bad header, which is logged and skipped, and the next 8
// bytes are read as a header (the stream is not searched for a frame start).
// The largest body the header can express is 99,999,999 bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/NetSettings.h"
#include "net/PacketEncrypt.h"

namespace vaskor::net {

struct PacketFrame {
    static constexpr size_t HEADER_LENGTH = 8;
    static constexpr size_t MAX_BODY_LENGTH = 99'999'999;
    // Read and write chunk sizes of the connection's threads.
    static constexpr size_t READ_BUFFER_SIZE = 5120;
    static constexpr size_t WRITE_BUFFER_SIZE = 5120;

    // Writes the header for `length`; false (nothing written) when the
    // length does not fit 8 digits.
    static bool WriteHeader(size_t length, std::span<uint8_t, HEADER_LENGTH> out);
    // The value of a received header, or nothing when it is not a number.
    static std::optional<int32_t> ParseHeader(std::span<const uint8_t, HEADER_LENGTH> header);
};

// Builds outgoing frames. A frame of up to WRITE_BUFFER_SIZE bytes is built
// in one reused buffer; a longer one gets storage of its own, given back when
// the next frame is built.
class FrameBuilder {
public:
    FrameBuilder() : buffer_(PacketFrame::WRITE_BUFFER_SIZE) {}
    // The whole frame for `body`, valid until the next call. Empty when the
    // body is too long for the header.
    std::span<const uint8_t> Build(std::span<const uint8_t> body);
    const uint8_t* reusedBuffer() const { return buffer_.data(); }

private:
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> large_;
};

// What the frame parser reports while it takes a byte stream apart.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // A header was read and parsed (text is its 8 bytes).
    virtual void OnHeader(std::string_view text, int32_t length) {}
    // A header was not a number and was skipped.
    virtual void OnBadHeader(std::string_view text) {}
    // A whole body was decoded. The text is valid during the call only.
    virtual void OnMessage(std::string_view text) = 0;
};

enum class FrameStatus {
    Ok,
    NegativeLength,  // header with a negative number
    BodyTooLarge,    // header over maxBodyLength
    BadBody,         // body that does not decode
};

struct FrameResult {
    FrameStatus status = FrameStatus::Ok;
    std::string error;
    explicit operator bool() const { return status == FrameStatus::Ok; }
};

// Receive side: turns a byte stream cut anywhere into messages. Bounded by
// the settings: a header over maxBodyLength fails before any body storage
// is taken, and decoded texts are capped by maxInflatedLength. After a
// failure the parser is done (the reader ends); Reset starts over.
class FrameParser {
public:
    explicit FrameParser(const NetSettings& settings = {});

    // How many bytes the next receive should ask for: the rest of the
    // header, or the rest of the body up to READ_BUFFER_SIZE. Never 0.
    size_t Wanted() const;
    bool InHeader() const { return contentLength_ == 0; }
    // Body bytes still to come of the frame being read (0 in the header).
    int32_t contentLength() const { return contentLength_; }

    // Consumes all of `bytes` (any number of frames or parts of frames) and
    // reports to `sink` as frames complete. Stops at the first failure.
    FrameResult Feed(std::span<const uint8_t> bytes, FrameSink& sink);
    void Reset();
    // Bytes of body and text storage the parser holds between frames; never
    // more than twice kKeepCapacity once a frame has completed or failed.
    size_t RetainedBytes() const { return body_.capacity() + text_.capacity(); }
    static constexpr size_t kKeepCapacity = 64 * 1024;  // larger buffers are not kept between frames

private:

    PacketEncrypt codec_;
    size_t maxBody_;
    uint8_t header_[PacketFrame::HEADER_LENGTH]{};
    size_t headerHave_ = 0;
    int32_t contentLength_ = 0;
    std::vector<uint8_t> body_;
    std::string text_;
    FrameResult failed_;  // Ok until a failure, then that failure
};

}  // namespace vaskor::net
