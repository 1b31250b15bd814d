/*
 * Builds complete sample streams record by record, for tests that feed them to the reader. Each
 * builder opens with a header naming object 1 as the root, writes its records through one
 * NrbfWriter, closes with the end record and returns the bytes. Small helpers supply the type
 * names and member lists, and the values written after a class record must follow its member list
 * in order and width. References may point forward to ids written later, but a class written by id
 * needs its layout earlier in the stream.
 */
#pragma once
// The shared MS-NRBF writer under the tests' names, and hand-built streams of
// the world map's four data shapes.

#include <cstdint>
#include <string>
#include <vector>

#include "content/NrbfWriter.h"

namespace vaskor::test {

namespace nrbf = content::nrbf;
using content::MemberDecl;
using content::NrbfWriter;
using content::Prim;
using content::SysClass;

// The world map's four data shapes, laid out as the content build writes them.
namespace mapdata {

// Carries its own brackets, as does kGrid, because a generic type name wraps each
// assembly-qualified argument in a pair inside the outer one.
inline const std::string kInt32Arg = "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
inline const std::string kGrid = "[System.Int16[,], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
inline const std::string kUserLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// This and kTerrainList are joined from the strings above at start-up, so they have to stay below
// them.
inline const std::string kGridList = "System.Collections.Generic.List`1[" + kGrid + "]";
inline const std::string kTerrainList =
    "System.Collections.Generic.List`1[[TerrainDynamicData, " + kUserLib + "]]";

// Four members, so a dictionary's values are number, reference, number, reference. In
// SurfaceTiles, I32(2).Ref(2).I32(3).Ref(3) gives version 2, comparer object 2, hash size 3 and
// the pairs in array 3.
inline std::vector<MemberDecl> DictionaryMembers(const std::string& value_type) {
    // The same text as PairName returns, so the declared array type agrees with the name given to
    // the array's elements.
    std::string kv = "System.Collections.Generic.KeyValuePair`2[" + kInt32Arg + ",[" + value_type + ", mscorlib]]";
    return {Prim("Version", nrbf::kInt32),
            SysClass("Comparer", "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32Arg + "]"),
            Prim("HashSize", nrbf::kInt32), SysClass("KeyValuePairs", kv + "[]")};
}
inline std::string DictionaryName(const std::string& value_type) {
    return "System.Collections.Generic.Dictionary`2[" + kInt32Arg + ",[" + value_type + ", mscorlib]]";
}
inline std::string PairName(const std::string& value_type) {
    return "System.Collections.Generic.KeyValuePair`2[" + kInt32Arg + ",[" + value_type + ", mscorlib]]";
}
// Callers choose the type of the items and leave the name blank; it is filled in here on the copy.
// The array behind _items may be longer than _size, with nulls in the rest.
inline std::vector<MemberDecl> ListMembers(MemberDecl items) {
    items.name = "_items";
    return {items, Prim("_size", nrbf::kInt32), Prim("_version", nrbf::kInt32)};
}
// The order is shared with TerrainValues, and a change to one needs the same change in the other.
// One record takes 30 bytes: six numbers of four bytes, two of two and two of one.
inline std::vector<MemberDecl> TerrainMembers() {
    using namespace nrbf;
    return {Prim("resourceId", kInt32), Prim("posX", kSingle),   Prim("posY", kSingle),
            Prim("width", kByte),       Prim("height", kByte),   Prim("rotationY", kInt16),
            Prim("layerIndex", kInt16), Prim("scaleX", kSingle), Prim("scaleY", kSingle),
            Prim("scaleZ", kSingle)};
}
struct Terrain {
    int32_t resourceId;
    float posX, posY;
    uint8_t width, height;
    int16_t rotationY, layerIndex;
    float scaleX, scaleY, scaleZ;
};
// Writes bare values only, so a class record, full or by id, has to come directly before it. Going
// field by field keeps any padding of the struct out of the stream.
inline void TerrainValues(NrbfWriter& w, const Terrain& t) {
    w.I32(t.resourceId).F32(t.posX).F32(t.posY).U8(t.width).U8(t.height).I16(t.rotationY).I16(t.layerIndex);
    w.F32(t.scaleX).F32(t.scaleY).F32(t.scaleZ);
}

// Surface tiles: {0: [grid A], 1: [grid B, grid A]} where grid A is 2 x 3
// (values 1..6 row-major) and grid B 1 x 2 (values -1, 256). Grid A is shared.
inline std::vector<uint8_t> SurfaceTiles() {
    using namespace nrbf;
    NrbfWriter w;
    w.Header(1);
    w.SystemClass(1, DictionaryName(kGridList), DictionaryMembers(kGridList)).I32(2).Ref(2).I32(3).Ref(3);
    // The comparer has no members, so no values follow its record.
    w.SystemClass(2, "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32Arg + "]", {});
    std::vector<MemberDecl> pair = {Prim("key", kInt32), SysClass("value", kGridList)};
    w.BinaryArray(3, 0, {2}, SysClass("", PairName(kGridList)));
    // This pair and the next stand directly after the array record and are its two elements. The
    // lists they refer to come later.
    w.SystemClass(4, PairName(kGridList), pair).I32(0).Ref(6);
    w.ClassWithId(5, 4).I32(1).Ref(7);
    MemberDecl items{"", kObjectArray};
    // One item in use, held by array 8, which has room for four.
    w.SystemClass(6, kGridList, ListMembers(items)).Ref(8).I32(1).I32(1);
    w.ClassWithId(7, 6).Ref(9).I32(2).I32(5);
    // One reference and a run of three nulls fill the four places.
    w.BinaryArray(8, 0, {4}, MemberDecl{"", kObject}).Ref(10).Nulls256(3);
    // Grid B is object 11 and grid A object 10. Array 8 also refers to 10, which makes grid A
    // shared.
    w.BinaryArray(9, 0, {2}, MemberDecl{"", kObject}).Ref(11).Ref(10);
    w.BinaryArray(10, 2, {2, 3}, Prim("", kInt16));
    // Row-major: 1, 2, 3 fill the first row and 4, 5, 6 the second.
    for (int16_t v = 1; v <= 6; ++v) w.I16(v);
    w.BinaryArray(11, 2, {1, 2}, Prim("", kInt16)).I16(-1).I16(256);
    w.End();
    return w.bytes;
}

// The fractions in both records are exact in binary, so they can be compared for equality after
// reading.
inline const Terrain kTerrainA{1001, -12.5f, 640.25f, 2, 3, 90, 1, 1.0f, 1.5f, 2.0f};
inline const Terrain kTerrainB{-7, 0.0f, -639.75f, 255, 0, -180, -2, 0.5f, 0.25f, 0.125f};

// Terrain objects: a list of two TerrainDynamicData, the first written inline
// in the items array, the second after it by reference and by class id.
// The items' type names the user library before its library record.
inline std::vector<uint8_t> TerrainObjects() {
    using namespace nrbf;
    NrbfWriter w;
    w.Header(1);
    MemberDecl items{"", kClass, 0, "TerrainDynamicData[]", 2};
    // Items in array 3, two of them in use, version 4.
    w.SystemClass(1, kTerrainList, ListMembers(items)).Ref(3).I32(2).I32(4);
    w.Library(2, kUserLib);
    w.BinaryArray(3, 0, {4}, MemberDecl{"", kClass, 0, "TerrainDynamicData", 2});
    w.Class(4, "TerrainDynamicData", TerrainMembers(), 2);
    TerrainValues(w, kTerrainA);
    // With the inline record before it, this completes the four elements. Object 5 can be written
    // only after the nulls, since a record placed here would count as an element.
    w.Ref(5).Null().Null();
    w.ClassWithId(5, 4);
    TerrainValues(w, kTerrainB);
    w.End();
    return w.bytes;
}

// Mountain groups: {7: [A, B], -3: [B]} with B shared.
inline std::vector<uint8_t> MountainGroups() {
    using namespace nrbf;
    NrbfWriter w;
    w.Header(1);
    w.SystemClass(1, DictionaryName(kTerrainList), DictionaryMembers(kTerrainList)).I32(3).Ref(2).I32(3).Ref(3);
    w.SystemClass(2, "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32Arg + "]", {});
    std::vector<MemberDecl> pair = {Prim("key", kInt32), SysClass("value", kTerrainList)};
    w.BinaryArray(3, 0, {2}, SysClass("", PairName(kTerrainList)));
    w.SystemClass(4, PairName(kTerrainList), pair).I32(7).Ref(6);
    w.ClassWithId(5, 4).I32(-3).Ref(7);
    // Comes after the pairs but before list 6, whose items are declared with library id 20.
    w.Library(20, kUserLib);
    MemberDecl items{"", kClass, 0, "TerrainDynamicData[]", 20};
    w.SystemClass(6, kTerrainList, ListMembers(items)).Ref(8).I32(2).I32(2);
    w.ClassWithId(7, 6).Ref(9).I32(1).I32(1);
    // Records 10 and 11 for key 7; the next array refers to 11 again for key -3, and that is the
    // sharing.
    w.BinaryArray(8, 0, {2}, MemberDecl{"", kClass, 0, "TerrainDynamicData", 20}).Ref(10).Ref(11);
    w.BinaryArray(9, 0, {1}, MemberDecl{"", kClass, 0, "TerrainDynamicData", 20}).Ref(11);
    // The full class record has to precede object 11, which borrows its layout.
    w.Class(10, "TerrainDynamicData", TerrainMembers(), 20);
    TerrainValues(w, kTerrainA);
    w.ClassWithId(11, 10);
    TerrainValues(w, kTerrainB);
    w.End();
    return w.bytes;
}

// Decorations: a list of three DecorateData in an ArraySingleObject.
inline std::vector<uint8_t> Decorations() {
    using namespace nrbf;
    NrbfWriter w;
    w.Header(1);
    w.Library(2, kUserLib);
    MemberDecl items{"", kClass, 0, "DecorateData[]", 2};
    w.SystemClass(1, "System.Collections.Generic.List`1[[DecorateData, " + kUserLib + "]]", ListMembers(items))
        .Ref(3).I32(3).I32(3);
    // This record carries no element type; the three class records that follow are its elements,
    // and each names its class itself or through object 4.
    w.ObjectArray(3, 3);
    std::vector<MemberDecl> deco = {Prim("resourceId", kUInt32), Prim("posX", kInt16), Prim("posY", kInt16),
                                    Prim("width", kByte), Prim("height", kByte)};
    // 4000000000 is above the largest signed 32-bit number, so reading the id as signed would
    // show.
    w.Class(4, "DecorateData", deco, 2).U32(4000000000u).I16(-5).I16(12).U8(1).U8(2);
    w.ClassWithId(5, 4).U32(7).I16(0).I16(-640).U8(3).U8(4);
    w.ClassWithId(6, 4).U32(8).I16(639).I16(1).U8(5).U8(6);
    w.End();
    return w.bytes;
}

}  // namespace mapdata

}  // namespace vaskor::test
