#pragma once
// The gift-code server's text cipher (its protocol, kept as it is): the key
// stream is the 32-character lower-case hexadecimal MD5 of the key text;
// content byte i (of its UTF-8 form) becomes (byte + code of key-stream
// character i mod 32) mod 256, and the result travels as standard Base64.
// decrypt reverses it. A failure writes "Generic Exception Handler: {0}"
// with the error's text to standard output and answers no text. It hides
// the query from a casual look only; it is no protection of its own.

#include <optional>
#include <string>
#include <string_view>

namespace vaskor::platform {

struct GmtEnDeCrypt {
    static std::optional<std::string> encrypt(std::string_view content, std::string_view key);
    static std::optional<std::string> decrypt(std::string_view content, std::string_view key);
};

// Lower-case hexadecimal MD5 of the input's bytes, two digits per byte.
std::string GetMd5Hash(std::string_view input);

}  // namespace vaskor::platform
