/*
 * Encrypts and decrypts byte buffers with Triple-DES in ECB mode through OpenSSL, adding and
 * stripping the padding itself. The overloads taking a text key decode it with HexToBytes and pass
 * the bytes to the overloads that end in Run. Failures travel back as a Des3Result with an error
 * text.
 */
#include "core/DES3Utils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>
#include <optional>

#include "core/Config.h"
#include "core/EncryptUtil.h"

namespace vaskor::core {

namespace {

// Guards gKey, which overrides the configured key once it is set.
std::mutex gKeyLock;
std::optional<std::string> gKey;

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Des3Result Fail(std::string_view why) {
    Des3Result r;
    r.error = std::string(why);
    return r;
}

std::string_view Trim(std::string_view s) {
    auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && white(s.front())) s.remove_prefix(1);
    while (!s.empty() && white(s.back())) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One EVP pass over the whole input with padding handled by the caller.
Des3Result Run(std::span<const uint8_t> key, std::span<const uint8_t> in, bool encrypt) {
    const EVP_CIPHER* cipher = nullptr;
    // A 16-byte key holds two DES keys, the first being used again for the third step; 24 bytes
    // hold three.
    if (key.size() == 16) cipher = EVP_des_ede_ecb();
    else if (key.size() == 24) cipher = EVP_des_ede3_ecb();
    else return Fail("Triple-DES key must be 16 or 24 bytes, got " + std::to_string(key.size()));
    if (in.size() % 8 != 0) return Fail("Triple-DES data length is not a multiple of 8");
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
        return Fail("Triple-DES cipher unavailable");
    // OpenSSL's own padding would add a second filler block when encrypting, and reject random
    // filler when decrypting.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    Des3Result r;
    // Leaves one spare block for the cipher's output; the resize after the transform cuts it to
    // the bytes written.
    r.bytes.resize(in.size() + 8);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), r.bytes.data(), &n1, in.data(), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), r.bytes.data() + n1, &n2) != 1)
        return Fail("Triple-DES transform failed");
    r.bytes.resize(static_cast<size_t>(n1 + n2));
    r.ok = true;
    return r;
}

}  // namespace

std::string DES3Utils::EncryptKey() {
    {
        // The inner scope releases the lock before the configuration is read, which may load it.
        std::lock_guard lock(gKeyLock);
        if (gKey) return *gKey;
    }
    return Config::Instance().GetString("DES3Key");
}

void DES3Utils::SetEncryptKey(std::string hexKey) {
    std::lock_guard lock(gKeyLock);
    gKey = std::move(hexKey);
}

Des3Result DES3Utils::HexToBytes(std::string_view hex) {
    std::string_view s = Trim(hex);
    if (s.size() % 2 != 0) return Fail(kBadHexLength);
    Des3Result r;
    r.bytes.reserve(s.size() / 2);
    for (size_t i = 0; i < s.size(); i += 2) {
        // Trimming each pair lets a blank stand beside a single digit: " A" gives 10, the same as
        // "0A". Two blanks fail.
        std::string_view pair = Trim(s.substr(i, 2));
        int v = 0;
        if (pair.empty()) return Fail("invalid hexadecimal pair");
        for (char c : pair) {
            const int d = HexDigit(c);
            if (d < 0) return Fail("invalid hexadecimal digit");
            v = v * 16 + d;
        }
        r.bytes.push_back(static_cast<uint8_t>(v));
    }
    r.ok = true;
    return r;
}

Des3Result DES3Utils::EncryptByte(std::string_view key, std::span<const uint8_t> values) {
    if (Trim(key).empty() || values.empty()) return Fail(kBadArguments);
    Des3Result k = HexToBytes(key);
    if (!k) return k;
    return EncryptByte(std::span<const uint8_t>(k.bytes), values);
}

Des3Result DES3Utils::EncryptByte(std::span<const uint8_t> keys, std::span<const uint8_t> values) {
    // ISO 10126: 1..8 filler bytes, random except the last, which is the count.
    const size_t pad = 8 - values.size() % 8;
    // Five bytes get three of filler, two random and then the count 3. Eight bytes get a full
    // extra block, so the last byte is a count in every case.
    std::vector<uint8_t> padded(values.begin(), values.end());
    padded.resize(values.size() + pad);
    // With a pad of 1 the count is the only filler, so no random bytes are requested.
    if (pad > 1 && RAND_bytes(padded.data() + values.size(), static_cast<int>(pad - 1)) != 1)
        return Fail("random filler unavailable");
    padded.back() = static_cast<uint8_t>(pad);
    return Run(keys, padded, true);
}

Des3Result DES3Utils::DescryptByte(std::string_view key, std::span<const uint8_t> values) {
    // Any positive multiple of 8 is a ciphertext; one block holds a 1..7-byte
    // plaintext.
    if (Trim(key).empty() || values.empty() || values.size() % 8 != 0) return Fail(kBadArguments);
    Des3Result k = HexToBytes(key);
    if (!k) return k;
    return DescryptByte(std::span<const uint8_t>(k.bytes), values);
}

Des3Result DES3Utils::DescryptByte(std::span<const uint8_t> keys, std::span<const uint8_t> values) {
    Des3Result r = Run(keys, values, false);
    if (!r) return r;
    const size_t pad = r.bytes.empty() ? 0 : r.bytes.back();
    // Only the count can be checked, since the other filler bytes are random. Sixteen decrypted
    // bytes ending in 3 leave 13.
    if (pad < 1 || pad > 8 || pad > r.bytes.size()) return Fail("Padding is invalid and cannot be removed.");
    r.bytes.resize(r.bytes.size() - pad);
    return r;
}

std::string DES3Utils::GenerateKeybuilder() {
    uint8_t key[16];
    // Empty text tells the caller that no random bytes were available.
    if (RAND_bytes(key, sizeof key) != 1) return {};
    return EncryptUtil::ToHex(key);
}

}  // namespace vaskor::core
