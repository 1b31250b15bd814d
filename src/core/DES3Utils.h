#pragma once
// Triple-DES over whole buffers: ECB mode, ISO 10126 padding (random filler,
// the last byte gives the padding length 1..8, so a ciphertext is always a
// positive multiple of 8 bytes). Keys are 16 bytes (two-key EDE, the usual
// form) or 24 bytes (three keys); a text key is hexadecimal.
//
// The default key is a build setting, not a constant of the code: it is the
// build configuration's "DES3Key" text (see Config) unless a host sets one
// with SetEncryptKey; a build without it has an empty default key.
//
// Stateless apart from that setting; callable from any thread once the build
// configuration has been loaded (it is, on the main thread, during launch).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::core {

struct Des3Result {
    bool ok = false;
    std::vector<uint8_t> bytes;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

class DES3Utils {
public:
    // Error texts of the argument checks.
    static constexpr std::string_view kBadHexLength = "十六进制字符串长度不对";
    static constexpr std::string_view kBadArguments = "参数错误";

    static std::string EncryptKey();
    static void SetEncryptKey(std::string hexKey);

    // Text key: refuses an empty key or empty values ("参数错误").
    static Des3Result EncryptByte(std::string_view key, std::span<const uint8_t> values);
    static Des3Result EncryptByte(std::span<const uint8_t> keys, std::span<const uint8_t> values);
    // Text key: refuses an empty key and a ciphertext that is empty or not a
    // multiple of 8 bytes ("参数错误").
    static Des3Result DescryptByte(std::string_view key, std::span<const uint8_t> values);
    static Des3Result DescryptByte(std::span<const uint8_t> keys, std::span<const uint8_t> values);

    // A new random 16-byte key as 32 lower-case hexadecimal digits.
    static std::string GenerateKeybuilder();

    // Hexadecimal text to bytes: the text is trimmed, each pair of digits
    // (trimmed) is one byte. Odd length fails with "十六进制字符串长度不对".
    static Des3Result HexToBytes(std::string_view hex);
};

}  // namespace vaskor::core
