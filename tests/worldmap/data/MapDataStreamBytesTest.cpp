// Map data assets written out byte by byte from the published MS-NRBF record
// layouts, with nothing of the project's own writer, and read by the
// decoder. A misreading that the writer and the reader share would pass the
// round-trip tests; it fails here.
//
// Each row is one field: hex bytes (little-endian numbers), or a
// length-prefixed string (the format's 7-bit encoded length, then UTF-8).
// Record types used: 0x00 header, 0x01 ClassWithId, 0x04
// SystemClassWithMembersAndTypes, 0x05 ClassWithMembersAndTypes, 0x07
// BinaryArray, 0x09 MemberReference, 0x0A ObjectNull, 0x0B MessageEnd, 0x0C
// BinaryLibrary, 0x0D ObjectNullMultiple256. Binary types: 0 Primitive,
// 2 Object, 3 SystemClass, 4 Class, 5 ObjectArray. Primitive types: 2 Byte,
// 7 Int16, 8 Int32, 11 Single, 15 UInt32.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "worldmap/data/MapDataDecode.h"

namespace {

using namespace vaskor::worldmap;

struct Field {
    enum Kind { Hex, Text } kind;
    std::string value;
};
Field H(std::string hex) { return {Field::Hex, std::move(hex)}; }
Field S(std::string text) { return {Field::Text, std::move(text)}; }

std::vector<uint8_t> Bytes(const std::vector<Field>& rows) {
    std::vector<uint8_t> out;
    for (const Field& f : rows) {
        if (f.kind == Field::Text) {
            size_t n = f.value.size();
            do {
                uint8_t b = n & 0x7F;
                n >>= 7;
                out.push_back(n ? (b | 0x80) : b);
            } while (n);
            out.insert(out.end(), f.value.begin(), f.value.end());
            continue;
        }
        for (size_t i = 0; i < f.value.size();) {
            if (f.value[i] == ' ') {
                ++i;
                continue;
            }
            out.push_back(static_cast<uint8_t>(std::stoi(f.value.substr(i, 2), nullptr, 16)));
            i += 2;
        }
    }
    return out;
}

const std::string kUserLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kCorLib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kInt32 = "[System.Int32, " + kCorLib + "]";
const std::string kGridList = "System.Collections.Generic.List`1[[System.Int16[,], " + kCorLib + "]]";
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[" + kInt32 + ",[" + kGridList + ", " + kCorLib + "]]";
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32 + "]";

// Every field of a decoded terrain object against the values written.
void ExpectRecord(const TerrainDynamicData& got, const TerrainDynamicData& want) {
    EXPECT_EQ(got.resourceId, want.resourceId);
    EXPECT_EQ(got.posX, want.posX);
    EXPECT_EQ(got.posY, want.posY);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.rotationY, want.rotationY);
    EXPECT_EQ(got.layerIndex, want.layerIndex);
    EXPECT_EQ(got.scaleX, want.scaleX);
    EXPECT_EQ(got.scaleY, want.scaleY);
    EXPECT_EQ(got.scaleZ, want.scaleZ);
}

const Field kHeader = H("00 01000000 FFFFFFFF 01000000 00000000");  // root 1, header -1, version 1.0
const Field kEnd = H("0B");

// List<TerrainDynamicData> of capacity 4 holding two records: the first by
// reference to a record with its member types, the second by class id; the
// last two slots are null.
TEST(MapDataStreamBytes, TerrainObjectsFromTheRecordLayout) {
    const std::vector<Field> rows = {
        kHeader,
        H("0C 02000000"), S(kUserLib),  // library 2
        H("04 01000000"), S("System.Collections.Generic.List`1[[TerrainDynamicData, " + kUserLib + "]]"),
        H("03000000"), S("_items"), S("_size"), S("_version"),
        H("04 00 00"),                              // Class, Primitive, Primitive
        S("TerrainDynamicData[]"), H("02000000"),   // class type info: name, library
        H("08 08"),                                 // Int32, Int32
        H("09 03000000"), H("02000000"), H("05000000"),  // _items -> 3, _size 2, _version 5
        H("07 03000000 00 01000000 04000000"),      // array 3: single, rank 1, length 4
        H("04"), S("TerrainDynamicData"), H("02000000"),
        H("09 04000000"), H("09 05000000"), H("0D 02"),  // -> 4, -> 5, two nulls
        H("05 04000000"), S("TerrainDynamicData"), H("0A000000"),
        S("resourceId"), S("posX"), S("posY"), S("width"), S("height"), S("rotationY"), S("layerIndex"),
        S("scaleX"), S("scaleY"), S("scaleZ"),
        H("00 00 00 00 00 00 00 00 00 00"),
        H("08 0B 0B 02 02 07 07 0B 0B 0B"),
        H("02000000"),                              // library 2
        H("E9030000 000048C1 00102044 02 03 5A00 0100 0000803F 0000C03F 00000040"),
        H("01 05000000 04000000"),                  // object 5 shaped like 4
        H("F9FFFFFF 00000000 00F01FC4 FF 00 4CFF FEFF 0000003F 0000803E 0000003E"),
        kEnd,
    };
    auto list = DecodeTerrainObjects(Bytes(rows));
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list.value()->size(), 2u) << "_size, not the capacity";
    ExpectRecord(*list.value()->at(0), {1001, -12.5f, 640.25f, 2, 3, 90, 1, 1.0f, 1.5f, 2.0f});
    ExpectRecord(*list.value()->at(1), {-7, 0.0f, -639.75f, 255, 0, -180, -2, 0.5f, 0.25f, 0.125f});
}

// Dictionary<int, List<short[,]>> {3: [a 2 x 3 grid of 1..6, row-major]},
// its pair written inline in the pairs array; names longer than 127 bytes
// take a two-byte length.
TEST(MapDataStreamBytes, SurfaceTilesFromTheRecordLayout) {
    const std::string dictionary =
        "System.Collections.Generic.Dictionary`2[" + kInt32 + ",[" + kGridList + ", " + kCorLib + "]]";
    ASSERT_GT(dictionary.size(), 127u);
    const std::vector<Field> rows = {
        kHeader,
        H("04 01000000"), S(dictionary), H("04000000"),
        S("Version"), S("Comparer"), S("HashSize"), S("KeyValuePairs"),
        H("00 03 00 03"), H("08"), S(kComparer), H("08"), S(kPair + "[]"),
        H("01000000"), H("09 02000000"), H("03000000"), H("09 03000000"),  // version, -> 2, hash size 3, -> 3
        H("04 02000000"), S(kComparer), H("00000000"),                     // the comparer: no members
        H("07 03000000 00 01000000 01000000"), H("03"), S(kPair),           // one pair
        H("04 04000000"), S(kPair), H("02000000"), S("key"), S("value"),
        H("00 03"), H("08"), S(kGridList),
        H("03000000"), H("09 05000000"),                                    // key 3, value -> 5
        H("04 05000000"), S(kGridList), H("03000000"), S("_items"), S("_size"), S("_version"),
        H("05 00 00"), H("08 08"),                                          // ObjectArray, Int32, Int32
        H("09 06000000"), H("01000000"), H("01000000"),
        H("07 06000000 00 01000000 02000000"), H("02"),                     // two slots of Object
        H("09 07000000"), H("0A"),
        H("07 07000000 02 02000000 02000000 03000000"), H("00 07"),         // rectangular 2 x 3 of Int16
        H("0100 0200 0300 0400 0500 0600"),
        kEnd,
    };
    auto surface = DecodeSurface(Bytes(rows));
    ASSERT_TRUE(surface.ok()) << surface.error();
    ASSERT_EQ(surface.value()->size(), 1u);
    const auto& grids = surface.value()->at(3);
    ASSERT_EQ(grids.size(), 1u);
    const TileGrid& g = *grids[0];
    EXPECT_EQ(g.lengthX, 2);
    EXPECT_EQ(g.lengthY, 3);
    EXPECT_EQ(g.At(0, 0), 1);
    EXPECT_EQ(g.At(0, 2), 3) << "the second index runs fastest";
    EXPECT_EQ(g.At(1, 0), 4);
    EXPECT_EQ(g.At(1, 2), 6);
}

// Dictionary<int, List<TerrainDynamicData>> {7: [A, B], -2: [A]}: the second
// pair and the second list take their metadata by class id, B comes after
// the array that refers to it, and group -2 shares group 7's first record.
TEST(MapDataStreamBytes, MountainGroupsFromTheRecordLayout) {
    const std::string list = "System.Collections.Generic.List`1[[TerrainDynamicData, " + kUserLib + "]]";
    const std::string pair = "System.Collections.Generic.KeyValuePair`2[" + kInt32 + ",[" + list + ", " + kCorLib + "]]";
    const std::string dictionary =
        "System.Collections.Generic.Dictionary`2[" + kInt32 + ",[" + list + ", " + kCorLib + "]]";
    const std::vector<Field> rows = {
        kHeader,
        H("0C 02000000"), S(kUserLib),  // library 2
        H("04 01000000"), S(dictionary), H("04000000"),
        S("Version"), S("Comparer"), S("HashSize"), S("KeyValuePairs"),
        H("00 03 00 03"), H("08"), S(kComparer), H("08"), S(pair + "[]"),
        H("02000000"), H("09 02000000"), H("03000000"), H("09 03000000"),  // version, -> 2, hash size 3, -> 3
        H("04 02000000"), S(kComparer), H("00000000"),                     // the comparer: no members
        H("07 03000000 00 01000000 02000000"), H("03"), S(pair),            // two pairs
        H("04 04000000"), S(pair), H("02000000"), S("key"), S("value"),
        H("00 03"), H("08"), S(list),
        H("07000000"), H("09 05000000"),                                    // key 7, value -> 5
        H("01 06000000 04000000"),                                          // pair 6 shaped like 4
        H("FEFFFFFF"), H("09 07000000"),                                    // key -2, value -> 7
        H("04 05000000"), S(list), H("03000000"), S("_items"), S("_size"), S("_version"),
        H("04 00 00"), S("TerrainDynamicData[]"), H("02000000"), H("08 08"),
        H("09 08000000"), H("02000000"), H("02000000"),                     // _items -> 8, _size 2, _version 2
        H("01 07000000 05000000"),                                          // list 7 shaped like 5
        H("09 09000000"), H("01000000"), H("01000000"),                     // _items -> 9, _size 1
        H("07 08000000 00 01000000 02000000"), H("04"), S("TerrainDynamicData"), H("02000000"),
        H("05 0A000000"), S("TerrainDynamicData"), H("0A000000"),           // A inline
        S("resourceId"), S("posX"), S("posY"), S("width"), S("height"), S("rotationY"), S("layerIndex"),
        S("scaleX"), S("scaleY"), S("scaleZ"),
        H("00 00 00 00 00 00 00 00 00 00"),
        H("08 0B 0B 02 02 07 07 0B 0B 0B"),
        H("02000000"),
        H("D1070000 0000C942 0000A0C1 04 06 2D00 0300 0000803F 00000040 0000003F"),
        H("09 0B000000"),                                                   // -> B, written later
        H("07 09000000 00 01000000 02000000"), H("04"), S("TerrainDynamicData"), H("02000000"),
        H("09 0A000000"), H("0A"),                                          // A again, one null
        H("01 0B000000 0A000000"),                                          // B shaped like A
        H("D2070000 00009643 00004C41 01 01 A6FF 0300 0000803F 0000803F 0000803F"),
        kEnd,
    };
    auto store = DecodeMountains(Bytes(rows));
    ASSERT_TRUE(store.ok()) << store.error();
    const MountainStore& m = *store.value();
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_EQ(m.groups[0].first, 7) << "the pairs array's order";
    EXPECT_EQ(m.groups[1].first, -2);
    EXPECT_EQ(m.index.at(7), 0u);
    EXPECT_EQ(m.index.at(-2), 1u);
    const TerrainDynamicDataList& seven = *m.groups[0].second;
    ASSERT_EQ(seven.size(), 2u);
    ExpectRecord(*seven[0], {2001, 100.5f, -20.0f, 4, 6, 45, 3, 1.0f, 2.0f, 0.5f});
    ExpectRecord(*seven[1], {2002, 300.0f, 12.75f, 1, 1, -90, 3, 1.0f, 1.0f, 1.0f});
    const TerrainDynamicDataList& minusTwo = *m.groups[1].second;
    ASSERT_EQ(minusTwo.size(), 1u) << "_size, not the capacity";
    EXPECT_EQ(minusTwo[0], seven[0]) << "one shared record";
}

// List<DecorateData> with its one record written inline in the items array.
TEST(MapDataStreamBytes, DecorationsFromTheRecordLayout) {
    const std::vector<Field> rows = {
        kHeader,
        H("0C 02000000"), S(kUserLib),
        H("04 01000000"), S("System.Collections.Generic.List`1[[DecorateData, " + kUserLib + "]]"),
        H("03000000"), S("_items"), S("_size"), S("_version"),
        H("04 00 00"), S("DecorateData[]"), H("02000000"), H("08 08"),
        H("09 03000000"), H("01000000"), H("01000000"),
        H("07 03000000 00 01000000 01000000"), H("04"), S("DecorateData"), H("02000000"),
        H("05 04000000"), S("DecorateData"), H("05000000"),
        S("resourceId"), S("posX"), S("posY"), S("width"), S("height"),
        H("00 00 00 00 00"), H("0F 07 07 02 02"), H("02000000"),
        H("00286BEE FBFF 0C00 01 02"),
        kEnd,
    };
    auto list = DecodeDecorations(Bytes(rows));
    ASSERT_TRUE(list.ok()) << list.error();
    ASSERT_EQ(list.value()->size(), 1u);
    const DecorateData& d = *list.value()->at(0);
    EXPECT_EQ(d.resourceId, 4000000000u);
    EXPECT_EQ(d.posX, -5);
    EXPECT_EQ(d.posY, 12);
    EXPECT_EQ(d.width, 1);
    EXPECT_EQ(d.height, 2);
}

}  // namespace
