/*
 * Computes MD5, HMAC-SHA-256 and random bytes through OpenSSL and renders them as lower-case
 * hexadecimal. The MD5 forms for files, streams and arrays all feed an Md5Hasher: any number of
 * Update calls, then one Final. The hasher reports trouble by throwing; the CalculateMD5 overloads
 * catch that and answer nullopt, while CalculateMD5Bytes and CalculateMD5Text let it through.
 */
#include "core/EncryptUtil.h"

#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace vaskor::core {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

void Md5Hasher::CtxFree::operator()(evp_md_ctx_st* c) const { EVP_MD_CTX_free(c); }

Md5Hasher::Md5Hasher() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 init failed");
}

void Md5Hasher::Update(const void* p, size_t n) {
    // A zero count skips the library call, so the null pointer of an empty span never reaches it.
    if (n && EVP_DigestUpdate(ctx_.get(), p, n) != 1) throw std::runtime_error("MD5 update failed");
}

std::string Md5Hasher::Final() {
    // Sized for the largest digest the library knows; len comes back as 16 for MD5, hence 32
    // digits.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), out, &len) != 1) throw std::runtime_error("MD5 final failed");
    return EncryptUtil::ToHex(std::span<const uint8_t>(out, len));
}

std::string EncryptUtil::ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.resize(bytes.size() * 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // High nibble first: 0x3a puts '3' at 2 * i and 'a' right after it.
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    return out;
}

std::string EncryptUtil::CalculateMD5Bytes(std::span<const uint8_t> bytes) {
    Md5Hasher md;
    md.Update(bytes.data(), bytes.size());
    return md.Final();
}

std::string EncryptUtil::CalculateMD5Text(std::string_view bytes) {
    Md5Hasher md;
    md.Update(bytes.data(), bytes.size());
    return md.Final();
}

std::optional<std::string> EncryptUtil::CalculateMD5(const std::string& fileName, std::string* error) {
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) {
        SetError(error, "cannot open " + fileName + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // Closes the file on each return below, the one in the catch block included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> guard(f, &std::fclose);
    try {
        Md5Hasher md;
        unsigned char buf[64 * 1024];
        for (;;) {
            const size_t n = std::fread(buf, 1, sizeof buf, f);
            md.Update(buf, n);
            // A short count means end of file or an error, and ferror tells which. A file of
            // exactly 64 KiB needs a second read, which yields 0 bytes.
            if (n < sizeof buf) {
                if (std::ferror(f)) {
                    SetError(error, "read error in " + fileName);
                    return std::nullopt;
                }
                break;
            }
        }
        return md.Final();
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return std::nullopt;
    }
}

std::optional<std::string> EncryptUtil::CalculateMD5(std::istream* stream, std::string* error) {
    if (!stream) return std::nullopt;
    try {
        // An earlier read to the end may have left failbit set, and seekg does nothing on a failed
        // stream, so the state is cleared before the rewind.
        stream->clear();
        stream->seekg(0, std::ios::beg);
        if (!*stream) {
            SetError(error, "stream cannot be rewound");
            return std::nullopt;
        }
        Md5Hasher md;
        char buf[64 * 1024];
        while (*stream) {
            stream->read(buf, sizeof buf);
            // The last, partial read sets eofbit and failbit but gcount still tells how many bytes
            // came, so they are hashed before the loop tests the stream.
            md.Update(buf, static_cast<size_t>(stream->gcount()));
        }
        // Only badbit marks a real failure here, because reaching the end sets failbit as well.
        if (stream->bad()) {
            SetError(error, "stream read error");
            return std::nullopt;
        }
        stream->clear();
        return md.Final();
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return std::nullopt;
    }
}

std::optional<std::string> EncryptUtil::CalculateMD5(const std::vector<uint8_t>* data) {
    if (!data) return std::nullopt;
    try {
        return CalculateMD5Bytes(*data);
    } catch (const std::exception&) {
        // With no error parameter, a hashing failure looks the same to the caller as absent data.
        return std::nullopt;
    }
}

std::optional<std::string> EncryptUtil::CalculateMD5(const std::vector<uint8_t>* data, int32_t offset, int32_t count,
                                                     std::string* error) {
    if (!data) return std::nullopt;
    // Checked in 64 bits so offset + count cannot wrap.
    if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > static_cast<int64_t>(data->size())) {
        SetError(error, "range [" + std::to_string(offset) + ", +" + std::to_string(count) + ") outside " +
                            std::to_string(data->size()) + " bytes");
        return std::nullopt;
    }
    try {
        // With 10 bytes, offset 6 and count 4 just fit; offset 10 with count 0 also passes and
        // gives the digest of no bytes.
        return CalculateMD5Bytes(std::span<const uint8_t>(data->data() + offset, static_cast<size_t>(count)));
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return std::nullopt;
    }
}

std::string EncryptUtil::HmacSha256Hex(std::string_view key, std::string_view data) {
    uint8_t out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // A null answer from the library becomes an empty string, which a real digest of 64 digits
    // can't be mistaken for.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const uint8_t*>(data.data()),
              data.size(), out, &len))
        return {};
    return ToHex(std::span<const uint8_t>(out, len));
}

std::string EncryptUtil::RandomHex(size_t count) {
    std::vector<uint8_t> bytes(count);
    // The text is twice as long as count: 16 bytes give 32 digits.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    return ToHex(bytes);
}

}  // namespace vaskor::core
