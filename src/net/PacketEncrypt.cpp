/*
 * Turns message text into the compressed, scrambled body of a frame and back, with one deflate and
 * one inflate stream that are reset for each call. Sending compresses first and then XORs the
 * result; receiving undoes the XOR, inflates and then repairs the UTF-8. The methods that use the
 * streams take the mutex, and the private stream methods rely on it being held, because both
 * directions share buffer_ and large_. Compressed output is a view into one of those two, so the
 * next call may overwrite or free it.
 */
#include "net/PacketEncrypt.h"

#include <climits>
#include <cstring>
#include <stdexcept>

#include "net/Utf8.h"

namespace vaskor::net {
namespace {

constexpr int kLevel = Z_DEFAULT_COMPRESSION;  // -1
constexpr int kWindowBits = 15;                // zlib wrapper, 32 KiB window
constexpr int kMemLevel = 8;

// zlib leaves msg null for some errors, and appending a null pointer to a string is undefined,
// hence the test.
std::string ZlibText(const z_stream& s, int code) {
    std::string t = "zlib error " + std::to_string(code);
    if (s.msg) {
        t += ": ";
        t += s.msg;
    }
    return t;
}

// Appends without a temporary (string::insert with byte iterators builds one).
void Append(std::string& out, const uint8_t* p, size_t n) { out.append(reinterpret_cast<const char*>(p), n); }
void Append(std::vector<uint8_t>& out, const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); }

}  // namespace

PacketEncrypt::PacketEncrypt(const NetSettings& settings)
    : maxInflated_(settings.maxInflatedLength), buffer_(BUFFER_SIZE) {
    // The length test must come before the copies, which read exactly 8 bytes from the string.
    // Throwing here leaves nothing to release, as no zlib stream exists yet.
    if (settings.xorKey.size() != XOR_KEY_LENGTH) throw std::invalid_argument("PacketEncrypt: the XOR key must be 8 bytes");
    std::memcpy(key_.data(), settings.xorKey.data(), XOR_KEY_LENGTH);
    // Same bytes in the same memory order as key_, so XORing a whole word equals XORing its bytes
    // one by one on machines of either byte order.
    std::memcpy(&key64_, key_.data(), XOR_KEY_LENGTH);
    if (deflateInit2(&deflater_, kLevel, Z_DEFLATED, kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("PacketEncrypt: deflateInit2 failed");
    if (inflateInit2(&inflater_, kWindowBits) != Z_OK) {
        // The destructor does not run when a constructor throws, so the deflate stream has to be
        // released here.
        deflateEnd(&deflater_);
        throw std::runtime_error("PacketEncrypt: inflateInit2 failed");
    }
}

PacketEncrypt::~PacketEncrypt() {
    deflateEnd(&deflater_);
    inflateEnd(&inflater_);
}

// XOR is its own inverse, so the same call scrambles and restores. It takes no lock: it only reads
// the key, and Encrypt and Decrypt call it while already holding the mutex, which cannot be locked
// twice by one thread.
void PacketEncrypt::CipherText(std::span<uint8_t> bt) const {
    uint8_t* p = bt.data();
    size_t n = bt.size();
    // Eight bytes at a time: byte i meets key byte i & 7 either way, since
    // every word starts at a multiple of 8 from the body start.
    while (n >= XOR_KEY_LENGTH) {
        uint64_t w;
        // Copied through memcpy because the body may start at an address not aligned for a 64-bit
        // access.
        std::memcpy(&w, p, sizeof w);
        w ^= key64_;
        std::memcpy(p, &w, sizeof w);
        p += XOR_KEY_LENGTH;
        n -= XOR_KEY_LENGTH;
    }
    // At most 7 bytes remain and they start at a multiple of 8, so i indexes the key directly. An
    // 11-byte body takes one word, then its bytes 8, 9 and 10 meet key bytes 0, 1 and 2.
    for (size_t i = 0; i < n; ++i) p[i] ^= key_[i];
}

CodecResult PacketEncrypt::CompressStream(std::span<const uint8_t> source, std::span<const uint8_t>& out) {
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity. It
    // also ends the life of an earlier result held there, so source must not be such a view.
    if (large_.capacity()) std::vector<uint8_t>().swap(large_);
    // zlib counts input in a uInt, so a longer size would be cut by the cast below.
    if (source.size() > UINT_MAX) return CodecResult::Fail(CodecStatus::TooLarge, "message longer than 4 GiB");
    int r = deflateReset(&deflater_);
    if (r != Z_OK) return CodecResult::Fail(CodecStatus::ZlibFailure, ZlibText(deflater_, r));
    deflater_.next_in = const_cast<Bytef*>(source.data());
    deflater_.avail_in = static_cast<uInt>(source.size());
    deflater_.next_out = buffer_.data();
    deflater_.avail_out = static_cast<uInt>(buffer_.size());
    // All input is offered at once with Z_FINISH. Z_STREAM_END means the whole result fitted into
    // buffer_; Z_OK or Z_BUF_ERROR means the output space ran out first.
    r = deflate(&deflater_, Z_FINISH);
    if (r == Z_STREAM_END) {
        out = std::span<const uint8_t>(buffer_.data(), deflater_.total_out);
        return {};
    }
    if (r != Z_OK && r != Z_BUF_ERROR) return CodecResult::Fail(CodecStatus::ZlibFailure, ZlibText(deflater_, r));
    // Did not fit: carry on into storage sized by zlib's bound for the whole
    // input, which one more call always finishes.
    const size_t bound = deflateBound(&deflater_, static_cast<uLong>(source.size()));
    const size_t done = deflater_.total_out;
    // The bound covers the whole output, including the part already produced. The other branch
    // keeps some output space available even if the bound is not above done.
    large_.resize(bound > done ? bound : done + 64);
    // The stream is continued, not restarted, so the bytes already written must move to the front
    // of large_ for the result to be one contiguous span.
    std::memcpy(large_.data(), buffer_.data(), done);
    deflater_.next_out = large_.data() + done;
    deflater_.avail_out = static_cast<uInt>(large_.size() - done);
    r = deflate(&deflater_, Z_FINISH);
    if (r != Z_STREAM_END) return CodecResult::Fail(CodecStatus::ZlibFailure, ZlibText(deflater_, r));
    out = std::span<const uint8_t>(large_.data(), deflater_.total_out);
    return {};
}

// Inflates in pieces of at most 32 KiB and tests the cap before each append, so out never grows
// past maxInflated_; a text exactly at the cap passes. A text of 40,000 bytes takes a piece of
// 32,768 and one of 7,232. On failure out may hold the pieces so far, which the callers clear.
template <class Out>
CodecResult PacketEncrypt::DeCompressStream(std::span<const uint8_t> source, Out& out) {
    out.clear();
    if (source.size() > UINT_MAX) return CodecResult::Fail(CodecStatus::TooLarge, "body longer than 4 GiB");
    int r = inflateReset(&inflater_);
    if (r != Z_OK) return CodecResult::Fail(CodecStatus::ZlibFailure, ZlibText(inflater_, r));
    inflater_.next_in = const_cast<Bytef*>(source.data());
    inflater_.avail_in = static_cast<uInt>(source.size());
    for (;;) {
        inflater_.next_out = buffer_.data();
        inflater_.avail_out = static_cast<uInt>(buffer_.size());
        r = inflate(&inflater_, Z_NO_FLUSH);
        const size_t got = buffer_.size() - inflater_.avail_out;
        if (got) {
            if (out.size() + got > maxInflated_)
                return CodecResult::Fail(CodecStatus::TooLarge,
                                         "inflated text over the cap of " + std::to_string(maxInflated_) + " bytes");
            Append(out, buffer_.data(), got);
        }
        // Bytes after the end of the stream are ignored.
        if (r == Z_STREAM_END) return {};
        if (r == Z_OK) {
            // Input used up with output space left means the end marker never came. With a full
            // output buffer zlib may still hold bytes to deliver, so the loop goes round again.
            if (inflater_.avail_in == 0 && inflater_.avail_out != 0)
                return CodecResult::Fail(CodecStatus::BadStream, "incomplete zlib stream");
            continue;
        }
        // No progress was possible, as with an empty source or when the input ended just as the
        // buffer filled.
        if (r == Z_BUF_ERROR) return CodecResult::Fail(CodecStatus::BadStream, "incomplete zlib stream");
        if (r == Z_MEM_ERROR) return CodecResult::Fail(CodecStatus::ZlibFailure, ZlibText(inflater_, r));
        return CodecResult::Fail(CodecStatus::BadStream, ZlibText(inflater_, r));
    }
}

CodecResult PacketEncrypt::Encrypt(std::string_view msg, std::span<const uint8_t>& body) {
    std::lock_guard lock(mutex_);
    std::span<const uint8_t> out;
    CodecResult r = CompressStream({reinterpret_cast<const uint8_t*>(msg.data()), msg.size()}, out);
    if (!r) return r;
    // The output lives in buffer_ or large_, both ours.
    CipherText({const_cast<uint8_t*>(out.data()), out.size()});
    body = out;
    return r;
}

CodecResult PacketEncrypt::Decrypt(std::span<uint8_t> data, std::string& text) {
    std::lock_guard lock(mutex_);
    if (large_.capacity()) std::vector<uint8_t>().swap(large_);
    // Changes the caller's bytes, so a second Decrypt of the same buffer would scramble them
    // again.
    CipherText(data);
    CodecResult r = DeCompressStream(data, text);
    if (!r) {
        text.clear();
        return r;
    }
    // Done on the complete text, since a multi-byte character can be split between two inflated
    // pieces.
    RepairUtf8(text);
    return r;
}

CodecResult PacketEncrypt::DecryptReport(std::span<const uint8_t> data, std::string& text) {
    std::lock_guard lock(mutex_);
    if (large_.capacity()) std::vector<uint8_t>().swap(large_);
    CodecResult r = DeCompressStream(data, text);
    if (!r) {
        text.clear();
        return r;
    }
    RepairUtf8(text);
    return r;
}

CodecResult PacketEncrypt::CompressBytes(std::span<const uint8_t> source, std::span<const uint8_t>& out) {
    std::lock_guard lock(mutex_);
    return CompressStream(source, out);
}

CodecResult PacketEncrypt::DeCompressBytes(std::span<const uint8_t> source, std::span<const uint8_t>& out) {
    std::lock_guard lock(mutex_);
    // The bytes go to storage of their own (the scratch buffer is the
    // inflate window's landing area), dropped on the next call.
    std::vector<uint8_t> bytes;
    CodecResult r = DeCompressStream(source, bytes);
    // After the swap the previous result sits in the local vector and is freed on return.
    large_.swap(bytes);
    // A failure yields an empty span instead of the bytes inflated before the error.
    if (!r) large_.clear();
    out = std::span<const uint8_t>(large_.data(), large_.size());
    return r;
}

}  // namespace vaskor::net
