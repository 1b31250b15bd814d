#pragma once
// A small MS-NRBF writer for hand-built test streams: one method per record,
// values written raw in between, exactly as the content build's serializer
// lays them out. It checks nothing, so tests can also build broken streams.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vaskor::test {

namespace nrbf {
// Binary types.
constexpr uint8_t kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4, kObjectArray = 5,
                  kStringArray = 6, kPrimitiveArray = 7;
// Primitive types.
constexpr uint8_t kBoolean = 1, kByte = 2, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7, kInt32 = 8,
                  kInt64 = 9, kSByte = 10, kSingle = 11, kUInt16 = 14, kUInt32 = 15, kUInt64 = 16;
}  // namespace nrbf

struct MemberDecl {
    std::string name;
    uint8_t binary_type;
    uint8_t primitive = 0;      // Primitive, PrimitiveArray
    std::string class_name;     // SystemClass, Class
    int32_t library_id = 0;     // Class
};

inline MemberDecl Prim(std::string name, uint8_t type) { return {std::move(name), nrbf::kPrimitive, type}; }
inline MemberDecl SysClass(std::string name, std::string cls) {
    return {std::move(name), nrbf::kSystemClass, 0, std::move(cls)};
}

class NrbfWriter {
public:
    std::vector<uint8_t> bytes;

    NrbfWriter& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfWriter& LE(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    NrbfWriter& I16(int16_t v) { return LE(static_cast<uint16_t>(v), 2); }
    NrbfWriter& I32(int32_t v) { return LE(static_cast<uint32_t>(v), 4); }
    NrbfWriter& U32(uint32_t v) { return LE(v, 4); }
    NrbfWriter& I64(int64_t v) { return LE(static_cast<uint64_t>(v), 8); }
    NrbfWriter& F32(float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return LE(b, 4);
    }
    NrbfWriter& F64(double d) {
        uint64_t b;
        std::memcpy(&b, &d, 8);
        return LE(b, 8);
    }
    NrbfWriter& LPS(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            bytes.push_back(n ? (b | 0x80) : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }

    NrbfWriter& Header(int32_t root, int32_t major = 1, int32_t minor = 0) {
        return U8(0).I32(root).I32(-1).I32(major).I32(minor);
    }
    NrbfWriter& End() { return U8(11); }
    NrbfWriter& Library(int32_t id, const std::string& name) { return U8(12).I32(id).LPS(name); }
    NrbfWriter& Ref(int32_t id) { return U8(9).I32(id); }
    NrbfWriter& Null() { return U8(10); }
    NrbfWriter& Nulls256(uint8_t n) { return U8(13).U8(n); }
    NrbfWriter& Nulls(int32_t n) { return U8(14).I32(n); }
    NrbfWriter& String(int32_t id, const std::string& s) { return U8(6).I32(id).LPS(s); }
    NrbfWriter& Boxed(uint8_t type) { return U8(8).U8(type); }  // then the raw value

    // Class records; the member values follow.
    NrbfWriter& SystemClass(int32_t id, const std::string& name, const std::vector<MemberDecl>& members) {
        U8(4);
        ClassInfo(id, name, members);
        return TypeInfo(members);
    }
    NrbfWriter& Class(int32_t id, const std::string& name, const std::vector<MemberDecl>& members,
                      int32_t library) {
        U8(5);
        ClassInfo(id, name, members);
        TypeInfo(members);
        return I32(library);
    }
    NrbfWriter& UntypedClass(int32_t id, const std::string& name, const std::vector<std::string>& names,
                             int32_t library /* 0: system class */) {
        U8(library ? 3 : 2).I32(id).LPS(name).I32(static_cast<int32_t>(names.size()));
        for (auto& n : names) LPS(n);
        if (library) I32(library);
        return *this;
    }
    NrbfWriter& ClassWithId(int32_t id, int32_t metadata) { return U8(1).I32(id).I32(metadata); }

    // Array records; the elements follow.
    NrbfWriter& PrimitiveArray(int32_t id, uint8_t type, int32_t length) { return U8(15).I32(id).I32(length).U8(type); }
    NrbfWriter& ObjectArray(int32_t id, int32_t length) { return U8(16).I32(id).I32(length); }
    NrbfWriter& StringArray(int32_t id, int32_t length) { return U8(17).I32(id).I32(length); }
    NrbfWriter& BinaryArray(int32_t id, uint8_t shape, const std::vector<int32_t>& lengths, const MemberDecl& type,
                            const std::vector<int32_t>& lower = {}) {
        U8(7).I32(id).U8(shape).I32(static_cast<int32_t>(lengths.size()));
        for (int32_t l : lengths) I32(l);
        for (int32_t l : lower) I32(l);
        U8(type.binary_type);
        return Additional(type);
    }

private:
    void ClassInfo(int32_t id, const std::string& name, const std::vector<MemberDecl>& members) {
        I32(id).LPS(name).I32(static_cast<int32_t>(members.size()));
        for (auto& m : members) LPS(m.name);
    }
    NrbfWriter& TypeInfo(const std::vector<MemberDecl>& members) {
        for (auto& m : members) U8(m.binary_type);
        for (auto& m : members) Additional(m);
        return *this;
    }
    NrbfWriter& Additional(const MemberDecl& m) {
        switch (m.binary_type) {
            case nrbf::kPrimitive:
            case nrbf::kPrimitiveArray: U8(m.primitive); break;
            case nrbf::kSystemClass: LPS(m.class_name); break;
            case nrbf::kClass: LPS(m.class_name).I32(m.library_id); break;
            default: break;
        }
        return *this;
    }
};

// The world map's four data shapes, laid out as the content build writes them.
namespace mapdata {

inline const std::string kInt32Arg = "[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
inline const std::string kGrid = "[System.Int16[,], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]";
inline const std::string kUserLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kGridList = "System.Collections.Generic.List`1[" + kGrid + "]";
inline const std::string kTerrainList =
    "System.Collections.Generic.List`1[[TerrainDynamicData, " + kUserLib + "]]";

inline std::vector<MemberDecl> DictionaryMembers(const std::string& value_type) {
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
inline std::vector<MemberDecl> ListMembers(MemberDecl items) {
    items.name = "_items";
    return {items, Prim("_size", nrbf::kInt32), Prim("_version", nrbf::kInt32)};
}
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
    w.SystemClass(2, "System.Collections.Generic.GenericEqualityComparer`1[" + kInt32Arg + "]", {});
    std::vector<MemberDecl> pair = {Prim("key", kInt32), SysClass("value", kGridList)};
    w.BinaryArray(3, 0, {2}, SysClass("", PairName(kGridList)));
    w.SystemClass(4, PairName(kGridList), pair).I32(0).Ref(6);
    w.ClassWithId(5, 4).I32(1).Ref(7);
    MemberDecl items{"", kObjectArray};
    w.SystemClass(6, kGridList, ListMembers(items)).Ref(8).I32(1).I32(1);
    w.ClassWithId(7, 6).Ref(9).I32(2).I32(5);
    w.BinaryArray(8, 0, {4}, MemberDecl{"", kObject}).Ref(10).Nulls256(3);
    w.BinaryArray(9, 0, {2}, MemberDecl{"", kObject}).Ref(11).Ref(10);
    w.BinaryArray(10, 2, {2, 3}, Prim("", kInt16));
    for (int16_t v = 1; v <= 6; ++v) w.I16(v);
    w.BinaryArray(11, 2, {1, 2}, Prim("", kInt16)).I16(-1).I16(256);
    w.End();
    return w.bytes;
}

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
    w.SystemClass(1, kTerrainList, ListMembers(items)).Ref(3).I32(2).I32(4);
    w.Library(2, kUserLib);
    w.BinaryArray(3, 0, {4}, MemberDecl{"", kClass, 0, "TerrainDynamicData", 2});
    w.Class(4, "TerrainDynamicData", TerrainMembers(), 2);
    TerrainValues(w, kTerrainA);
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
    w.Library(20, kUserLib);
    MemberDecl items{"", kClass, 0, "TerrainDynamicData[]", 20};
    w.SystemClass(6, kTerrainList, ListMembers(items)).Ref(8).I32(2).I32(2);
    w.ClassWithId(7, 6).Ref(9).I32(1).I32(1);
    w.BinaryArray(8, 0, {2}, MemberDecl{"", kClass, 0, "TerrainDynamicData", 20}).Ref(10).Ref(11);
    w.BinaryArray(9, 0, {1}, MemberDecl{"", kClass, 0, "TerrainDynamicData", 20}).Ref(11);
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
    w.ObjectArray(3, 3);
    std::vector<MemberDecl> deco = {Prim("resourceId", kUInt32), Prim("posX", kInt16), Prim("posY", kInt16),
                                    Prim("width", kByte), Prim("height", kByte)};
    w.Class(4, "DecorateData", deco, 2).U32(4000000000u).I16(-5).I16(12).U8(1).U8(2);
    w.ClassWithId(5, 4).U32(7).I16(0).I16(-640).U8(3).U8(4);
    w.ClassWithId(6, 4).U32(8).I16(639).I16(1).U8(5).U8(6);
    w.End();
    return w.bytes;
}

}  // namespace mapdata

}  // namespace vaskor::test
