#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/DES3Utils.h"
#include "core/EncryptUtil.h"
#include "core/Md5Lane.h"
#include "core/StringExpansion.h"
#include "core/StringHash32.h"
#include "core/Matrix4x4Expansion.h"
#include "core/SceneZoom.h"
#include "core/TypeUtil.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::core;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// RFC 1321, appendix A.5.
TEST(EncryptUtilTest, Md5MatchesTheRfcVectorsForArraysStreamsAndFiles) {
    struct Case {
        const char* input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    vaskor::test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto bytes = Bytes(c.input);
        EXPECT_EQ(EncryptUtil::CalculateMD5(&bytes), c.digest);

        std::istringstream stream(c.input);
        stream.seekg(0, std::ios::end);  // a stream at its end still hashes from the start
        EXPECT_EQ(EncryptUtil::CalculateMD5(&stream), c.digest);

        const std::string file = dir.str() + "/f.bin";
        std::ofstream(file, std::ios::binary) << c.input;
        EXPECT_EQ(EncryptUtil::CalculateMD5(file), c.digest);
    }
}


TEST(Md5LaneTest, SmallPiecesShareABuffer) {
    // A download read in 1 KiB pieces hands the lane whole buffers, so four
    // buffers hold a 256 KiB file without the reader waiting.
    Md5Lane lane(64 * 1024, 4);
    std::vector<uint8_t> piece(1024, 0x5a), all;
    lane.Begin();
    for (int i = 0; i < 256; ++i) {
        lane.Update(piece.data(), piece.size());
        all.insert(all.end(), piece.begin(), piece.end());
    }
    lane.Update(piece.data(), 1);
    all.push_back(piece[0]);
    EXPECT_EQ(lane.Final(), EncryptUtil::CalculateMD5(&all).value());
    EXPECT_EQ(lane.HashedChunks(), 5u) << "four full buffers and the last byte";
}

TEST(Md5LaneTest, DigestsMatchTheOneThreadHashForEveryChunking) {
    // Lengths around the chunk edges, through rings small enough that the
    // producer waits for the lane.
    struct Case { size_t chunk; size_t ring; size_t length; size_t piece; };
    const Case cases[] = {
        {16, 1, 0, 7}, {16, 1, 1, 1}, {16, 2, 15, 4}, {16, 2, 16, 16},
        {16, 2, 17, 16}, {16, 3, 1000, 37}, {64, 4, 5000, 64 * 3 + 5}, {1, 1, 300, 300},
    };
    Md5Lane reused(16, 2);
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.length);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
        const std::string want = EncryptUtil::CalculateMD5(&bytes).value();
        Md5Lane lane(c.chunk, c.ring);
        lane.Begin();
        reused.Begin();
        for (size_t off = 0; off < bytes.size(); off += c.piece) {
            const size_t n = std::min(c.piece, bytes.size() - off);
            lane.Update(bytes.data() + off, n);
            reused.Update(bytes.data() + off, n);
        }
        EXPECT_EQ(lane.Final(), want) << "length " << c.length << " chunk " << c.chunk;
        EXPECT_EQ(reused.Final(), want) << "length " << c.length << " reused lane";
    }
}

TEST(Md5LaneTest, ADigestNotBegunOrBegunAgainGivesNothingStale) {
    Md5Lane lane(8, 2);
    EXPECT_EQ(lane.Final(), std::nullopt) << "nothing begun";
    const uint8_t junk[20] = {1, 2, 3};
    lane.Update(junk, sizeof junk);  // ignored: no digest running
    lane.Begin();
    lane.Update(junk, sizeof junk);
    lane.Begin();  // the first digest is dropped
    const std::vector<uint8_t> abc = {'a', 'b', 'c'};
    lane.Update(abc.data(), abc.size());
    EXPECT_EQ(lane.Final(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(lane.Final(), std::nullopt) << "a digest is given once";
}

TEST(EncryptUtilTest, AbsentInputMissingFileAndBadRangesAnswerNone) {
    EXPECT_FALSE(EncryptUtil::CalculateMD5(static_cast<const std::vector<uint8_t>*>(nullptr)));
    EXPECT_FALSE(EncryptUtil::CalculateMD5(static_cast<std::istream*>(nullptr)));
    std::string error;
    EXPECT_FALSE(EncryptUtil::CalculateMD5(std::string("/nonexistent/none.bin"), &error));
    EXPECT_FALSE(error.empty());

    const auto data = Bytes("xxabcyy");
    EXPECT_EQ(EncryptUtil::CalculateMD5(&data, 2, 3), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(EncryptUtil::CalculateMD5(&data, 7, 0), "d41d8cd98f00b204e9800998ecf8427e");
    struct Range {
        int32_t offset, count;
    };
    for (Range r : {Range{-1, 2}, Range{0, -1}, Range{5, 3}, Range{8, 0}, Range{2147483647, 2147483647}}) {
        SCOPED_TRACE(std::to_string(r.offset) + "," + std::to_string(r.count));
        std::string why;
        EXPECT_FALSE(EncryptUtil::CalculateMD5(&data, r.offset, r.count, &why));
        EXPECT_FALSE(why.empty());
    }
    EXPECT_FALSE(EncryptUtil::CalculateMD5(nullptr, 0, 0));
}

TEST(DES3UtilsTest, RoundTripsEveryLengthFromOneToFortyBytes) {
    const std::string key = DES3Utils::GenerateKeybuilder();
    ASSERT_EQ(key.size(), 32u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    for (size_t n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 37 + n);
        Des3Result enc = DES3Utils::EncryptByte(key, plain);
        ASSERT_TRUE(enc) << enc.error;
        EXPECT_EQ(enc.bytes.size(), (n / 8 + 1) * 8);  // ISO 10126 always pads
        Des3Result dec = DES3Utils::DescryptByte(key, enc.bytes);
        ASSERT_TRUE(dec) << dec.error;
        EXPECT_EQ(dec.bytes, plain);
    }
}

TEST(DES3UtilsTest, UsesTripleDesEcbUnderTheKey) {
    // With both halves equal, two-key EDE is single DES: the classic vector
    // key 0123456789abcdef, "Now is t" -> 3fa40e8a984d4815.
    const std::string key = "0123456789abcdef0123456789abcdef";
    Des3Result enc = DES3Utils::EncryptByte(key, Bytes("Now is t"));
    ASSERT_TRUE(enc);
    ASSERT_EQ(enc.bytes.size(), 16u);
    EXPECT_EQ(EncryptUtil::ToHex(std::span<const uint8_t>(enc.bytes.data(), 8)), "3fa40e8a984d4815");
    // A different key cannot read it back as the same bytes.
    Des3Result other = DES3Utils::DescryptByte(std::string(32, '1'), enc.bytes);
    EXPECT_TRUE(!other || other.bytes != Bytes("Now is t"));
}

TEST(DES3UtilsTest, RefusesBadArgumentsWithTheirTexts) {
    const std::string key = DES3Utils::GenerateKeybuilder();
    const std::vector<uint8_t> empty;
    EXPECT_EQ(DES3Utils::EncryptByte("", Bytes("x")).error, DES3Utils::kBadArguments);
    EXPECT_EQ(DES3Utils::EncryptByte(key, empty).error, DES3Utils::kBadArguments);
    EXPECT_EQ(DES3Utils::DescryptByte(key, empty).error, DES3Utils::kBadArguments);
    EXPECT_EQ(DES3Utils::DescryptByte(key, std::vector<uint8_t>(12)).error, DES3Utils::kBadArguments);
    EXPECT_EQ(DES3Utils::EncryptByte(" abc ", Bytes("x")).error, DES3Utils::kBadHexLength);
    EXPECT_FALSE(DES3Utils::EncryptByte("zz" + key.substr(2), Bytes("x")));
    EXPECT_FALSE(DES3Utils::EncryptByte("0011", Bytes("x")));  // 2-byte key
}

TEST(DES3UtilsTest, OneBlockDecryptsAndBadPaddingFailsCleanly) {
    // ECB: the first block of an encrypted full block is that block alone.
    const std::string key = DES3Utils::GenerateKeybuilder();
    const std::vector<uint8_t> badPad = {1, 2, 3, 4, 5, 6, 7, 0};
    Des3Result enc = DES3Utils::EncryptByte(key, badPad);
    ASSERT_EQ(enc.bytes.size(), 16u);
    Des3Result dec = DES3Utils::DescryptByte(key, std::span<const uint8_t>(enc.bytes.data(), 8));
    EXPECT_FALSE(dec);
    EXPECT_FALSE(dec.error.empty());
    const std::vector<uint8_t> threePad = {9, 8, 7, 6, 5, 0, 0, 3};
    enc = DES3Utils::EncryptByte(key, threePad);
    dec = DES3Utils::DescryptByte(key, std::span<const uint8_t>(enc.bytes.data(), 8));
    ASSERT_TRUE(dec) << dec.error;
    EXPECT_EQ(dec.bytes, (std::vector<uint8_t>{9, 8, 7, 6, 5}));
}

TEST(DES3UtilsTest, DefaultKeyIsASettingNotAConstant) {
    DES3Utils::SetEncryptKey("00112233445566778899aabbccddeeff");
    EXPECT_EQ(DES3Utils::EncryptKey(), "00112233445566778899aabbccddeeff");
    Des3Result enc = DES3Utils::EncryptByte(DES3Utils::EncryptKey(), Bytes("secret"));
    ASSERT_TRUE(enc);
    EXPECT_EQ(DES3Utils::DescryptByte(DES3Utils::EncryptKey(), enc.bytes).bytes, Bytes("secret"));
}

TEST(StringHash32Test, MatchesTheKnownVectors) {
    EXPECT_EQ(StringHash32("abc"), 1099313834);
    EXPECT_EQ(StringHash32(""), 371857150);
    EXPECT_EQ(StringHash32Text("abc"), "1099313834");
    // A unit 0 ends the text.
    EXPECT_EQ(StringHash32(std::string_view("abc\0zz", 6)), StringHash32("abc"));
    // UTF-8 is hashed as its UTF-16 units.
    EXPECT_EQ(StringHash32("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), StringHash32(std::u16string_view(u"a\u00e9\u4e2d\U0001F600")));
    // Names differ for different download paths and some are negative.
    bool negative = false;
    for (int i = 0; i < 64 && !negative; ++i) negative = StringHash32("file" + std::to_string(i)) < 0;
    EXPECT_TRUE(negative);
    EXPECT_NE(StringHash32("ui/login.motor3d.bytes"), StringHash32("ui/logio.motor3d.bytes"));
}

TEST(StringExpansionTest, OrdinalPrefixAndSuffixTests) {
    struct Case {
        const char* str;
        const char* value;
        bool starts, ends;
    };
    const Case cases[] = {
        {"Assets/UI/a.png", "Assets/", true, false},
        {"Asset", "Assets/", false, false},
        {"main.lua", ".lua", false, true},
        {"lua", ".lua", false, false},
        {"anything", "", true, true},
        {"", "", true, true},
        {"assets/x", "Assets/", false, false},
        {"abc", "abc", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.str) + " / " + c.value);
        EXPECT_EQ(StringExpansion::BetterStartsWith(c.str, c.value), c.starts);
        EXPECT_EQ(StringExpansion::BetterEndsWith(c.str, c.value), c.ends);
    }
}

TEST(StringExpansionTest, InvariantNumbersParseAndMalformedTextFails) {
    EXPECT_EQ(StringExpansion::ParseInvariantInt(" -42 "), -42);
    EXPECT_EQ(StringExpansion::ParseInvariantInt("+7"), 7);
    EXPECT_FALSE(StringExpansion::ParseInvariantInt("1.5"));
    EXPECT_FALSE(StringExpansion::ParseInvariantInt("2147483648"));
    EXPECT_FALSE(StringExpansion::ParseInvariantInt(""));
    EXPECT_FLOAT_EQ(*StringExpansion::ParseInvariantFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(*StringExpansion::ParseInvariantFloat("-2.5e2"), -250.0f);
    EXPECT_FLOAT_EQ(*StringExpansion::ParseInvariantFloat(".25"), 0.25f);
    EXPECT_FALSE(StringExpansion::ParseInvariantFloat("1,5"));
    EXPECT_FALSE(StringExpansion::ParseInvariantFloat("abc"));
    EXPECT_FALSE(StringExpansion::ParseInvariantFloat("inf"));
}

TEST(TypeUtilTest, HandlesMatchTheirEngineClasses) {
    vaskor::test::TempDir dir;
    engine::EngineOptions o;
    o.persistentDataPath = dir.str() + "/p";
    o.temporaryCachePath = dir.str() + "/t";
    engine::Engine::Boot(o);
    engine::GameObject* go = engine::GameObject::Create("probe");
    EXPECT_TRUE(TypeUtil::TypeObject.IsInstance(go));
    EXPECT_TRUE(TypeUtil::TypeGameObject.IsInstance(go));
    EXPECT_FALSE(TypeUtil::TypeSprite.IsInstance(go));
    EXPECT_FALSE(TypeUtil::TypeMesh.IsInstance(go));
    EXPECT_FALSE(TypeUtil::TypeAudioClip.IsInstance(go));
    EXPECT_EQ(TypeUtil::TypeSprite.name, "Engine.Sprite");
    EXPECT_FALSE(TypeUtil::TypeSprite.IsNone());
    engine::Engine::Shutdown();
}

}  // namespace

namespace {

using namespace vaskor::core;

TEST(Matrix4x4ExpansionTest, DecomposesATransformMatrix) {
    struct Case {
        engine::Vector3 t, euler, s;
    };
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        {{-4, 0, 9}, {30, 45, 60}, {2, 3, 0.5f}},
        {{0, 0, 0}, {0, 180, 0}, {1, 1, 1}},
        {{5, 5, 5}, {170, 10, 250}, {-2, 1, 1}},
    };
    for (const Case& c : cases) {
        const engine::Quaternion r = engine::Quaternion::Euler(c.euler);
        const engine::Matrix4x4 m = engine::Matrix4x4::TRS(c.t, r, c.s);
        EXPECT_TRUE(engine::Approximately(Matrix4x4Expansion::GetPosition(m), c.t));
        EXPECT_TRUE(engine::Approximately(Matrix4x4Expansion::GetScale(m), c.s, 1e-4f))
            << Matrix4x4Expansion::GetScale(m).ToString();
        // Same rotation: rebuilding the matrix from the parts gives the same matrix.
        const engine::Matrix4x4 back =
            engine::Matrix4x4::TRS(c.t, Matrix4x4Expansion::GetRotation(m), Matrix4x4Expansion::GetScale(m));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_NEAR(back.m[i][j], m.m[i][j], 1e-4f) << i << "," << j;
    }
}

TEST(SmallUtilitiesTest, SceneZoomDefaultsAndNullSafeDestroy) {
    SceneZoom& z = SceneZoom::Instance();
    EXPECT_EQ(z.maxZoomSize, 20);
    EXPECT_EQ(z.minZoomSize, 3);
    EXPECT_EQ(z.curZoomSize, 3);
    ObjectUtil::Destroy(nullptr);  // nothing happens
}

}  // namespace
