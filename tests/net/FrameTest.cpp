// Frame headers, outgoing frame buffers and the receive-side parser over
// streams cut at every byte boundary.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "GamePeer.h"
#include "net/PacketFrame.h"

namespace {

using namespace vaskor::net;

// Views the first eight bytes of s without copying, so s must hold at least eight and outlive the
// span.
std::span<const uint8_t, 8> H(const char* s) { return std::span<const uint8_t, 8>(reinterpret_cast<const uint8_t*>(s), 8); }

TEST(PacketFrameTest, HeaderParseTable) {
    // White space is accepted before and behind the number, and one sign in front: " +000012" and
    // "0000012 " both give 12. A gap inside the number, two signs, a letter or no digit at all
    // give no value. "-0000001" parses to -1, as rejecting negative lengths is left to
    // FrameParser.
    struct Case {
        const char* header;
        std::optional<int32_t> value;
    } cases[] = {
        {"00000011", 11},  {" +000012", 12},        {"0000001a", std::nullopt}, {"-0000001", -1},
        {"        ", std::nullopt}, {"+-000001", std::nullopt}, {"00000000", 0},   {"\t0000012", 12},
        {"0000012 ", 12},  {"1234 567", std::nullopt}, {"99999999", 99999999}, {"   -   ", std::nullopt},
        {" -000012", -12}, {"0x000010", std::nullopt}, {"+0000000", 0},      {"000\n0001", std::nullopt},
    };
    for (const auto& c : cases) {
        // Nine zeroed bytes: eight for the header and a terminator, so the buffer can be printed
        // in the failure message.
        char buf[9] = {};
        std::memcpy(buf, c.header, 8);
        EXPECT_EQ(PacketFrame::ParseHeader(H(buf)), c.value) << '"' << buf << '"';
    }
}

TEST(PacketFrameTest, HeaderWriteTable) {
    // A null header marks a length that must be refused. 99,999,999 is the largest that fits eight
    // digits, so 100,000,000 is the first to fail.
    struct Case {
        size_t length;
        const char* header;
    } cases[] = {{0, "00000000"}, {11, "00000011"}, {5112, "00005112"}, {99999999, "99999999"}, {100000000, nullptr}};
    for (const auto& c : cases) {
        // Filled with 'x' to show that a refused length leaves the output untouched.
        uint8_t out[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
        const bool ok = PacketFrame::WriteHeader(c.length, std::span<uint8_t, 8>(out));
        EXPECT_EQ(ok, c.header != nullptr) << c.length;
        EXPECT_EQ(std::string(out, out + 8), c.header ? c.header : "xxxxxxxx") << c.length;
    }
}

TEST(FrameBuilderTest, ReusesItsBufferUpToTheWriteBufferSize) {
    FrameBuilder b;
    // With the 8-byte header this makes 5,120 bytes, the largest frame that still goes into the
    // reused buffer.
    std::vector<uint8_t> body(5112, 0x5A);
    auto f = b.Build(body);
    EXPECT_EQ(f.data(), b.reusedBuffer());
    EXPECT_EQ(f.size(), 5120u);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 8), "00005112");
    EXPECT_EQ(f[8], 0x5A);
    EXPECT_EQ(f[5119], 0x5A);

    body.push_back(0x5B);  // 5,113: a frame of its own
    f = b.Build(body);
    EXPECT_NE(f.data(), b.reusedBuffer());
    EXPECT_EQ(f.size(), 5121u);
    EXPECT_EQ(f[5120], 0x5B);

    // One oversized frame does not change the rule: the next small one is built in the reused
    // buffer again.
    body.resize(3);
    f = b.Build(body);
    EXPECT_EQ(f.data(), b.reusedBuffer());
}

// Copies each text, so comparisons made after Feed do not depend on the parser's own storage.
struct Collect : FrameSink {
    std::vector<std::string> messages, headers, bad;
    void OnHeader(std::string_view t, int32_t) override { headers.emplace_back(t); }
    void OnBadHeader(std::string_view t) override { bad.emplace_back(t); }
    void OnMessage(std::string_view t) override { messages.emplace_back(t); }
};

// Compressed bodies shrink, so random printable text is needed wherever a body has to be larger
// than one read chunk.
std::string IncompressibleFrame(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::string s(n, ' ');
    for (auto& c : s) c = static_cast<char>(0x21 + rng() % 94);
    return s;
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(FrameParserTest, StreamsSplitAtEveryByteBoundaryGiveTheSameMessages) {
    vaskor::test::GamePeer peer;  // its independent encoder builds the frames
    const std::string big = IncompressibleFrame(7000, 3);  // body over one read chunk
    // peer.Frame("") has a body that inflates to an empty text and is delivered as an empty
    // message. The bare "00000000" has no body and delivers nothing.
    struct Stream {
        std::vector<uint8_t> bytes;
        std::vector<std::string> messages;
        size_t badHeaders;
    } streams[] = {
        {Concat({peer.Frame("abc"), peer.Frame(""), peer.Frame("战斗")}), {"abc", "", "战斗"}, 0},
        // an empty frame carries no message; a bad header is skipped
        {Concat({Bytes("00000000"), peer.Frame("x"), Bytes("0000001a"), peer.Frame("y")}), {"x", "y"}, 1},
        {Concat({peer.Frame(big), peer.Frame("tail")}), {big, "tail"}, 0},
    };
    for (size_t si = 0; si < std::size(streams); ++si) {
        const auto& s = streams[si];
        // Two pieces, cut at every position.
        for (size_t cut = 0; cut <= s.bytes.size(); ++cut) {
            FrameParser p;
            Collect c;
            // The cut runs from 0 to the full size, so an empty first and an empty second piece
            // are fed as well and must be accepted.
            ASSERT_TRUE(p.Feed({s.bytes.data(), cut}, c));
            ASSERT_TRUE(p.Feed({s.bytes.data() + cut, s.bytes.size() - cut}, c));
            ASSERT_EQ(c.messages, s.messages) << "stream " << si << " cut " << cut;
            ASSERT_EQ(c.bad.size(), s.badHeaders);
            // The streams end on a frame boundary, so the parser must be back at a header with
            // nothing left over.
            EXPECT_TRUE(p.InHeader());
        }
        // One byte at a time, asking for what the parser wants.
        FrameParser p;
        Collect c;
        size_t pos = 0;
        while (pos < s.bytes.size()) {
            const size_t want = p.Wanted();
            ASSERT_GT(want, 0u);
            ASSERT_LE(want, PacketFrame::READ_BUFFER_SIZE);
            // Feeds 1 to 3 bytes depending on pos, limited to what the parser wants and what the
            // stream still holds. pos 0 gives 1, pos 1 gives 2, pos 3 gives 1 again.
            const size_t n = std::min<size_t>(1 + pos % 3, std::min(want, s.bytes.size() - pos));
            ASSERT_TRUE(p.Feed({s.bytes.data() + pos, n}, c));
            pos += n;
        }
        EXPECT_EQ(c.messages, s.messages) << "stream " << si;
    }
}

TEST(FrameParserTest, WantedNeverReadsPastTheFrame) {
    vaskor::test::GamePeer peer;
    const auto frame = peer.Frame(IncompressibleFrame(8000, 9));
    FrameParser p;
    Collect c;
    EXPECT_EQ(p.Wanted(), 8u);
    ASSERT_TRUE(p.Feed({frame.data(), 3}, c));
    // Three of the eight header bytes have arrived. Asking for more than five would take body
    // bytes along with the header.
    EXPECT_EQ(p.Wanted(), 5u);
    ASSERT_TRUE(p.Feed({frame.data() + 3, 5}, c));
    const size_t body = frame.size() - 8;
    // Guards the premise: a body that fits one chunk would make the checks below meaningless.
    ASSERT_GT(body, PacketFrame::READ_BUFFER_SIZE);
    EXPECT_EQ(p.Wanted(), PacketFrame::READ_BUFFER_SIZE);
    ASSERT_TRUE(p.Feed({frame.data() + 8, PacketFrame::READ_BUFFER_SIZE}, c));
    EXPECT_EQ(p.Wanted(), body - PacketFrame::READ_BUFFER_SIZE);
    // contentLength counts down and gives what is still missing of the body, not the announced
    // length.
    EXPECT_EQ(p.contentLength(), static_cast<int32_t>(body - PacketFrame::READ_BUFFER_SIZE));
    ASSERT_TRUE(p.Feed({frame.data() + 8 + PacketFrame::READ_BUFFER_SIZE, p.Wanted()}, c));
    EXPECT_EQ(c.messages.size(), 1u);
    // With the body complete the parser asks for a whole header again.
    EXPECT_EQ(p.Wanted(), 8u);
}

TEST(FrameParserTest, FailuresTable) {
    vaskor::test::GamePeer peer;
    NetSettings s;
    s.maxBodyLength = 1000;
    s.maxInflatedLength = 4000;
    struct Case {
        std::vector<uint8_t> bytes;
        FrameStatus status;
        // Messages decoded before the failure are still delivered, even from the same Feed: "ok"
        // arrives although the header behind it is refused.
        size_t messagesBefore;
    } cases[] = {
        {Bytes("-0000005"), FrameStatus::NegativeLength, 0},
        // over the body cap: fails at the header, before any body arrives
        {Concat({peer.Frame("ok"), Bytes("00001001")}), FrameStatus::BodyTooLarge, 1},
        {Concat({Bytes("00000005"), Bytes("\x01\x02\x03\x04\x05")}), FrameStatus::BadBody, 0},
        {peer.Frame(std::string(4001, 'z')), FrameStatus::BadBody, 0},  // inflates over the cap
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FrameParser p(s);
        Collect c;
        FrameResult r = p.Feed(cases[i].bytes, c);
        EXPECT_EQ(r.status, cases[i].status) << i;
        EXPECT_FALSE(r.error.empty()) << i;
        EXPECT_EQ(c.messages.size(), cases[i].messagesBefore) << i;
        // A failed parser stays failed.
        EXPECT_EQ(p.Feed(peer.Frame("later"), c).status, cases[i].status);
        EXPECT_EQ(c.messages.size(), cases[i].messagesBefore) << i;
    }
    // Exactly at the caps is fine.
    FrameParser p(s);
    Collect c;
    // 4,000 characters meet maxInflatedLength exactly, one fewer than the failing case above. The
    // repeated letter keeps the compressed body far below the 1,000-byte cap.
    EXPECT_TRUE(p.Feed(peer.Frame(std::string(4000, 'z')), c));
    EXPECT_EQ(c.messages.size(), 1u);
}

TEST(FrameParserTest, StorageComesBackAtOnceAfterADecompressionBomb) {
    vaskor::test::GamePeer peer;
    NetSettings s;
    s.maxInflatedLength = 8u << 20;
    // A few kilobytes on the wire that inflate past the 8 MiB cap.
    const std::vector<uint8_t> bomb = peer.Frame(std::string(9u << 20, '\0'));
    // Checks that the frame really is small on the wire, though it stands for 9 MiB of text.
    ASSERT_LT(bomb.size(), 64u * 1024);
    FrameParser p(s);
    Collect c;
    EXPECT_EQ(p.Feed(bomb, c).status, FrameStatus::BadBody);
    // Must hold right after the failed Feed, with no Reset in between.
    EXPECT_LE(p.RetainedBytes(), 2 * FrameParser::kKeepCapacity);

    // A large message that did decode is not kept either, nor is a body cut
    // off by Reset.
    FrameParser q;
    EXPECT_TRUE(q.Feed(peer.Frame(IncompressibleFrame(300 * 1024, 5)), c));
    EXPECT_LE(q.RetainedBytes(), 2 * FrameParser::kKeepCapacity);
    auto big = peer.Frame(IncompressibleFrame(400 * 1024, 6));
    // Ten bytes short of a full frame: Feed succeeds but the body remains buffered. The check
    // before Reset confirms that there is something to give back.
    big.resize(big.size() - 10);
    EXPECT_TRUE(q.Feed(big, c));
    EXPECT_GT(q.RetainedBytes(), 2 * FrameParser::kKeepCapacity);
    q.Reset();
    EXPECT_LE(q.RetainedBytes(), 2 * FrameParser::kKeepCapacity);
}

}  // namespace
