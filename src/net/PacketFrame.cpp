/*
 * Writes and reads the 8-digit length header, builds outgoing frames and cuts an incoming byte
 * stream back into messages. The parser's state is contentLength_: at zero it gathers header
 * bytes, above zero it counts the body bytes still to come. A completed body is decrypted and
 * handed to the sink within the same Feed call. The first failure is kept in failed_ and returned
 * by later Feed calls until Reset.
 */
#include "net/PacketFrame.h"

#include <algorithm>
#include <cstring>

namespace vaskor::net {
namespace {

bool IsWhite(uint8_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

}  // namespace

bool PacketFrame::WriteHeader(size_t length, std::span<uint8_t, HEADER_LENGTH> out) {
    if (length > MAX_BODY_LENGTH) return false;
    // Filled from the last digit backwards, so the zero padding comes by itself: 11 writes '1' at
    // positions 7 and 6, then six zeros.
    for (size_t i = HEADER_LENGTH; i-- > 0;) {
        out[i] = static_cast<uint8_t>('0' + length % 10);
        length /= 10;
    }
    return true;
}

std::optional<int32_t> PacketFrame::ParseHeader(std::span<const uint8_t, HEADER_LENGTH> h) {
    size_t i = 0, end = HEADER_LENGTH;
    while (i < end && IsWhite(h[i])) ++i;
    while (end > i && IsWhite(h[end - 1])) --end;
    bool negative = false;
    if (i < end && (h[i] == '+' || h[i] == '-')) {
        negative = h[i] == '-';
        ++i;
    }
    // Reached by a header of white space only and by a sign without digits.
    if (i == end) return std::nullopt;
    int32_t value = 0;  // at most 8 digits: no overflow
    for (; i < end; ++i) {
        // White space is trimmed only at the ends, so a blank between digits, or between sign and
        // digits, makes the header bad.
        if (h[i] < '0' || h[i] > '9') return std::nullopt;
        value = value * 10 + (h[i] - '0');
    }
    return negative ? -value : value;
}

std::span<const uint8_t> FrameBuilder::Build(std::span<const uint8_t> body) {
    if (large_.capacity()) std::vector<uint8_t>().swap(large_);
    // An empty result means refusal and nothing else, since even an empty body gives a frame of 8
    // bytes.
    if (body.size() > PacketFrame::MAX_BODY_LENGTH) return {};
    const size_t total = body.size() + PacketFrame::HEADER_LENGTH;
    uint8_t* frame;
    // Bodies of up to 5,112 bytes fit here together with their header.
    if (total <= buffer_.size()) {
        frame = buffer_.data();
    } else {
        large_.resize(total);
        frame = large_.data();
    }
    PacketFrame::WriteHeader(body.size(), std::span<uint8_t, PacketFrame::HEADER_LENGTH>(frame, PacketFrame::HEADER_LENGTH));
    // An empty span may have a null pointer, which memcpy does not allow even for a length of
    // zero.
    if (!body.empty()) std::memcpy(frame + PacketFrame::HEADER_LENGTH, body.data(), body.size());
    return {frame, total};
}

FrameParser::FrameParser(const NetSettings& settings) : codec_(settings), maxBody_(settings.maxBodyLength) {}

// Never asks for bytes beyond the current header or body. With 3 header bytes held it returns 5; a
// body of 12,000 bytes is asked for as 5,120, 5,120 and 1,760 if each receive is filled.
size_t FrameParser::Wanted() const {
    if (contentLength_ <= 0) return PacketFrame::HEADER_LENGTH - headerHave_;
    return std::min<size_t>(PacketFrame::READ_BUFFER_SIZE, static_cast<size_t>(contentLength_));
}

// The codec needs no reset of its own, because it resets its zlib streams at each call.
void FrameParser::Reset() {
    headerHave_ = 0;
    contentLength_ = 0;
    failed_ = {};
    body_.clear();
    if (body_.capacity() > kKeepCapacity) std::vector<uint8_t>().swap(body_);
    text_.clear();
    if (text_.capacity() > kKeepCapacity) std::string().swap(text_);
}

FrameResult FrameParser::Feed(std::span<const uint8_t> bytes, FrameSink& sink) {
    if (!failed_) return failed_;
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (contentLength_ == 0) {
            const size_t n = std::min(PacketFrame::HEADER_LENGTH - headerHave_, bytes.size() - pos);
            std::memcpy(header_ + headerHave_, bytes.data() + pos, n);
            headerHave_ += n;
            pos += n;
            // The input is used up; the partial header stays in header_ for the next Feed.
            if (headerHave_ < PacketFrame::HEADER_LENGTH) break;
            // Cleared before the value is judged, so a bad header and an empty frame both continue
            // with the next 8 bytes.
            headerHave_ = 0;
            const std::string_view text(reinterpret_cast<const char*>(header_), PacketFrame::HEADER_LENGTH);
            const auto value = PacketFrame::ParseHeader(std::span<const uint8_t, PacketFrame::HEADER_LENGTH>(header_));
            if (!value) {
                sink.OnBadHeader(text);
                continue;
            }
            sink.OnHeader(text, *value);
            if (*value < 0) {
                failed_ = {FrameStatus::NegativeLength, "negative body length " + std::to_string(*value)};
                return failed_;
            }
            // Negative values must be gone by now, as the cast would turn them into huge lengths.
            if (static_cast<size_t>(*value) > maxBody_) {
                failed_ = {FrameStatus::BodyTooLarge, "body length " + std::to_string(*value) + " over the cap of " +
                                                          std::to_string(maxBody_) + " bytes"};
                return failed_;
            }
            // A value of 0 leaves the parser in the header state, so an empty frame produces no
            // message.
            contentLength_ = *value;
            body_.clear();
            continue;
        }
        const size_t n = std::min(static_cast<size_t>(contentLength_), bytes.size() - pos);
        // Storage grows with the bytes that arrive, not with the length the header announced.
        body_.insert(body_.end(), bytes.data() + pos, bytes.data() + pos + n);
        pos += n;
        contentLength_ -= static_cast<int32_t>(n);
        if (contentLength_ != 0) break;
        CodecResult r = codec_.Decrypt(body_, text_);
        body_.clear();
        if (body_.capacity() > kKeepCapacity) std::vector<uint8_t>().swap(body_);
        if (!r) {
            // A body that inflated towards the cap leaves no large text behind.
            if (text_.capacity() > kKeepCapacity) std::string().swap(text_);
            failed_ = {FrameStatus::BadBody, r.error};
            return failed_;
        }
        sink.OnMessage(text_);
        if (text_.capacity() > kKeepCapacity) std::string().swap(text_);
    }
    return {};
}

}  // namespace vaskor::net
