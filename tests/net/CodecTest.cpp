// The body codec against bare zlib and known vectors, round trips, caps and
// the report decoder.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "net/Base64ReportUtil.h"
#include "net/PacketEncrypt.h"
#include "net/PacketFrame.h"

namespace {

using namespace vaskor::net;

// The key that a codec built with default settings is expected to use.
const std::string kKey = "VASKORGS";

// i & 7 is i modulo 8, so byte 8 meets key[0] again; the key therefore needs eight characters. XOR
// undoes itself, so this also works as the scrambler.
std::vector<uint8_t> Unscramble(std::span<const uint8_t> body, const std::string& key = kKey) {
    std::vector<uint8_t> v(body.begin(), body.end());
    for (size_t i = 0; i < v.size(); ++i) v[i] ^= static_cast<uint8_t>(key[i & 7]);
    return v;
}

std::vector<uint8_t> BareDeflate(std::string_view text) {
    // compressBound gives the largest possible size. compress2 then stores the real size in len,
    // and the buffer is cut to it.
    uLongf len = compressBound(text.size());
    // The check below is EXPECT because gtest's ASSERT macros return without a value and cannot be
    // used in this function.
    std::vector<uint8_t> out(len);
    EXPECT_EQ(compress2(out.data(), &len, reinterpret_cast<const Bytef*>(text.data()), text.size(), Z_DEFAULT_COMPRESSION),
              Z_OK);
    out.resize(len);
    return out;
}

std::string RandomText(size_t n, uint32_t seed, bool compressible) {
    // A fixed seed gives the same text on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::string s(n, 'a');
    const std::string words[] = {"{\"cmd\":", "\"march\"", ",\"id\":", "1024", "}", " "};
    for (size_t i = 0; i < n;) {
        if (compressible) {
            const std::string& w = words[rng() % 6];
            // The last word is cut off where the text reaches n characters.
            for (char c : w)
                if (i < n) s[i++] = c;
        } else {
            // Covers the printable characters from 0x21 to 0x21 + 93 = 0x7E, which excludes the
            // space.
            s[i++] = static_cast<char>(0x21 + rng() % 94);
        }
    }
    return s;
}

// Frame sizes for texts whose deflated size zlib fixes.
TEST(PacketEncryptTest, FrameSizeTable) {
    struct Case {
        std::string text;
        std::vector<uint8_t> zlib;
        const char* header;
    } cases[] = {
        {"", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, "00000008"},
        {"abc", {0x78, 0x9C, 0x4B, 0x4C, 0x4A, 0x06, 0x00, 0x02, 0x4D, 0x01, 0x27}, "00000011"},
    };
    PacketEncrypt codec;
    FrameBuilder frames;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::span<const uint8_t> body;
        ASSERT_TRUE(codec.Encrypt(c.text, body));
        EXPECT_EQ(Unscramble(body), c.zlib);
        // The header is the body length as eight decimal digits. "abc" deflates to 11 bytes, so
        // the header is "00000011" and the whole frame has 19 bytes; in hexadecimal it would end
        // in 0B.
        auto frame = frames.Build(body);
        ASSERT_EQ(frame.size(), 8 + c.zlib.size());
        EXPECT_EQ(std::string(frame.begin(), frame.begin() + 8), c.header);
    }
}

TEST(PacketEncryptTest, BodyIsBareZlibXoredWithTheKeyFromTheFirstByte) {
    NetSettings s;
    s.xorKey = "QWERTYUI";
    PacketEncrypt codec(s);
    // The sizes lie just below, at and above the eight-byte key, and 40000 goes past the 32 KiB
    // buffer. Even sizes use compressible text and odd ones do not.
    for (size_t n : {1u, 7u, 8u, 9u, 1000u, 40000u}) {
        const std::string text = RandomText(n, static_cast<uint32_t>(n), n % 2 == 0);
        std::span<const uint8_t> body;
        ASSERT_TRUE(codec.Encrypt(text, body));
        EXPECT_EQ(Unscramble(body, s.xorKey), BareDeflate(text)) << n;
    }
}

TEST(PacketEncryptTest, RoundTripsBeyondTheBufferAndKeepsTextsWhole) {
    PacketEncrypt sender, receiver;
    const std::string texts[] = {
        RandomText(40 * 1024, 1, true),    // inflates past the 32 KiB buffer
        RandomText(100 * 1024, 2, false),  // body itself past the buffer
        "战斗开始 ✓ émoji 😀",
        std::string(1, '\0') + "nul inside" + std::string(3, '\0'),
        "",
    };
    std::string out;
    for (const auto& text : texts) {
        std::span<const uint8_t> body;
        ASSERT_TRUE(sender.Encrypt(text, body));
        // The span does not own the body, so the receiver gets its own copy, as it would from a
        // socket.
        std::vector<uint8_t> received(body.begin(), body.end());
        ASSERT_TRUE(receiver.Decrypt(received, out));
        EXPECT_EQ(out.size(), text.size());
        // Compared as a bool so that a failure does not print up to 100 KiB of text.
        EXPECT_TRUE(out == text);
    }
}

TEST(PacketEncryptTest, InvalidUtf8IsRepairedNotRefused) {
    NetSettings s;
    PacketEncrypt codec(s);
    // EF BF BD is U+FFFD, the replacement character. E6 88 is a valid start cut short and gives
    // one. After ED the byte A0 is not allowed, so ED, A0 and 80 are each replaced on their own.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ok\xFFok", "ok\xEF\xBF\xBDok"},
        {"\xE6\x88", "\xEF\xBF\xBD"},              // cut sequence: one replacement
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // valid 4-byte
    };
    for (const auto& c : cases) {
        // DecryptReport takes a bare zlib stream, so no key is applied here.
        auto z = BareDeflate(c.in);
        std::string out;
        ASSERT_TRUE(codec.DecryptReport(z, out));
        EXPECT_EQ(out, c.out);
    }
}

TEST(PacketEncryptTest, BadBodiesFailAsValues) {
    PacketEncrypt codec;
    // The old content shows that a failed call empties the output.
    std::string out = "stale";
    std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_EQ(codec.Decrypt(junk, out).status, CodecStatus::BadStream);
    EXPECT_TRUE(out.empty());

    auto z = BareDeflate("a text that is cut short before its trailer");
    // A zlib stream ends with a four-byte checksum. Dropping three bytes leaves the compressed
    // text whole, so the codec must refuse it for the missing trailer alone.
    z.resize(z.size() - 3);
    auto r = codec.DecryptReport(z, out);
    EXPECT_EQ(r.status, CodecStatus::BadStream);
    EXPECT_FALSE(r.error.empty());
    // The codec is still good after failures.
    auto ok = BareDeflate("fine");
    ASSERT_TRUE(codec.DecryptReport(ok, out));
    EXPECT_EQ(out, "fine");
}

TEST(PacketEncryptTest, InflatedSizeIsCapped) {
    NetSettings s;
    // The cap is inclusive: 50000 bytes pass and 50001 are refused.
    s.maxInflatedLength = 50000;
    PacketEncrypt codec(s);
    std::string out;
    auto z = BareDeflate(std::string(50000, 'x'));
    EXPECT_TRUE(codec.DecryptReport(z, out));
    EXPECT_EQ(out.size(), 50000u);
    // A small body that inflates to much more than the cap stops at the cap.
    z = BareDeflate(std::string(50001, 'x'));
    // Shows that the refusal depends on the inflated size, since the body itself is tiny.
    EXPECT_LT(z.size(), 200u);
    EXPECT_EQ(codec.DecryptReport(z, out).status, CodecStatus::TooLarge);
    z = BareDeflate(std::string(10 << 20, 'x'));
    EXPECT_EQ(codec.DecryptReport(z, out).status, CodecStatus::TooLarge);
}

TEST(PacketEncryptTest, KeyMustBeEightBytes) {
    NetSettings s;
    s.xorKey = "SHORT";
    EXPECT_FALSE(s.Check().empty());
    // The constructor refuses what Check reports, so no codec can exist with a key of the wrong
    // length.
    EXPECT_THROW(PacketEncrypt{s}, std::invalid_argument);
    s.xorKey = "EIGHTKEY";
    EXPECT_TRUE(s.Check().empty());
}

TEST(PacketEncryptTest, CipherTextIsItsOwnInverse) {
    PacketEncrypt codec;
    // 29 is three full turns of the key and five bytes more, so an unfinished turn is covered too.
    std::vector<uint8_t> v(29);
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i * 7);
    auto copy = v;
    codec.CipherText(v);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], copy[i] ^ static_cast<uint8_t>(kKey[i & 7]));
    // Works in place; the second pass restores the original bytes.
    codec.CipherText(v);
    EXPECT_EQ(v, copy);
}

TEST(Base64ReportUtilTest, DecodesPlainZlibWithoutXor) {
    // zlib stream of "abc", Base64.
    Base64ReportUtil util;
    // Reused by the calls below, so each successful decode must replace the earlier text.
    std::string text;
    ASSERT_TRUE(util.Decrypt("eJxLTEoGAAJNASc=", text));
    EXPECT_EQ(text, "abc");
    ASSERT_TRUE(util.Decrypt("eJxL\r\nTEoGAAJNASc=", text));  // line breaks are ignored
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(util.Decrypt("eJxLTEoGAAJNASc", text));  // not whole quads
    EXPECT_FALSE(util.Decrypt("eJx*TEoGAAJNASc=", text));  // not the alphabet
    EXPECT_FALSE(util.Decrypt("YWJj", text));              // Base64, not zlib
}

TEST(Base64ReportUtilTest, Base64Table) {
    // nullopt stands for refused input, while an empty input is valid and gives an empty result.
    // Spaces are skipped before the characters are counted in fours, and nothing may follow the
    // padding.
    struct Case {
        const char* in;
        std::optional<std::string> out;
    } cases[] = {
        {"", std::string()},     {"QQ==", std::string("A")}, {"QUI=", std::string("AB")},
        {"QUJD", std::string("ABC")}, {"QQ=", std::nullopt},    {"Q===", std::nullopt},
        {"QQ==QQ==", std::nullopt},   {"QU I=", std::string("AB")},
    };
    for (const auto& c : cases) {
        auto got = DecodeBase64(c.in);
        ASSERT_EQ(got.has_value(), c.out.has_value()) << c.in;
        // The ASSERT above made both sides agree, so c.out has a value whenever got has one.
        if (got) EXPECT_EQ(std::string(got->begin(), got->end()), *c.out) << c.in;
    }
}

}  // namespace
