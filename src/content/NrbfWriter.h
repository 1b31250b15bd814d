#pragma once
// MS-NRBF writer: one method per record of the format, raw values written in
// between, laid out as the .NET serializer writes them (see NrbfReader.h for
// the layout). It checks nothing, so callers can also build broken streams
// (tests do); MapDataWriter.h builds the map data assets with it.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vaskor::content {

namespace nrbf {
// Binary types.
constexpr uint8_t kPrimitive = 0, kString = 1, kObject = 2, kSystemClass = 3, kClass = 4, kObjectArray = 5,
                  kStringArray = 6, kPrimitiveArray = 7;
// Primitive types.
constexpr uint8_t kBoolean = 1, kByte = 2, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7, kInt32 = 8,
                  kInt64 = 9, kSByte = 10, kSingle = 11, kTimeSpan = 12, kDateTime = 13, kUInt16 = 14, kUInt32 = 15, kUInt64 = 16;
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

}  // namespace vaskor::content
