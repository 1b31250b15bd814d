/*
 * Builds small bundles in memory, damages chosen bytes or metadata, and checks how the loader
 * answers. Damage to the header or entry table must stop the whole bundle from opening, while
 * damage inside a payload or its metadata must fail only the asset it belongs to. The tests write
 * the bytes to a file in the fixture's directory, open it, load assets and read the console for
 * the reason; some also parse the bytes straight from memory. The byte edits rely on the exact
 * layout the writer produces, so a format change means updating the positions here as well.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include <zlib.h>

#include "BundleFixture.h"
#include "engine/Assets.h"

namespace {

using namespace engine;
using vaskor::test::EngineTest;

// Byte positions in the bundle built below: header 24, name "b" at 24,
// entry 0 at 25 (path length 25, kind 27, offset 29, size 37, CRC-32 45,
// path 49..60).
constexpr size_t kEntry0 = 25;

// The two text entries have empty metadata, so their payloads are a 4-byte metadata length
// followed by the text: 9 bytes for "first" and 10 for "second". EXPECT is used because the fatal
// ASSERT macros do not compile in a function that returns a value.
std::string ValidBundle() {
    AssetBundleWriter w("b");
    w.Add("Assets/a.txt", AssetKind::Text, "", "first");
    w.Add("Assets/b.txt", AssetKind::Text, "", "second");
    w.Add("Assets/c.mat", AssetKind::Material, R"({"shader":"s","properties":{"_A":1}})");
    std::string error;
    std::string bytes = w.Build(&error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

// Overwrites sizeof(T) bytes in native byte order. Callers name T explicitly because it sets the
// field width: a plain 40 would deduce int and change only four bytes of an eight-byte field.
// memcpy is needed since fields can sit at odd positions such as 25. There is no bounds check, so
// at + sizeof(T) must stay within the string.
template <class T>
void Put(std::string& s, size_t at, T v) {
    std::memcpy(s.data() + at, &v, sizeof v);
}
uint64_t Get64(const std::string& s, size_t at) {
    uint64_t v;
    std::memcpy(&v, s.data() + at, 8);
    return v;
}

class CorruptBundle : public EngineTest {
protected:
    // The temporary stream is destroyed at the end of its statement, so the data is flushed and
    // closed before the path is returned. Binary mode prevents newline translation, which could
    // shift every offset. Reusing a name replaces the earlier file.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::string p = (dir_.path() / name).string();
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

TEST_F(CorruptBundle, ValidBundleOpensAtOffsetZeroAndInsideALargerFile) {
    const std::string good = ValidBundle();
    AssetBundle* b = AssetBundle::LoadFromFile(WriteFile("good", good));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "b");
    EXPECT_EQ(b->LoadAsset<TextAsset>("Assets/b.txt")->text(), "second");
    b->Unload(true);
    // Framed by other bytes on both sides.
    std::string framed = std::string(100, 'x') + good + std::string(50, 'y');
    // Only the start offset is passed, so the 50 trailing bytes have to be excluded by the size
    // stored in the header. Payload offsets count from the start of the bundle, which is why the
    // same bytes work at position 100.
    b = AssetBundle::LoadFromFile(WriteFile("framed", framed), 100);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LoadAsset<TextAsset>("Assets/a.txt")->text(), "first");
    b->Unload(true);
}

TEST_F(CorruptBundle, DamagedBundlesAreRejected) {
    const std::string good = ValidBundle();
    const size_t n = good.size();
    // Each damage function edits a fresh copy of the good bundle, so cases do not build on each
    // other.
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    // Header fields edited here are the version at 4, total size at 8, entry count at 16 and name
    // length at 20. Several cases aim at one check by satisfying another: the cut to 40 bytes also
    // stores 40 as the size, so the table bounds must catch it. The wrap cases defeat a plain
    // offset + size comparison: offset 2^64 - 3 plus the 9-byte payload wraps to 6, which looks in
    // range. The repeated path turns the b of "Assets/b.txt" into an a, duplicating entry 0.
    const Case cases[] = {
        {"empty file", [](std::string& s) { s.clear(); }},
        {"half a header", [](std::string& s) { s.resize(10); }},
        {"header only", [](std::string& s) { s.resize(24); }},
        {"cut in the entry table", [](std::string& s) { s.resize(40); }},
        {"last payload byte missing", [](std::string& s) { s.pop_back(); }},
        {"cut, size field agreeing", [](std::string& s) { s.resize(40); Put<uint64_t>(s, 8, 40); }},
        {"bad magic", [](std::string& s) { s[0] = 'X'; }},
        {"older version", [](std::string& s) { Put<uint32_t>(s, 4, 1); }},
        {"newer version", [](std::string& s) { Put<uint32_t>(s, 4, 3); }},
        {"size beyond the file", [](std::string& s) { Put<uint64_t>(s, 8, 1ull << 62); }},
        {"size below the table", [](std::string& s) { Put<uint64_t>(s, 8, 24); }},
        {"size above the bytes", [n](std::string& s) { Put<uint64_t>(s, 8, n + 1); }},
        {"entry count huge", [](std::string& s) { Put<uint32_t>(s, 16, 0xffffffffu); }},
        {"entry count one too many", [](std::string& s) { Put<uint32_t>(s, 16, 4); }},
        {"name length zero", [](std::string& s) { Put<uint16_t>(s, 20, 0); }},
        {"name length huge", [](std::string& s) { Put<uint16_t>(s, 20, 0xffff); }},
        {"path length zero", [](std::string& s) { Put<uint16_t>(s, kEntry0, 0); }},
        {"path length huge", [](std::string& s) { Put<uint16_t>(s, kEntry0, 0xffff); }},
        {"path length past the end", [n](std::string& s) { Put<uint16_t>(s, kEntry0, static_cast<uint16_t>(n)); }},
        {"kind zero", [](std::string& s) { s[kEntry0 + 2] = 0; }},
        {"kind unknown", [](std::string& s) { s[kEntry0 + 2] = static_cast<char>(200); }},
        {"payload offset at the end", [n](std::string& s) { Put<uint64_t>(s, kEntry0 + 4, n); }},
        {"payload offset wraps", [](std::string& s) { Put<uint64_t>(s, kEntry0 + 4, ~0ull - 2); }},
        {"payload size wraps", [](std::string& s) { Put<uint64_t>(s, kEntry0 + 12, ~0ull); }},
        {"payload size one too many", [](std::string& s) { Put<uint64_t>(s, kEntry0 + 12, Get64(s, kEntry0 + 12) + 1000); }},
        {"payload in the header", [](std::string& s) { Put<uint64_t>(s, kEntry0 + 4, 0); }},
        {"payload shorter than its length field", [](std::string& s) { Put<uint64_t>(s, kEntry0 + 12, 2); }},
        {"metadata past its payload", [](std::string& s) { Put<uint32_t>(s, Get64(s, kEntry0 + 4), 0xfffffff0u); }},
        {"path repeats", [](std::string& s) { s[s.find("Assets/b.txt") + 7] = 'a'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        c.damage(bad);
        // Clearing first ensures that the message found below comes from this case and not the
        // previous one.
        console_->Clear();
        EXPECT_EQ(AssetBundle::LoadFromFile(WriteFile("bad", bad)), nullptr);
        EXPECT_TRUE(console_->Contains("AssetBundle: cannot load"));
        // The same damage inside a larger file, read at an offset.
        std::string framed = std::string(64, 'z') + bad;
        EXPECT_EQ(AssetBundle::LoadFromFile(WriteFile("framed", framed), 64), nullptr);
        std::string parseError;
        EXPECT_EQ(AssetBundle::Parse(bad, &parseError), nullptr);
        EXPECT_FALSE(parseError.empty());
    }
    // A refused bundle must not remain in the list of loaded ones.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // Offsets beyond the file, and missing files.
    EXPECT_EQ(AssetBundle::LoadFromFile(WriteFile("good", good), good.size() + 1), nullptr);
    // Ten bytes remain after this offset, fewer than the 24-byte header.
    EXPECT_EQ(AssetBundle::LoadFromFile(WriteFile("good", good), good.size() - 10), nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile((dir_.path() / "absent").string()), nullptr);
}

TEST_F(CorruptBundle, AByteFlippedInAPayloadFailsThatAssetOnItsCrcAndMarksTheBundleDamaged) {
    std::string bad = ValidBundle();
    bad[bad.rfind("second") + 2] ^= 0x20;  // "seCond": same length, still text
    AssetBundle* b = AssetBundle::LoadFromFile(WriteFile("flip", bad));
    ASSERT_NE(b, nullptr) << "the table is intact";
    // Opening does not compare payload checksums, so the damage is still unnoticed here. The flag
    // changes only once loading the affected asset finds the mismatch, and the intact neighbour
    // loads normally before that.
    EXPECT_FALSE(b->damaged());
    EXPECT_EQ(b->LoadAsset<TextAsset>("Assets/a.txt")->text(), "first");
    console_->Clear();
    EXPECT_EQ(b->LoadAsset("Assets/b.txt"), nullptr);
    EXPECT_TRUE(console_->Contains("CRC-32 mismatch"));
    EXPECT_TRUE(b->damaged());
    b->Unload(true);
}

// The written CRC-32 is zlib's crc32 of the whole payload (metadata length,
// metadata, blob), so bundles written by other tools open; sizes around the
// folding widths of fast implementations.
TEST_F(CorruptBundle, EachEntryCarriesZlibsCrcOfItsPayload) {
    // The fixed seed gives the same blobs on every run.
    std::mt19937 rng(7);
    for (size_t n : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{63}, size_t{64}, size_t{255}, size_t{4097},
                     size_t{70001}}) {
        std::string blob(n, '\0');
        for (auto& c : blob) c = static_cast<char>(rng());
        AssetBundleWriter w("b");
        w.Add("Assets/a.txt", AssetKind::Text, "", blob);
        std::string error;
        std::string bytes = w.Build(&error);
        ASSERT_FALSE(bytes.empty()) << error;
        const uint64_t offset = Get64(bytes, kEntry0 + 4), size = Get64(bytes, kEntry0 + 12);
        // With empty metadata the payload is the 4-byte length plus the blob, so even n = 0 leaves
        // four bytes to checksum.
        ASSERT_EQ(size, 4 + n);
        // Keeps the crc32 call below from reading past the string if the table is wrong.
        ASSERT_LE(offset + size, bytes.size());
        uint32_t written;
        std::memcpy(&written, bytes.data() + kEntry0 + 20, 4);
        // The inner call with Z_NULL returns zlib's required starting value.
        const uLong expected = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data() + offset),
                                     static_cast<uInt>(size));
        EXPECT_EQ(written, static_cast<uint32_t>(expected)) << n;
        AssetBundle* b = AssetBundle::LoadFromFile(WriteFile("crc" + std::to_string(n), bytes));
        ASSERT_NE(b, nullptr) << n;
        const TextAsset* t = b->LoadAsset<TextAsset>("Assets/a.txt");
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(t->bytes().size(), n);
        b->Unload(true);
    }
}

TEST_F(CorruptBundle, MalformedMetadataFailsThatAssetOnly) {
    struct Case { AssetKind kind; const char* meta; };
    // None of these entries has a blob, so the metadata alone decides, including for the readable
    // 2 by 2 texture. The mesh with three vertex numbers has one vertex, so triangle index 5
    // points past it. The second font text lacks its closing brace. Among the template cases are a
    // number with a leading zero, a lone surrogate escape, a cut UTF-8 sequence and a trailing
    // comma inside a child.
    const Case cases[] = {
        {AssetKind::Material, "not json"},
        {AssetKind::Material, "[1,2]"},
        {AssetKind::Material, R"({"properties":{"_A":"text"}})"},
        {AssetKind::Material, R"({"properties":{"_C":{"color":[1,2]}}})"},
        {AssetKind::Mesh, R"({"vertices":[0,0,0],"triangles":[0,0,5]})"},
        {AssetKind::Mesh, R"({"vertices":[0,0]})"},
        {AssetKind::Mesh, R"({"isReadable":"no"})"},
        {AssetKind::Texture, R"({"width":-1})"},
        {AssetKind::Texture, R"({"width":1.5})"},
        {AssetKind::Texture, "[4,2]"},
        {AssetKind::Texture, R"({"width":1,"height":1,"filterMode":3})"},
        {AssetKind::Texture, R"({"width":1,"height":1,"isReadable":1})"},
        {AssetKind::Texture, R"({"width":2,"height":2,"isReadable":true})"},
        {AssetKind::Font, R"({"size":"24"})"},
        {AssetKind::Font, R"({"size":24)"},
        {AssetKind::Template, R"({"layer":99})"},
        {AssetKind::Template, R"({"components":[{"data":{}}]})"},
        // A component's fields are checked with the rest, though read later.
        {AssetKind::Template, R"({"components":[{"type":"X","data":{"v":01}}]})"},
        {AssetKind::Template, R"({"components":[{"type":"X","data":{"s":"\ud800"}}]})"},
        {AssetKind::Template, "{\"components\":[{\"type\":\"X\",\"data\":{\"s\":\"\xC3\"}}]}"},
        {AssetKind::Template, R"({"children":[{"components":[{"type":"X","data":{"v":[1,]}}]}]})"},
        {AssetKind::Scene, R"({"roots":{}})"},
        {AssetKind::AudioClip, R"({"channels":0})"},
        {AssetKind::Manifest, R"({"bundles":[{"dependencies":[]}]})"},
    };
    AssetBundleWriter w("m");
    w.Add("Assets/ok.txt", AssetKind::Text, "", "fine");
    // The index in the path ties each entry to its case in the loop below.
    for (size_t i = 0; i < std::size(cases); ++i) w.Add("Assets/bad" + std::to_string(i), cases[i].kind, cases[i].meta);
    std::string error;
    // If Build fails, its empty result cannot open as a bundle, and the assertion prints the
    // writer's error.
    AssetBundle* b = AssetBundle::LoadFromFile(WriteFile("m", w.Build(&error)));
    ASSERT_NE(b, nullptr) << error;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].meta);
        console_->Clear();
        EXPECT_EQ(b->LoadAsset("Assets/bad" + std::to_string(i)), nullptr);
        EXPECT_TRUE(console_->Contains("is malformed"));
    }
    EXPECT_NE(b->LoadAsset<TextAsset>("Assets/ok.txt"), nullptr);
    // Loading everything skips the 24 malformed entries and returns just the text asset.
    EXPECT_EQ(b->LoadAllAssets().size(), 1u);
}

// Individual outcomes are not asserted, since random damage may or may not be accepted; a stray
// read would show as a crash or a sanitizer report.
TEST_F(CorruptBundle, RandomByteDamageNeverReadsOutOfBounds) {
    const std::string good = ValidBundle();
    std::mt19937 rng(1234);
    // Counts the inputs that got past parsing. If it stayed at zero, the asset loading below would
    // never have been exercised.
    int opened = 0;
    for (int i = 0; i < 400; ++i) {
        std::string bad = good;
        const int flips = 1 + static_cast<int>(rng() % 3);
        // One to three bytes are replaced. Positions may repeat and a new byte may equal the old
        // one, so a copy can end up unchanged.
        for (int f = 0; f < flips; ++f) bad[rng() % bad.size()] = static_cast<char>(rng());
        std::string error;
        auto b = AssetBundle::Parse(bad, &error);
        if (!b) continue;
        ++opened;
        // Whatever opened must load (or refuse) each asset without harm.
        AssetBundle* live = AssetBundle::LoadFromFile(WriteFile("rnd", bad));
        if (live) {
            live->LoadAllAssets();
            live->Unload(true);
        }
    }
    EXPECT_GT(opened, 0);  // some flips land in payload bytes and are harmless
}

}  // namespace
