#pragma once
// Decodes report texts that reach the scripts as Base64: standard Base64
// (RFC 4648 alphabet with '=' padding; blanks and line breaks between the
// characters are ignored) of a plain zlib stream of UTF-8 text, without the
// XOR step of the game-server bodies. Main thread; one codec of its own.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/PacketEncrypt.h"

namespace vaskor::net {

// Standard Base64 to bytes; nothing when the text is not Base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view code);
// Bytes to standard Base64 with padding and no line breaks.
std::string EncodeBase64(std::span<const uint8_t> bytes);

class Base64ReportUtil {
public:
    Base64ReportUtil() = default;
    // The text, or the error (not Base64, not a complete zlib stream); the
    // script binding turns an error into a script error.
    CodecResult Decrypt(std::string_view code, std::string& text);

private:
    PacketEncrypt packetEncrypt_;
};

}  // namespace vaskor::net
