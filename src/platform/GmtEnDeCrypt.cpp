#include "platform/GmtEnDeCrypt.h"

#include <cstdint>
#include <iostream>

#include "core/EncryptUtil.h"
#include "net/Base64ReportUtil.h"

namespace vaskor::platform {

namespace {

std::string EncodeBase64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

void Fail(std::string_view what) { std::cout << "Generic Exception Handler: " << what << std::endl; }

}  // namespace

std::string GetMd5Hash(std::string_view input) { return core::EncryptUtil::CalculateMD5Text(input); }

std::optional<std::string> GmtEnDeCrypt::encrypt(std::string_view content, std::string_view key) {
    const std::string stream = GetMd5Hash(key);
    if (stream.size() != 32) {
        Fail("the key stream could not be made");
        return std::nullopt;
    }
    std::string out(content);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) + static_cast<uint8_t>(stream[i % 32]));
    return EncodeBase64(out);
}

std::optional<std::string> GmtEnDeCrypt::decrypt(std::string_view content, std::string_view key) {
    const std::string stream = GetMd5Hash(key);
    auto bytes = net::DecodeBase64(content);
    if (!bytes) {
        Fail("The input is not a valid Base-64 string");
        return std::nullopt;
    }
    if (stream.size() != 32) {
        Fail("the key stream could not be made");
        return std::nullopt;
    }
    std::string out(bytes->size(), '\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<uint8_t>((*bytes)[i] - static_cast<uint8_t>(stream[i % 32])));
    return out;
}

}  // namespace vaskor::platform
