/*
 * Converts between bytes and Base64 text, and turns a Base64 report into plain text. Decrypt first
 * runs DecodeBase64 and passes the resulting bytes to its PacketEncrypt member. Encoder and
 * decoder share one alphabet, from which the reverse table is built at compile time.
 */
#include "net/Base64ReportUtil.h"

#include <array>
#include <cstdint>

namespace vaskor::net {
namespace {

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverse of kAlphabet: a character's byte value gives its 6-bit number, and -1 marks characters
// outside the alphabet.
constexpr std::array<int8_t, 256> MakeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kTable = MakeTable();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        // Takes 6 bits at a time from the top: bytes 4D 61 6E give 19, 22, 5, 46, which is "TWFu".
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    // One or two bytes are left over and the missing ones count as zero: the single byte 4D
    // becomes "TQ==".
    if (const size_t rest = bytes.size() - i) {
        const uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view code) {
    std::vector<uint8_t> out;
    out.reserve(code.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0, count = 0, pad = 0;
    for (char c : code) {
        if (IsBlank(c)) continue;
        if (c == '=') {
            ++pad;
            ++count;
            continue;
        }
        if (pad) return std::nullopt;  // data after padding
        // The cast keeps characters above 127 from becoming a negative index.
        const int v = kTable[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        ++count;
        // A byte is complete: for "TQ", 12 bits are held, the upper 8 give 4D and the lower 4 stay
        // in acc.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    // Whole quads only, at most two padding characters, and padding exactly
    // where the last quad is short.
    if (count % 4 != 0 || pad > 2) return std::nullopt;
    // For "TQ==" count is 4 and pad is 2, so 4 / 4 * 3 - 2 = 1 byte is expected.
    if (pad && static_cast<size_t>(count / 4 * 3 - pad) != out.size()) return std::nullopt;
    return out;
}

CodecResult Base64ReportUtil::Decrypt(std::string_view code, std::string& text) {
    auto bytes = DecodeBase64(code);
    if (!bytes) {
        text.clear();
        return CodecResult::Fail(CodecStatus::BadStream, "the text is not Base64");
    }
    return packetEncrypt_.DecryptReport(*bytes, text);
}

}  // namespace vaskor::net
