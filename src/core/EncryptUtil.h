#pragma once
// MD5 digests as 32 lower-case hexadecimal digits (the form manifests carry
// in "m_MD5"). Stateless; callable from any thread.
//
// "None" answers (nullopt): a missing file, an absent stream or array, a
// byte range outside the array, or a read error; `error` (when given)
// receives the reason.

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct evp_md_ctx_st;

namespace vaskor::core {

// An MD5 digest of bytes given in pieces, for data that passes by once (a
// download hashed as it is written). Throws std::runtime_error when the
// library refuses.
class Md5Hasher {
public:
    Md5Hasher();
    void Update(const void* p, size_t n);
    // The digest as lower-case hexadecimal; the hasher is spent.
    std::string Final();

private:
    struct CtxFree {
        void operator()(evp_md_ctx_st* c) const;
    };
    std::unique_ptr<evp_md_ctx_st, CtxFree> ctx_;
};

class EncryptUtil {
public:
    // The file's bytes; the file is opened read-only and closed on every path.
    static std::optional<std::string> CalculateMD5(const std::string& fileName, std::string* error = nullptr);
    // From position 0 to the end, whatever the stream's position was; the
    // stream stays open (positioned at its end).
    static std::optional<std::string> CalculateMD5(std::istream* stream, std::string* error = nullptr);
    static std::optional<std::string> CalculateMD5(const std::vector<uint8_t>* data);
    // The range [offset, offset + count) of `data`; a negative offset or
    // count, or a range past the end, answers none.
    static std::optional<std::string> CalculateMD5(const std::vector<uint8_t>* data, int32_t offset, int32_t count,
                                                   std::string* error = nullptr);
    // Digest of bytes that are surely present.
    static std::string CalculateMD5Bytes(std::span<const uint8_t> bytes);
    static std::string CalculateMD5Text(std::string_view bytes);

    // Lower-case hexadecimal text of any bytes, in byte order.
    static std::string ToHex(std::span<const uint8_t> bytes);
    // HMAC-SHA-256 of `data` under `key`, lower-case hexadecimal.
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
    // `count` bytes from the system's random source, hexadecimal; empty when
    // the source fails.
    static std::string RandomHex(size_t count);
};

}  // namespace vaskor::core
