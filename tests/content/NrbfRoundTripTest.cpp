/*
 * Checks that a binary graph survives a round trip: each sample stream is read, written by
 * Serializable and read again, and the two graphs are walked side by side. Samples come from
 * hand-built streams, from the map data writers and from two builders here that reach past the map
 * data. GraphCompare records which object stands for which, so its count of reached objects means
 * something only after Diff has run. The remaining tests cover what is left out of the output and
 * how damaged output is refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/FileBinaryConvertHelper.h"
#include "content/MapDataWriter.h"
#include "content/NrbfTestWriter.h"

using namespace vaskor::content;
using namespace vaskor::test;

namespace {

// Returns null after a failed read, so each caller asserts on the result before using it. The
// check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
std::shared_ptr<const NrbfGraph> Read(const std::vector<uint8_t>& bytes) {
    auto r = FileBinaryConvertHelper::DeSerializable(bytes);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : nullptr;
}

// Leaves names out: Object compares a member's name next to its type, and array elements have
// none.
bool SameType(const NrbfTypeInfo& a, const NrbfTypeInfo& b) {
    return a.binary_type == b.binary_type && a.primitive == b.primitive && a.class_name == b.class_name &&
           a.library_id == b.library_id;
}

// Walks two graphs from their roots side by side. Objects pair up one to one
// (so sharing is kept) and keep their ids.
class GraphCompare {
public:
    std::string Diff(const NrbfObject* a, const NrbfObject* b) {
        Object(a, b, "root");
        return diff_;
    }
    // Counts distinct objects of the first graph. Null references are turned away before they are
    // entered, and a shared object counts once.
    size_t reached() const { return pairs_.size(); }

private:
    // Keeps the first difference only. The walk may go on after a failure, and later messages
    // would mostly be consequences of the first.
    void Fail(const std::string& where, const std::string& what) {
        if (diff_.empty()) diff_ = where + ": " + what;
    }
    // Once the kinds are known to match, testing the left value alone is enough to pick the branch
    // for both.
    void Value(const NrbfValue& a, const NrbfValue& b, const std::string& where) {
        if (a.kind() != b.kind()) return Fail(where, "kind differs");
        if (a.IsPrimitive()) {
            if (a.primitive_type() != b.primitive_type()) return Fail(where, "primitive type differs");
            if (a.primitive() != b.primitive()) return Fail(where, "primitive value differs");
        }
        if (a.IsObject()) Object(a.object(), b.object(), where);
    }
    void Object(const NrbfObject* a, const NrbfObject* b, const std::string& where) {
        if (!a || !b) return Fail(where, "object missing");
        // The pair is entered before the members are visited, so a cycle ends at the second visit.
        // That visit checks just the partner: string 10, reached from "name", "again" and the tags
        // array, has its text compared once.
        auto [it, added] = pairs_.try_emplace(a, b);
        if (!added) {
            if (it->second != b) Fail(where, "sharing differs");
            return;
        }
        // The reverse map catches what pairs_ cannot: two separate objects on the left that both
        // meet the same object on the right.
        if (!back_.try_emplace(b, a).second) return Fail(where, "two objects became one");
        // The path grows with each level, so a difference in the first tag of the sample holder
        // reads "root#1.tags#11[0]#30".
        const std::string at = where + "#" + std::to_string(a->id());
        if (a->id() != b->id()) return Fail(at, "id " + std::to_string(b->id()));
        if (a->kind() != b->kind()) return Fail(at, "object kind differs");
        if (a->IsString() && a->text() != b->text()) return Fail(at, "text differs");
        if (a->IsClass()) {
            if (a->class_name() != b->class_name() || a->library_name() != b->library_name())
                return Fail(at, "class differs");
            // Must come before the loop, which uses the left count to index both objects.
            if (a->member_count() != b->member_count()) return Fail(at, "member count differs");
            for (size_t i = 0; i < a->member_count(); ++i) {
                if (a->member_name(i) != b->member_name(i) || !SameType(a->member_type(i), b->member_type(i)))
                    return Fail(at, "member " + std::to_string(i) + " declared differently");
                Value(a->member(i), b->member(i), at + "." + a->member_name(i));
            }
        }
        if (a->IsArray()) {
            if (a->shape() != b->shape() || a->lengths() != b->lengths() || a->lower_bounds() != b->lower_bounds() ||
                !SameType(a->element_type(), b->element_type()) || a->IsPrimitiveArray() != b->IsPrimitiveArray())
                return Fail(at, "array declared differently");
            // Equal lengths were checked above, so the left length bounds both arrays. Elements of
            // arrays with several dimensions are also visited by one flat index.
            for (size_t i = 0; i < a->length(); ++i) Value(a->Element(i), b->Element(i), at + "[" + std::to_string(i) + "]");
        }
    }

    std::unordered_map<const NrbfObject*, const NrbfObject*> pairs_, back_;
    std::string diff_;
};

struct Shape {
    const char* name;
    std::vector<uint8_t> stream;
};

// Graphs beyond the map data: every record kind the reader takes.
std::vector<uint8_t> EveryRecordKind() {
    using namespace nrbf;
    // Objects are written under fixed ids and mostly referred to before they appear. The root's
    // fifteen values must follow the order of its fifteen member names, since a value carries no
    // name of its own.
    NrbfWriter w;
    w.Header(1);
    w.Library(3, "Lib");
    w.UntypedClass(1, "Holder",
                   {"name", "again", "boxed", "tags", "doubles", "chars", "flags", "money", "none", "ints", "grid",
                    "jagged", "sparse", "big", "small"},
                   3);
    // The string is written in place as the first member and then referred to, which gives one
    // object two owners. The boxed number does not fit in 32 bits.
    w.String(10, "héllo").Ref(10).Boxed(kInt64).I64(-5000000000LL).Ref(11).Ref(12).Ref(13).Ref(14).Ref(15).Null();
    w.Ref(16).Ref(17).Ref(18).Ref(19).Ref(20).Ref(21);
    // Four elements: a new string, a reference to string 10, a run of one null and another string.
    w.StringArray(11, 4).String(30, "a").Ref(10).Nulls256(1).String(31, "");
    w.PrimitiveArray(12, kDouble, 2).F64(0.5).F64(-1e300);
    // The length 4 counts characters, not bytes. Their encodings take 1, 2, 3 and 4 bytes, ten in
    // all.
    w.PrimitiveArray(13, kChar, 4).U8('A').U8(0xC3).U8(0xA9).U8(0xE4).U8(0xB8).U8(0xAD).U8(0xF0).U8(0x9F).U8(0x98).U8(0x80);
    w.PrimitiveArray(14, kBoolean, 3).U8(1).U8(0).U8(1);
    w.UntypedClass(15, "System.Decimal", {"v"}, 0).Boxed(kDecimal).LPS("12.50");
    // A one-dimension array with a lower bound of -2, and a rank-3 one.
    w.BinaryArray(16, 3, {3}, Prim("", kInt32), {-2}).I32(7).I32(-8).I32(9);
    // Lengths 2, 1 and 2 call for 2 * 1 * 2 = 4 values of two bytes each; 65535 is the largest a
    // UInt16 holds.
    w.BinaryArray(17, 2, {2, 1, 2}, Prim("", kUInt16)).LE(1, 2).LE(65535, 2).LE(3, 2).LE(4, 2);
    // Jagged: arrays of arrays, one shared, one null.
    w.BinaryArray(18, 1, {3}, MemberDecl{"", kPrimitiveArray, kInt64}).Ref(22).Null().Ref(22);
    // 300 nulls between two values: a long null run.
    w.ObjectArray(19, 302).Boxed(kSByte).U8(0x80).Nulls(300).Boxed(kUInt64).I64(-1);
    // The seven values follow the declared order. The time span is one hour in ticks of 100 ns,
    // the date has one of the two bits above its ticks set, and the char takes two bytes.
    w.SystemClass(20, "Wide",
                  {Prim("t", kTimeSpan), Prim("d", kDateTime), Prim("u", kUInt32), Prim("f", kSingle),
                   Prim("c", kChar), Prim("b", kByte), Prim("s", kInt16)})
        .I64(36000000000LL).I64(int64_t{1} << 62).U32(4000000000u).F32(-0.0f).U8(0xC3).U8(0xA9).U8(200).I16(-32768);
    // Takes its member layout from object 20, which therefore has to come earlier in the stream.
    // Its char takes one byte where the first took two.
    w.ClassWithId(21, 20).I64(0).I64(0).U32(0).F32(1.5f).U8('z').U8(0).I16(1);
    w.PrimitiveArray(22, kInt64, 1).I64(42);
    w.End();
    return w.bytes;
}

// A chain of 100 objects, each referring to the next by id: read fine at the
// top level, but too deep to write nested.
std::vector<uint8_t> LongChain() {
    NrbfWriter w;
    w.Header(1);
    w.SystemClass(1, "Link", {{"next", nrbf::kObject}}).Ref(2);
    // Objects 2 to 99 reuse the layout of object 1, each naming its successor; the last pass
    // writes 99 pointing to 100, which closes the chain with a null.
    for (int32_t i = 2; i < 100; ++i) w.ClassWithId(i, 1).Ref(i + 1);
    w.ClassWithId(100, 1).Null();
    return w.End().bytes;
}

std::vector<Shape> Shapes() {
    namespace md = vaskor::content::mapdata;
    namespace hand = vaskor::test::mapdata;
    // These two records carry the same numbers as kTerrainA and kTerrainB in the hand-built
    // streams.
    md::TerrainRecord t1{1001, -12.5f, 640.25f, 2, 3, 90, 1, 1.0f, 1.5f, 2.0f};
    md::TerrainRecord t2{-7, 0.0f, -639.75f, 255, 0, -180, -2, 0.5f, 0.25f, 0.125f};
    md::TileGridData g1{2, 3, {1, 2, 3, 4, 5, 6}}, g2{1, 2, {-1, 256}};
    return {
        {"surface tiles (shared grid, null padding)", hand::SurfaceTiles()},
        {"terrain objects (inline record, library after its use)", hand::TerrainObjects()},
        {"mountain groups (shared record)", hand::MountainGroups()},
        {"decorations", hand::Decorations()},
        {"written surface", md::WriteSurface({{0, {g1}}, {3, {g2, g1}}, {4, {}}})},
        {"written empty surface", md::WriteSurface({})},
        {"written terrain objects", md::WriteTerrainObjects({t1, t2, t1})},
        {"written mountain groups", md::WriteMountains({{7, {t1, t2}}, {-3, {t2}}})},
        {"written decorations", md::WriteDecorations({{4000000000u, -5, 12, 1, 2}, {7, 0, -640, 3, 4}})},
        {"written empty decorations", md::WriteDecorations({})},
        {"every record kind", EveryRecordKind()},
        {"a string as root", NrbfWriter().Header(5).String(5, "alone").End().bytes},
        {"a long chain", LongChain()},
    };
}

}  // namespace

TEST(NrbfRoundTrip, SerializableWritesWhatTheReaderReadsBackEqual) {
    for (const Shape& s : Shapes()) {
        SCOPED_TRACE(s.name);
        auto original = Read(s.stream);
        ASSERT_TRUE(original);
        auto bytes = FileBinaryConvertHelper::Serializable(original);
        ASSERT_TRUE(bytes.has_value());
        auto again = Read(*bytes);
        ASSERT_TRUE(again);
        // A new comparer for each sample, because the pairs and the first difference stay in it.
        GraphCompare compare;
        EXPECT_EQ(compare.Diff(original->root(), again->root()), "");
        // Pairs are one to one, so equal counts mean the second graph holds no object that the
        // walk missed.
        EXPECT_EQ(again->object_count(), compare.reached()) << "only the reachable objects are written";
        // Written once more, the stream does not change.
        EXPECT_EQ(FileBinaryConvertHelper::Serializable(again), bytes);
    }
}

TEST(NrbfRoundTrip, OnlyTheRootsGraphIsWrittenAndNoGraphGivesNone) {
    // The cast picks the form that takes a plain pointer; the other calls pass a shared pointer.
    EXPECT_FALSE(FileBinaryConvertHelper::Serializable(static_cast<const NrbfGraph*>(nullptr)).has_value());
    // Object 2 is in the stream but nothing refers to it.
    auto g = Read(NrbfWriter().Header(1).String(1, "kept").String(2, "dropped").End().bytes);
    ASSERT_TRUE(g);
    auto again = Read(*FileBinaryConvertHelper::Serializable(g));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->object_count(), 1u);
    EXPECT_EQ(again->root()->text(), "kept");
}

TEST(NrbfRoundTrip, AWrittenStreamCutOrBrokenIsAnError) {
    auto g = Read(vaskor::test::mapdata::MountainGroups());
    ASSERT_TRUE(g);
    const std::vector<uint8_t> bytes = *FileBinaryConvertHelper::Serializable(g);
    // Runs from the empty stream to one byte short of the whole, so a stream with all its objects
    // but no end record must be refused too.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_FALSE(FileBinaryConvertHelper::DeSerializable(cut).ok()) << "prefix of " << n << " bytes";
    }
    // The first record after the header made a method call record.
    std::vector<uint8_t> broken = bytes;
    // The header record takes 17 bytes, a type byte and four 32-bit numbers, at indexes 0 to 16.
    // Index 17 is thus the type byte of the next record.
    broken[17] = 21;
    auto r = FileBinaryConvertHelper::DeSerializable(broken);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("record type 21"), std::string::npos) << r.error();
}
