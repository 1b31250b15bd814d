/*
 * Checks the reader for NRBF, the .NET binary serialization format, against streams built byte by
 * byte with a test writer. DeSerializable turns bytes into either an object graph or an error
 * text, and the list and dictionary helpers then unpack .NET collections from that graph. The
 * first tests read four map data sets and a mixed stream of strings, boxed values and arrays. The
 * later ones feed cut, malformed and oversized streams and match part of the error text, so that a
 * stream refused for the wrong reason also fails. The last test decodes on several threads at
 * once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "content/FileBinaryConvertHelper.h"
#include "content/NrbfTestWriter.h"

using namespace vaskor::content;
using namespace vaskor::test;
using namespace vaskor::test::mapdata;

namespace {

// A failed read is recorded with its error text and gives null, so callers assert on the graph
// before using it. Objects are reached through raw pointers, and callers keep the graph for as
// long as they look at them.
std::shared_ptr<const NrbfGraph> ReadOk(const std::vector<uint8_t>& bytes, const NrbfLimits& limits = {}) {
    auto r = FileBinaryConvertHelper::DeSerializable(bytes, limits);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : nullptr;
}

// Expects a non-null dictionary object. On failure it records the error and returns an empty
// vector, so the caller's size assertion stops the test before any entry is indexed.
std::vector<std::pair<NrbfValue, NrbfValue>> Entries(const NrbfObject* dict) {
    auto r = NrbfDictionaryEntries(*dict);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : std::vector<std::pair<NrbfValue, NrbfValue>>{};
}

// Works like Entries for a List, and also needs a non-null object. The result has the list's _size
// items, without its spare capacity.
std::vector<NrbfValue> Items(const NrbfObject* list) {
    auto r = NrbfListItems(*list);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : std::vector<NrbfValue>{};
}

// An assertion failing here leaves only this helper, and the calling test carries on. Member
// returns null for an unknown name, so a renamed field would be dereferenced as null in the lines
// below.
void ExpectTerrain(const NrbfValue& v, const Terrain& t) {
    const NrbfObject* o = v.object();
    ASSERT_TRUE(o && o->IsClass());
    EXPECT_EQ(o->class_name(), "TerrainDynamicData");
    EXPECT_EQ(o->library_name(), kUserLib);
    EXPECT_EQ(o->Member("resourceId")->Get<int32_t>(), t.resourceId);
    // Exact comparison is right for these floats: the value is stored in binary and read back
    // without arithmetic.
    EXPECT_EQ(o->Member("posX")->Get<float>(), t.posX);
    EXPECT_EQ(o->Member("posY")->Get<float>(), t.posY);
    EXPECT_EQ(o->Member("width")->Get<uint8_t>(), t.width);
    EXPECT_EQ(o->Member("height")->Get<uint8_t>(), t.height);
    EXPECT_EQ(o->Member("rotationY")->Get<int16_t>(), t.rotationY);
    EXPECT_EQ(o->Member("layerIndex")->Get<int16_t>(), t.layerIndex);
    EXPECT_EQ(o->Member("scaleX")->Get<float>(), t.scaleX);
    EXPECT_EQ(o->Member("scaleY")->Get<float>(), t.scaleY);
    EXPECT_EQ(o->Member("scaleZ")->Get<float>(), t.scaleZ);
}

}  // namespace

TEST(NrbfReader, SurfaceTilesReadAsMapOfGridLists) {
    auto g = ReadOk(SurfaceTiles());
    ASSERT_TRUE(g);
    const NrbfObject* root = g->root();
    ASSERT_TRUE(root);
    // GenericName leaves out the type arguments and keeps the arity, here 2 for key and value.
    EXPECT_EQ(root->GenericName(), "System.Collections.Generic.Dictionary`2");
    // System classes are written without a library reference, so the name is empty, unlike the
    // user records that ExpectTerrain checks.
    EXPECT_EQ(root->library_name(), "");
    auto entries = Entries(root);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first.Get<int32_t>(), 0);
    EXPECT_EQ(entries[1].first.Get<int32_t>(), 1);

    auto level0 = Items(entries[0].second.object());
    ASSERT_EQ(level0.size(), 1u);  // _size 1 of a capacity of 4
    const NrbfObject* a = level0[0].object();
    ASSERT_TRUE(a && a->IsArray());
    EXPECT_EQ(a->shape(), NrbfArrayShape::Rectangular);
    EXPECT_EQ(a->lengths(), (std::vector<int32_t>{2, 3}));
    // Primitives gives a pointer, which is checked here before the next line dereferences it.
    ASSERT_TRUE(a->Primitives<int16_t>());
    EXPECT_EQ(*a->Primitives<int16_t>(), (std::vector<int16_t>{1, 2, 3, 4, 5, 6}));
    // [x, y] = element x * L1 + y: the second index runs fastest.
    EXPECT_EQ(a->Element(1 * 3 + 2).Get<int16_t>(), 6);

    auto level1 = Items(entries[1].second.object());
    ASSERT_EQ(level1.size(), 2u);
    // The values test sign and byte order: -1 must not read as 65535, and 256 is stored as bytes
    // 00 01, which would read as 1 if swapped.
    EXPECT_EQ(*level1[0].object()->Primitives<int16_t>(), (std::vector<int16_t>{-1, 256}));
    EXPECT_EQ(level1[1].object(), a) << "a shared grid resolves to the one object";
}

TEST(NrbfReader, TerrainObjectsReadAsListOfRecords) {
    auto g = ReadOk(TerrainObjects());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->root()->GenericName(), "System.Collections.Generic.List`1");
    auto items = Items(g->root());
    ASSERT_EQ(items.size(), 2u);
    ExpectTerrain(items[0], kTerrainA);
    ExpectTerrain(items[1], kTerrainB);  // laid out by class id, written after its reference
    const NrbfObject* first = items[0].object();
    // Member indexes start at 0, so the last of the ten is 9.
    ASSERT_EQ(first->member_count(), 10u);
    EXPECT_EQ(first->member_name(9), "scaleZ");
    EXPECT_EQ(first->member_type(5).primitive, NrbfPrimitiveType::Int16);
    EXPECT_EQ(first->Member("nope"), nullptr);
}

TEST(NrbfReader, MountainGroupsReadAsMapOfRecordLists) {
    auto g = ReadOk(MountainGroups());
    ASSERT_TRUE(g);
    auto entries = Entries(g->root());
    ASSERT_EQ(entries.size(), 2u);
    // Entries come back in stream order, not sorted by key: 7 stands before -3.
    EXPECT_EQ(entries[0].first.Get<int32_t>(), 7);
    EXPECT_EQ(entries[1].first.Get<int32_t>(), -3);
    auto group7 = Items(entries[0].second.object());
    auto group3 = Items(entries[1].second.object());
    ASSERT_EQ(group7.size(), 2u);
    ASSERT_EQ(group3.size(), 1u);
    ExpectTerrain(group7[0], kTerrainA);
    ExpectTerrain(group7[1], kTerrainB);
    // The second record of group 7 is also the only one of group -3. Both lists must lead to the
    // same object, not to equal copies.
    EXPECT_EQ(group3[0].object(), group7[1].object());
}

TEST(NrbfReader, DecorationsReadAsListOfRecords) {
    auto g = ReadOk(Decorations());
    ASSERT_TRUE(g);
    auto items = Items(g->root());
    ASSERT_EQ(items.size(), 3u);
    struct {
        uint32_t id;
        int16_t x, y;
        uint8_t w, h;
    } want[] = {{4000000000u, -5, 12, 1, 2}, {7, 0, -640, 3, 4}, {8, 639, 1, 5, 6}};
    for (size_t i = 0; i < 3; ++i) {
        const NrbfObject* d = items[i].object();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->class_name(), "DecorateData");
        EXPECT_EQ(d->Member("resourceId")->Get<uint32_t>(), want[i].id);
        EXPECT_EQ(d->Member("resourceId")->AsInt64(), int64_t{want[i].id});
        EXPECT_EQ(d->Member("posX")->Get<int16_t>(), want[i].x);
        EXPECT_EQ(d->Member("posY")->Get<int16_t>(), want[i].y);
        EXPECT_EQ(d->Member("width")->Get<uint8_t>(), want[i].w);
        EXPECT_EQ(d->Member("height")->Get<uint8_t>(), want[i].h);
    }
}

TEST(NrbfReader, StringsBoxedValuesUntypedClassesAndPrimitiveArrays) {
    using namespace nrbf;
    NrbfWriter w;
    w.Header(1);
    w.Library(3, "Lib");
    // Members without type information are records each.
    w.UntypedClass(1, "Holder", {"name", "again", "boxed", "tags", "doubles", "chars", "flags", "money", "none"}, 3);
    // One record for each of the nine names, in order: a string with id 10, a reference back to
    // it, a boxed Int64 too large for 32 bits, five references to objects 11 to 15 that come later
    // in the stream, and a null.
    w.String(10, "héllo").Ref(10).Boxed(kInt64).I64(-5000000000LL).Ref(11).Ref(12).Ref(13).Ref(14).Ref(15).Null();
    // Four slots: a new string, a reference to string 10, a run of one null, and an empty string,
    // which must stay distinct from the null.
    w.StringArray(11, 4).String(20, "a").Ref(10).Nulls256(1).String(21, "");
    w.PrimitiveArray(12, kDouble, 2).F64(0.5).F64(-1e300);
    // The length of a char array counts characters, not bytes. These three take one, two and three
    // UTF-8 bytes: 41 is U+0041, C3 A9 is U+00E9 and E4 B8 AD is U+4E2D.
    w.PrimitiveArray(13, kChar, 3).U8('A').U8(0xC3).U8(0xA9).U8(0xE4).U8(0xB8).U8(0xAD);
    // The 7 checks that any non-zero byte reads as true.
    w.PrimitiveArray(14, kBoolean, 3).U8(1).U8(0).U8(7);
    // A decimal is stored as text, so the reader returns the string "12.50" with its trailing
    // zero.
    w.UntypedClass(15, "System.Decimal", {"v"}, 0).Boxed(kDecimal).LPS("12.50");
    w.End();
    auto g = ReadOk(w.bytes);
    ASSERT_TRUE(g);
    const NrbfObject* h = g->root();
    ASSERT_EQ(h->library_name(), "Lib");
    ASSERT_NE(h->Member("name")->AsString(), nullptr);
    EXPECT_EQ(*h->Member("name")->AsString(), "héllo");
    EXPECT_EQ(h->Member("again")->object(), h->Member("name")->object());
    EXPECT_EQ(h->Member("boxed")->Get<int64_t>(), -5000000000LL);
    // The conversion is exact, since a double holds whole numbers of this size without rounding.
    EXPECT_EQ(h->Member("boxed")->AsDouble(), -5000000000.0);
    EXPECT_TRUE(h->Member("none")->IsNull());

    const NrbfObject* tags = h->Member("tags")->object();
    ASSERT_EQ(tags->elements().size(), 4u);
    EXPECT_EQ(*tags->Element(0).AsString(), "a");
    EXPECT_EQ(*tags->Element(1).AsString(), "héllo");
    EXPECT_TRUE(tags->Element(2).IsNull());
    EXPECT_EQ(*tags->Element(3).AsString(), "");
    EXPECT_TRUE(tags->Element(4).IsNull()) << "out of range reads null";

    EXPECT_EQ(*h->Member("doubles")->object()->Primitives<double>(), (std::vector<double>{0.5, -1e300}));
    EXPECT_EQ(*h->Member("chars")->object()->Primitives<char32_t>(),
              (std::vector<char32_t>{U'A', char32_t{0xE9}, char32_t{0x4E2D}}));
    const NrbfObject* flags = h->Member("flags")->object();
    EXPECT_EQ(flags->Element(2).Get<bool>(), true);
    EXPECT_EQ(flags->Element(1).Get<bool>(), false);
    EXPECT_EQ(h->Member("money")->object()->Member("v")->Get<std::string>(), "12.50");
}

TEST(NrbfReader, EveryTruncationOfAValidStreamFails) {
    for (const auto& stream : {SurfaceTiles(), TerrainObjects(), MountainGroups(), Decorations()}) {
        // Runs from the empty prefix to the stream less its last byte. Even that last cut must
        // fail, because the message end record is then incomplete or missing.
        for (size_t n = 0; n < stream.size(); ++n) {
            std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<long>(n));
            auto r = FileBinaryConvertHelper::DeSerializable(cut);
            EXPECT_FALSE(r.ok()) << "prefix of " << n << " bytes";
        }
    }
}

TEST(NrbfReader, MalformedStreamsAreErrors) {
    using namespace nrbf;
    // Starts root object 1 of class H with one object member, a. The case then writes the faulty
    // record in that member's place, and the returned reference allows chaining.
    auto holder = [](NrbfWriter& w) -> NrbfWriter& { return w.SystemClass(1, "H", {{"a", kObject}}); };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "end of stream"});
    cases.push_back({"no header", NrbfWriter().String(1, "x").End().bytes, "header"});
    cases.push_back({"other version", NrbfWriter().Header(1, 2, 0).End().bytes, "version"});
    {
        NrbfWriter w;
        w.Header(1);
        holder(w).Ref(99).End();
        cases.push_back({"unknown reference", w.bytes, "unknown object id 99"});
    }
    {
        NrbfWriter w;
        w.Header(1);
        // The member of object 1 refers to object 1 itself.
        holder(w).Ref(1).End();
        cases.push_back({"self reference", w.bytes, "cycle"});
    }
    {
        NrbfWriter w;
        w.Header(1);
        // Object 1 points ahead to object 2, which borrows the layout of class 1 and points back:
        // 1 to 2 to 1. The cycle cannot be seen until object 2 has been read.
        holder(w).Ref(2);
        w.ClassWithId(2, 1).Ref(1).End();
        cases.push_back({"two-object cycle", w.bytes, "cycle"});
    }
    {
        NrbfWriter w;
        w.Header(1);
        // The string claims id 1, which the holder already has.
        holder(w).String(1, "dup").End();
        cases.push_back({"duplicate id", w.bytes, "defined twice"});
    }
    cases.push_back({"method call record", NrbfWriter().Header(1).U8(21).I32(0).End().bytes, "record type 21"});
    {
        NrbfWriter w;
        w.Header(1);
        // A run of nulls fills consecutive array elements. A member is a single slot, so a run of
        // two has no place there.
        holder(w).Nulls256(2).End();
        cases.push_back({"null run in a member", w.bytes, "null run outside"});
    }
    cases.push_back({"null run past the array", NrbfWriter().Header(1).ObjectArray(1, 2).Nulls(3).End().bytes,
                     "overruns its array"});
    cases.push_back({"empty null run", NrbfWriter().Header(1).ObjectArray(1, 2).Nulls(0).End().bytes, "empty"});
    cases.push_back({"unknown class layout", NrbfWriter().Header(1).ClassWithId(1, 7).End().bytes, "metadata id 7"});
    cases.push_back(
        {"unknown library", NrbfWriter().Header(1).Class(1, "C", {}, 5).End().bytes, "unknown library id 5"});
    // The header names object 2 as the root, but the stream defines only object 1.
    cases.push_back({"root missing", NrbfWriter().Header(2).String(1, "x").End().bytes, "root object 2"});
    // The string record is complete, but End is not called, so the reader runs out of bytes while
    // looking for the next record.
    cases.push_back({"no message end", NrbfWriter().Header(1).String(1, "x").bytes, "end of stream"});
    cases.push_back({"primitive type 4", NrbfWriter().Header(1).PrimitiveArray(1, 4, 1).U8(0).End().bytes,
                     "primitive type 4"});
    cases.push_back({"primitive type String", NrbfWriter().Header(1).PrimitiveArray(1, 18, 1).U8(0).End().bytes,
                     "primitive type 18"});
    cases.push_back({"bad binary type", NrbfWriter().Header(1).BinaryArray(1, 0, {1}, {"", 9}).End().bytes,
                     "binary type 9"});
    cases.push_back({"bad array shape", NrbfWriter().Header(1).BinaryArray(1, 6, {1}, {"", kObject}).End().bytes,
                     "shape 6"});
    cases.push_back({"negative length", NrbfWriter().Header(1).ObjectArray(1, -1).End().bytes, "negative"});
    // The length bytes carry seven bits each, lowest first. Four of 0xFF and one of 0x7F make 35
    // set bits, far beyond the 31 that a non-negative int32 can hold.
    cases.push_back({"string length of six groups",
                     NrbfWriter().Header(1).U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).End().bytes,
                     "length is out of range"});
    // 0xC3 opens a two-byte sequence, but 0x41 is not a continuation byte.
    cases.push_back({"broken UTF-8 char",
                     NrbfWriter().Header(1).PrimitiveArray(1, kChar, 1).U8(0xC3).U8(0x41).End().bytes, "UTF-8"});
    cases.push_back({"top-level reference", NrbfWriter().Header(1).Ref(1).End().bytes, "top-level"});
    cases.push_back({"object id 0", NrbfWriter().Header(0).String(0, "x").End().bytes, "id 0"});
    for (const auto& c : cases) {
        auto r = FileBinaryConvertHelper::DeSerializable(c.bytes);
        ASSERT_FALSE(r.ok()) << c.name;
        // Looks for part of the message only, so the wording around it may change while the reason
        // for refusal may not.
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
    }
}

// A few bytes can declare a huge size, so counts are checked against the bytes left and against
// the limits. The cases with empty limits use the defaults.
TEST(NrbfReader, DeclaredSizesBeyondBytesOrLimitsAreRefusedBeforeAllocation) {
    using namespace nrbf;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        NrbfLimits limits;
        const char* error;
    };
    // Low limits shared by several cases below, each of which goes over one of them, mostly by
    // one.
    NrbfLimits small;
    small.max_values = 100;
    small.max_objects = 2;
    small.max_members = 3;
    small.max_string_bytes = 4;
    small.max_depth = 3;
    small.max_input_bytes = 64;
    small.max_array_length = 50;
    std::vector<Case> cases;
    // Declares 67,108,863 Int32 values, about 268 MB, while the stream holds just one.
    cases.push_back({"primitive array longer than the stream",
                     NrbfWriter().Header(1).PrimitiveArray(1, kInt32, 0x3FFFFFF).I32(1).End().bytes, {},
                     "overruns the stream"});
    // Null runs need no bytes per element, so the check against the remaining stream cannot catch
    // this one. A limit has to.
    cases.push_back({"two billion nulls", NrbfWriter().Header(1).ObjectArray(1, 0x7FFFFFFF).Nulls(0x7FFFFFFF).End().bytes,
                     {}, "limit"});
    // 40 nulls against a budget of 39, with the other limits left at their defaults. Nulls count
    // as values although they take no space in the stream.
    cases.push_back({"nulls beyond the value budget", NrbfWriter().Header(1).ObjectArray(1, 40).Nulls(40).End().bytes,
                     [] { NrbfLimits l; l.max_values = 39; return l; }(), "values than the limit"});
    // 65536 times 65536 is 2 to the power 32, which wraps to 0 in 32-bit arithmetic and would then
    // look like an empty array.
    cases.push_back({"rank-2 product overflow",
                     NrbfWriter().Header(1).BinaryArray(1, 2, {65536, 65536}, Prim("", kByte)).End().bytes, {},
                     "limit"});
    // All 33 lengths are 1, so the array has a single element and no size check would object. The
    // rank itself has to be refused.
    cases.push_back({"rank beyond the limit",
                     NrbfWriter().Header(1).BinaryArray(1, 2, std::vector<int32_t>(33, 1), Prim("", kByte)).End().bytes,
                     {}, "rank 33"});
    {
        NrbfWriter w;
        // Written by hand because the writer helpers derive the member count from the names:
        // record type 4, object id, class name, then a count of 2,147,483,647 with nothing after
        // it.
        w.Header(1).U8(4).I32(1).LPS("C").I32(0x7FFFFFFF);
        cases.push_back({"member count beyond the stream", w.bytes, {}, "limit"});
        NrbfWriter w2;
        // A count of 1000 passes the default member limit, so this one has to be caught by
        // comparing it with the bytes left.
        w2.Header(1).U8(4).I32(1).LPS("C").I32(1000);
        cases.push_back({"member count beyond the bytes left", w2.bytes, {}, "overruns"});
    }
    // A well-formed length this time: 28 set bits from the first four bytes and two from the 0x03
    // give 1,073,741,823, which fits an int32 but exceeds the string limit.
    cases.push_back({"string longer than the stream",
                     NrbfWriter().Header(1).U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x03).End().bytes, {},
                     "limit"});
    cases.push_back({"string over the limit", NrbfWriter().Header(1).String(1, "hello").End().bytes, small, "limit"});
    {
        NrbfWriter w;
        w.Header(1);
        // Each object is written in place as the next member of the one before it, so five levels
        // are open at once against a limit of three.
        for (int i = 1; i <= 5; ++i) w.SystemClass(i, "N", {{"next", nrbf::kObject}});
        w.Null().End();
        NrbfLimits shallow;
        shallow.max_depth = 3;
        cases.push_back({"nesting", w.bytes, shallow, "nest deeper"});
    }
    cases.push_back({"objects over the limit",
                     NrbfWriter().Header(1).String(1, "a").String(2, "b").String(3, "c").End().bytes, small,
                     "objects than the limit"});
    cases.push_back({"members over the limit",
                     NrbfWriter().Header(1).UntypedClass(1, "C", {"a", "b", "c", "d"}, 0).bytes, small,
                     "members exceeds"});
    // 65 bytes against a limit of 64. The zeros are no valid stream either, so the expected
    // message shows that the size is checked before parsing.
    cases.push_back({"input over the limit", std::vector<uint8_t>(65, 0), small, "exceeds the limit"});
    cases.push_back({"array over the limit", NrbfWriter().Header(1).ObjectArray(1, 51).End().bytes, small, "limit"});
    for (const auto& c : cases) {
        auto r = FileBinaryConvertHelper::DeSerializable(c.bytes, c.limits);
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
    }
}

TEST(NrbfReader, TrailingBytesAfterMessageEndAreIgnored) {
    auto bytes = Decorations();
    // The two bytes are no valid record and stand after the end record, so the read succeeds only
    // if parsing stops there.
    bytes.insert(bytes.end(), {0xDE, 0xAD});
    EXPECT_TRUE(FileBinaryConvertHelper::DeSerializable(bytes).ok());
}

TEST(NrbfCollections, ShapeErrorsAreReported) {
    using namespace nrbf;
    NrbfWriter w;
    w.Header(1);
    // The list claims a _size of 5, but its _items array, object 2, has two elements. The graph
    // itself is well formed and reads without error. The mismatch is found by the list helper.
    w.SystemClass(1, "System.Collections.Generic.List`1[[X]]", ListMembers({"", kObjectArray})).Ref(2).I32(5).I32(0);
    w.ObjectArray(2, 2).Nulls256(2);
    w.End();
    auto g = ReadOk(w.bytes);
    ASSERT_TRUE(g);
    auto items = NrbfListItems(*g->root());
    EXPECT_FALSE(items.ok());
    EXPECT_NE(items.error().find("fewer _items"), std::string::npos);
    // The same list offered as a dictionary must fail as well, and so must the bare array offered
    // as a list below.
    EXPECT_FALSE(NrbfDictionaryEntries(*g->root()).ok());
    EXPECT_FALSE(NrbfListItems(*g->Find(2)).ok());
}

TEST(NrbfReader, DecodingThreadsReadAtOnce) {
    const std::vector<std::vector<uint8_t>> streams = {SurfaceTiles(), TerrainObjects(), MountainGroups(),
                                                       Decorations()};
    std::vector<size_t> counts;
    // Object counts from a single-threaded read, taken before any thread starts, serve as the
    // expected values.
    for (const auto& s : streams) counts.push_back(ReadOk(s)->object_count());
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Offsetting by the thread number puts the four threads on different streams at
                // the same step: at i = 2, thread 0 reads stream 2 and thread 3 reads stream 1.
                size_t k = static_cast<size_t>(t + i) % streams.size();
                auto r = FileBinaryConvertHelper::DeSerializable(streams[k]);
                // The result is checked first, so value() is not called on a failed read. Threads
                // just count mismatches, and the one assertion runs on the main thread.
                if (!r.ok() || r.value()->object_count() != counts[k]) ++bad;
            }
        });
    // Joining comes before the count is read, and also keeps the locals that the threads captured
    // by reference alive until they finish.
    for (auto& th : threads) th.join();
    EXPECT_EQ(bad.load(), 0);
}
