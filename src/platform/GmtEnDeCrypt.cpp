/*
 * Shifts each text byte by a byte of a key stream and carries the result as Base64; decrypt undoes
 * the steps in reverse order.
 */
#include "platform/GmtEnDeCrypt.h"

#include <cstdint>
#include <iostream>
#include <span>

#include "core/EncryptUtil.h"
#include "net/Base64ReportUtil.h"

namespace vaskor::platform {

namespace {

void Fail(std::string_view what) { std::cout << "Generic Exception Handler: " << what << std::endl; }

}  // namespace

std::string GetMd5Hash(std::string_view input) { return core::EncryptUtil::CalculateMD5Text(input); }

std::optional<std::string> GmtEnDeCrypt::encrypt(std::string_view content, std::string_view key) {
    const std::string stream = GetMd5Hash(key);
    // The loop below reads stream[i % 32], so any other length, zero included, has to stop here.
    if (stream.size() != 32) {
        Fail("the key stream could not be made");
        return std::nullopt;
    }
    std::string out(content);
    // Byte 97 and stream character 'f' (102) give 199; 250 + 102 = 352 wraps to 96 in the cast.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) + static_cast<uint8_t>(stream[i % 32]));
    return net::EncodeBase64(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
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
    // Wraps the other way: 96 - 102 = -6 becomes 250, the byte encrypt started from.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(static_cast<uint8_t>((*bytes)[i] - static_cast<uint8_t>(stream[i % 32])));
    return out;
}

}  // namespace vaskor::platform
