/*
 * Tests compression in the LZMA "alone" format, whose 13-byte header holds a properties byte, a
 * four-byte dictionary size and an eight-byte unpacked length, followed by the data. The LzmaAlone
 * tests stay in memory: they compress a Sample, patch header bytes and see how Decompress reacts.
 * One of them encodes with liblzma directly to get a stream of unknown length. The ZipUtils tests
 * add files, folder creation and the log lines that failures leave.
 */
#include <gtest/gtest.h>

#include <lzma.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "content/ZipUtils.h"
#include "support/EngineFixture.h"

using namespace vaskor::content;
using vaskor::test::ConsoleCapture;
using vaskor::test::TempDir;

namespace {

std::vector<uint8_t> Sample(size_t n) {
    // Half text-like (compressible), half noise.
    std::vector<uint8_t> v(n);
    // The fixed seed makes equal sizes give equal bytes, so a test may call Sample again instead
    // of keeping a copy.
    std::mt19937 rng(7);
    // The text has eight characters, so i % 8 does not reach its terminating zero. For n = 1 the
    // half is 0 and the single byte is noise.
    for (size_t i = 0; i < n; ++i) v[i] = i < n / 2 ? static_cast<uint8_t>("the map "[i % 8]) : static_cast<uint8_t>(rng());
    return v;
}

// A missing file gives an empty vector.
std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent folder must already exist.
void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& d) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

// Overwrites the length in bytes 5 to 12, lowest byte first, so packed needs at least 13 bytes.
// 1234 is 0x4D2 and becomes D2 04 followed by six zeros.
void SetLength(std::vector<uint8_t>& packed, uint64_t len) {
    for (int i = 0; i < 8; ++i) packed[5 + i] = static_cast<uint8_t>(len >> (8 * i));
}

}  // namespace

TEST(LzmaAlone, RoundTripWritesTheLegacyHeader) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{100000}}) {
        auto data = Sample(n);
        auto packed = LzmaAlone::Compress(data);
        ASSERT_TRUE(packed.ok()) << packed.error();
        const auto& p = packed.value();
        ASSERT_GE(p.size(), 13u);
        // The byte is (pb * 5 + lp) * 9 + lc, here (2 * 5 + 0) * 9 + 3 = 93 = 0x5D.
        EXPECT_EQ(p[0], 0x5D) << "lc 3, lp 0, pb 2";
        // Little-endian dictionary size, 4 MiB. The top byte is widened to unsigned first, because
        // shifting an int by 24 could run into the sign bit.
        EXPECT_EQ(p[1] | p[2] << 8 | p[3] << 16 | uint32_t{p[4]} << 24, 1u << 22);
        uint64_t len = 0;
        for (int i = 0; i < 8; ++i) len |= uint64_t{p[5 + i]} << (8 * i);
        EXPECT_EQ(len, n);
        auto back = ZipUtils::DecompressFileLZMA(p);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), data);
    }
}

TEST(LzmaAlone, StoredLengthDecidesHowManyBytesComeOut) {
    auto data = Sample(5000);
    auto packed = LzmaAlone::Compress(data).value();

    auto shorter = packed;
    // A length below the real one is no error: output stops after 1234 bytes although the stream
    // holds more.
    SetLength(shorter, 1234);
    auto cut = LzmaAlone::Decompress(shorter);
    ASSERT_TRUE(cut.ok()) << cut.error();
    EXPECT_EQ(cut.value(), std::vector<uint8_t>(data.begin(), data.begin() + 1234));

    auto longer = packed;
    // One byte more than the stream can deliver must fail and not return a short result.
    SetLength(longer, 5001);
    EXPECT_FALSE(LzmaAlone::Decompress(longer).ok());

    auto truncated = packed;
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(LzmaAlone::Decompress(truncated).ok());
}

TEST(LzmaAlone, UnknownLengthWithEndMarkerDecodes) {
    // The stock "alone" encoder writes length -1 and an end marker.
    auto data = Sample(20000);
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    lzma_stream s = LZMA_STREAM_INIT;
    ASSERT_EQ(lzma_alone_encoder(&s, &opt), LZMA_OK);
    // The noise half does not shrink, so there is spare room. The single lzma_code call reaches
    // LZMA_STREAM_END only if the whole output fits.
    std::vector<uint8_t> out(data.size() + 1024);
    s.next_in = data.data();
    s.avail_in = data.size();
    s.next_out = out.data();
    s.avail_out = out.size();
    ASSERT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    // avail_out is the space left over, so the difference is what the encoder wrote.
    out.resize(out.size() - s.avail_out);
    lzma_end(&s);
    // Byte 5 is the lowest length byte. A stored 20000 (0x4E20) would show 0x20 here; 0xFF fits
    // the -1 that means unknown.
    ASSERT_EQ(out[5], 0xFF);

    auto back = LzmaAlone::Decompress(out);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), data);

    LzmaLimits tight;
    // The header gives no length to compare with the limit, so it has to be enforced while
    // decoding: 20000 bytes against 1000.
    tight.max_output_bytes = 1000;
    auto refused = LzmaAlone::Decompress(out, tight);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("limit"), std::string::npos);
}

TEST(LzmaAlone, HostileHeadersAreRefused) {
    auto packed = LzmaAlone::Compress(Sample(300)).value();
    // Each case alters one thing in a good stream, and the error fragment shows which check
    // refused it.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"short header", std::vector<uint8_t>(packed.begin(), packed.begin() + 12), "13 bytes"});
    auto huge = packed;
    SetLength(huge, uint64_t{1} << 40);
    cases.push_back({"terabyte length", huge, "exceeds the limit"});
    auto negative = packed;
    // -2, because -1 is the valid mark for an unknown length.
    SetLength(negative, static_cast<uint64_t>(-2));
    cases.push_back({"negative length", negative, "negative"});
    auto props = packed;
    // The largest valid value is (4 * 5 + 4) * 9 + 8 = 224, so 225 is the first one out of range.
    props[0] = 225;
    cases.push_back({"properties byte", props, "properties"});
    auto lclp = packed;
    // 13 passes the range check and unpacks to lc 4, lp 1, pb 0. Only the sum of 5 is out of
    // bounds.
    lclp[0] = 4 + 9 * 1;  // lc 4 + lp 1 > 4
    cases.push_back({"lc + lp over 4", lclp, "options"});
    for (const auto& c : cases) {
        auto r = LzmaAlone::Decompress(c.bytes);
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
    }

    // A 4 GiB dictionary in the header decodes small data with a dictionary
    // sized to the output.
    auto bigdict = packed;
    for (int i = 1; i <= 4; ++i) bigdict[i] = 0xFF;
    auto r = LzmaAlone::Decompress(bigdict);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value(), Sample(300));
}

TEST(ZipUtils, FilesRoundTripAndFailuresLogTheirLines) {
    TempDir dir;
    ConsoleCapture console;
    auto data = Sample(70000);
    WriteFile(dir.path() / "plain.bin", data);
    // Neither out nor deep exists yet, so CompressFileLZMA has to create them; the unpacking calls
    // below do the same for again and b.
    const std::string packed = (dir.path() / "out" / "deep" / "plain.lzma").string();
    ASSERT_TRUE(ZipUtils::CompressFileLZMA((dir.path() / "plain.bin").string(), packed).ok());

    const std::string unpacked = (dir.path() / "again" / "plain.bin").string();
    ASSERT_TRUE(ZipUtils::DecompressFileLZMA(packed, unpacked).ok());
    EXPECT_EQ(ReadFile(unpacked), data);

    auto bytes = ReadFile(packed);
    const std::string from_bytes = (dir.path() / "b" / "x.bin").string();
    ASSERT_TRUE(ZipUtils::DecompressFileLZMA(std::span<const uint8_t>(bytes), from_bytes).ok());
    EXPECT_EQ(ReadFile(from_bytes), data);
    // Has to come before the failing calls, since the capture keeps collecting.
    EXPECT_TRUE(console.Texts(engine::LogType::Error).empty());

    // A cut file fails, logs, and leaves no half-written output.
    auto cut = bytes;
    cut.resize(cut.size() / 2);
    WriteFile(dir.path() / "cut.lzma", cut);
    const std::string broken = (dir.path() / "broken.bin").string();
    EXPECT_FALSE(ZipUtils::DecompressFileLZMA((dir.path() / "cut.lzma").string(), broken).ok());
    // Each form logs something different: the path form names the packed file, the byte form the
    // output path, and DecompressBufferLZMA the error text.
    EXPECT_TRUE(console.Contains("DecompressFileLZMA:decompress is err,compPath:" + (dir.path() / "cut.lzma").string()));
    EXPECT_FALSE(std::filesystem::exists(broken));

    EXPECT_FALSE(ZipUtils::DecompressFileLZMA(std::span<const uint8_t>(cut), broken).ok());
    EXPECT_TRUE(console.Contains("DecompressFileLZMA:: decompress is error ,uncomPath:" + broken));
    EXPECT_FALSE(std::filesystem::exists(broken));

    auto buf = ZipUtils::DecompressBufferLZMA(cut);
    EXPECT_FALSE(buf.ok());
    EXPECT_TRUE(console.Contains("DecompressFileLZMA:: decompress is error :" + buf.error()));

    EXPECT_FALSE(ZipUtils::CompressFileLZMA((dir.path() / "missing").string(), packed).ok());
}

TEST(ZipUtils, BytesThatAreNotLzmaGiveNoneWithoutALog) {
    ConsoleCapture console;
    // 0xAB is 171, a valid properties byte (lc 0, lp 4, pb 3), but eight of them as the length
    // have the top bit set and read as negative. Unlike DecompressBufferLZMA, this overload
    // reports the failure only through its result.
    std::vector<uint8_t> junk(64, 0xAB);
    EXPECT_FALSE(ZipUtils::DecompressFileLZMA(junk).ok());
    EXPECT_TRUE(console.AllTexts().empty());
}
