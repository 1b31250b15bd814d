#pragma once
// Body codec of the game-server frames (see PacketFrame.h for the frame).
//
// Body of a message, both directions:
//   1. the message text as UTF-8 bytes, no byte-order mark;
//   2. compressed as one zlib stream (RFC 1950: 2-byte header, deflate data,
//      Adler-32 trailer), default level (-1), 15-bit window, finished;
//   3. every byte i of that stream (i from 0 at the first body byte) XORed
//      with byte (i & 7) of the 8-byte key.
// Example: "abc" deflates to the 11 bytes 78 9C 4B 4C 4A 06 00 02 4D 01 27,
// the empty text to the 8 bytes 78 9C 03 00 00 00 00 01.
//
// Each codec owns one deflate and one inflate stream, made once and reset
// for every call, and a 32 KiB output buffer. A body or text that fits the
// buffer costs no allocation; a larger one gets storage of its own that is
// given back on the next call. One codec per reader, per writer and per
// report decoder; every call holds the codec's own lock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "net/NetSettings.h"

namespace vaskor::net {

enum class CodecStatus {
    Ok,
    TooLarge,     // input or output over a cap
    BadStream,    // not a complete zlib stream
    ZlibFailure,  // zlib refused to work (out of memory, bad state)
};

struct CodecResult {
    CodecStatus status = CodecStatus::Ok;
    std::string error;  // empty on success
    explicit operator bool() const { return status == CodecStatus::Ok; }
    static CodecResult Fail(CodecStatus s, std::string e) { return {s, std::move(e)}; }
};

class PacketEncrypt {
public:
    static constexpr size_t XOR_KEY_LENGTH = 8;
    static constexpr size_t BUFFER_SIZE = 32768;

    // Throws std::invalid_argument when the key is not 8 bytes long, and
    // std::runtime_error when zlib cannot set its streams up.
    explicit PacketEncrypt(const NetSettings& settings = {});
    ~PacketEncrypt();
    PacketEncrypt(const PacketEncrypt&) = delete;
    PacketEncrypt& operator=(const PacketEncrypt&) = delete;

    // The body for `msg`. `body` points into the codec and stays valid until
    // the next call on this codec.
    CodecResult Encrypt(std::string_view msg, std::span<const uint8_t>& body);
    // The text of a whole received body; un-XORs `data` in place. Bytes that
    // are not valid UTF-8 come back as U+FFFD. The text is capped by the
    // settings' maxInflatedLength. `text` keeps its capacity between calls.
    CodecResult Decrypt(std::span<uint8_t> data, std::string& text);
    // The text of a zlib stream that was not scrambled.
    CodecResult DecryptReport(std::span<const uint8_t> data, std::string& text);

    // One compression or decompression of a whole array (no XOR). The output
    // points into the codec, valid until the next call.
    CodecResult CompressBytes(std::span<const uint8_t> source, std::span<const uint8_t>& out);
    CodecResult DeCompressBytes(std::span<const uint8_t> source, std::span<const uint8_t>& out);

    // XORs `bt` in place with the key, byte i with key byte i & 7.
    void CipherText(std::span<uint8_t> bt) const;

private:
    CodecResult CompressStream(std::span<const uint8_t> source, std::span<const uint8_t>& out);
    // Appends the inflated bytes to `out` (cleared first).
    template <class Out>
    CodecResult DeCompressStream(std::span<const uint8_t> source, Out& out);

    std::mutex mutex_;
    std::array<uint8_t, XOR_KEY_LENGTH> key_{};
    uint64_t key64_ = 0;
    size_t maxInflated_;
    std::vector<uint8_t> buffer_;  // BUFFER_SIZE bytes, reused
    std::vector<uint8_t> large_;   // output that did not fit, dropped on the next call
    z_stream deflater_{};
    z_stream inflater_{};
};

}  // namespace vaskor::net
